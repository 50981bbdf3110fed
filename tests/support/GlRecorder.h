#pragma once

#include <GL/glew.h>

#include <string>
#include <vector>

namespace velaro::test {

// One GL call as it reached the driver.
struct GlCall {
    std::string function;              // "glDrawArrays", "glUniformMatrix4fv", ...
    std::string uniform;               // uploads: the name looked up for the location
    std::vector<long long> args;       // integer and enumerant arguments, in order
    std::vector<float> values;         // uploads: the values sent; glClearColor: the colour
    std::vector<unsigned char> bytes;  // glBufferData: the bytes sent
};

// Records the GL calls made while it exists, then forwards each to the driver, so
// tests see both what was called and what GL holds afterwards. Only one at a time.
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
