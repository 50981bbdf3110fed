#pragma once

#include <GL/glew.h>

#include <string>
#include <vector>

namespace velaro {

// One active uniform of a linked program, as the driver reports it.
struct DeclaredUniform {
    std::string name;  // as glGetUniformLocation takes it: "gTint", "gLight.Color", "gWeights[0]"
    GLenum type = 0;   // GL_FLOAT, GL_FLOAT_VEC3, GL_BOOL, ...
    int size = 1;      // elements of an array, else 1
};

// Whether the frame or a scene of the gallery sets this uniform itself: the frame's four
// matrices, its light and material, and the members of the two light records.
bool frameSetsUniform(const std::string& name);

// The program's active uniforms that the frame does not set, in the driver's order: those a
// learner declared and uses. Built-in ones (gl_*) are left out. An unlinked program has none.
std::vector<DeclaredUniform> declaredUniforms(GLuint program);

// "float", "vec3", "bool", ... for the types a panel offers a control for; else the GLSL
// name where known, or "another type".
const char* glslTypeName(GLenum type);

}  // namespace velaro
