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

bool ShaderFiles::load() {
    bool readable = true;
    for (const char* path : {vertexPath, fragmentPath}) {
        const std::string problem = shaderFileProblem(path);
        if (problem.empty()) continue;
        fprintf(stderr, "velaro-gallery: %s: %s; %s\n", path, problem.c_str(),
                usable() ? "keeping the last good shaders" : "drawing without shaders");
        readable = false;
    }
    return readable && build().empty();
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
    } else if (!newFragment.isCompiled()) {
        failure = stageFailure(fragmentPath, newFragment);
    } else if (!linked) {
        failure = std::string(vertexPath) + " and " + fragmentPath + ": do not link";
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
