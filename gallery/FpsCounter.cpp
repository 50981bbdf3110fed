/*
 * Prints the frame count over the elapsed seconds once a period has passed, then counts afresh
 * from the reporting time.
 */
#include "gallery/FpsCounter.h"

namespace velaro {

bool FpsCounter::report(int nowMs, FILE* out) {
    const int elapsed = nowMs - start;
    if (elapsed < period) return false;
    const double seconds = elapsed / 1000.0;
    fprintf(out, "%d frames in %.1f seconds = %.1f FPS\n", frames, seconds, frames / seconds);
    fflush(out);
    start = nowMs;
    frames = 0;
    return true;
}

}  // namespace velaro
