#pragma once

#include <cstdio>

namespace velaro {

// Counts frames and reports the rate once a period has gone by:
// "N frames in S seconds = X FPS", flushed.
class FpsCounter {
public:
    FpsCounter(int periodMs, int startMs) : period(periodMs), start(startMs), frames(0) {}

    void frame() { ++frames; }
    // Prints and starts a new period when this one is over; returns whether it printed.
    bool report(int nowMs, FILE* out);

private:
    int period;  // ms
    int start;   // ms, the windowing library's clock
    int frames;
};

}  // namespace velaro
