#include "shading/Shader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace velaro {

namespace {

// Opens only regular files. Opening a FIFO for reading would block start-up until a
// writer came, so the descriptor is opened non-blocking and checked before it is read.
FILE* openRegularFile(const char* path) {
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* file = fdopen(fd, "rb");
    if (!file) close(fd);
    return file;
}

}  // namespace

// The GL name and stage start at 0 rather than indeterminate, so that reading them is never
// undefined.
Shader::Shader() : id(0), type(0), source(nullptr), compiled(false) {}

bool Shader::readSource(const char* path) {
    FILE* file = openRegularFile(path);
    if (!file) return false;

    long size = -1;
    if (fseek(file, 0, SEEK_END) == 0) size = ftell(file);
    if (size < 0 || fseek(file, 0, SEEK_SET) != 0) {
        fclose(file);
        return false;
    }

    source.reset(new char[static_cast<size_t>(size) + 1]);
    // A file that shrank since it was measured ends the text after the bytes that arrived.
    size_t bytesRead = fread(source.get(), 1, static_cast<size_t>(size), file);
    source[bytesRead] = '\0';
    fclose(file);
    return true;
}

bool Shader::compile(const char* path, GLenum stage) {
    if (!readSource(path)) {
        fprintf(stderr, "Failed to read %s\n", path);
        return false;
    }

    id = glCreateShader(stage);
    const GLchar* text = source.get();
    glShaderSource(id, 1, &text, nullptr);
    glCompileShader(id);

    GLint status = GL_FALSE;
    glGetShaderiv(id, GL_COMPILE_STATUS, &status);
    if (status == GL_TRUE) {
        source.reset();
        type = stage;
        compiled = true;
        return true;
    }

    // The log is sized from what the driver reports, plus a NUL of our own in case the
    // driver writes none; an empty one prints as nothing.
    GLint logLength = 0;
    glGetShaderiv(id, GL_INFO_LOG_LENGTH, &logLength);
    const GLsizei capacity = logLength > 0 ? logLength : 0;
    std::vector<char> log(static_cast<size_t>(capacity) + 1, '\0');
    glGetShaderInfoLog(id, capacity, nullptr, log.data());
    fprintf(stderr, "Error! Shader file %s wasn't compiled! The compiler returned:\n\n%s", path,
            log.data());
    source.reset();
    return false;
}

void Shader::destroy() {
    if (!compiled) return;
    compiled = false;
    glDeleteShader(id);
}

}  // namespace velaro
