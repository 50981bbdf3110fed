#pragma once

#include <GL/glew.h>

#include <memory>

namespace velaro {

// One shader stage, compiled from a source file read whole from disk.
// No destructor: the GL object lives as long as the context.
class Shader {
public:
    Shader();

    bool readSource(const char* path);  // whole file, then one NUL byte
    bool compile(const char* path, GLenum stage);
    bool isCompiled() const { return compiled; }
    GLuint getId() const { return id; }
    void destroy();

    GLuint id;                       // from glCreateShader; 0 until a compile
    GLenum type;                     // written only by a successful compile
    std::unique_ptr<char[]> source;  // held between readSource and compile
    bool compiled;
};

}  // namespace velaro
