#pragma once

#include <GL/glew.h>

#include <string>
#include <vector>

#include "geometry/GeometryPositionNormal.h"
#include "shading/ShaderProgram.h"

namespace velaro::test {

// The bytes GL holds in a buffer object, read back with glGetBufferSubData.
std::vector<unsigned char> readBuffer(GLuint buffer);

// A shape's vertex records as GL holds them.
std::vector<VertexPN> readVertices(const GeometryPositionNormal& shape);

// Compiles and links the viewer's own shaders from the source tree; true when linked.
bool linkBasicShading(ShaderProgram& program);

// Compiles and links a program from two source texts; true when linked.
bool linkProgram(ShaderProgram& program, const std::string& vertexSource,
                 const std::string& fragmentSource);

// The values GL holds for a float, vector or matrix uniform of the program.
std::vector<float> uniformFloats(GLuint program, const char* name, int count);
int uniformInt(GLuint program, const char* name);

// A fresh folder in the temporary directory ($TMPDIR, else /tmp), removed with all it holds
// when the object goes, whether the test passed or not.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return folder; }
    // Writes text to a new file of the folder; returns its path.
    std::string write(const std::string& name, const std::string& contents) const;

private:
    std::string folder;
};

// A file of the given name and text in a folder of its own; both go with the object. It
// gives its path but does not turn into a string: the file lives only as long as the object.
class TempFile {
public:
    TempFile(const std::string& name, const std::string& contents)
        : file(folder.write(name, contents)) {}

    const std::string& path() const { return file; }
    const char* c_str() const { return file.c_str(); }

private:
    TempFolder folder;
    std::string file;
};

// Writes text to a new file in a fresh temporary folder, for as long as the result lives:
// shader.compile(writeTempFile("v.vert", text).c_str(), ...) reads it and removes it.
TempFile writeTempFile(const std::string& name, const std::string& contents);

// The folder with the viewer's shader files.
std::string shaderDirectory();

// The gallery's shader files copied into a folder of its own, the working directory while
// it lives (programs read their shaders from there); back to the old one when it goes.
class ShaderFolder {
public:
    ShaderFolder();
    ~ShaderFolder();
    ShaderFolder(const ShaderFolder&) = delete;
    ShaderFolder& operator=(const ShaderFolder&) = delete;

private:
    TempFolder folder;
    std::string previous;
};

}  // namespace velaro::test
