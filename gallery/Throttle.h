#pragma once

namespace velaro {

// Lets something happen at most once a period: due() says yes once the period has gone by
// since the last yes (or the start), and starts the next period there.
class Throttle {
public:
    Throttle(int periodMs, int startMs) : period(periodMs), last(startMs) {}

    bool due(int nowMs) {
        if (nowMs - last < period) return false;
        last = nowMs;
        return true;
    }

private:
    int period;  // ms
    int last;    // ms, when due last said yes
};

}  // namespace velaro
