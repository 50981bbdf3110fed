#include "gallery/ShaderFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "shading/BuildProgram.h"

namespace velaro {

namespace {

// Every GL object of one program and its two stages, built or not.
void deleteAll(ShaderProgram& program, Shader& vertex, Shader& fragment) {
    if (vertex.id != 0) glDeleteShader(vertex.id);
    if (fragment.id != 0) glDeleteShader(fragment.id);
    if (program.id != 0) glDeleteProgram(program.id);
    program = ShaderProgram();
    vertex = Shader();
    fragment = Shader();
}

// The first line of a shader's or a program's info log, without its line break.
std::string firstLogLine(GLuint object, bool isShader) {
    GLint length = 0;
    if (isShader) {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    if (length <= 0) return "no log";
    std::string log(static_cast<size_t>(length), '\0');
    if (isShader) {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    } else {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    }
    log.resize(strlen(log.c_str()));
    const size_t end = log.find('\n');
    return end == std::string::npos ? log : log.substr(0, end);
}

}  // namespace

std::string shaderFileProblem(const char* path) {
    struct stat info {};
    if (stat(path, &info) != 0) return errno == ENOENT ? "missing" : strerror(errno);
    if (!S_ISREG(info.st_mode)) return "not a regular file";
    if (info.st_size > kMaxShaderFileBytes) return "larger than 1 MiB";
    return "";
}

ShaderFiles::ShaderFiles(const char* vertexPath_, const char* fragmentPath_)
    : vertexPath(vertexPath_), fragmentPath(fragmentPath_) {}

ShaderFiles::~ShaderFiles() {
    deleteAll(current, vertex, fragment);
}

const char* ShaderFiles::fallback() const {
    return usable() ? "keeping the last good shaders" : "drawing without shaders";
}

bool ShaderFiles::load() {
    lastProblem.clear();
    for (const char* path : {vertexPath, fragmentPath}) {
        const std::string problem = shaderFileProblem(path);
        if (problem.empty()) continue;
        const std::string line = std::string(path) + ": " + problem + "; " + fallback();
        fprintf(stderr, "velaro-gallery: %s\n", line.c_str());
        lastProblem += (lastProblem.empty() ? "" : "\n") + line;
    }
    if (!lastProblem.empty()) return false;

    ShaderProgram program;
    Shader newVertex;
    Shader newFragment;
    // A stage that failed to compile is left out of the link, which may then succeed with
    // the other stage alone: both must have compiled.
    const bool linked = buildProgram(program, newVertex, newFragment, vertexPath, fragmentPath);
    if (!linked || !newVertex.isCompiled() || !newFragment.isCompiled()) {
        if (!newVertex.isCompiled())
            lastProblem += std::string(vertexPath) + ": " + firstLogLine(newVertex.id, true) + "\n";
        if (!newFragment.isCompiled())
            lastProblem +=
                std::string(fragmentPath) + ": " + firstLogLine(newFragment.id, true) + "\n";
        if (newVertex.isCompiled() && newFragment.isCompiled())
            lastProblem += "link: " + firstLogLine(program.id, false) + "\n";
        deleteAll(program, newVertex, newFragment);  // the log is out; nothing of it stays
        const std::string last =
            std::string(vertexPath) + " and " + fragmentPath + " failed to build; " + fallback();
        fprintf(stderr, "velaro-gallery: %s\n", last.c_str());
        lastProblem += last;
        return false;
    }
    deleteAll(current, vertex, fragment);
    current = program;
    vertex = std::move(newVertex);
    fragment = std::move(newFragment);
    return true;
}

}  // namespace velaro
