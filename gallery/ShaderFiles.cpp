#include "gallery/ShaderFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "shading/BuildProgram.h"
#include "shading/ShaderLog.h"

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

// A shader's or a program's whole info log, sized from what the driver reports.
std::string infoLog(GLuint object, bool isShader) {
    if (object == 0) return "";
    GLint length = 0;
    if (isShader) {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    if (length <= 0) return "";
    std::string log(static_cast<size_t>(length), '\0');
    if (isShader) {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    } else {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    }
    log.resize(strlen(log.c_str()));
    return log;
}

// The first line of a log, without its line break.
std::string firstLine(const std::string& log) {
    if (log.empty()) return "no log";
    return log.substr(0, log.find('\n'));
}

// A file that cannot be read, as a diagnostic.
ShaderDiagnostic unreadable(const char* path, const std::string& problem) {
    ShaderDiagnostic diagnostic;
    diagnostic.file = path;
    diagnostic.message = problem;
    diagnostic.log = problem;
    return diagnostic;
}

// A stage that did not compile, its first error's position parsed from the log.
ShaderDiagnostic compileFailure(const char* path, const Shader& stage, const std::string& log) {
    if (stage.id == 0) return unreadable(path, "cannot be read");
    ShaderDiagnostic diagnostic;
    diagnostic.file = path;
    diagnostic.log = log;
    if (!parseFirstError(log, diagnostic.line, diagnostic.message))
        diagnostic.message = log.empty() ? "does not compile" : firstErrorLine(log);
    return diagnostic;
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
    lastDiagnostics.clear();
    for (const char* path : {vertexPath, fragmentPath}) {
        const std::string problem = shaderFileProblem(path);
        if (problem.empty()) continue;
        lastDiagnostics.push_back(unreadable(path, problem));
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
    lastDiagnostics.clear();
    std::string unreadableFile;  // the first, which the result names
    for (const char* path : {vertexPath, fragmentPath}) {
        const std::string problem = shaderFileProblem(path);
        if (problem.empty()) continue;
        lastDiagnostics.push_back(unreadable(path, problem));
        if (unreadableFile.empty()) unreadableFile = std::string(path) + ": " + problem;
    }
    if (!unreadableFile.empty()) return unreadableFile;

    ShaderProgram program;
    Shader newVertex;
    Shader newFragment;
    // A stage that failed to compile is left out of the link, which may then succeed with
    // the other stage alone: both must have compiled.
    const bool linked = buildProgram(program, newVertex, newFragment, vertexPath, fragmentPath);
    std::string failure;
    for (auto [path, stage] : {std::pair{vertexPath, &newVertex}, {fragmentPath, &newFragment}}) {
        if (stage->isCompiled()) continue;
        if (failure.empty()) failure = stageFailure(path, *stage);
        const std::string log = infoLog(stage->id, true);
        lastProblem += std::string(path) + ": " + firstLine(log) + "\n";
        lastDiagnostics.push_back(compileFailure(path, *stage, log));
    }
    if (failure.empty() && !linked) {
        const std::string both = std::string(vertexPath) + " and " + fragmentPath;
        failure = both + ": do not link";
        const std::string log = infoLog(program.id, false);
        lastProblem += "link: " + firstLine(log) + "\n";
        ShaderDiagnostic diagnostic;
        diagnostic.file = both;
        diagnostic.log = log;
        diagnostic.message = log.empty() ? "do not link" : firstErrorLine(log);
        lastDiagnostics.push_back(diagnostic);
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
