#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "gallery/FpsCounter.h"

namespace {

// Frames drawn, then a report asked for at a time of the windowing library's clock.
struct Step {
    int frames;
    int nowMs;
    const char* printed;  // nothing when the period is not over
};

struct Case {
    const char* name;
    int startMs;
    std::vector<Step> steps;
};

// Figures worked out by hand: seconds = (now - period start) / 1000, FPS = frames / seconds,
// both to one decimal. A period that ends between whole seconds shows whether the seconds
// were taken whole: 300 frames in 5.9 s are 50.8 FPS, not "5.0 seconds = 60.0 FPS".
const Case kCases[] = {
    {"exactly_one_period", 0, {{300, 5000, "300 frames in 5.0 seconds = 60.0 FPS\n"}}},
    {"not_yet_over", 0, {{300, 4999, ""}, {0, 5000, "300 frames in 5.0 seconds = 60.0 FPS\n"}}},
    {"late_report_between_whole_seconds",
     0,
     {{300, 5900, "300 frames in 5.9 seconds = 50.8 FPS\n"}}},
    {"start_not_at_zero", 1234, {{270, 6634, "270 frames in 5.4 seconds = 50.0 FPS\n"}}},
    {"next_period_starts_at_the_report",
     0,
     {{300, 5000, "300 frames in 5.0 seconds = 60.0 FPS\n"},
      {100, 9999, ""},
      {0, 10100, "100 frames in 5.1 seconds = 19.6 FPS\n"}}},
    {"no_frames", 0, {{0, 5000, "0 frames in 5.0 seconds = 0.0 FPS\n"}}},
};

// A failing case names itself rather than its bytes.
void PrintTo(const Case& each, std::ostream* out) {
    *out << each.name;
}

class FpsCounterReports : public testing::TestWithParam<Case> {};

// What report wrote to a fresh stream, read back.
std::string reportText(velaro::FpsCounter& counter, int nowMs, bool& printed) {
    FILE* out = std::tmpfile();
    if (!out) {
        ADD_FAILURE() << "no temporary file";
        return "";
    }
    printed = counter.report(nowMs, out);
    std::string text;
    std::rewind(out);
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) text += static_cast<char>(c);
    std::fclose(out);
    return text;
}

TEST_P(FpsCounterReports, PrintsFramesSecondsAndRateOncePerPeriod) {
    velaro::FpsCounter counter(5000, GetParam().startMs);
    for (const Step& step : GetParam().steps) {
        for (int i = 0; i < step.frames; ++i) counter.frame();
        bool printed = false;
        EXPECT_EQ(reportText(counter, step.nowMs, printed), step.printed) << "at " << step.nowMs;
        EXPECT_EQ(printed, step.printed[0] != '\0') << "at " << step.nowMs;
    }
}

INSTANTIATE_TEST_SUITE_P(Periods, FpsCounterReports, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& each) { return each.param.name; });

}  // namespace
