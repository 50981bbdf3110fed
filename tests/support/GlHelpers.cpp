/*
 * Test helpers that read back what GL holds for buffers and uniforms, compile and link shader
 * programs from files, and manage temporary folders. Source text for linkProgram goes through
 * writeTempFile. Its TempFile removes the folder when the full expression ends, which is after
 * compile has read the file. ShaderFolder copies the shader files into a TempFolder and makes that
 * folder the working directory until it is destroyed.
 */
#include "tests/support/GlHelpers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace velaro::test {

std::vector<unsigned char> readBuffer(GLuint buffer) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    GLint size = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    // GL reports the size as a GLint. A buffer with no data store gives 0, so the result is an
    // empty vector and no read is made.
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    if (size > 0) glGetBufferSubData(GL_ARRAY_BUFFER, 0, size, bytes.data());
    return bytes;
}

std::vector<VertexPN> readVertices(const GeometryPositionNormal& shape) {
    const std::vector<unsigned char> bytes = readBuffer(shape.buffer.id);
    // One record per sizeof(VertexPN) bytes, so the buffer's layout must match the struct byte for
    // byte.
    std::vector<VertexPN> vertices(bytes.size() / sizeof(VertexPN));
    if (!vertices.empty()) std::memcpy(vertices.data(), bytes.data(), bytes.size());
    return vertices;
}

std::string shaderDirectory() {
    return VELARO_SHADER_DIR;
}

bool linkBasicShading(ShaderProgram& program) {
    Shader vertex, fragment;
    program.create();
    vertex.compile((shaderDirectory() + "/BasicShading.vert").c_str(), GL_VERTEX_SHADER);
    fragment.compile((shaderDirectory() + "/BasicShading.frag").c_str(), GL_FRAGMENT_SHADER);
    program.attach(vertex);
    program.attach(fragment);
    return program.link();
}

bool linkProgram(ShaderProgram& program, const std::string& vertexSource,
                 const std::string& fragmentSource) {
    Shader vertex, fragment;
    program.create();
    vertex.compile(writeTempFile("test.vert", vertexSource).c_str(), GL_VERTEX_SHADER);
    fragment.compile(writeTempFile("test.frag", fragmentSource).c_str(), GL_FRAGMENT_SHADER);
    program.attach(vertex);
    program.attach(fragment);
    return program.link();
}

std::vector<float> uniformFloats(GLuint program, const char* name, int count) {
    // The vector is sized to count before the query, because glGetUniformfv writes every component
    // of the uniform into it. Count must be at least that many components, for example 16 for a
    // mat4.
    std::vector<float> values(static_cast<size_t>(count), 0.0f);
    glGetUniformfv(program, glGetUniformLocation(program, name), values.data());
    return values;
}

int uniformInt(GLuint program, const char* name) {
    GLint value = 0;
    glGetUniformiv(program, glGetUniformLocation(program, name), &value);
    return value;
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velaro-test-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so the mutable data() of pattern is passed.
    // On failure folder stays empty, and the test is marked failed but goes on.
    if (mkdtemp(pattern.data())) {
        folder = pattern;
    } else {
        ADD_FAILURE() << "cannot make a folder like " << pattern << ": " << std::strerror(errno);
    }
}

TempFolder::~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
}

std::string TempFolder::write(const std::string& name, const std::string& contents) const {
    if (folder.empty()) return name;  // the failure is reported already
    std::string path = folder + "/" + name;
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

TempFile writeTempFile(const std::string& name, const std::string& contents) {
    return TempFile(name, contents);
}

ShaderFolder::ShaderFolder() {
    // getcwd with a null buffer allocates one of the needed size. It is freed here once copied
    // into previous.
    char* old = getcwd(nullptr, 0);
    previous = old;
    free(old);
    for (const char* name : {"BasicShading.vert", "BasicShading.frag", "LightShading.vert",
                             "LightShading.frag", "NormalShading.vert", "NormalShading.frag"}) {
        std::ifstream in(shaderDirectory() + "/" + name);
        std::stringstream text;
        text << in.rdbuf();
        folder.write(name, text.str());
    }
    // The working directory changes only after all six files are written, so programs that open
    // their shaders by bare name find these copies.
    EXPECT_EQ(chdir(folder.path().c_str()), 0);
}

ShaderFolder::~ShaderFolder() {
    EXPECT_EQ(chdir(previous.c_str()), 0);
}

}  // namespace velaro::test
