/*
 * Turns a vertex and a fragment shader file into one linked program, in a fixed order.
 */
#include "shading/BuildProgram.h"

namespace velaro {

bool buildProgram(ShaderProgram& program, Shader& vertex, Shader& fragment, const char* vertexPath,
                  const char* fragmentPath) {
    // The program has to exist before either shader can be attached to it.
    program.create();
    vertex.compile(vertexPath, GL_VERTEX_SHADER);
    fragment.compile(fragmentPath, GL_FRAGMENT_SHADER);
    program.attach(vertex);
    program.attach(fragment);
    return program.link();
}

}  // namespace velaro
