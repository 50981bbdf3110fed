#pragma once

#include "shading/Shader.h"
#include "shading/ShaderProgram.h"

namespace velaro {

// Builds a program from a vertex and a fragment shader file: create, compile both,
// attach both, link. Every step runs whatever the one before returned, and each reports
// its own failure; the result is whether the program linked. The program is not made
// current.
bool buildProgram(ShaderProgram& program, Shader& vertex, Shader& fragment, const char* vertexPath,
                  const char* fragmentPath);

}  // namespace velaro
