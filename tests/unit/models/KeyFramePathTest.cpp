#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "keyframe/KeyFramePath.h"

using velaro::KeyFrame;
using velaro::KeyFramePath;

namespace {

const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The path the glyph follows.
std::vector<KeyFrame> glyphKeys() {
    return {{{0, 0, 0}, 0}, {{1, 1, 0}, 2000}, {{-1, 2, 0}, 4000}, {{2, 3, 0}, 6000}};
}

// Two key frames only: every neighbour comes from these two.
std::vector<KeyFrame> twoKeys() {
    return {{{0, 4, 0}, 0}, {{4, 0, 0}, 1000}};
}

// Key frames 2 and 3 share the time 4000, a segment of no length.
std::vector<KeyFrame> sharedTimeKeys() {
    return {{{0, 0, 0}, 0},
            {{1, 1, 0}, 2000},
            {{-1, 2, 0}, 4000},
            {{2, 3, 0}, 4000},
            {{3, 0, 0}, 6000}};
}

// Large and small terms: summed left to right, the first two round to an even float, then
// the third rounds again; summed in any order that adds the small terms first the result is
// exact. At t = 3000 (segment 1, u = 0.5) the terms are -2^25, 9, 9 and 0.
std::vector<KeyFrame> roundingKeys() {
    return {
        {{33554432.0f * 8.0f, 0, 0}, 0}, {{8, 0, 0}, 2000}, {{8, 0, 0}, 4000}, {{0, 0, 0}, 6000}};
}

struct PathCase {
    const char* name;
    std::vector<KeyFrame> (*keys)();
    bool loop;
    float t;
    glm::vec3 expected;
};

void PrintTo(const PathCase& row, std::ostream* out) {
    *out << row.name;
}

const glm::vec3 kAt1000(11.0f / 16.0f, 5.0f / 16.0f, 0.0f);
const glm::vec3 kLast(2, 3, 0);

const PathCase kPaths[] = {
    // The worked values of the glyph's looping path.
    {"Loop_0", glyphKeys, true, 0, {0, 0, 0}},
    {"Loop_1000", glyphKeys, true, 1000, kAt1000},
    {"Loop_2000", glyphKeys, true, 2000, {1, 1, 0}},
    {"Loop_3000", glyphKeys, true, 3000, {-0.125f, 1.5f, 0}},
    {"Loop_5000", glyphKeys, true, 5000, {7.0f / 16.0f, 43.0f / 16.0f, 0}},
    {"Loop_6000", glyphKeys, true, 6000, kLast},
    {"Loop_7000", glyphKeys, true, 7000, kAt1000},
    {"Loop_12000_LandsOnTheEndNotTheStart", glyphKeys, true, 12000, kLast},
    {"Loop_13000", glyphKeys, true, 13000, kAt1000},
    // Exact multiples of the duration far out land on the end too: 6000 x 1000 by subtracting
    // period by period, 6000 x 2^30 (where subtracting no longer changes it) by the remainder.
    {"Loop_6000Times1000_LandsOnTheEnd", glyphKeys, true, 6.0e6f, kLast},
    {"Loop_6000Times2To30_LandsOnTheEnd", glyphKeys, true, 6442450944000.0f, kLast},
    {"Loop_Minus1000_Extrapolates", glyphKeys, true, -1000, {1.0f / 16.0f, 19.0f / 16.0f, 0}},
    // The same path stopping at its end.
    {"Stop_1000", glyphKeys, false, 1000, kAt1000},
    {"Stop_5000", glyphKeys, false, 5000, {7.0f / 16.0f, 43.0f / 16.0f, 0}},
    {"Stop_6000", glyphKeys, false, 6000, kLast},
    {"Stop_7000", glyphKeys, false, 7000, kLast},
    {"Stop_13000", glyphKeys, false, 13000, kLast},
    {"Stop_Minus1000", glyphKeys, false, -1000, {1.0f / 16.0f, 19.0f / 16.0f, 0}},
    // Two key frames: P0 = P1 = K0 and P2 = P3 = K1. At u = 0.25 the weights are -9/64,
    // 111/64, 29/64, -3/64; a period of 2 instead of 1 would give x = 0.625.
    {"Two_0", twoKeys, true, 0, {0, 4, 0}},
    {"Two_250", twoKeys, true, 250, {0.8125f, 3.1875f, 0}},
    {"Two_1000", twoKeys, true, 1000, {4, 0, 0}},
    {"Two_1250", twoKeys, true, 1250, {0.8125f, 3.1875f, 0}},
    // A shared time ends the segment before it; a later time is in the segment after it,
    // with neighbours K2, K3, K4 and, wrapped, K1.
    {"Shared_3000", sharedTimeKeys, false, 3000, {-0.125f, 1.5f, 0}},
    {"Shared_AtTheSharedTime", sharedTimeKeys, false, 4000, {-1, 2, 0}},
    {"Shared_5000", sharedTimeKeys, false, 5000, {2.8125f, 1.5f, 0}},
    // (((-2^25 + 9) + 9) + 0) / 2 in single precision: -33554424, then -33554416.
    {"SummedLeftToRight", roundingKeys, false, 3000, {-16777208.0f, 0, 0}},
};

class Path : public testing::TestWithParam<PathCase> {};

TEST_P(Path, EvaluatesToTheWorkedPoint) {
    const PathCase& c = GetParam();
    KeyFramePath path(c.keys(), c.loop);
    path.evaluate(c.t);
    EXPECT_EQ(path.getCurrentPosition(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(KeyFramePath, Path, testing::ValuesIn(kPaths),
                         [](const testing::TestParamInfo<PathCase>& row) {
                             return std::string(row.param.name);
                         });

TEST(KeyFramePath, ConstructionTakesTheFirstPositionAndTheLastTime) {
    KeyFramePath path(glyphKeys(), true);
    EXPECT_EQ(path.getCurrentPosition(), glm::vec3(0, 0, 0));
    EXPECT_EQ(path.getDuration(), 6000.0f);
    EXPECT_TRUE(path.isLooping());
    EXPECT_FALSE(KeyFramePath(glyphKeys(), false).isLooping());
}

// Evaluation has no memory: the same time gives the same point whatever came before.
TEST(KeyFramePath, AnyOrderOfTimesGivesTheSamePoints) {
    KeyFramePath path(glyphKeys(), true);
    for (float t : {5000.0f, -1000.0f, 13000.0f, 1000.0f, 3000.0f}) path.evaluate(t);
    EXPECT_EQ(path.getCurrentPosition(), glm::vec3(-0.125f, 1.5f, 0));
    path.evaluate(1000);
    EXPECT_EQ(path.getCurrentPosition(), kAt1000);
}

// New key frames keep the old duration and position until the next evaluation.
TEST(KeyFramePath, ReplacedKeyFramesKeepDurationAndPosition) {
    KeyFramePath path(glyphKeys(), false);
    path.evaluate(1000);
    path.setKeyFrames(twoKeys());
    EXPECT_EQ(path.getDuration(), 6000.0f);
    EXPECT_EQ(path.getCurrentPosition(), kAt1000);
    path.evaluate(250);
    EXPECT_EQ(path.getCurrentPosition(), glm::vec3(0.8125f, 3.1875f, 0));
}

// A looping path loses one duration at a time in single precision, so huge times round on
// the way down: 25165828 - 8388609 = 16777219 rounds (spacing 2, tie to even) to 16777220,
// then 8388611, then 2, which is key frame 2. The exact remainder, 1, would be key frame 1.
TEST(KeyFramePath, LoopingSubtractsTheDurationRoundingEachTime) {
    const std::vector<KeyFrame> keys = {
        {{0, 0, 0}, 0}, {{1, 0, 0}, 1}, {{0, 1, 0}, 2}, {{0, 0, 0}, 8388609.0f}};
    KeyFramePath path(keys, true);
    path.evaluate(25165828.0f);
    EXPECT_EQ(path.getCurrentPosition(), glm::vec3(0, 1, 0));
}

// Paths the glyph never builds: each still ends, reads nothing past its key frames and
// never divides by zero.
struct OddCase {
    const char* name;
    std::vector<KeyFrame> keys;
    bool loop;
    std::vector<float> times;
    glm::vec3 expected;  // after every time in turn
};

void PrintTo(const OddCase& row, std::ostream* out) {
    *out << row.name;
}

const glm::vec3 kUntouched(7, 8, 9);  // set before evaluating: "stays where it was"

const OddCase kOddPaths[] = {
    {"NoKeyFramesStaysPut", {}, true, {0, 1000, kInf}, kUntouched},
    {"OneKeyFrameStaysOnIt", {{{5, 6, 7}, 100}}, true, {0, 100, 5000, -1}, {5, 6, 7}},
    {"OneKeyFrameStoppingStaysOnIt", {{{5, 6, 7}, 100}}, false, {0, 5000}, {5, 6, 7}},
    // A first segment of no length is already at its end.
    {"FirstSegmentOfNoLength",
     {{{0, 0, 0}, 1000}, {{4, 0, 0}, 1000}, {{8, 0, 0}, 3000}},
     false,
     {500, 1000},
     {4, 0, 0}},
    // A looping path without a positive period behaves like one that stops.
    {"LoopOfNoDurationStops", {{{0, 0, 0}, 0}, {{1, 0, 0}, 0}}, true, {0, 5, 1e30f}, {1, 0, 0}},
    {"LoopOfNegativeDurationStops",
     {{{0, 0, 0}, -3000}, {{1, 1, 0}, -1000}},
     true,
     {-1000, 0, 1e6f},
     {1, 1, 0}},
    // A stopping path is at its end for ever after.
    {"StopPlusInfinityIsAtTheEnd", glyphKeys(), false, {kInf}, kLast},
};

class OddPath : public testing::TestWithParam<OddCase> {};

TEST_P(OddPath, EndsAtTheChosenPoint) {
    const OddCase& c = GetParam();
    KeyFramePath path(c.keys, c.loop);
    path.currentPosition = kUntouched;
    for (float t : c.times) {
        path.evaluate(t);
        EXPECT_EQ(path.getCurrentPosition(), c.expected) << "t = " << t;
    }
}

INSTANTIATE_TEST_SUITE_P(KeyFramePath, OddPath, testing::ValuesIn(kOddPaths),
                         [](const testing::TestParamInfo<OddCase>& row) {
                             return std::string(row.param.name);
                         });

// Key frames replaced by none: the path keeps its last point.
TEST(KeyFramePath, EmptiedPathKeepsItsLastPoint) {
    KeyFramePath path(glyphKeys(), true);
    path.evaluate(1000);
    path.setKeyFrames({});
    path.evaluate(3000);
    EXPECT_EQ(path.getCurrentPosition(), kAt1000);
}

// NaN and -infinity are no place on the path: the steps give a NaN point, whatever the
// path gave before. +infinity on a looping path has no period to take off: it must only end,
// with no point on the curve either.
TEST(KeyFramePath, NaNAndInfiniteTimesGiveANaNPointWithoutMemory) {
    const struct {
        const char* name;
        bool loop;
        float t;
    } rows[] = {
        {"LoopNaN", true, kNaN},
        {"StopNaN", false, kNaN},
        {"LoopMinusInfinity", true, -kInf},
        {"StopMinusInfinity", false, -kInf},
        {"LoopPlusInfinity", true, kInf},
    };
    for (const auto& row : rows) {
        for (float before : {1000.0f, 5000.0f}) {
            KeyFramePath path(glyphKeys(), row.loop);
            path.evaluate(before);
            path.evaluate(row.t);
            const glm::vec3 p = path.getCurrentPosition();
            EXPECT_TRUE(std::isnan(p.x) && std::isnan(p.y)) << row.name << " after " << before;
        }
    }
}

// Periods come off one at a time for as long as that changes the time. From 420,000,992 the
// 69,932 rounded subtractions end at 5936 (segment 2, u = 0.968), not at the 992 an exact
// remainder gives; the point was worked out in double precision from there.
TEST(KeyFramePath, LargeLoopingTimesSubtractPeriodByPeriod) {
    KeyFramePath path(glyphKeys(), true);
    path.evaluate(420000992.0f);
    EXPECT_NEAR(path.getCurrentPosition().x, 1.9614915f, 1e-5f);
    EXPECT_NEAR(path.getCurrentPosition().y, 3.0129772f, 1e-5f);
    EXPECT_EQ(path.getCurrentPosition().z, 0.0f);
}

// Where taking a duration off no longer changes the time (1e30, the largest float) the time is
// reduced at once, to its exact remainder: 5040 for 1e30 (which is 1.0000000150474662e30 as a
// float) and 1440 for the largest float. The points were worked out in double precision from
// there: segment 2 at u = 0.52 and segment 0 at u = 0.72.
TEST(KeyFramePath, StalledLoopingTimesEndOnTheCurve) {
    const struct {
        float t;
        glm::vec3 expected;
    } rows[] = {
        {1e30f, {0.520064f, 2.714688f, 0}},
        {std::numeric_limits<float>::max(), {0.937728f, 0.635328f, 0}},
    };
    KeyFramePath path(glyphKeys(), true);
    for (const auto& row : rows) {
        path.evaluate(row.t);
        const glm::vec3 p = path.getCurrentPosition();
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(p[axis], row.expected[axis], 1e-5f) << "t = " << row.t << ", axis " << axis;
    }
}

}  // namespace
