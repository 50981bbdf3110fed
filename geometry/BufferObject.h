#pragma once

#include <GL/glew.h>

#include <vector>

namespace velaro {

// One GL buffer object and the CPU-side bytes staged for it.
// Copies name the same GL buffer; neither the copy nor the destructor deletes it.
class BufferObject {
public:
    BufferObject();

    void create(unsigned capacityHint);  // a new GL name; reserves staging capacity
    void bind(GLenum bindTarget);
    void upload(GLenum usage);  // sends every staged byte, then empties the staging array
    void append(const void* bytes, unsigned count);
    void destroy();
    void* map(GLenum access);
    void* mapRange(GLbitfield access, GLintptr offset, GLsizeiptr length);
    void unmap();

    GLuint id;
    unsigned capacityHint;
    GLenum target;  // recorded by bind; upload and the mapping calls use it
    std::vector<unsigned char> data;
    bool uploaded;
};

}  // namespace velaro
