/*
 * Exercises Shader and ShaderProgram against a live GL context: reading and compiling source
 * files, attaching, linking, making a program current and deleting. GlRecorder lists the GL calls
 * made while it lives, so each test constructs it after any setup it does not want counted, and
 * stderr is captured to compare the messages printed on failure. One test replaces GLEW's function
 * pointers to mimic a driver that reports an empty log, and puts the real ones back at its end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "shading/ShaderProgram.h"
#include "tests/support/GlHelpers.h"
#include "tests/support/GlRecorder.h"

using namespace velaro;
using velaro::test::GlCall;
using velaro::test::GlRecorder;
using velaro::test::TempFolder;
using velaro::test::writeTempFile;

namespace {

const char* kVertexSource =
    "#version 330 core\n"
    "layout(location = 0) in vec3 position;\n"
    "void main() { gl_Position = vec4(position, 1.0); }\n";
const char* kFragmentSource =
    "#version 330 core\n"
    "out vec4 color;\n"
    "void main() { color = vec4(1.0); }\n";

// Compiles, but a vertex stage without main cannot link.
const char* kNoMainSource = "#version 330 core\nvoid helper() {}\n";

// Creates the program and links it from the one vertex stage without main.
bool linkWithoutMain(ShaderProgram& program) {
    // create must come before attach; the stage's compile result is left unchecked so that link is
    // the step that fails.
    Shader noMain;
    noMain.compile(writeTempFile("v.vert", kNoMainSource).c_str(), GL_VERTEX_SHADER);
    program.create();
    program.attach(noMain);
    return program.link();
}

// GL_CURRENT_PROGRAM comes back as a signed GLint, so it is cast to the unsigned id type for
// comparison with getId.
GLuint currentProgram() {
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    return static_cast<GLuint>(current);
}

}  // namespace

// What compile reports for each kind of file, and whether it reached the compiler.
struct CompileCase {
    const char* name;
    std::string path;
    bool compiles;
    // Whether the source got as far as glCreateShader; a file that cannot be read fails before any
    // GL call.
    bool reachesCompiler;
    std::string stderrPrefix;  // the path stands for %s
};

TEST(Shader, CompileReportsEachKindOfFile) {
    const TempFolder scratch;
    const std::string missing = scratch.path() + "/missing.vert";
    const std::string& folder = scratch.path();
    const std::string fifo = scratch.path() + "/fifo.vert";
    // A FIFO that no process writes to, expected to be refused like the directory, before any GL
    // call.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string good = scratch.write("good.vert", kVertexSource);
    const std::string broken =
        scratch.write("broken.vert", "#version 330 core\nvoid main() { x; }\n");
    const std::string empty = scratch.write("empty.vert", "");
    // The compiler sees the text up to the NUL only, so the garbage after it is harmless.
    const std::string nulThenGarbage =
        scratch.write("nul.vert", std::string(kVertexSource) + std::string(1, '\0') + "garbage{");

    const CompileCase cases[] = {
        {"missing file", missing, false, false, "Failed to read " + missing + "\n"},
        {"directory", folder, false, false, "Failed to read " + folder + "\n"},
        {"fifo with no writer", fifo, false, false, "Failed to read " + fifo + "\n"},
        {"valid source", good, true, true, ""},
        {"text after a NUL byte", nulThenGarbage, true, true, ""},
        {"syntax error", broken, false, true,
         "Error! Shader file " + broken + " wasn't compiled! The compiler returned:\n\n"},
        {"empty file", empty, false, true,
         "Error! Shader file " + empty + " wasn't compiled! The compiler returned:\n\n"},
    };
    for (const CompileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh Shader and recorder per case, so the glCreateShader count below covers that one
        // compile only.
        Shader shader;
        GlRecorder recorder;
        testing::internal::CaptureStderr();
        EXPECT_EQ(shader.compile(c.path.c_str(), GL_VERTEX_SHADER), c.compiles);
        const std::string err = testing::internal::GetCapturedStderr();
        // Only the prefix is compared because a compiler failure appends the driver's log, whose
        // text varies.
        EXPECT_EQ(err.substr(0, c.stderrPrefix.size()), c.stderrPrefix);
        if (c.compiles) {
            EXPECT_EQ(err, "");
            EXPECT_EQ(shader.type, static_cast<GLenum>(GL_VERTEX_SHADER));
        } else if (c.reachesCompiler) {
            EXPECT_GT(err.size(), c.stderrPrefix.size());  // the driver's log follows
        }
        EXPECT_EQ(shader.isCompiled(), c.compiles);
        // Exactly one glCreateShader when the file was read, none when reading failed.
        EXPECT_EQ(recorder.named("glCreateShader").size(), c.reachesCompiler ? 1u : 0u);
        EXPECT_EQ(shader.source, nullptr);  // released by every compile that read the file
    }
}

TEST(Shader, ReadSourceHoldsTheWholeFileThenOneNul) {
    // Six bytes with a CRLF, an embedded NUL and a 0xff byte: readSource must copy them as they
    // are, neither translating line ends nor stopping at the NUL, and then append one NUL, so
    // seven bytes are compared.
    const std::string bytes = std::string("a\r\nb") + std::string(1, '\0') + "\xff";
    Shader shader;
    ASSERT_TRUE(shader.readSource(writeTempFile("raw.bin", bytes).c_str()));
    EXPECT_EQ(std::string(shader.source.get(), bytes.size() + 1), bytes + std::string(1, '\0'));

    Shader empty;
    ASSERT_TRUE(empty.readSource(writeTempFile("empty", "").c_str()));
    // An empty file still gets a buffer, holding only the terminating NUL.
    EXPECT_EQ(empty.source[0], '\0');

    Shader missing;
    EXPECT_FALSE(missing.readSource("/nonexistent/file"));
    // A failed read leaves source null rather than pointing to an empty buffer.
    EXPECT_EQ(missing.source, nullptr);
}

// A driver that reports no log: the log is still fetched, into a buffer of size 0, and the
// message ends after its two line breaks with nothing uninitialised printed.
namespace {
// The real GLEW entry points, saved so that the wrappers below can forward to them and the test
// can restore them.
PFNGLGETSHADERIVPROC g_realGetShaderiv;
PFNGLGETPROGRAMIVPROC g_realGetProgramiv;
PFNGLGETSHADERINFOLOGPROC g_realGetShaderInfoLog;
PFNGLGETPROGRAMINFOLOGPROC g_realGetProgramInfoLog;
std::vector<GLsizei> g_logBufferSizes;  // of every log fetch, in order
// Forwards the query, then reports a log length of 0 whatever the driver said; other queries pass
// through unchanged.
void GLAPIENTRY getShaderivWithoutLog(GLuint id, GLenum name, GLint* value) {
    g_realGetShaderiv(id, name, value);
    if (name == GL_INFO_LOG_LENGTH) *value = 0;
}
void GLAPIENTRY getProgramivWithoutLog(GLuint id, GLenum name, GLint* value) {
    g_realGetProgramiv(id, name, value);
    if (name == GL_INFO_LOG_LENGTH) *value = 0;
}
// Both fetch wrappers record the buffer size each log fetch is given, then forward the call.
void GLAPIENTRY getShaderInfoLogCounted(GLuint id, GLsizei size, GLsizei* length, GLchar* log) {
    g_logBufferSizes.push_back(size);
    g_realGetShaderInfoLog(id, size, length, log);
}
void GLAPIENTRY getProgramInfoLogCounted(GLuint id, GLsizei size, GLsizei* length, GLchar* log) {
    g_logBufferSizes.push_back(size);
    g_realGetProgramInfoLog(id, size, length, log);
}
}  // namespace

TEST(Shader, FailuresWithAnEmptyDriverLogPrintNothingAfterTheLineBreaks) {
    // Every real pointer is saved before any wrapper is installed; in the other order a wrapper
    // would forward to itself.
    g_realGetShaderiv = __glewGetShaderiv;
    g_realGetProgramiv = __glewGetProgramiv;
    g_realGetShaderInfoLog = __glewGetShaderInfoLog;
    g_realGetProgramInfoLog = __glewGetProgramInfoLog;
    __glewGetShaderiv = getShaderivWithoutLog;
    __glewGetProgramiv = getProgramivWithoutLog;
    __glewGetShaderInfoLog = getShaderInfoLogCounted;
    __glewGetProgramInfoLog = getProgramInfoLogCounted;
    // Cleared so that sizes left from an earlier run of this test do not remain.
    g_logBufferSizes.clear();

    const TempFolder scratch;
    const std::string broken = scratch.write("broken.frag", "not glsl");
    Shader shader;
    // With a zero-length log the message must end at its two line breaks.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(shader.compile(broken.c_str(), GL_FRAGMENT_SHADER));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error! Shader file " + broken + " wasn't compiled! The compiler returned:\n\n");

    ShaderProgram program;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(linkWithoutMain(program));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Shader program failed to link\n\n");
    EXPECT_EQ(g_logBufferSizes, (std::vector<GLsizei>{0, 0}));  // the shader's, the program's

    // The test uses only EXPECT, so these restores are always reached; an ASSERT above would
    // return early and leave the wrappers installed for later tests.
    __glewGetShaderiv = g_realGetShaderiv;
    __glewGetProgramiv = g_realGetProgramiv;
    __glewGetShaderInfoLog = g_realGetShaderInfoLog;
    __glewGetProgramInfoLog = g_realGetProgramInfoLog;
}

// The logs of a failed compile and a failed link are fetched whole, into a buffer of the
// length that the driver reports for them.
TEST(Shader, FailuresFetchTheLogAtTheLengthTheDriverReports) {
    Shader shader;
    ShaderProgram program;
    // Started after the objects are constructed, so the fetch lists below come only from the
    // failed compile and link.
    GlRecorder recorder;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(
        shader.compile(writeTempFile("broken.frag", "not glsl").c_str(), GL_FRAGMENT_SHADER));
    EXPECT_FALSE(linkWithoutMain(program));
    // The printed logs are discarded; only the fetch arguments matter here.
    testing::internal::GetCapturedStderr();

    // The driver's reported lengths, read afterwards; a value above 1 means each log holds more
    // than its terminating NUL.
    GLint shaderLog = 0, programLog = 0;
    glGetShaderiv(shader.getId(), GL_INFO_LOG_LENGTH, &shaderLog);
    glGetProgramiv(program.getId(), GL_INFO_LOG_LENGTH, &programLog);
    ASSERT_GT(shaderLog, 1);
    ASSERT_GT(programLog, 1);
    const std::vector<GlCall> shaderFetches = recorder.named("glGetShaderInfoLog");
    const std::vector<GlCall> programFetches = recorder.named("glGetProgramInfoLog");
    ASSERT_EQ(shaderFetches.size(), 1u);  // the shader without main compiles: no log
    ASSERT_EQ(programFetches.size(), 1u);
    // Each fetch gets the object's id and a buffer size equal to the reported length, so the whole
    // log is read in one call.
    EXPECT_EQ(shaderFetches[0].args, (std::vector<long long>{shader.getId(), shaderLog}));
    EXPECT_EQ(programFetches[0].args, (std::vector<long long>{program.getId(), programLog}));
}

TEST(ShaderProgram, AttachesOnlyCompiledShadersAndLinks) {
    Shader vertex, fragment, neverCompiled;
    vertex.compile(writeTempFile("v.vert", kVertexSource).c_str(), GL_VERTEX_SHADER);
    fragment.compile(writeTempFile("f.frag", kFragmentSource).c_str(), GL_FRAGMENT_SHADER);
    ShaderProgram program;
    program.create();

    // Started after compile and create, so only the attach and link calls are listed.
    GlRecorder recorder;
    // An uncompiled shader is refused before any GL call.
    EXPECT_FALSE(program.attach(neverCompiled));
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_TRUE(program.attach(vertex));
    EXPECT_TRUE(program.attach(fragment));
    testing::internal::CaptureStderr();
    EXPECT_TRUE(program.link());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // One glAttachShader per compiled stage and one link, with nothing else in between.
    EXPECT_EQ(recorder.functions(),
              (std::vector<std::string>{"glAttachShader", "glAttachShader", "glLinkProgram"}));

    // After a successful link, use makes this program current.
    program.use();
    EXPECT_EQ(currentProgram(), program.getId());
}

TEST(ShaderProgram, AFailedLinkReportsTheLogAndLeavesTheCurrentProgram) {
    ShaderProgram good;
    // A linked program is made current first, so the test can see whether the failed ones replace
    // it.
    ASSERT_TRUE(velaro::test::linkBasicShading(good));
    good.use();

    ShaderProgram bad;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(linkWithoutMain(bad));
    const std::string err = testing::internal::GetCapturedStderr();
    // rfind from position 0 checks that stderr starts with the message; the size check after it
    // requires the driver's log to follow.
    EXPECT_EQ(err.rfind("Shader program failed to link\n\n", 0), 0u) << err;
    EXPECT_GT(err.size(), std::string("Shader program failed to link\n\n").size());

    // GL would refuse either program anyway: what matters is that use never asks.
    ShaderProgram neverLinked;
    neverLinked.create();
    // Started after create, so only calls made by use are counted.
    GlRecorder recorder;
    bad.use();
    neverLinked.use();
    EXPECT_TRUE(recorder.calls().empty());
    // good stays current because neither call to use reached GL.
    EXPECT_EQ(currentProgram(), good.getId());
}

TEST(ShaderProgram, DestroyDeletesOnlyWhatCompiledOrLinked) {
    Shader neverCompiled;
    ShaderProgram neverLinked;
    neverLinked.create();
    {
        // A scoped recorder: destroying objects that never compiled or linked must make no GL
        // call.
        GlRecorder recorder;
        neverCompiled.destroy();
        neverLinked.destroy();
        EXPECT_TRUE(recorder.calls().empty());
    }
    Shader vertex;
    ASSERT_TRUE(vertex.compile(writeTempFile("v.vert", kVertexSource).c_str(), GL_VERTEX_SHADER));
    ShaderProgram linked;
    ASSERT_TRUE(velaro::test::linkBasicShading(linked));
    // A second recorder, started after setup, so only the two deletes are listed.
    GlRecorder recorder;
    vertex.destroy();
    linked.destroy();
    EXPECT_EQ(recorder.functions(),
              (std::vector<std::string>{"glDeleteShader", "glDeleteProgram"}));
    // destroy also clears the state flags, so both objects read as neither compiled nor linked
    // afterwards.
    EXPECT_FALSE(vertex.isCompiled());
    EXPECT_FALSE(linked.linked);
}
