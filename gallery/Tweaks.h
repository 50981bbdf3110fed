#pragma once

#include <GL/glew.h>

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "gallery/DeclaredUniforms.h"

namespace velaro {

// The frame's light and material values a viewer may put something else in place of. Each
// is one uniform, found by name in whichever program draws: a program without it (the
// normals view's, or a scene's pair that does not read it) simply does not offer it.
enum class Tweak {
    kLightPosition,       // gLightPosition
    kDirectionalColor,    // gDirectionalLight.Color
    kDirectionalAmbient,  // gDirectionalLight.Ambient
    kPointColor,          // gPointLight.Color
    kPointAmbient,        // gPointLight.Ambient
    kPointConstant,       // gPointLight.ConstantAttenuation
    kPointLinear,         // gPointLight.LinearAttenuation
    kPointExponent,       // gPointLight.ExponentAttenuation
    kAmbientColor,        // gMaterialAmbientColor
    kDiffuseColor,        // gMaterialDiffuseColor
    kSpecularColor,       // gMaterialSpecularColor
    kShininess,           // gSpecularShininess, an int
};
inline constexpr int kTweakCount = 12;

// Which of the two groups a tweak belongs to, each with its own way back.
enum class TweakGroup { kLight, kMaterial };

struct TweakInfo {
    const char* uniform;
    GLenum type;  // GL_FLOAT, GL_FLOAT_VEC3, GL_FLOAT_VEC4 or GL_INT
    TweakGroup group;
};
const TweakInfo& tweakInfo(Tweak tweak);

// A learner's own uniform: what the panel shows for it and what goes up every frame.
struct LearnerUniform {
    DeclaredUniform declared;
    float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // an int or bool held as a float
    float min = 0.0f;  // the control's range, chosen once from the first value
    float max = 1.0f;
};

// What the panel changes in the picture: overrides of the frame's light and material, and
// the values of the uniforms a learner declared that the frame does not set. apply runs
// inside drawFrame, after the frame's and the scene's own uploads, every frame.
class Tweaks {
public:
    // With program current and holding what the frame sent: reads those values back (the
    // model's own, for the panel and for the way back), then uploads every override the
    // program has a uniform for and every learner uniform it declares. A program seen for
    // the first time since it was linked is asked for its declared uniforms first; one new
    // to the session starts at the value the link gave it (the shader's initialiser).
    void apply(GLuint program);

    // What the last applied program offers, and the values it was sent by the frame.
    bool present(Tweak tweak) const { return slot(tweak).present; }
    glm::vec4 frameValue(Tweak tweak) const { return slot(tweak).frame; }
    // The override where there is one, else the frame's value.
    glm::vec4 shownValue(Tweak tweak) const;
    bool overridden(Tweak tweak) const { return slot(tweak).overridden; }
    bool anyOverridden(TweakGroup group) const;

    void set(Tweak tweak, glm::vec4 value);
    // Every override of the group goes: the frame's values reach GL again.
    void restore(TweakGroup group);

    // The learner uniforms of the last applied program, in the driver's order.
    const std::vector<LearnerUniform>& learnerUniforms() const { return shown; }
    // A new value for one of them by name; false when the last program has none so named.
    bool setLearner(const std::string& name, const float* values);

    // Where the light is drawn: the light position the last program was sent (gLightPosition,
    // else the point light's), and whether it has one.
    bool hasLight() const { return lightKnown; }
    glm::vec3 lightPosition() const { return light; }
    bool markerShown = true;  // the panel's "show the light"

    // After a lost context: every program is new, whatever its name, and is asked again.
    // After a rebuild too: a program's name may be reused by the next one linked.
    void forgetPrograms() {
        programs.clear();
        lastProgram = 0;
    }

private:
    struct Slot {
        bool present = false;
        bool overridden = false;
        glm::vec4 frame{0.0f};
        glm::vec4 value{0.0f};
    };
    // A learner value kept across rebuilds, by name and type.
    struct Kept {
        float values[4];
        float min;
        float max;
    };

    const Slot& slot(Tweak tweak) const { return slots[static_cast<int>(tweak)]; }
    Slot& slot(Tweak tweak) { return slots[static_cast<int>(tweak)]; }
    void readFrameValues(GLuint program);
    void uploadOverrides(GLuint program) const;
    void readLight(GLuint program);
    void learnUniforms(GLuint program);
    void uploadLearnerUniforms(GLuint program) const;

    Slot slots[kTweakCount];
    std::map<GLuint, std::vector<DeclaredUniform>> programs;  // each program's, once linked
    GLuint lastProgram = 0;
    std::map<std::string, Kept> kept;  // by "type name"
    std::vector<LearnerUniform> shown;
    bool lightKnown = false;
    glm::vec3 light{0.0f};
};

}  // namespace velaro
