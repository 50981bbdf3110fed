#pragma once

// Forced into every source of the web build, and only there: the GL calls that WebGL2
// does not have, or has otherwise, go to the web platform's versions, so that the shared
// code compiles unchanged for both platforms.
//  - glPolygonMode: WebGL2 has none. GL_LINE makes the triangle draws below draw every
//    triangle's edges as a line list instead.
//  - glDrawArrays: as GL's, but for triangles, strips and fans while outlines are on.
//  - glShaderSource: the text goes through toGlslEs first, so the desktop's shader files
//    build as GLSL ES 3.00; a vertex stage also writes the key frames' point size.
//  - glGetIntegerv: GL's, but GL_POLYGON_MODE answers with the mode polygonMode keeps.
//  - glPointSize: a no-op; WebGL's points take their size from the vertex shader only.
//  - glMapBuffer: WebGL2 cannot map buffers; it returns null, as for a buffer never
//    uploaded.
//  - glDelete*: as GL's, but doing nothing while a ForgottenNames exists.
// The definitions call GL's own functions by their name in parentheses.

#include <GL/glew.h>

namespace velaro::web {

void polygonMode(GLenum face, GLenum mode);
void drawArrays(GLenum mode, GLint first, GLsizei count);
void shaderSource(GLuint shader, GLsizei count, const GLchar* const* strings, const GLint* lengths);
void getIntegerv(GLenum name, GLint* values);
void pointSize(GLfloat size);
void* mapBuffer(GLenum target, GLenum access);

// Drops the outline index buffers without deleting them: for a context that was lost,
// whose names mean nothing any more.
void forgetOutlineBuffers();

// While one exists, the glDelete* calls do nothing: the objects going belong to a lost
// context, and their names, deleted in the context that replaced it, would be refused there
// (or name something else).
class ForgottenNames {
public:
    ForgottenNames();
    ~ForgottenNames();
    ForgottenNames(const ForgottenNames&) = delete;
    ForgottenNames& operator=(const ForgottenNames&) = delete;
};

void deleteBuffers(GLsizei count, const GLuint* names);
void deleteVertexArrays(GLsizei count, const GLuint* names);
void deleteTextures(GLsizei count, const GLuint* names);
void deleteFramebuffers(GLsizei count, const GLuint* names);
void deleteRenderbuffers(GLsizei count, const GLuint* names);
void deleteProgram(GLuint program);
void deleteShader(GLuint shader);

}  // namespace velaro::web

#define glPolygonMode(...) ::velaro::web::polygonMode(__VA_ARGS__)
#define glDrawArrays(...) ::velaro::web::drawArrays(__VA_ARGS__)
#define glShaderSource(...) ::velaro::web::shaderSource(__VA_ARGS__)
#define glGetIntegerv(...) ::velaro::web::getIntegerv(__VA_ARGS__)
#define glPointSize(...) ::velaro::web::pointSize(__VA_ARGS__)
#define glMapBuffer(...) ::velaro::web::mapBuffer(__VA_ARGS__)
#define glDeleteBuffers(...) ::velaro::web::deleteBuffers(__VA_ARGS__)
#define glDeleteVertexArrays(...) ::velaro::web::deleteVertexArrays(__VA_ARGS__)
#define glDeleteTextures(...) ::velaro::web::deleteTextures(__VA_ARGS__)
#define glDeleteFramebuffers(...) ::velaro::web::deleteFramebuffers(__VA_ARGS__)
#define glDeleteRenderbuffers(...) ::velaro::web::deleteRenderbuffers(__VA_ARGS__)
#define glDeleteProgram(...) ::velaro::web::deleteProgram(__VA_ARGS__)
#define glDeleteShader(...) ::velaro::web::deleteShader(__VA_ARGS__)
