/*
 * Finds which part of a tree lies under one pixel and outlines a chosen part over the picture. The
 * constructor links two programs and builds a one-pixel framebuffer with two unsigned-integer
 * colour targets and a depth buffer. probe first reads the picture's colour, then redraws every
 * part with the id program into that pixel and reads back the part number, the normal's bits and
 * the depth's bits. It then unprojects the pixel into world space. SavedState records the GL state
 * on entry and restores it on exit, and a non-empty problem string stops both probe and outline.
 */
#include "gallery/PartProbe.h"

#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

namespace velaro {

namespace {

// Both programs place vertices as the picture's shaders do, the same products in the same
// order, so that they cover exactly the picture's pixels. Written for the desktop's GLSL;
// the web platform turns the text into GLSL ES as it does the shader files.
const char* const kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 vertexPosition;
layout(location = 1) in vec3 vertexNormal;
uniform mat4 gProjection;
uniform mat4 gView;
uniform mat4 gModel;
uniform mat3 normalToWorld;  // the model matrix's inverse transpose: normals stay normal
out vec3 worldNormal;
void main() {
    vec4 world = gModel * vec4(vertexPosition, 1.0);
    worldNormal = normalToWorld * vertexNormal;
    gl_Position = gProjection * gView * world;
}
)";

// Integer targets keep every bit: the index as it is, the floats by their bit patterns.
const char* const kIdFragmentSource = R"(#version 330 core
uniform highp uint partNumber;  // the part's index + 1: 0 is the background
in vec3 worldNormal;
layout(location = 0) out highp uvec4 numberAndNormal;
layout(location = 1) out highp uvec4 depthBits;
void main() {
    float squared = dot(worldNormal, worldNormal);
    vec3 unit = squared > 0.0 ? worldNormal * inversesqrt(squared) : vec3(0.0);
    numberAndNormal = uvec4(partNumber, floatBitsToUint(unit));
    depthBits = uvec4(floatBitsToUint(gl_FragCoord.z), 0u, 0u, 0u);
}
)";

const char* const kOutlineFragmentSource = R"(#version 330 core
uniform vec4 outlineColor;
in vec3 worldNormal;
out vec4 fragmentColor;
void main() {
    fragmentColor = outlineColor;
}
)";

// A shader's or program's log, sized from what the driver reports.
std::string infoLog(GLuint object, bool isProgram) {
    // The reported length counts the terminating NUL, so 0 or 1 means there is no text to fetch.
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    if (length <= 1) return "";
    std::vector<char> log(static_cast<size_t>(length));
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    // The string is built from the buffer up to its terminating NUL.
    return log.data();
}

// Returns the shader name, or 0 with problem set and the failed shader already deleted.
GLuint compile(GLenum stage, const char* source, std::string& problem) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        problem = "the probe's shader did not compile: " + infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The linked program, or 0 with problem set. Its shaders go once it is linked.
GLuint link(const char* fragmentSource, std::string& problem) {
    // Both stages are compiled even when the first fails. GL ignores glDeleteShader(0), so the
    // cleanup below works whichever stage failed.
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexSource, problem);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, problem);
    if (vertex == 0 || fragment == 0) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Once attached and linked, the shaders are only flagged for deletion and are freed with the
    // program, so the caller holds a single name.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        problem = "the probe's program did not link: " + infoLog(program, true);
        glDeleteProgram(program);
        program = 0;
    }
    return program;
}

void setMatrices(GLuint program, const glm::mat4& projection, const glm::mat4& view) {
    glUniformMatrix4fv(glGetUniformLocation(program, "gProjection"), 1, GL_FALSE,
                       glm::value_ptr(projection));
    glUniformMatrix4fv(glGetUniformLocation(program, "gView"), 1, GL_FALSE, glm::value_ptr(view));
}

void setModel(GLuint program, const glm::mat4& model) {
    // Normals need the inverse transpose of the upper 3x3. For a scale of (2, 1, 1) this is
    // diag(0.5, 1, 1), which keeps a normal perpendicular to the stretched surface. The fragment
    // shader renormalises the result.
    const glm::mat3 normalToWorld = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(glGetUniformLocation(program, "gModel"), 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(glGetUniformLocation(program, "normalToWorld"), 1, GL_FALSE,
                       glm::value_ptr(normalToWorld));
}

// Turns a bit pattern written by floatBitsToUint back into the float it came from. memcpy copies
// the bytes without breaking type-aliasing rules.
float fromBits(GLuint bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool isOn(GLenum capability) {
    return glIsEnabled(capability) == GL_TRUE;
}

void setEnabled(GLenum capability, bool on) {
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

// The polygon mode in force (on the web, the one the platform keeps in its stead).
GLint polygonMode() {
    // If the query writes nothing, the fill defaults are what is returned.
    GLint modes[2] = {GL_FILL, GL_FILL};  // front and back; the gallery sets both alike
    glGetIntegerv(GL_POLYGON_MODE, modes);
    return modes[0];
}

// The state either drawing changes, taken on entry and put back on the way out.
struct SavedState {
    GLint drawFramebuffer = 0;
    GLint readFramebuffer = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    GLint program = 0;
    GLint vertexArray = 0;
    GLint polygon = GL_FILL;
    GLint depthFunction = GL_LESS;
    GLboolean depthWrites = GL_TRUE;
    GLboolean colorWrites[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    bool depthTest = false;
    bool blend = false;
    bool scissor = false;

    // Reads every binding and switch that probe or outline changes, so the destructor can put each
    // one back.
    SavedState() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        // A program deleted while current lives only until it is replaced: none to put back.
        GLint deleted = GL_FALSE;
        if (program != 0) glGetProgramiv(static_cast<GLuint>(program), GL_DELETE_STATUS, &deleted);
        if (deleted == GL_TRUE) program = 0;
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
        polygon = polygonMode();
        glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
        glGetBooleanv(GL_COLOR_WRITEMASK, colorWrites);
        depthTest = isOn(GL_DEPTH_TEST);
        blend = isOn(GL_BLEND);
        scissor = isOn(GL_SCISSOR_TEST);
    }
    // Restores in reverse order of what the callers change, with program 0 standing in for a
    // deleted program that was current.
    ~SavedState() {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glUseProgram(static_cast<GLuint>(program));
        glBindVertexArray(static_cast<GLuint>(vertexArray));
        glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(polygon));
        glDepthFunc(static_cast<GLenum>(depthFunction));
        glDepthMask(depthWrites);
        glColorMask(colorWrites[0], colorWrites[1], colorWrites[2], colorWrites[3]);
        setEnabled(GL_DEPTH_TEST, depthTest);
        setEnabled(GL_BLEND, blend);
        setEnabled(GL_SCISSOR_TEST, scissor);
    }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;
};

}  // namespace

// The outline program is built only when the id program links, so problem keeps the first
// failure's message.
PartProbe::PartProbe() {
    idProgram = link(kIdFragmentSource, problem);
    if (idProgram != 0) outlineProgram = link(kOutlineFragmentSource, problem);

    // One pixel is all a probe reads: the viewport moves the picture so that the probed
    // pixel falls on it.
    GLint framebufferBefore = 0;
    // The caller's framebuffer and renderbuffer bindings are saved here and restored at the end,
    // so building the probe leaves them unchanged.
    GLint renderbufferBefore = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebufferBefore);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &renderbufferBefore);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(3, renderbuffers);
    // Attachment 0 receives the part number plus the normal's three float bit patterns. Attachment
    // 1 receives the depth's bits. The 24-bit depth buffer only serves the depth test.
    const GLenum formats[3] = {GL_RGBA32UI, GL_RGBA32UI, GL_DEPTH_COMPONENT24};
    const GLenum attachments[3] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1, GL_DEPTH_ATTACHMENT};
    for (int i = 0; i < 3; ++i) {
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[i]);
        glRenderbufferStorage(GL_RENDERBUFFER, formats[i], 1, 1);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachments[i], GL_RENDERBUFFER,
                                  renderbuffers[i]);
    }
    // Uses the first two entries of attachments, tying shader outputs at locations 0 and 1 to the
    // two integer targets.
    glDrawBuffers(2, attachments);
    // Checked only when both programs built, so a program error is not overwritten.
    if (problem.empty() && glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        problem = "the probe's one-pixel target is incomplete on this GL";
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(renderbufferBefore));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebufferBefore));
}

// Deleting name 0 is ignored by GL, so after abandon nothing is deleted.
PartProbe::~PartProbe() {
    glDeleteProgram(idProgram);
    glDeleteProgram(outlineProgram);
    glDeleteRenderbuffers(3, renderbuffers);
    glDeleteFramebuffers(1, &framebuffer);
}

// Zeroing the names makes the destructor's deletes no-ops, and setting problem makes ready() false
// from now on.
void PartProbe::abandon() {
    idProgram = 0;
    outlineProgram = 0;
    framebuffer = 0;
    for (GLuint& name : renderbuffers) name = 0;
    problem = "the probe's GL context was lost";
}

ProbeResult PartProbe::probe(const PartTree& parts, const glm::mat4& projection,
                             const glm::mat4& view, int width, int height, int x, int y) {
    ProbeResult result;
    result.x = x;
    result.y = y;
    if (!ready()) {
        result.problem = problem;
        return result;
    }
    // The pixel must lie inside the picture. Otherwise the result is returned with valid still
    // false.
    if (x < 0 || y < 0 || x >= width || y >= height) {
        result.problem = "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                         ") is outside the " + std::to_string(width) + " x " +
                         std::to_string(height) + " picture";
        return result;
    }
    // For example, with height 512, the top row y = 0 becomes GL row 511.
    const int row = height - 1 - y;  // GL counts rows from the bottom

    // The picture's colour, from the framebuffer the caller has bound.
    GLubyte rgba[4] = {0, 0, 0, 0};
    // Read before SavedState rebinds anything, so this comes from the framebuffer the caller left
    // bound.
    glReadPixels(x, row, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    result.color = glm::vec3(rgba[0], rgba[1], rgba[2]) / 255.0f;

    GLuint numberAndNormal[4] = {0, 0, 0, 0};
    GLuint depthBits[4] = {0, 0, 0, 0};
    {
        // Scoped so the state is restored as soon as the readback is done, before the unprojection
        // below.
        const SavedState saved;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        // Shifts the full-size viewport so that pixel (x, row) lands on the target's only pixel.
        // For example, x = 100 and row = 411 put the viewport's origin at (-100, -411).
        glViewport(-x, -row, width, height);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);  // as the frame draws
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Fill mode is forced even when the picture is drawn as lines, so the probe tests the
        // parts' surfaces.
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        const GLuint none[4] = {0, 0, 0, 0};
        const GLfloat farthest = 1.0f;
        // Zero in the number channel marks the background after decoding.
        glClearBufferuiv(GL_COLOR, 0, none);
        glClearBufferuiv(GL_COLOR, 1, none);
        glClearBufferfv(GL_DEPTH, 0, &farthest);

        glUseProgram(idProgram);
        setMatrices(idProgram, projection, view);
        const GLint number = glGetUniformLocation(idProgram, "partNumber");
        // Numbers run from 1 to size(), matching the i + 1 sent below. Parts without a draw
        // function are skipped. With the depth test on, the nearest part's values remain in the
        // pixel.
        for (int i = 0; i < parts.size(); ++i) {
            if (!parts[i].draw) continue;
            setModel(idProgram, parts[i].model);
            glUniform1ui(number, static_cast<GLuint>(i + 1));
            parts[i].draw();
        }
        // WebGL reads integer targets only as RGBA_INTEGER and UNSIGNED_INT.
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glReadPixels(0, 0, 1, 1, GL_RGBA_INTEGER, GL_UNSIGNED_INT, numberAndNormal);
        glReadBuffer(GL_COLOR_ATTACHMENT1);
        glReadPixels(0, 0, 1, 1, GL_RGBA_INTEGER, GL_UNSIGNED_INT, depthBits);
    }

    // Valid also for the background, where part stays -1.
    result.valid = true;
    // A stored number of 0 (the cleared background) gives -1, and any number past the tree is
    // treated as background too.
    const int index = static_cast<int>(numberAndNormal[0]) - 1;
    if (index < 0 || index >= parts.size()) return result;  // the background
    result.part = index;
    result.name = parts[index].name;
    result.path = parts.path(index);
    result.normal = glm::vec3(fromBits(numberAndNormal[1]), fromBits(numberAndNormal[2]),
                              fromBits(numberAndNormal[3]));
    // The window depth the id shader stored, in 0 to 1.
    result.depth = fromBits(depthBits[0]);
    // The pixel's centre at that depth, back through the view and the projection; in double,
    // where a far depth's few significant bits would otherwise lose the distance.
    const glm::dvec4 device(2.0 * (x + 0.5) / width - 1.0, 2.0 * (row + 0.5) / height - 1.0,
                            2.0 * static_cast<double>(result.depth) - 1.0, 1.0);
    const glm::dvec4 world = glm::inverse(glm::dmat4(projection) * glm::dmat4(view)) * device;
    // Divides by w to undo the perspective projection.
    result.position = glm::vec3(glm::dvec3(world) / world.w);
    return result;
}

void PartProbe::outline(const PartTree& parts, int index, const glm::mat4& projection,
                        const glm::mat4& view, const glm::vec3& color) {
    // Does nothing when not ready, when index is outside the tree, or when the part has no draw
    // function.
    if (!ready() || index < 0 || index >= parts.size() || !parts[index].draw) return;
    const SavedState saved;
    // Draws into whatever framebuffer is bound, as lines. SavedState then restores the depth test,
    // polygon mode and program.
    glDisable(GL_DEPTH_TEST);  // in front of whatever hides it
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glUseProgram(outlineProgram);
    setMatrices(outlineProgram, projection, view);
    setModel(outlineProgram, parts[index].model);
    glUniform4f(glGetUniformLocation(outlineProgram, "outlineColor"), color.r, color.g, color.b,
                1.0f);
    parts[index].draw();
}

}  // namespace velaro
