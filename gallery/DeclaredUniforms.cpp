/*
 * Finds the uniforms of a linked GL program that a control could set. It asks GL for the active
 * uniforms and drops built-in gl_ names, names the frame uploads itself, and block members that
 * have no location. glslTypeName gives a type's GLSL spelling for display. The calls need a
 * current GL context.
 */
#include "gallery/DeclaredUniforms.h"

#include <algorithm>
#include <iterator>

namespace velaro {

namespace {

// What drawFrame and the scenes upload, by name: none of these gets a control of its own.
const char* const kFrameUniforms[] = {
    "gMVP",
    "gProjection",
    "gView",
    "gModel",
    "gEyePosition",
    "gLightPosition",
    "gMaterialAmbientColor",
    "gMaterialDiffuseColor",
    "gMaterialSpecularColor",
    "gSpecularShininess",
};
// The light records go up member by member under these prefixes.
const char* const kRecordPrefixes[] = {"gDirectionalLight.", "gPointLight."};

bool startsWith(const std::string& text, const char* prefix) {
    // When the text is shorter than the prefix, compare takes the whole text and finds it differs,
    // so "gPoint" does not start with "gPointLight.".
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

}  // namespace

// Checks exact names first, then the light prefixes: "gPointLight.position" belongs to the frame
// through its prefix, while "gPointLightColor" does not.
bool frameSetsUniform(const std::string& name) {
    const auto same = [&name](const char* frameName) { return name == frameName; };
    if (std::any_of(std::begin(kFrameUniforms), std::end(kFrameUniforms), same)) return true;
    const auto under = [&name](const char* prefix) { return startsWith(name, prefix); };
    return std::any_of(std::begin(kRecordPrefixes), std::end(kRecordPrefixes), under);
}

std::vector<DeclaredUniform> declaredUniforms(GLuint program) {
    std::vector<DeclaredUniform> found;
    GLint linked = GL_FALSE;
    // Zero, a name that is not a program, or an unlinked program gives an empty list.
    if (program == 0 || !glIsProgram(program)) return found;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) return found;

    GLint count = 0;
    GLint longest = 0;  // with its NUL
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    // Longest already counts the NUL. The extra byte and the floor of 1 keep the buffer non-empty
    // when the program has no active uniforms and GL reports 0.
    std::vector<char> name(static_cast<size_t>(std::max(longest, 1)) + 1, '\0');
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()),
                           &length, &size, &type, name.data());
        // Length excludes the NUL, so the string holds exactly the name. Size is the element count
        // of an array uniform and 1 otherwise.
        DeclaredUniform uniform{std::string(name.data(), static_cast<size_t>(length)), type, size};
        if (startsWith(uniform.name, "gl_") || frameSetsUniform(uniform.name)) continue;
        // Uniform blocks' members have no location of their own: they are not set one by one.
        if (glGetUniformLocation(program, uniform.name.c_str()) < 0) continue;
        found.push_back(uniform);
    }
    return found;
}

const char* glslTypeName(GLenum type) {
    switch (type) {
        case GL_FLOAT:
            return "float";
        case GL_FLOAT_VEC2:
            return "vec2";
        case GL_FLOAT_VEC3:
            return "vec3";
        case GL_FLOAT_VEC4:
            return "vec4";
        case GL_INT:
            return "int";
        case GL_INT_VEC2:
            return "ivec2";
        case GL_INT_VEC3:
            return "ivec3";
        case GL_INT_VEC4:
            return "ivec4";
        case GL_UNSIGNED_INT:
            return "uint";
        case GL_BOOL:
            return "bool";
        case GL_BOOL_VEC2:
            return "bvec2";
        case GL_BOOL_VEC3:
            return "bvec3";
        case GL_BOOL_VEC4:
            return "bvec4";
        case GL_FLOAT_MAT2:
            return "mat2";
        case GL_FLOAT_MAT3:
            return "mat3";
        case GL_FLOAT_MAT4:
            return "mat4";
        case GL_SAMPLER_2D:
            return "sampler2D";
        case GL_SAMPLER_CUBE:
            return "samplerCube";
        // Types not listed, such as other sampler types, fall here.
        default:
            return "another type";
    }
}

}  // namespace velaro
