/*
 * Holds a fixed table of lighting and material uniforms that can be overridden, and a list of
 * every uniform the current program declares, which a learner can set. apply must run with the
 * program in use, in a set order: it reads the program's own values for the table, uploads the
 * overrides, reads where the light is, learns the declared uniforms and uploads the learner's
 * values. Learner values and slider ranges are kept by type and name across programs, so a rebuilt
 * shader keeps them.
 */
#include "gallery/Tweaks.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

namespace velaro {

namespace {

// Indexed by a Tweak's value through tweakInfo, so the order must follow the Tweak enumeration;
// readLight looks up entry 0 first.
const TweakInfo kTweaks[kTweakCount] = {
    {"gLightPosition", GL_FLOAT_VEC3, TweakGroup::kLight},
    {"gDirectionalLight.Color", GL_FLOAT_VEC3, TweakGroup::kLight},
    {"gDirectionalLight.Ambient", GL_FLOAT, TweakGroup::kLight},
    {"gPointLight.Color", GL_FLOAT_VEC3, TweakGroup::kLight},
    {"gPointLight.Ambient", GL_FLOAT, TweakGroup::kLight},
    {"gPointLight.ConstantAttenuation", GL_FLOAT, TweakGroup::kLight},
    {"gPointLight.LinearAttenuation", GL_FLOAT, TweakGroup::kLight},
    {"gPointLight.ExponentAttenuation", GL_FLOAT, TweakGroup::kLight},
    {"gMaterialAmbientColor", GL_FLOAT_VEC4, TweakGroup::kMaterial},
    {"gMaterialDiffuseColor", GL_FLOAT_VEC4, TweakGroup::kMaterial},
    {"gMaterialSpecularColor", GL_FLOAT_VEC4, TweakGroup::kMaterial},
    {"gSpecularShininess", GL_INT, TweakGroup::kMaterial},
};

// Asked for by readLight when a program has no uniform named by entry 0.
const char* const kPointLightPosition = "gPointLight.Position";

// Booleans go with the ints, so a bool is read with glGetUniformiv and written as 0 or 1 with
// glUniform*iv.
bool integral(GLenum type) {
    switch (type) {
        case GL_INT:
        case GL_INT_VEC2:
        case GL_INT_VEC3:
        case GL_INT_VEC4:
        case GL_BOOL:
        case GL_BOOL_VEC2:
        case GL_BOOL_VEC3:
        case GL_BOOL_VEC4:
            return true;
        default:
            return false;
    }
}

// How many numbers a value of the type holds, for the types that get a control; 0 for
// the others (matrices, samplers, unsigned), which are listed but not set.
int componentsOf(GLenum type) {
    switch (type) {
        case GL_FLOAT:
        case GL_INT:
        case GL_BOOL:
            return 1;
        case GL_FLOAT_VEC2:
        case GL_INT_VEC2:
        case GL_BOOL_VEC2:
            return 2;
        case GL_FLOAT_VEC3:
        case GL_INT_VEC3:
        case GL_BOOL_VEC3:
            return 3;
        case GL_FLOAT_VEC4:
        case GL_INT_VEC4:
        case GL_BOOL_VEC4:
            return 4;
        default:
            return 0;
    }
}

// What GL holds for the uniform at location, as floats.
void readUniform(GLuint program, GLint location, GLenum type, float* values) {
    // values needs room for four floats; entries past the type's components come back 0, and a
    // matrix gives only its first four.
    if (integral(type)) {
        GLint whole[4] = {0, 0, 0, 0};
        glGetUniformiv(program, location, whole);
        for (int i = 0; i < 4; ++i) values[i] = static_cast<float>(whole[i]);
    } else {
        float read[16] = {};  // room for the largest type glGetUniformfv may write
        glGetUniformfv(program, location, read);
        std::copy(read, read + 4, values);
    }
}

void writeUniform(GLint location, GLenum type, const float* values) {
    if (integral(type)) {
        GLint whole[4];
        // Rounded to the nearest whole number, so 2.6 from a slider goes up as 3. A type with 0
        // components matches no case in either switch and uploads nothing.
        for (int i = 0; i < 4; ++i) whole[i] = static_cast<GLint>(std::lround(values[i]));
        switch (componentsOf(type)) {
            case 1:
                glUniform1iv(location, 1, whole);
                break;
            case 2:
                glUniform2iv(location, 1, whole);
                break;
            case 3:
                glUniform3iv(location, 1, whole);
                break;
            case 4:
                glUniform4iv(location, 1, whole);
                break;
        }
        return;
    }
    switch (componentsOf(type)) {
        case 1:
            glUniform1fv(location, 1, values);
            break;
        case 2:
            glUniform2fv(location, 1, values);
            break;
        case 3:
            glUniform3fv(location, 1, values);
            break;
        case 4:
            glUniform4fv(location, 1, values);
            break;
    }
}

bool nameContains(const std::string& name, const char* word) {
    // A lower-cased copy, so that a name holding "Angle" or "ANGLE" matches the lower-case word.
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find(word) != std::string::npos;
}

// A slider's range from the value the program started with: [0, 1] for a float and [0, 10]
// for an int, grown to twice the largest magnitude when the value lies beyond, and as far
// below 0 as above when it is negative; an angle gets [-180, 180].
void chooseRange(const DeclaredUniform& uniform, const float* values, float& min, float& max) {
    if (uniform.type == GL_BOOL) {
        min = 0.0f;
        max = 1.0f;
        return;
    }
    if (nameContains(uniform.name, "angle")) {
        min = -180.0f;
        max = 180.0f;
        return;
    }
    const float base = integral(uniform.type) ? 10.0f : 1.0f;
    float largest = 0.0f;
    bool negative = false;
    for (int i = 0; i < componentsOf(uniform.type); ++i) {
        largest = std::max(largest, std::fabs(values[i]));
        negative = negative || values[i] < 0.0f;
    }
    // For example, a vec3 of (0.5, -3.2, 1) has largest 3.2, above 1, so max = ceil(6.4) = 7 and
    // min = -7. (0.5, 0.2, 0) keeps [0, 1].
    max = largest > base ? std::ceil(2.0f * largest) : base;
    min = negative ? -max : 0.0f;
}

// Type and name together, so a uniform redeclared with another type in a rebuilt shader starts
// afresh instead of taking the old values.
std::string keyOf(const DeclaredUniform& uniform) {
    return std::string(glslTypeName(uniform.type)) + " " + uniform.name;
}

}  // namespace

const TweakInfo& tweakInfo(Tweak tweak) {
    return kTweaks[static_cast<int>(tweak)];
}

// The order matters. The program's own values are read before overrides replace them, and the
// light is read after them. Declared uniforms are learnt before their values go up.
void Tweaks::apply(GLuint program) {
    readFrameValues(program);
    uploadOverrides(program);
    readLight(program);
    learnUniforms(program);
    uploadLearnerUniforms(program);
}

// present is found again for each program, so a tweak the program lacks is not uploaded; its frame
// value stays as last read.
void Tweaks::readFrameValues(GLuint program) {
    for (int i = 0; i < kTweakCount; ++i) {
        Slot& each = slots[i];
        const GLint location = glGetUniformLocation(program, kTweaks[i].uniform);
        each.present = location >= 0;
        if (each.present)
            readUniform(program, location, kTweaks[i].type, glm::value_ptr(each.frame));
    }
}

void Tweaks::readLight(GLuint program) {
    // The one light of the basic pair, else the lamp's place; read after the overrides went
    // up, so that the marker stands where the picture is lit from.
    GLint location = glGetUniformLocation(program, kTweaks[0].uniform);
    if (location < 0) location = glGetUniformLocation(program, kPointLightPosition);
    lightKnown = location >= 0;
    if (!lightKnown) return;
    float read[4];
    readUniform(program, location, GL_FLOAT_VEC3, read);
    light = glm::vec3(read[0], read[1], read[2]);
}

void Tweaks::uploadOverrides(GLuint program) const {
    for (int i = 0; i < kTweakCount; ++i) {
        const Slot& each = slots[i];
        if (!each.present || !each.overridden) continue;
        writeUniform(glGetUniformLocation(program, kTweaks[i].uniform), kTweaks[i].type,
                     glm::value_ptr(each.value));
    }
}

void Tweaks::learnUniforms(GLuint program) {
    // Declarations are asked of GL once per program handle and cached in programs.
    auto known = programs.find(program);
    if (known == programs.end()) known = programs.emplace(program, declaredUniforms(program)).first;
    // shown is rebuilt only when the program differs from the last one applied, so values set
    // through setLearner are not overwritten while the same program runs.
    if (program == lastProgram) return;
    lastProgram = program;
    shown.clear();
    for (const DeclaredUniform& declared : known->second) {
        LearnerUniform uniform;
        uniform.declared = declared;
        // A uniform seen before with the same type and name, in any program, takes its kept values
        // and range.
        const auto found = kept.find(keyOf(declared));
        if (found != kept.end()) {
            std::copy(found->second.values, found->second.values + 4, uniform.values);
            uniform.min = found->second.min;
            uniform.max = found->second.max;
        } else if (componentsOf(declared.type) > 0 && declared.size == 1) {
            // Nothing uploaded to it yet: GL still holds the shader's initialiser, or 0.
            readUniform(program, glGetUniformLocation(program, declared.name.c_str()),
                        declared.type, uniform.values);
            chooseRange(declared, uniform.values, uniform.min, uniform.max);
            Kept fresh{{}, uniform.min, uniform.max};
            std::copy(uniform.values, uniform.values + 4, fresh.values);
            kept.emplace(keyOf(declared), fresh);
        }
        // Every declaration is listed, arrays and types without a control too, though only single
        // values with a control are read.
        shown.push_back(uniform);
    }
}

void Tweaks::uploadLearnerUniforms(GLuint program) const {
    for (const LearnerUniform& uniform : shown) {
        const DeclaredUniform& declared = uniform.declared;
        // Skips the same uniforms that learnUniforms did not read.
        if (componentsOf(declared.type) == 0 || declared.size != 1) continue;
        writeUniform(glGetUniformLocation(program, declared.name.c_str()), declared.type,
                     uniform.values);
    }
}

glm::vec4 Tweaks::shownValue(Tweak tweak) const {
    const Slot& each = slot(tweak);
    return each.overridden ? each.value : each.frame;
}

bool Tweaks::anyOverridden(TweakGroup group) const {
    for (int i = 0; i < kTweakCount; ++i) {
        if (kTweaks[i].group == group && slots[i].overridden) return true;
    }
    return false;
}

void Tweaks::set(Tweak tweak, glm::vec4 value) {
    Slot& each = slot(tweak);
    each.overridden = true;
    each.value = value;
    // The table's one GL_INT entry has only x, stored rounded: 31.6 becomes 32.
    if (tweakInfo(tweak).type == GL_INT) each.value.x = std::round(value.x);
}

// Clearing the flag only stops the group's overrides from being uploaded. shownValue then returns
// what was last read from the program.
void Tweaks::restore(TweakGroup group) {
    for (int i = 0; i < kTweakCount; ++i) {
        if (kTweaks[i].group == group) slots[i].overridden = false;
    }
}

// Takes the first shown uniform of that name that has a control, and copies only its components
// from values. It records them with the current range under the uniform's key, creating the entry
// if none was kept, so a rebuild or another program with the same type and name starts from them.
// Returns false when no shown uniform matches.
bool Tweaks::setLearner(const std::string& name, const float* values) {
    for (LearnerUniform& uniform : shown) {
        if (uniform.declared.name != name || componentsOf(uniform.declared.type) == 0) continue;
        const int count = componentsOf(uniform.declared.type);
        std::copy(values, values + count, uniform.values);
        Kept& keep = kept[keyOf(uniform.declared)];
        std::copy(uniform.values, uniform.values + 4, keep.values);
        keep.min = uniform.min;
        keep.max = uniform.max;
        return true;
    }
    return false;
}

}  // namespace velaro
