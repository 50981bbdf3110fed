/*
 * Holds a point light's colour, position, ambient and three attenuation terms, and writes all six
 * into the members of a named GLSL struct uniform.
 */
#include "shading/PointLight.h"

namespace velaro {

PointLight::PointLight(glm::vec3 color_, glm::vec3 position_, float ambient_,
                       float constantAttenuation_, float linearAttenuation_,
                       float exponentAttenuation_)
    : color(color_),
      position(position_),
      ambient(ambient_),
      constantAttenuation(constantAttenuation_),
      linearAttenuation(linearAttenuation_),
      exponentAttenuation(exponentAttenuation_) {}

// Each uniform name is name plus a dotted member, so for "lamp" the six set are lamp.Color through
// lamp.ExponentAttenuation.
void PointLight::upload(ShaderProgram* program, std::string name) const {
    program->setUniform(name + ".Color", color);
    program->setUniform(name + ".Position", position);
    program->setUniform(name + ".Ambient", ambient);
    program->setUniform(name + ".ConstantAttenuation", constantAttenuation);
    program->setUniform(name + ".LinearAttenuation", linearAttenuation);
    program->setUniform(name + ".ExponentAttenuation", exponentAttenuation);
}

}  // namespace velaro
