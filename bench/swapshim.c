/* Measures a GL program from outside: preloaded with LD_PRELOAD, it wraps glXSwapBuffers,
 * so the program under test carries no timing code. Everything is counted in swaps:
 *
 *   VELARO_BENCH_OUT    file the figures are written to (key=value lines)
 *   VELARO_BENCH_KEY    swap after which a space key press is sent to the window (0: none)
 *   VELARO_BENCH_START  swap at which the measured window opens
 *   VELARO_BENCH_END    swap at which it closes; then "q" is sent to the window
 *   VELARO_BENCH_CALLGRIND  1: zero callgrind's counters at START and dump them at END
 *
 * Keys are sent with XSendEvent on the program's own connection, to the drawable being
 * swapped, so no window manager, focus or outside tool is needed. Built with
 * VELARO_COUNT_ALLOCS, it also counts the allocations of the main thread and of the
 * others, and the sizes of the main thread's allocations inside the window. */
#define _GNU_SOURCE
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

typedef void (*SwapFn)(Display*, GLXDrawable);

static long g_swaps;
static long g_keyAt, g_start, g_end;
static int g_callgrind;
static const char* g_out;
static long long g_firstSwapNs, g_startNs, g_endNs, g_startCpuNs, g_endCpuNs;
static int g_written;

static long long nowNs(clockid_t clock) {
    struct timespec ts;
    clock_gettime(clock, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

static long envLong(const char* name, long fallback) {
    const char* text = getenv(name);
    return text && *text ? strtol(text, NULL, 10) : fallback;
}

static long peakRssKb(void) {
    FILE* status = fopen("/proc/self/status", "r");
    if (!status) return -1;
    char line[256];
    long kb = -1;
    while (fgets(line, sizeof line, status))
        if (strncmp(line, "VmHWM:", 6) == 0) kb = strtol(line + 6, NULL, 10);
    fclose(status);
    return kb;
}

#ifdef VELARO_COUNT_ALLOCS
extern void* __libc_malloc(size_t);
extern void* __libc_calloc(size_t, size_t);
extern void* __libc_realloc(void*, size_t);
extern void* __libc_memalign(size_t, size_t);

enum { kSizeSlots = 64 };
static long g_mainAllocs, g_otherAllocs;
static long g_startMain, g_endMain, g_startOther, g_endOther;
static int g_inWindow;
static size_t g_sizes[kSizeSlots];
static long g_sizeCounts[kSizeSlots];

static void counted(size_t size) {
    if (syscall(SYS_gettid) == getpid()) {
        ++g_mainAllocs;
        if (g_inWindow) {
            for (int i = 0; i < kSizeSlots; ++i) {
                if (g_sizeCounts[i] == 0) g_sizes[i] = size;
                if (g_sizes[i] == size) {
                    ++g_sizeCounts[i];
                    break;
                }
            }
        }
    } else {
        __atomic_add_fetch(&g_otherAllocs, 1, __ATOMIC_RELAXED);
    }
}

void* malloc(size_t size) {
    counted(size);
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    counted(count * size);
    return __libc_calloc(count, size);
}
void* realloc(void* block, size_t size) {
    counted(size);
    return __libc_realloc(block, size);
}
void* memalign(size_t alignment, size_t size) {
    counted(size);
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    return memalign(alignment, size);
}
int posix_memalign(void** result, size_t alignment, size_t size) {
    void* block = memalign(alignment, size);
    if (!block) return 12; /* ENOMEM */
    *result = block;
    return 0;
}
#endif

static void writeFigures(void) {
    if (!g_out || g_written) return;
    g_written = 1;
    FILE* out = fopen(g_out, "w");
    if (!out) return;
    fprintf(out, "first_swap_ns=%lld\n", g_firstSwapNs);
    fprintf(out, "swaps=%ld\n", g_end - g_start);
    fprintf(out, "wall_ns=%lld\n", g_endNs - g_startNs);
    fprintf(out, "cpu_ns=%lld\n", g_endCpuNs - g_startCpuNs);
    fprintf(out, "peak_rss_kb=%ld\n", peakRssKb());
#ifdef VELARO_COUNT_ALLOCS
    fprintf(out, "main_allocs=%ld\n", g_endMain - g_startMain);
    fprintf(out, "other_allocs=%ld\n", g_endOther - g_startOther);
    for (int i = 0; i < kSizeSlots && g_sizeCounts[i]; ++i)
        fprintf(out, "main_size_%zu=%ld\n", g_sizes[i], g_sizeCounts[i]);
#endif
    fclose(out);
}

static void sendKey(Display* display, GLXDrawable window, KeySym symbol) {
    XKeyEvent event;
    memset(&event, 0, sizeof event);
    event.display = display;
    event.window = window;
    event.root = DefaultRootWindow(display);
    event.time = CurrentTime;
    event.x = event.y = event.x_root = event.y_root = 1;
    event.same_screen = True;
    event.keycode = XKeysymToKeycode(display, symbol);
    event.type = KeyPress;
    XSendEvent(display, window, True, KeyPressMask, (XEvent*)&event);
    event.type = KeyRelease;
    XSendEvent(display, window, True, KeyReleaseMask, (XEvent*)&event);
    XFlush(display);
}

void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    static SwapFn real;
    if (!real) {
        real = (SwapFn)dlsym(RTLD_NEXT, "glXSwapBuffers");
        g_out = getenv("VELARO_BENCH_OUT");
        g_keyAt = envLong("VELARO_BENCH_KEY", 0);
        g_start = envLong("VELARO_BENCH_START", 100);
        g_end = envLong("VELARO_BENCH_END", 600);
        g_callgrind = (int)envLong("VELARO_BENCH_CALLGRIND", 0);
    }
    real(display, drawable);
    ++g_swaps;
    if (g_swaps == 1) g_firstSwapNs = nowNs(CLOCK_MONOTONIC);
    if (g_swaps == g_keyAt) sendKey(display, drawable, XK_space);
    if (g_swaps == g_start) {
        if (g_callgrind) CALLGRIND_ZERO_STATS;
        g_startNs = nowNs(CLOCK_MONOTONIC);
        g_startCpuNs = nowNs(CLOCK_PROCESS_CPUTIME_ID);
#ifdef VELARO_COUNT_ALLOCS
        g_startMain = g_mainAllocs;
        g_startOther = g_otherAllocs;
        g_inWindow = 1;
#endif
    }
    if (g_swaps == g_end) {
        if (g_callgrind) CALLGRIND_DUMP_STATS_AT("measured frames");
        g_endNs = nowNs(CLOCK_MONOTONIC);
        g_endCpuNs = nowNs(CLOCK_PROCESS_CPUTIME_ID);
#ifdef VELARO_COUNT_ALLOCS
        g_inWindow = 0;
        g_endMain = g_mainAllocs;
        g_endOther = g_otherAllocs;
#endif
        writeFigures();
        sendKey(display, drawable, XK_q);
    }
    /* A program that ignores the quit key is ended all the same. */
    if (g_swaps == g_end + 2000) exit(0);
}
