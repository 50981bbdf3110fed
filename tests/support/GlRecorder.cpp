/*
 * Records GL calls by interposing on them. For entry points that GLEW loads, hooks generated from
 * one table replace GLEW's function pointers while a GlRecorder exists. For OpenGL 1.1 entry
 * points, extern "C" definitions in this file take the GL names and reach the driver through
 * dlsym(RTLD_NEXT). Every hook forwards to the driver first, then builds a GlCall and appends it
 * to the active recorder, if there is one. Uniform lookups leave their name and location in two
 * globals, so a later upload to that location can be labelled with the uniform's name.
 */
#include "tests/support/GlRecorder.h"

#include <dlfcn.h>

#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace velaro::test {

namespace {

// The recorder that receives calls. While it is null, the hooks still forward to the driver but
// record nothing.
GlRecorder* g_active = nullptr;
std::string g_lastLookup;  // the name of the last glGetUniformLocation
// Each new recorder resets this to -1, so a location found by lookups before it is not used to
// name its uploads.
GLint g_lastLocation = -1;

void record(GlCall call) {
    if (g_active) g_active->recorded.push_back(std::move(call));
}

// Widens unsigned GL values, such as object names and enumerants, into the signed long long of
// GlCall::args. Any GLuint fits.
long long integer(GLuint value) {
    return static_cast<long long>(value);
}

// Records a pointer argument as its integer address, as with glVertexAttribPointer's offset into
// the bound buffer.
long long address(const void* pointer) {
    return static_cast<long long>(reinterpret_cast<uintptr_t>(pointer));
}

// An upload names the uniform looked up last, when it goes to the location found then.
void upload(GlCall& call, GLint location, const GLfloat* values, size_t count) {
    // An upload is named only when its location equals the last lookup's. For example, looking up
    // gView at location 3 and then uploading to 3 records "gView". A location cached from an
    // earlier lookup of another name records "?".
    call.uniform = location == g_lastLocation ? g_lastLookup : "?";
    call.args = {location};
    // Integer uploads pass null and a zero count, so values stays empty and their ints go into
    // args instead.
    if (values) call.values.assign(values, values + count);
}

void lookup(GlCall& call, GLuint program, const GLchar* name, GLint location) {
    // Copied into a std::string because the caller's name buffer need not outlive the call.
    g_lastLookup = name;
    g_lastLocation = location;
    call.uniform = name;
    call.args = {integer(program), location};
}

void bytes(GlCall& call, const void* data, GLsizeiptr size) {
    // A null data pointer, which makes glBufferData only allocate storage, leaves bytes empty.
    // Otherwise size bytes are copied from data.
    if (!data) return;
    const auto* first = static_cast<const unsigned char*>(data);
    call.bytes.assign(first, first + size);
}

// What a void call returns, so that every hook can be written alike.
struct NoResult {};

template <typename Call>
auto forward(Call call) {
    // decltype of the call is unevaluated, so the branch is chosen at compile time. One macro body
    // then serves void and non-void entry points alike.
    if constexpr (std::is_void_v<decltype(call())>) {
        call();
        // NoResult gives `auto result` a type for void calls. In a void hook,
        // static_cast<void>(result) just discards it.
        return NoResult{};
    } else {
        return call();
    }
}

template <typename Function>
Function driverEntry(const char* name) {
    // RTLD_NEXT searches only the objects loaded after this one. The test binary's own
    // glDrawArrays and the other 1.1 entries therefore find the driver's definitions, not
    // themselves.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

}  // namespace velaro::test

// Every recorded call, once. A row gives the return type, the name without "gl", the
// parameters, the arguments handed on to the driver, and what goes into `call` (its name
// already set) once the driver has answered with `result`.

// clang-format off

// Entry points that GLEW loads: its pointer is swapped for a hook while a recorder exists.
#define VELARO_GLEW_CALLS(CALL)                                                                   \
    CALL(GLuint, CreateShader, (GLenum type), (type),                                             \
         call.args = {integer(type), integer(result)})                                            \
    CALL(void, CompileShader, (GLuint shader), (shader), call.args = {integer(shader)})          \
    CALL(void, GetShaderInfoLog, (GLuint shader, GLsizei size, GLsizei* length, GLchar* log),    \
         (shader, size, length, log), call.args = {integer(shader), size})                       \
    CALL(void, DeleteShader, (GLuint shader), (shader), call.args = {integer(shader)})           \
    CALL(GLuint, CreateProgram, (), (), call.args = {integer(result)})                            \
    CALL(void, AttachShader, (GLuint program, GLuint shader), (program, shader),                  \
         call.args = {integer(program), integer(shader)})                                         \
    CALL(void, LinkProgram, (GLuint program), (program), call.args = {integer(program)})         \
    CALL(void, GetProgramInfoLog, (GLuint program, GLsizei size, GLsizei* length, GLchar* log),  \
         (program, size, length, log), call.args = {integer(program), size})                     \
    CALL(void, UseProgram, (GLuint program), (program), call.args = {integer(program)})          \
    CALL(void, DeleteProgram, (GLuint program), (program), call.args = {integer(program)})       \
    CALL(GLint, GetUniformLocation, (GLuint program, const GLchar* name), (program, name),        \
         lookup(call, program, name, result))                                                     \
    CALL(void, Uniform1fv, (GLint location, GLsizei count, const GLfloat* values),                \
         (location, count, values), upload(call, location, values, 1 * size_t(count)))            \
    CALL(void, Uniform2fv, (GLint location, GLsizei count, const GLfloat* values),                \
         (location, count, values), upload(call, location, values, 2 * size_t(count)))            \
    CALL(void, Uniform3fv, (GLint location, GLsizei count, const GLfloat* values),                \
         (location, count, values), upload(call, location, values, 3 * size_t(count)))            \
    CALL(void, Uniform4fv, (GLint location, GLsizei count, const GLfloat* values),                \
         (location, count, values), upload(call, location, values, 4 * size_t(count)))            \
    CALL(void, UniformMatrix3fv,                                                                  \
         (GLint location, GLsizei count, GLboolean transpose, const GLfloat* values),             \
         (location, count, transpose, values),                                                    \
         upload(call, location, values, 9 * size_t(count)); call.args.push_back(transpose))       \
    CALL(void, UniformMatrix4fv,                                                                  \
         (GLint location, GLsizei count, GLboolean transpose, const GLfloat* values),             \
         (location, count, transpose, values),                                                    \
         upload(call, location, values, 16 * size_t(count)); call.args.push_back(transpose))      \
    CALL(void, Uniform1iv, (GLint location, GLsizei count, const GLint* values),                  \
         (location, count, values),                                                               \
         upload(call, location, nullptr, 0);                                                      \
         call.args.insert(call.args.end(), values, values + count))                              \
    CALL(void, Uniform1i, (GLint location, GLint value), (location, value),                       \
         upload(call, location, nullptr, 0); call.args.push_back(value))                          \
    CALL(void, GenBuffers, (GLsizei n, GLuint* ids), (n, ids), call.args = {n, integer(ids[0])}) \
    CALL(void, BindBuffer, (GLenum target, GLuint buffer), (target, buffer),                      \
         call.args = {integer(target), integer(buffer)})                                          \
    CALL(void, BufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage),      \
         (target, size, data, usage),                                                             \
         call.args = {integer(target), size, integer(usage)}; bytes(call, data, size))            \
    CALL(void, DeleteBuffers, (GLsizei n, const GLuint* ids), (n, ids),                           \
         call.args = {n, integer(ids[0])})                                                        \
    CALL(void*, MapBuffer, (GLenum target, GLenum access), (target, access),                      \
         call.args = {integer(target), integer(access)})                                          \
    CALL(void*, MapBufferRange,                                                                   \
         (GLenum target, GLintptr offset, GLsizeiptr length, GLbitfield access),                  \
         (target, offset, length, access),                                                        \
         call.args = {integer(target), offset, length, integer(access)})                          \
    CALL(GLboolean, UnmapBuffer, (GLenum target), (target), call.args = {integer(target)})       \
    CALL(void, GenVertexArrays, (GLsizei n, GLuint* ids), (n, ids),                               \
         call.args = {n, integer(ids[0])})                                                        \
    CALL(void, BindVertexArray, (GLuint array), (array), call.args = {integer(array)})           \
    CALL(void, EnableVertexAttribArray, (GLuint index), (index), call.args = {integer(index)})   \
    CALL(void, DisableVertexAttribArray, (GLuint index), (index), call.args = {integer(index)})  \
    CALL(void, VertexAttribPointer,                                                               \
         (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,            \
          const void* offset),                                                                    \
         (index, size, type, normalized, stride, offset),                                         \
         call.args = {integer(index), size, integer(type), normalized, stride, address(offset)})

// OpenGL 1.1 entry points, which the code under test links directly rather than through
// GLEW: the test binary defines them, always forwarding to the driver's own.
#define VELARO_GL11_CALLS(CALL)                                                                   \
    CALL(void, DrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count),       \
         call.args = {mode, first, count})                                                        \
    CALL(void, Clear, (GLbitfield mask), (mask), call.args = {mask})                              \
    CALL(void, PolygonMode, (GLenum face, GLenum mode), (face, mode), call.args = {face, mode})   \
    CALL(void, Viewport, (GLint x, GLint y, GLsizei width, GLsizei height),                       \
         (x, y, width, height), call.args = {x, y, width, height})                                \
    CALL(void, Enable, (GLenum capability), (capability), call.args = {capability})               \
    CALL(void, DepthFunc, (GLenum func), (func), call.args = {func})                              \
    CALL(void, ClearColor, (GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha),         \
         (red, green, blue, alpha), call.values = {red, green, blue, alpha})

// clang-format on

// The driver's answer, then the record; a void call's `result` is a NoResult.
#define VELARO_FORWARD_AND_RECORD(Returns, Name, arguments, driver, ...)      \
    [[maybe_unused]] auto result = forward([&] { return driver arguments; }); \
    GlCall call{"gl" #Name, "", {}, {}, {}};                                  \
    __VA_ARGS__;                                                              \
    record(std::move(call));                                                  \
    return static_cast<Returns>(result);

namespace velaro::test {

namespace {

// For each table row this defines a global that keeps GLEW's original pointer, typed from GLEW's
// own variable. It also defines a hook of the same signature that forwards through that pointer.
#define VELARO_GLEW_HOOK(Returns, Name, parameters, arguments, ...)                      \
    decltype(__glew##Name) g_driver##Name = nullptr;                                     \
    Returns GLAPIENTRY hook##Name parameters {                                           \
        VELARO_FORWARD_AND_RECORD(Returns, Name, arguments, g_driver##Name, __VA_ARGS__) \
    }
VELARO_GLEW_CALLS(VELARO_GLEW_HOOK)
#undef VELARO_GLEW_HOOK

void installHooks() {
// GLEW's loaded pointer is saved before the hook is swapped in. Assigning the hook first would
// lose the driver's entry and make the hook call itself.
#define VELARO_INSTALL(Returns, Name, ...) \
    g_driver##Name = __glew##Name;         \
    __glew##Name = hook##Name;
    VELARO_GLEW_CALLS(VELARO_INSTALL)
#undef VELARO_INSTALL
}

void uninstallHooks() {
// Puts every saved pointer back, leaving GLEW's table as it was before the recorder, unless a test
// swapped one of these pointers in between.
#define VELARO_UNINSTALL(Returns, Name, ...) __glew##Name = g_driver##Name;
    VELARO_GLEW_CALLS(VELARO_UNINSTALL)
#undef VELARO_UNINSTALL
}

}  // namespace

GlRecorder::GlRecorder() {
    // The check comes before any state changes, so a second recorder throws and the first keeps
    // recording with its hooks in place.
    if (g_active) throw std::logic_error("one GlRecorder at a time");
    g_active = this;
    // Forgets the location of any lookup made before this recorder, so its uploads are named only
    // after lookups it has seen.
    g_lastLocation = -1;
    // Hooks go in after g_active is set, so the first call through them is already recorded.
    installHooks();
}

GlRecorder::~GlRecorder() {
    // Hooks come out before g_active is cleared. The 1.1 entries stay defined and, with g_active
    // null, only forward.
    uninstallHooks();
    g_active = nullptr;
}

// Returns copies of the matching calls in recorded order, or an empty vector when none match.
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

using velaro::test::GlCall;

extern "C" {

// Each entry is defined with C linkage under the GL name itself, so the code under test links to
// it. The function-local static looks up the driver's pointer only once, on the first call.
#define VELARO_GL11_ENTRY(Returns, Name, parameters, arguments, ...)                         \
    Returns GLAPIENTRY gl##Name parameters {                                                 \
        using namespace velaro::test;                                                        \
        static const auto driver = driverEntry<Returns(GLAPIENTRY*) parameters>("gl" #Name); \
        VELARO_FORWARD_AND_RECORD(Returns, Name, arguments, driver, __VA_ARGS__)             \
    }
VELARO_GL11_CALLS(VELARO_GL11_ENTRY)
#undef VELARO_GL11_ENTRY

}  // extern "C"
