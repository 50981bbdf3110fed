#pragma once

#include <string>
#include <vector>

#include "shading/Shader.h"
#include "shading/ShaderDiagnostic.h"
#include "shading/ShaderProgram.h"

namespace velaro {

// What keeps a shader file from being read: missing, not a regular file, too large.
// Asks stat only, so that a FIFO or a huge file is never opened. Empty when readable.
std::string shaderFileProblem(const char* path);

inline constexpr long long kMaxShaderFileBytes = 1024LL * 1024LL;

// A vertex and a fragment shader file and the last program that built from them.
class ShaderFiles {
public:
    ShaderFiles(const char* vertexPath, const char* fragmentPath);
    ~ShaderFiles();
    ShaderFiles(const ShaderFiles&) = delete;
    ShaderFiles& operator=(const ShaderFiles&) = delete;

    // Builds a new program from the files. One that links replaces the current program,
    // whose GL objects go; one that fails has printed its log and a last line saying what
    // is drawn with now, and is deleted, and the current program stays. A file that cannot
    // be read is named on stderr and nothing is built. Returns whether the program was
    // replaced.
    bool load();

    // The same build, telling stderr only the compiler's and linker's logs. Returns what
    // kept the program from being replaced, naming the file at fault ("BasicShading.frag:
    // does not compile"), or "" when it was replaced.
    std::string build();

    // Why the last load failed, for the screen: each unreadable file, or the first line of
    // each failed stage's log, then what is drawn with now; one item a line. Empty after a
    // load that replaced the program.
    const std::string& problem() const { return lastProblem; }

    // What kept the last build or load from replacing the program, as data: one for each
    // file that cannot be read or does not compile, or one for a failed link. Empty after
    // one that replaced it.
    const std::vector<ShaderDiagnostic>& diagnostics() const { return lastDiagnostics; }

    ShaderProgram& program() { return current; }
    bool usable() const { return current.linked; }

    const char* const vertexPath;
    const char* const fragmentPath;

private:
    // What the window goes on drawing with after a failed load.
    const char* fallback() const;

    ShaderProgram current;
    std::string lastProblem;
    std::vector<ShaderDiagnostic> lastDiagnostics;
    Shader vertex;
    Shader fragment;
};

}  // namespace velaro
