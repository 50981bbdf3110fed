// Preloaded into a program under test: writes the monotonic time of each glXSwapBuffers to
// the file VELARO_SWAP_LOG names, in seconds, a line each, then swaps as asked. The window's
// frame rate is then measured from outside, whatever the program reports of itself.
#include <GL/glx.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using SwapBuffers = void (*)(Display*, GLXDrawable);

FILE* openLog() {
    const char* path = std::getenv("VELARO_SWAP_LOG");
    return path != nullptr ? std::fopen(path, "w") : nullptr;
}

}  // namespace

extern "C" void glXSwapBuffers(Display* dpy, GLXDrawable drawable) {  // glx.h's names
    static const auto real = reinterpret_cast<SwapBuffers>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    static FILE* const log = openLog();
    if (log != nullptr) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::fprintf(log, "%lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
        std::fflush(log);  // the program may leave by exit() or be killed
    }
    if (real != nullptr) real(dpy, drawable);
}
