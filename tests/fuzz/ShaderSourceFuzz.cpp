// Reads arbitrary bytes as a shader source file: empty, NUL bytes, binary, any length.
// Every read must succeed and hold exactly the file's bytes followed by one NUL.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shading/Shader.h"

namespace {

[[noreturn]] void fail(const char* what, size_t size) {
    fprintf(stderr, "shader_source: %s (%zu bytes)\n", what, size);
    abort();
}

// One scratch file per process, in memory and under no name in any folder, reached through
// its descriptor: nothing is left behind, even when a crash ends the process.
const std::string& scratchPath() {
    static const std::string path = [] {
        int fd = memfd_create("velaro-fuzz-shader", 0);
        if (fd < 0) fail("no scratch file", 0);
        return "/proc/self/fd/" + std::to_string(fd);
    }();
    return path;
}

void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    int fd = open(path.c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0) fail("cannot write the scratch file", size);
    size_t written = 0;
    while (written < size) {
        ssize_t n = write(fd, data + written, size - written);
        if (n <= 0) fail("short write to the scratch file", size);
        written += static_cast<size_t>(n);
    }
    close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = scratchPath();
    writeFile(path, data, size);

    velaro::Shader shader;
    if (!shader.readSource(path.c_str())) fail("a regular file was not read", size);
    if (!shader.source) fail("no source after a successful read", size);
    if (size > 0 && memcmp(shader.source.get(), data, size) != 0)
        fail("the source differs from the file", size);
    if (shader.source[size] != '\0') fail("the source is not NUL-terminated", size);

    // A second read replaces the first, and a failed one keeps it.
    if (!shader.readSource(path.c_str())) fail("a second read failed", size);
    const char* held = shader.source.get();
    if (shader.readSource((path + ".missing").c_str())) fail("a missing file was read", size);
    if (shader.source.get() != held) fail("a failed read changed the source", size);
    return 0;
}
