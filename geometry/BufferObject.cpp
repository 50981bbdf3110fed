/*
 * Wraps one GL buffer name and a byte vector staged on the CPU. append collects bytes, bind
 * records the target, and upload sends them with glBufferData and then empties the vector. bind
 * must come before upload and the mapping calls, which all use the recorded target. Mapping is
 * refused until an upload has happened.
 */
#include "geometry/BufferObject.h"

namespace velaro {

BufferObject::BufferObject() : id(0), capacityHint(0), target(0), uploaded(false) {}

void BufferObject::create(unsigned capacity) {
    glGenBuffers(1, &id);
    data.reserve(capacity);
    capacityHint = capacity;
}

void BufferObject::bind(GLenum bindTarget) {
    target = bindTarget;
    glBindBuffer(target, id);
}

void BufferObject::upload(GLenum usage) {
    // An empty staging array allocates a zero-size store with no data pointer.
    glBufferData(target, static_cast<GLsizeiptr>(data.size()), data.empty() ? nullptr : data.data(),
                 usage);
    uploaded = true;
    data.clear();  // keeps the capacity for the next generate
}

void BufferObject::append(const void* bytes, unsigned count) {
    const auto* first = static_cast<const unsigned char*>(bytes);
    data.insert(data.end(), first, first + count);
}

void BufferObject::destroy() {
    glDeleteBuffers(1, &id);
    uploaded = false;
    data.clear();
}

void* BufferObject::map(GLenum access) {
    if (!uploaded) return nullptr;
    return glMapBuffer(target, access);
}

void* BufferObject::mapRange(GLbitfield access, GLintptr offset, GLsizeiptr length) {
    if (!uploaded) return nullptr;
    return glMapBufferRange(target, offset, length, access);
}

void BufferObject::unmap() {
    glUnmapBuffer(target);
}

}  // namespace velaro
