// The base linear motion: update moves the shape from start towards end over duration,
// prints each position, stops once the time reaches duration and rebuilds the vertices.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "geometry/Cube.h"
#include "tests/support/GlHelpers.h"
#include "tests/support/GlRecorder.h"

using namespace velaro;
using glm::vec3;
using velaro::test::GlRecorder;
using velaro::test::readVertices;

namespace {

// A cube of edge 2: its first vertex sits at position + (-1, -1, 1).
const vec3 kFirstCorner(-1, -1, 1);

struct MotionCase {
    const char* name;
    vec3 start, end;
    float duration;
    float time;
    vec3 position;  // after the update
    bool stops;
    const char* printed;
};

// Failures name the row rather than dumping its bytes.
void PrintTo(const MotionCase& row, std::ostream* out) {
    *out << row.name;
}

// clang-format off
const MotionCase kMotions[] = {
    // name                       start      end         duration time  position      stops printed
    {"HalfWay",                  {0, 0, 0}, {1, 0, 0},  1000,    500,  {0.5f, 0, 0}, false, "pos=0.500000 0.000000 0.000000\n "},
    {"AtDuration",               {0, 0, 0}, {1, 0, 0},  1000,    1000, {1, 0, 0},    true,  "pos=1.000000 0.000000 0.000000\n "},
    {"PastDurationIsNotClamped", {0, 0, 0}, {1, 0, 0},  1000,    1500, {1.5f, 0, 0}, true,  "pos=1.500000 0.000000 0.000000\n "},
    {"AnyLine",                  {1, 2, 3}, {3, -2, 3}, 200,     50,   {1.5f, 1, 3}, false, "pos=1.500000 1.000000 3.000000\n "},
    // No length in time: over at once, at the end, with no division by zero.
    {"ZeroDuration",             {1, 2, 3}, {4, 5, 6},  0,       0,    {4, 5, 6},    true,  "pos=4.000000 5.000000 6.000000\n "},
    {"NegativeDuration",         {1, 2, 3}, {4, 5, 6},  -10,     0,    {4, 5, 6},    true,  "pos=4.000000 5.000000 6.000000\n "},
};
// clang-format on

class Motion : public testing::TestWithParam<MotionCase> {};

TEST_P(Motion, UpdateMovesPrintsAndRebuilds) {
    const MotionCase& c = GetParam();
    Cube cube({7, 7, 7}, 2);
    cube.setMotion(c.start, c.end, c.duration);
    EXPECT_EQ(cube.position, c.start);
    EXPECT_FALSE(cube.moving);  // setMotion only prepares the motion
    cube.moving = true;

    GlRecorder recorder;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(cube.update(c.time));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);

    EXPECT_FLOAT_EQ(cube.position.x, c.position.x);
    EXPECT_FLOAT_EQ(cube.position.y, c.position.y);
    EXPECT_FLOAT_EQ(cube.position.z, c.position.z);
    EXPECT_EQ(cube.moving, !c.stops);
    EXPECT_EQ(cube.finished, c.stops);
    EXPECT_EQ(recorder.named("glBufferData").size(), 1u);  // rebuilt around the new position
    const std::vector<VertexPN> vertices = readVertices(cube);
    ASSERT_EQ(vertices.size(), 36u);
    EXPECT_EQ(vertices[0].position, cube.position + kFirstCorner);
}

INSTANTIATE_TEST_SUITE_P(Base, Motion, testing::ValuesIn(kMotions),
                         [](const testing::TestParamInfo<MotionCase>& row) {
                             return std::string(row.param.name);
                         });

// The default motion runs from (0, 0, 0) to (1, 0, 0) over 1000 ms and keeps going until
// an update reaches the duration; after that, updates change nothing.
TEST(MotionLifecycle, DefaultMotionRunsToItsEndThenStaysStill) {
    Cube cube({0, 0, 0}, 2);
    cube.moving = true;
    testing::internal::CaptureStdout();
    cube.update(250);
    cube.update(999);
    EXPECT_TRUE(cube.moving);
    cube.update(1000);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "pos=0.250000 0.000000 0.000000\n pos=0.999000 0.000000 0.000000\n "
              "pos=1.000000 0.000000 0.000000\n ");
    EXPECT_TRUE(cube.finished);

    GlRecorder recorder;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(cube.update(2000));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_EQ(cube.position, vec3(1, 0, 0));
}

TEST(MotionLifecycle, NotMovingDoesNothing) {
    Cube cube({3, 0, 0}, 2);
    GlRecorder recorder;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(cube.update(500));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_EQ(cube.position, vec3(3, 0, 0));
    EXPECT_FALSE(cube.finished);
}

}  // namespace
