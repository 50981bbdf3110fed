#pragma once

#include <GL/glew.h>

namespace velaro {

// A framebuffer object with a colour and a depth renderbuffer of one size, bound and set
// as the viewport while it lives. Needs a current GL context.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool complete() const { return isComplete; }

private:
    GLuint framebuffer = 0;
    GLuint renderbuffers[2] = {0, 0};  // colour, depth
    bool isComplete = false;
};

}  // namespace velaro
