#include "tests/support/GlRecorder.h"

#include <dlfcn.h>

#include <stdexcept>

namespace velaro::test {

namespace {

GlRecorder* g_active = nullptr;
std::string g_lastLookup;  // the name of the last glGetUniformLocation
GLint g_lastLocation = -1;

void record(GlCall call) {
    if (g_active) g_active->recorded.push_back(std::move(call));
}

GlCall upload(const char* function, GLint location, const GLfloat* values, size_t count) {
    GlCall call{function, location == g_lastLocation ? g_lastLookup : "?", {location}, {}, {}};
    if (values) call.values.assign(values, values + count);
    return call;
}

// The driver's entry points that GLEW loaded, kept while a recorder is installed.
struct Saved {
    PFNGLCREATESHADERPROC createShader;
    PFNGLCOMPILESHADERPROC compileShader;
    PFNGLCREATEPROGRAMPROC createProgram;
    PFNGLATTACHSHADERPROC attachShader;
    PFNGLLINKPROGRAMPROC linkProgram;
    PFNGLUSEPROGRAMPROC useProgram;
    PFNGLGETUNIFORMLOCATIONPROC getUniformLocation;
    PFNGLUNIFORM1FVPROC uniform1fv;
    PFNGLUNIFORM2FVPROC uniform2fv;
    PFNGLUNIFORM3FVPROC uniform3fv;
    PFNGLUNIFORM4FVPROC uniform4fv;
    PFNGLUNIFORMMATRIX3FVPROC uniformMatrix3fv;
    PFNGLUNIFORMMATRIX4FVPROC uniformMatrix4fv;
    PFNGLUNIFORM1IVPROC uniform1iv;
    PFNGLUNIFORM1IPROC uniform1i;
    PFNGLGENBUFFERSPROC genBuffers;
    PFNGLBINDBUFFERPROC bindBuffer;
    PFNGLBUFFERDATAPROC bufferData;
    PFNGLDELETEBUFFERSPROC deleteBuffers;
    PFNGLMAPBUFFERPROC mapBuffer;
    PFNGLMAPBUFFERRANGEPROC mapBufferRange;
    PFNGLUNMAPBUFFERPROC unmapBuffer;
    PFNGLGENVERTEXARRAYSPROC genVertexArrays;
    PFNGLBINDVERTEXARRAYPROC bindVertexArray;
    PFNGLENABLEVERTEXATTRIBARRAYPROC enableVertexAttribArray;
    PFNGLDISABLEVERTEXATTRIBARRAYPROC disableVertexAttribArray;
    PFNGLVERTEXATTRIBPOINTERPROC vertexAttribPointer;
    PFNGLDELETESHADERPROC deleteShader;
    PFNGLDELETEPROGRAMPROC deleteProgram;
} g_saved;

long long integer(GLuint value) {
    return static_cast<long long>(value);
}

GLuint GLAPIENTRY createShader(GLenum type) {
    GLuint id = g_saved.createShader(type);
    record({"glCreateShader", "", {integer(type), integer(id)}, {}, {}});
    return id;
}
void GLAPIENTRY compileShader(GLuint id) {
    record({"glCompileShader", "", {integer(id)}, {}, {}});
    g_saved.compileShader(id);
}
GLuint GLAPIENTRY createProgram() {
    GLuint id = g_saved.createProgram();
    record({"glCreateProgram", "", {integer(id)}, {}, {}});
    return id;
}
void GLAPIENTRY attachShader(GLuint program, GLuint shader) {
    record({"glAttachShader", "", {integer(program), integer(shader)}, {}, {}});
    g_saved.attachShader(program, shader);
}
void GLAPIENTRY linkProgram(GLuint program) {
    record({"glLinkProgram", "", {integer(program)}, {}, {}});
    g_saved.linkProgram(program);
}
void GLAPIENTRY useProgram(GLuint program) {
    record({"glUseProgram", "", {integer(program)}, {}, {}});
    g_saved.useProgram(program);
}
GLint GLAPIENTRY getUniformLocation(GLuint program, const GLchar* name) {
    GLint location = g_saved.getUniformLocation(program, name);
    g_lastLookup = name;
    g_lastLocation = location;
    record({"glGetUniformLocation", name, {integer(program), location}, {}, {}});
    return location;
}
void GLAPIENTRY uniform1fv(GLint loc, GLsizei count, const GLfloat* v) {
    record(upload("glUniform1fv", loc, v, static_cast<size_t>(count)));
    g_saved.uniform1fv(loc, count, v);
}
void GLAPIENTRY uniform2fv(GLint loc, GLsizei count, const GLfloat* v) {
    record(upload("glUniform2fv", loc, v, 2 * static_cast<size_t>(count)));
    g_saved.uniform2fv(loc, count, v);
}
void GLAPIENTRY uniform3fv(GLint loc, GLsizei count, const GLfloat* v) {
    record(upload("glUniform3fv", loc, v, 3 * static_cast<size_t>(count)));
    g_saved.uniform3fv(loc, count, v);
}
void GLAPIENTRY uniform4fv(GLint loc, GLsizei count, const GLfloat* v) {
    record(upload("glUniform4fv", loc, v, 4 * static_cast<size_t>(count)));
    g_saved.uniform4fv(loc, count, v);
}
void GLAPIENTRY uniformMatrix3fv(GLint loc, GLsizei count, GLboolean transpose, const GLfloat* v) {
    GlCall call = upload("glUniformMatrix3fv", loc, v, 9 * static_cast<size_t>(count));
    call.args.push_back(transpose);
    record(call);
    g_saved.uniformMatrix3fv(loc, count, transpose, v);
}
void GLAPIENTRY uniformMatrix4fv(GLint loc, GLsizei count, GLboolean transpose, const GLfloat* v) {
    GlCall call = upload("glUniformMatrix4fv", loc, v, 16 * static_cast<size_t>(count));
    call.args.push_back(transpose);
    record(call);
    g_saved.uniformMatrix4fv(loc, count, transpose, v);
}
void GLAPIENTRY uniform1iv(GLint loc, GLsizei count, const GLint* v) {
    GlCall call = upload("glUniform1iv", loc, nullptr, 0);
    for (GLsizei i = 0; i < count; ++i) call.args.push_back(v[i]);
    record(call);
    g_saved.uniform1iv(loc, count, v);
}
void GLAPIENTRY uniform1i(GLint loc, GLint value) {
    GlCall call = upload("glUniform1i", loc, nullptr, 0);
    call.args.push_back(value);
    record(call);
    g_saved.uniform1i(loc, value);
}
void GLAPIENTRY genBuffers(GLsizei n, GLuint* ids) {
    g_saved.genBuffers(n, ids);
    record({"glGenBuffers", "", {n, integer(ids[0])}, {}, {}});
}
void GLAPIENTRY bindBuffer(GLenum target, GLuint id) {
    record({"glBindBuffer", "", {integer(target), integer(id)}, {}, {}});
    g_saved.bindBuffer(target, id);
}
void GLAPIENTRY bufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
    GlCall call{"glBufferData", "", {integer(target), size, integer(usage)}, {}, {}};
    if (data) {
        const auto* first = static_cast<const unsigned char*>(data);
        call.bytes.assign(first, first + size);
    }
    record(call);
    g_saved.bufferData(target, size, data, usage);
}
void GLAPIENTRY deleteBuffers(GLsizei n, const GLuint* ids) {
    record({"glDeleteBuffers", "", {n, integer(ids[0])}, {}, {}});
    g_saved.deleteBuffers(n, ids);
}
void* GLAPIENTRY mapBuffer(GLenum target, GLenum access) {
    record({"glMapBuffer", "", {integer(target), integer(access)}, {}, {}});
    return g_saved.mapBuffer(target, access);
}
void* GLAPIENTRY mapBufferRange(GLenum target, GLintptr offset, GLsizeiptr length,
                                GLbitfield access) {
    record({"glMapBufferRange", "", {integer(target), offset, length, integer(access)}, {}, {}});
    return g_saved.mapBufferRange(target, offset, length, access);
}
GLboolean GLAPIENTRY unmapBuffer(GLenum target) {
    record({"glUnmapBuffer", "", {integer(target)}, {}, {}});
    return g_saved.unmapBuffer(target);
}
void GLAPIENTRY genVertexArrays(GLsizei n, GLuint* ids) {
    g_saved.genVertexArrays(n, ids);
    record({"glGenVertexArrays", "", {n, integer(ids[0])}, {}, {}});
}
void GLAPIENTRY bindVertexArray(GLuint id) {
    record({"glBindVertexArray", "", {integer(id)}, {}, {}});
    g_saved.bindVertexArray(id);
}
void GLAPIENTRY enableVertexAttribArray(GLuint index) {
    record({"glEnableVertexAttribArray", "", {integer(index)}, {}, {}});
    g_saved.enableVertexAttribArray(index);
}
void GLAPIENTRY disableVertexAttribArray(GLuint index) {
    record({"glDisableVertexAttribArray", "", {integer(index)}, {}, {}});
    g_saved.disableVertexAttribArray(index);
}
void GLAPIENTRY vertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized,
                                    GLsizei stride, const void* offset) {
    record({"glVertexAttribPointer",
            "",
            {integer(index), size, integer(type), normalized, stride,
             static_cast<long long>(reinterpret_cast<uintptr_t>(offset))},
            {},
            {}});
    g_saved.vertexAttribPointer(index, size, type, normalized, stride, offset);
}
void GLAPIENTRY deleteShader(GLuint id) {
    record({"glDeleteShader", "", {integer(id)}, {}, {}});
    g_saved.deleteShader(id);
}
void GLAPIENTRY deleteProgram(GLuint id) {
    record({"glDeleteProgram", "", {integer(id)}, {}, {}});
    g_saved.deleteProgram(id);
}

// Swaps each GLEW entry point with its hook; calling it again swaps them back.
void swapEntryPoints(bool install) {
#define VELARO_SWAP(glewName, field, hook) \
    if (install) {                         \
        g_saved.field = glewName;          \
        glewName = hook;                   \
    } else {                               \
        glewName = g_saved.field;          \
    }
    VELARO_SWAP(__glewCreateShader, createShader, createShader)
    VELARO_SWAP(__glewCompileShader, compileShader, compileShader)
    VELARO_SWAP(__glewCreateProgram, createProgram, createProgram)
    VELARO_SWAP(__glewAttachShader, attachShader, attachShader)
    VELARO_SWAP(__glewLinkProgram, linkProgram, linkProgram)
    VELARO_SWAP(__glewUseProgram, useProgram, useProgram)
    VELARO_SWAP(__glewGetUniformLocation, getUniformLocation, getUniformLocation)
    VELARO_SWAP(__glewUniform1fv, uniform1fv, uniform1fv)
    VELARO_SWAP(__glewUniform2fv, uniform2fv, uniform2fv)
    VELARO_SWAP(__glewUniform3fv, uniform3fv, uniform3fv)
    VELARO_SWAP(__glewUniform4fv, uniform4fv, uniform4fv)
    VELARO_SWAP(__glewUniformMatrix3fv, uniformMatrix3fv, uniformMatrix3fv)
    VELARO_SWAP(__glewUniformMatrix4fv, uniformMatrix4fv, uniformMatrix4fv)
    VELARO_SWAP(__glewUniform1iv, uniform1iv, uniform1iv)
    VELARO_SWAP(__glewUniform1i, uniform1i, uniform1i)
    VELARO_SWAP(__glewGenBuffers, genBuffers, genBuffers)
    VELARO_SWAP(__glewBindBuffer, bindBuffer, bindBuffer)
    VELARO_SWAP(__glewBufferData, bufferData, bufferData)
    VELARO_SWAP(__glewDeleteBuffers, deleteBuffers, deleteBuffers)
    VELARO_SWAP(__glewMapBuffer, mapBuffer, mapBuffer)
    VELARO_SWAP(__glewMapBufferRange, mapBufferRange, mapBufferRange)
    VELARO_SWAP(__glewUnmapBuffer, unmapBuffer, unmapBuffer)
    VELARO_SWAP(__glewGenVertexArrays, genVertexArrays, genVertexArrays)
    VELARO_SWAP(__glewBindVertexArray, bindVertexArray, bindVertexArray)
    VELARO_SWAP(__glewEnableVertexAttribArray, enableVertexAttribArray, enableVertexAttribArray)
    VELARO_SWAP(__glewDisableVertexAttribArray, disableVertexAttribArray, disableVertexAttribArray)
    VELARO_SWAP(__glewVertexAttribPointer, vertexAttribPointer, vertexAttribPointer)
    VELARO_SWAP(__glewDeleteShader, deleteShader, deleteShader)
    VELARO_SWAP(__glewDeleteProgram, deleteProgram, deleteProgram)
#undef VELARO_SWAP
}

template <typename Function>
Function driver(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

GlRecorder::GlRecorder() {
    if (g_active) throw std::logic_error("one GlRecorder at a time");
    g_active = this;
    g_lastLocation = -1;
    swapEntryPoints(true);
}

GlRecorder::~GlRecorder() {
    swapEntryPoints(false);
    g_active = nullptr;
}

std::vector<GlCall> GlRecorder::named(const std::string& function) const {
    std::vector<GlCall> matching;
    for (const GlCall& call : recorded)
        if (call.function == function) matching.push_back(call);
    return matching;
}

std::vector<std::string> GlRecorder::functions() const {
    std::vector<std::string> names;
    for (const GlCall& call : recorded) names.push_back(call.function);
    return names;
}

std::vector<std::string> GlRecorder::uploads() const {
    std::vector<std::string> names;
    for (const GlCall& call : recorded)
        if (call.function.rfind("glUniform", 0) == 0) names.push_back(call.uniform);
    return names;
}

}  // namespace velaro::test

// The OpenGL 1.1 entry points are linked directly rather than loaded by GLEW: the test
// binary defines them, so the code under test calls these, which record and forward.
using velaro::test::record;

extern "C" {

void GLAPIENTRY glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    static auto real = velaro::test::driver<void (*)(GLenum, GLint, GLsizei)>("glDrawArrays");
    record({"glDrawArrays", "", {mode, first, count}, {}, {}});
    real(mode, first, count);
}

void GLAPIENTRY glClear(GLbitfield mask) {
    static auto real = velaro::test::driver<void (*)(GLbitfield)>("glClear");
    record({"glClear", "", {mask}, {}, {}});
    real(mask);
}

void GLAPIENTRY glPolygonMode(GLenum face, GLenum mode) {
    static auto real = velaro::test::driver<void (*)(GLenum, GLenum)>("glPolygonMode");
    record({"glPolygonMode", "", {face, mode}, {}, {}});
    real(face, mode);
}

void GLAPIENTRY glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    static auto real = velaro::test::driver<void (*)(GLint, GLint, GLsizei, GLsizei)>("glViewport");
    record({"glViewport", "", {x, y, width, height}, {}, {}});
    real(x, y, width, height);
}

void GLAPIENTRY glEnable(GLenum capability) {
    static auto real = velaro::test::driver<void (*)(GLenum)>("glEnable");
    record({"glEnable", "", {capability}, {}, {}});
    real(capability);
}

void GLAPIENTRY glDepthFunc(GLenum func) {
    static auto real = velaro::test::driver<void (*)(GLenum)>("glDepthFunc");
    record({"glDepthFunc", "", {func}, {}, {}});
    real(func);
}

void GLAPIENTRY glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) {
    static auto real =
        velaro::test::driver<void (*)(GLclampf, GLclampf, GLclampf, GLclampf)>("glClearColor");
    record({"glClearColor", "", {}, {r, g, b, a}, {}});
    real(r, g, b, a);
}

}  // extern "C"
