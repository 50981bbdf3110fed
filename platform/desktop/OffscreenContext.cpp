#include "platform/desktop/OffscreenContext.h"

#include <GL/glew.h>

#include <EGL/eglext.h>

#include <cstdio>

namespace velaro {

namespace {

std::string eglFailure(const char* call) {
    char text[96];
    snprintf(text, sizeof text, "%s failed (EGL error 0x%04x)", call,
             static_cast<unsigned>(eglGetError()));
    return text;
}

}  // namespace

OffscreenContext::OffscreenContext() {
    problem_ = open();
    if (!problem_.empty()) problem_ = "no offscreen GL context: " + problem_;
}

OffscreenContext::~OffscreenContext() {
    if (context != EGL_NO_CONTEXT) {
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, context);
    }
    if (display != EGL_NO_DISPLAY) eglTerminate(display);
    eglReleaseThread();
}

// Each step leaves what it made in the members, for the destructor to undo.
std::string OffscreenContext::open() {
    const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) return "EGL has no eglGetPlatformDisplayEXT";
    // Surfaceless: no X server, no GPU device; Mesa draws in software if it has nothing else.
    display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) return "EGL has no surfaceless platform";
    if (eglInitialize(display, nullptr, nullptr) != EGL_TRUE) return eglFailure("eglInitialize");
    if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) return eglFailure("eglBindAPI(OpenGL)");

    // No surface is ever made: any surface type will do (the default asks for windows).
    const EGLint configWanted[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                   EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (eglChooseConfig(display, configWanted, &config, 1, &configs) != EGL_TRUE || configs < 1)
        return "EGL offers no OpenGL configuration";

    const EGLint contextWanted[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                    EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextWanted);
    if (context == EGL_NO_CONTEXT) return eglFailure("eglCreateContext");
    if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) != EGL_TRUE)
        return eglFailure("eglMakeCurrent");

    // Debian's GLEW is built for GLX: it loads every GL entry point, then finds no GLX
    // display to ask for GLX's own and says so. Only that complaint is harmless here.
    const GLenum loaded = glewInit();
    if (loaded != GLEW_OK && loaded != GLEW_ERROR_NO_GLX_DISPLAY) {
        char text[160];
        snprintf(text, sizeof text, "GLEW cannot load GL (error %u: %s)", loaded,
                 reinterpret_cast<const char*>(glewGetErrorString(loaded)));
        return text;
    }
    return "";
}

}  // namespace velaro
