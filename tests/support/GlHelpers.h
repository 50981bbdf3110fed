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

// Writes text to a new file in a fresh temporary directory; returns the path.
std::string writeTempFile(const std::string& name, const std::string& contents);

// The folder with the viewer's shader files.
std::string shaderDirectory();

}  // namespace velaro::test
