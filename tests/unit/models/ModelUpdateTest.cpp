#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "models/SimpleCar.h"
#include "models/SimpleMobile.h"
#include "models/SimpleRobot.h"
#include "models/SimpleSolar.h"
#include "tests/support/GlHelpers.h"
#include "tests/support/GlRecorder.h"

using namespace velaro;

namespace {

constexpr float kTolerance = 1e-4f;

glm::vec3 place(const glm::mat4& m, glm::vec3 point) {
    return glm::vec3(m * glm::vec4(point, 1.0f));
}

void expectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

void expectNear(const glm::mat4& actual, const glm::mat4& expected) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(actual[c][r], expected[c][r], kTolerance) << c << "," << r;
}

glm::mat4 T(float x, float y, float z) {
    return glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z));
}
float sinDeg(float degrees) {
    return std::sin(glm::radians(degrees));
}
float cosDeg(float degrees) {
    return std::cos(glm::radians(degrees));
}

// The box a shape's vertices fill, as GL holds them, once placed by a matrix.
struct Bounds {
    glm::vec3 low, high;
};
Bounds bounds(const GeometryPositionNormal& shape, const glm::mat4& m) {
    Bounds b{glm::vec3(1e9f), glm::vec3(-1e9f)};
    for (const VertexPN& v : velaro::test::readVertices(shape)) {
        const glm::vec3 p = place(m, v.position);
        b.low = glm::min(b.low, p);
        b.high = glm::max(b.high, p);
    }
    return b;
}

}  // namespace

// ---- SimpleCar ----

TEST(SimpleCarUpdate, DrivesReversesAndTurnsItsWheels) {
    struct Step {
        float dt;
        float x, speed, wheelAngle;  // after the step
    };
    struct Case {
        const char* name;
        bool animating;
        float startX, startSpeed;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"still while not animating", false, -2.0f, 1.0f, {{1000, -2, 1, 0}, {0, -2, 1, 0}}},
        {"from -2 a second forward", true, -2.0f, 1.0f, {{1000, -1, 1, -180}}},
        // Tested after the move, unclamped: it overshoots to 2.5 before it turns back.
        {"reverses past 2", true, 1.5f, 1.0f, {{1000, 2.5f, -1, -180}, {1000, 1.5f, -1, 0}}},
        {"reverses only below -2",
         true,
         -1.5f,
         -1.0f,
         {{500, -2, -1, 90}, {1, -2.001f, 1, 90.18f}}},
        {"no time, no move", true, 0.5f, 1.0f, {{0, 0.5f, 1, 0}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        SimpleCar car;
        car.animating = row.animating;
        car.position.x = row.startX;
        car.speed = row.startSpeed;
        for (const Step& step : row.steps) {
            EXPECT_TRUE(car.update(step.dt));
            EXPECT_NEAR(car.position.x, step.x, kTolerance);
            EXPECT_EQ(car.speed, step.speed);
            EXPECT_NEAR(car.wheelAngle, step.wheelAngle, kTolerance);
            EXPECT_EQ(car.position.y, 0.0f);
            EXPECT_EQ(car.position.z, 0.0f);
            expectNear(car.transform, T(car.position.x, 0, 0));
        }
    }
}

TEST(SimpleCarUpdate, WheelsSitAtTheirOffsetsTurnedAboutTheAxle) {
    SimpleCar car;
    car.update(0.0f);
    expectNear(car.wheelTransforms[2], T(0.5f, 0, -0.5f));

    car.animating = true;
    car.update(500.0f);  // a quarter turn backwards: clockwise seen from +z
    const glm::vec3 offsets[4] = {
        {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The rim point on +x goes to -y.
        expectNear(place(car.wheelTransforms[i], {0.3f, 0, 0}),
                   offsets[i] + glm::vec3(0, -0.3f, 0));
    }
}

// ---- SimpleMobile ----

TEST(SimpleMobileUpdate, StillMobileHangsItsSolidsBelowTheRods) {
    SimpleMobile mobile;
    mobile.update(1000.0f);
    EXPECT_EQ(mobile.angle, 0.0f);
    expectNear(mobile.transform, glm::mat4(1.0f));
    const glm::mat4 expected[4] = {T(-4, -3, 4), T(4, -3, 4), T(0, -3, -4), T(0, -5, 0)};
    for (int i = 0; i < 4; ++i) expectNear(mobile.childTransforms[i], expected[i]);

    // The cylinder hangs from the sphere: its gModel is parent · T(0,-3,-4) · T(0,-5,0).
    ShaderProgram program;
    ASSERT_TRUE(velaro::test::linkBasicShading(program));
    const glm::mat4 parent = T(2, 0, 0);
    velaro::test::GlRecorder recorder;
    mobile.draw(&program, glm::mat4(1.0f), glm::mat4(1.0f), parent);
    const std::vector<velaro::test::GlCall> models = recorder.named("glUniformMatrix4fv");
    ASSERT_FALSE(models.empty());
    const std::vector<float> last = models.back().values;
    ASSERT_EQ(last.size(), 16u);
    const glm::mat4 cylinder = glm::make_mat4(last.data());
    expectNear(cylinder, parent * T(0, -3, -4) * T(0, -5, 0));
    expectNear(place(cylinder, {0, 0, 0}), {2, -8, -4});
}

// Where each part of the still mobile lands, from its construction: rods 1 by 1 across with
// their edge vectors, a cube 7 wide, a torus 4 out and 1 thick about z, a sphere of radius
// 3.5 and a square prism of radius 3.5 and height 4, each solid under its hanging matrix.
TEST(SimpleMobileUpdate, StillMobilePartsHaveTheirSizesAndPlaces) {
    SimpleMobile mobile;
    mobile.update(0.0f);
    ShaderProgram program;
    ASSERT_TRUE(velaro::test::linkBasicShading(program));
    velaro::test::GlRecorder recorder;
    mobile.draw(&program, glm::mat4(1.0f), glm::mat4(1.0f), glm::mat4(1.0f));

    // Each part is drawn under the last gModel sent before it.
    std::vector<glm::mat4> drawnUnder;
    glm::mat4 model(1.0f);
    for (const velaro::test::GlCall& call : recorder.calls()) {
        if (call.uniform == "gModel" && call.values.size() == 16)
            model = glm::make_mat4(call.values.data());
        if (call.function == "glDrawArrays") drawnUnder.push_back(model);
    }
    ASSERT_EQ(drawnUnder.size(), 8u);

    struct Part {
        const char* name;
        Bounds expected;
    };
    const Part parts[8] = {
        {"rod 0, from y 5 to 8", {{0, 5, 0}, {1, 8, 1}}},
        {"rod 1, up from (-4, 0, 4)", {{-4, 0, 0}, {1, 5, 5}}},
        {"rod 2, up from (4, 0, 4)", {{0, 0, 0}, {5, 5, 5}}},
        {"rod 3, up from (0, 0, -4)", {{0, 0, -4}, {1, 5, 1}}},
        {"cube about (-4, -3, 4)", {{-7.5f, -6.5f, 0.5f}, {-0.5f, 0.5f, 7.5f}}},
        {"torus about (4, -3, 4)", {{0, -7, 3}, {8, 1, 5}}},
        {"sphere about (0, -3, -4)", {{-3.5f, -6.5f, -7.5f}, {3.5f, 0.5f, -0.5f}}},
        {"prism about (0, -8, -4)", {{-3.5f, -10, -7.5f}, {3.5f, -6, -0.5f}}},
    };
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(parts[i].name);
        const Bounds actual = bounds(*mobile.parts[i], drawnUnder[static_cast<size_t>(i)]);
        expectNear(actual.low, parts[i].expected.low);
        expectNear(actual.high, parts[i].expected.high);
    }
}

TEST(SimpleMobileUpdate, AnimatingTurnsEverythingByTheSameAngle) {
    SimpleMobile mobile;
    mobile.animating = true;
    EXPECT_TRUE(mobile.update(1000.0f));
    EXPECT_NEAR(mobile.angle, -18.0f, kTolerance);
    mobile.update(500.0f);
    EXPECT_NEAR(mobile.angle, -27.0f, kTolerance);
    mobile.update(-1500.0f);  // back and past the start
    EXPECT_NEAR(mobile.angle, 0.0f, kTolerance);
    mobile.update(1000.0f);

    // +x after the turn, for a turn about y and about z by -18 degrees.
    const glm::vec3 aboutY(cosDeg(18), 0, sinDeg(18));
    const glm::vec3 aboutZ(cosDeg(18), -sinDeg(18), 0);
    expectNear(place(mobile.transform, {1, 0, 0}), aboutY);
    struct Child {
        const char* name;
        glm::vec3 pivot;
        glm::vec3 turnedX;
    };
    const Child children[4] = {
        {"cube about z", {-4, -3, 4}, aboutZ},
        {"torus about y", {4, -3, 4}, aboutY},
        {"sphere about y", {0, -3, -4}, aboutY},
        {"cylinder about y", {0, -5, 0}, aboutY},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(children[i].name);
        expectNear(place(mobile.childTransforms[i], {0, 0, 0}), children[i].pivot);
        expectNear(place(mobile.childTransforms[i], {1, 0, 0}),
                   children[i].pivot + children[i].turnedX);
    }
}

// ---- SimpleRobot ----

TEST(SimpleRobotUpdate, PoseStacksTheSegmentsOnTheBase) {
    SimpleRobot robot;
    robot.update(0.0f);
    const glm::mat4 base = robot.baseTransform;
    const glm::mat4 lower = base * robot.lowerArmTransform;
    const glm::mat4 upper = lower * robot.upperArmTransform;
    struct Case {
        const char* name;
        Bounds actual, expected;
    };
    const Case cases[] = {
        {"base", bounds(*robot.base, base), {{-2, -3, -2}, {2, 0, 2}}},
        {"lower segment", bounds(*robot.arm, lower), {{-0.25f, 0, -0.25f}, {0.25f, 3, 0.25f}}},
        {"upper segment, halved",
         bounds(*robot.arm, upper),
         {{-0.25f, 3, -0.25f}, {0.25f, 4.5f, 0.25f}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        expectNear(row.actual.low, row.expected.low);
        expectNear(row.actual.high, row.expected.high);
    }
}

// The bend comes before the halving: a bent upper segment keeps its length and gets thin.
TEST(SimpleRobotUpdate, BentUpperSegmentLiesAlongMinusXAtFullLength) {
    SimpleRobot robot;
    robot.upperArmAngle = 90.0f;
    robot.update(0.0f);
    const Bounds upper =
        bounds(*robot.arm, robot.baseTransform * robot.lowerArmTransform * robot.upperArmTransform);
    expectNear(upper.low, {-3, 2.875f, -0.25f});
    expectNear(upper.high, {0, 3.125f, 0.25f});
}

// The base turned by 90 degrees about y and the lower segment bent by 90 about z, then a
// second of time, which the robot ignores. Drawn under the identity, by columns: the base
// T(0, -1.5, 0) Ry(90), which takes x to -z and z to x; the lower segment's joint back at
// the origin with its y along +z and its x along +y; the upper segment, unbent, 3 along the
// lower one's y and halved along it.
TEST(SimpleRobotUpdate, BaseAndLowerArmAnglesPlaceTheDrawnSegmentsWhateverTheTime) {
    SimpleRobot robot;
    robot.baseAngle = 90.0f;
    robot.lowerArmAngle = 90.0f;
    EXPECT_TRUE(robot.update(1000.0f));
    EXPECT_EQ(robot.baseAngle, 90.0f);
    EXPECT_EQ(robot.lowerArmAngle, 90.0f);
    EXPECT_EQ(robot.upperArmAngle, 0.0f);

    ShaderProgram program;
    ASSERT_TRUE(velaro::test::linkBasicShading(program));
    velaro::test::GlRecorder recorder;
    robot.draw(&program, glm::mat4(1.0f), glm::mat4(1.0f), glm::mat4(1.0f));
    std::vector<glm::mat4> drawn;
    for (const velaro::test::GlCall& call : recorder.named("glUniformMatrix4fv"))
        if (call.uniform == "gModel") drawn.push_back(glm::make_mat4(call.values.data()));
    ASSERT_EQ(drawn.size(), 3u);
    const glm::mat4 expected[3] = {
        glm::mat4({0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, -1.5f, 0, 1}),
        glm::mat4({0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}),
        glm::mat4({0, 1, 0, 0}, {0, 0, 0.5f, 0}, {1, 0, 0, 0}, {0, 0, 3, 1}),
    };
    const char* parts[3] = {"base", "lower segment", "upper segment"};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(parts[i]);
        expectNear(drawn[i], expected[i]);
    }
}

// ---- SimpleSolar ----

TEST(SimpleSolarUpdate, AnglesAndCentresAfterTime) {
    struct Case {
        const char* name;
        std::vector<float> steps;
        float sunSpin, planetSpin, planetOrbit, moonSpin, moonOrbit;
    };
    const Case cases[] = {
        {"no time", {0}, 0, 0, 0, 0, 0},
        {"one second", {1000}, 10, 50, 10, 70, 80},
        {"two half seconds", {500, 500}, 10, 50, 10, 70, 80},
        {"a quarter second", {250}, 2.5f, 12.5f, 2.5f, 17.5f, 20},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        SimpleSolar solar;
        for (float dt : row.steps) EXPECT_TRUE(solar.update(dt));
        EXPECT_NEAR(solar.sunSpin, row.sunSpin, kTolerance);
        EXPECT_NEAR(solar.planetSpin, row.planetSpin, kTolerance);
        EXPECT_NEAR(solar.planetOrbit, row.planetOrbit, kTolerance);
        EXPECT_NEAR(solar.moonSpin, row.moonSpin, kTolerance);
        EXPECT_NEAR(solar.moonOrbit, row.moonOrbit, kTolerance);

        // Counter-clockwise seen from +y: a turn by a takes +z towards +x.
        const auto onCircle = [](float degrees, float radius) {
            return glm::vec3(radius * sinDeg(degrees), 0, radius * cosDeg(degrees));
        };
        const auto turnedX = [](float degrees) {
            return glm::vec3(cosDeg(degrees), 0, -sinDeg(degrees));
        };
        const glm::vec3 planet = onCircle(row.planetOrbit, 10);
        const glm::vec3 moon = planet + onCircle(row.planetOrbit + row.moonOrbit, 2);
        expectNear(place(solar.sunTransform, {0, 0, 0}), {0, 0, 0});
        expectNear(place(solar.sunTransform, {1, 0, 0}), turnedX(row.sunSpin));
        expectNear(place(solar.planetTransform, {0, 0, 0}), planet);
        expectNear(place(solar.planetTransform, {1, 0, 0}),
                   planet + turnedX(row.planetOrbit + row.planetSpin));
        expectNear(place(solar.moonTransform, {0, 0, 0}), moon);
        // The moon's own spin adds to both orbits, not to the planet's spin.
        expectNear(place(solar.moonTransform, {1, 0, 0}),
                   moon + turnedX(row.planetOrbit + row.moonOrbit + row.moonSpin));
    }
}

TEST(SimpleSolarUpdate, OneSecondPutsThePlanetAndMoonWhereExpected) {
    SimpleSolar solar;
    solar.update(1000.0f);
    expectNear(place(solar.planetTransform, {0, 0, 0}), {1.7365f, 0, 9.8481f});
    expectNear(place(solar.moonTransform, {0, 0, 0}), {3.7365f, 0, 9.8481f});
}
