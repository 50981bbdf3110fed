#pragma once

#include <GL/glew.h>

#include <string>
#include <vector>

namespace velaro::test {

// One GL call as it reached the driver.
struct GlCall {
    std::string function;              // "glDrawArrays", "glUniformMatrix4fv", ...
    std::string uniform;               // uploads: the name looked up for the location
    std::vector<long long> args;       // integer and enumerant arguments, in order; info
                                       // logs: the object and the buffer size passed
    std::vector<float> values;         // uploads: the values sent; glClearColor: the colour
    std::vector<unsigned char> bytes;  // glBufferData: the bytes sent
};

// Records the GL calls made while it exists, each after the driver has carried it out,
// so tests see both what was called and what GL holds afterwards. Only one at a time.
//
// Two kinds of hook, one table of each in GlRecorder.cpp:
// - Entry points that GLEW loads (shaders: create, compile, info log, delete; programs:
//   create, attach, link, info log, use, delete; uniform lookups and the uploads
//   glUniform{1,2,3,4}fv, glUniformMatrix{3,4}fv, glUniform1iv, glUniform1i; buffers: gen,
//   bind, data, delete, map, map range, unmap; vertex arrays: gen, bind, attribute
//   enable, disable and pointer). The constructor swaps GLEW's pointer for a hook and the
//   destructor swaps it back: the hooks are in place only while a recorder exists, and a
//   test that swaps one of these pointers itself must not do it while a recorder exists.
// - OpenGL 1.1 entry points, which the code under test links directly (glDrawArrays,
//   glClear, glPolygonMode, glViewport, glEnable, glDepthFunc, glClearColor). The test
//   binary defines them, so they are in place for its whole life, always forwarding to the
//   driver's own; they record only while a recorder exists.
// Every other call goes straight to the driver, unrecorded.
class GlRecorder {
public:
    GlRecorder();
    ~GlRecorder();
    GlRecorder(const GlRecorder&) = delete;
    GlRecorder& operator=(const GlRecorder&) = delete;

    const std::vector<GlCall>& calls() const { return recorded; }
    std::vector<GlCall> named(const std::string& function) const;
    std::vector<std::string> functions() const;  // the call names, in order
    // The upload calls only, as "name" in order (lookups left out).
    std::vector<std::string> uploads() const;
    void clear() { recorded.clear(); }

    std::vector<GlCall> recorded;
};

}  // namespace velaro::test
