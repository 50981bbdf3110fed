#pragma once

#include <EGL/egl.h>

#include <string>

namespace velaro {

// A GL context without a window or a display server: EGL on Mesa's surfaceless platform,
// a compatibility profile (the frame switches polygon modes), current on this thread with
// no surface, GLEW's entry points loaded. Everything is drawn into framebuffer objects.
// The destructor releases the context and terminates the display.
class OffscreenContext {
public:
    OffscreenContext();
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Whether the context is current and GL usable; if not, problem() says why.
    bool current() const { return problem_.empty(); }
    const std::string& problem() const { return problem_; }

private:
    std::string open();

    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    std::string problem_;
};

}  // namespace velaro
