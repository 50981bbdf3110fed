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

// Why a stage did not compile: a file that changed under us since it was looked at may
// not even have been read, and then no shader object was made.
std::string stageFailure(const char* path, const Shader& stage) {
    return std::string(path) + (stage.id == 0 ? ": cannot be read" : ": does not compile");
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
    if (build().empty()) return true;

    const std::string last =
        std::string(vertexPath) + " and " + fragmentPath + " failed to build; " + fallback();
    fprintf(stderr, "velaro-gallery: %s\n", last.c_str());
    lastProblem += last;
    return false;
}

std::string ShaderFiles::build() {
    for (const char* path : {vertexPath, fragmentPath}) {
        const std::string problem = shaderFileProblem(path);
        if (!problem.empty()) return std::string(path) + ": " + problem;
    }

    ShaderProgram program;
    Shader newVertex;
    Shader newFragment;
    // A stage that failed to compile is left out of the link, which may then succeed with
    // the other stage alone: both must have compiled.
    const bool linked = buildProgram(program, newVertex, newFragment, vertexPath, fragmentPath);
    std::string failure;
    if (!newVertex.isCompiled()) {
        failure = stageFailure(vertexPath, newVertex);
        lastProblem += std::string(vertexPath) + ": " + firstLogLine(newVertex.id, true) + "\n";
    }
    if (!newFragment.isCompiled()) {
        if (failure.empty()) failure = stageFailure(fragmentPath, newFragment);
        lastProblem += std::string(fragmentPath) + ": " + firstLogLine(newFragment.id, true) + "\n";
    }
    if (failure.empty() && !linked) {
        failure = std::string(vertexPath) + " and " + fragmentPath + ": do not link";
        lastProblem += "link: " + firstLogLine(program.id, false) + "\n";
    }
    if (!failure.empty()) {
        deleteAll(program, newVertex, newFragment);  // the log is out; nothing of it stays
        return failure;
    }
    deleteAll(current, vertex, fragment);
    current = program;
    vertex = std::move(newVertex);
    fragment = std::move(newFragment);
    return "";
}

}  // namespace velaro
