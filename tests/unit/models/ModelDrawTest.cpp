#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <string>

#include "models/SimpleCar.h"
#include "models/SimpleMobile.h"
#include "models/SimpleRobot.h"
#include "models/SimpleSolar.h"
#include "tests/support/GlHelpers.h"
#include "tests/support/GlRecorder.h"
#include "tests/unit/models/ModelTrace.h"

using namespace velaro;
using velaro::test::GlRecorder;

namespace {

// A parent matrix, projection and view that are none of them the identity, so that a
// product taken in the wrong order or with the wrong factor shows.
const glm::mat4 kProjection = glm::perspective(glm::radians(45.0f), 1.0f, 1.0f, 100.0f);
const glm::mat4 kView = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f, -1.0f, -25.0f));
const glm::mat4 kParent =
    glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(1.0f, 2.0f, 3.0f)), glm::radians(30.0f),
                glm::normalize(glm::vec3(1.0f, 1.0f, 0.0f)));

enum class Variant { Whole, NullShape, NullProgram };

// A matrix by its four columns, as written below.
glm::mat4 columns(glm::vec4 c0, glm::vec4 c1, glm::vec4 c2, glm::vec4 c3) {
    return glm::mat4(c0, c1, c2, c3);
}
const glm::vec4 kW(0, 0, 0, 1);  // the last column of a matrix that does not move the origin

// Builds a model in a moved state, draws it under the recorder and compares the calls
// with the draw table of that state. With NullShape one of its shape pointers is null during
// the draw; with NullProgram the draw gets no program.
struct DrawCase {
    const char* name;
    std::function<testing::AssertionResult(ShaderProgram&, Variant)> run;
};

template <typename Model, typename Prepare, typename Slot, typename Table>
DrawCase drawCase(const char* name, Prepare prepare, Slot slot, Table table) {
    return {name, [prepare, slot, table](ShaderProgram& program, Variant variant) {
                Model model;
                prepare(model);
                GeometryPositionNormal* kept = slot(model);
                if (variant == Variant::NullShape) slot(model) = nullptr;
                testing::AssertionResult result = testing::AssertionSuccess();
                {
                    GlRecorder recorder;
                    model.draw(variant == Variant::NullProgram ? nullptr : &program, kProjection,
                               kView, kParent);
                    if (variant == Variant::NullProgram) {
                        if (!recorder.calls().empty())
                            result = testing::AssertionFailure()
                                     << recorder.calls().size() << " GL calls without a program";
                    } else {
                        result = velaro::test::sameSteps(velaro::test::recordedSteps(recorder),
                                                         table(model, program.getId()).steps);
                    }
                }
                slot(model) = kept;
                return result;
            }};
}

// Every gModel below is the parent times a matrix worked out by hand for the state, written
// by columns. Ry(a) and Rz(a) turn counter-clockwise seen from +y and +z.
const DrawCase kDrawCases[] = {
    // Turned by 5 s at -18 degrees a second: Ry(-90) takes (x, y, z) to (-z, y, x). The cube
    // hangs at Ry(-90) (-4, -3, 4) = (-4, -3, -4) turned by Ry(-90) Rz(-90); the torus and
    // sphere at (-4, -3, 4) and (4, -3, 0) turned by Ry(-180); the cylinder 5 below the
    // sphere, turned by Ry(-270) = Ry(90).
    drawCase<SimpleMobile>(
        "mobile turned by -90 degrees",
        [](SimpleMobile& m) {
            m.animating = true;
            m.update(5000.0f);
        },
        [](SimpleMobile& m) -> GeometryPositionNormal*& { return m.parts[2]; },
        [](const SimpleMobile& m, GLuint program) {
            const glm::mat4 models[5] = {
                kParent * columns({0, 0, 1, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, kW),
                kParent * columns({0, -1, 0, 0}, {0, 0, 1, 0}, {-1, 0, 0, 0}, {-4, -3, -4, 1}),
                kParent * columns({-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1, 0}, {-4, -3, 4, 1}),
                kParent * columns({-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1, 0}, {4, -3, 0, 1}),
                kParent * columns({0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {4, -8, 0, 1})};
            return velaro::test::mobileDraw(m, program, kProjection, kView, models);
        }),
    // Driven 3.5 from x = -2 to 1.5, the wheels turned by -630 degrees, which is Rz(90):
    // each wheel at the body's place plus its offset, its +x rim point turned to +y.
    drawCase<SimpleCar>(
        "car driven to x = 1.5 with its wheels at 90 degrees",
        [](SimpleCar& c) {
            c.animating = true;
            c.update(3500.0f);
        },
        [](SimpleCar& c) -> GeometryPositionNormal*& { return c.wheel; },
        [](const SimpleCar& c, GLuint program) {
            const glm::vec4 x(0, 1, 0, 0), y(-1, 0, 0, 0), z(0, 0, 1, 0);
            const glm::mat4 models[5] = {
                kParent * columns({1, 0, 0, 0}, {0, 1, 0, 0}, z, {1.5f, 0, 0, 1}),
                kParent * columns(x, y, z, {1, 0, -0.5f, 1}),
                kParent * columns(x, y, z, {1, 0, 0.5f, 1}),
                kParent * columns(x, y, z, {2, 0, -0.5f, 1}),
                kParent * columns(x, y, z, {2, 0, 0.5f, 1})};
            return velaro::test::carDraw(c, program, kProjection, kView, models);
        }),
    // Every joint at 90 degrees. The base: T(0, -1.5, 0) Ry(90), which takes x to -z and z
    // to x. The lower segment's joint sits back at the origin, its y along +z and its x
    // along +y. The upper one starts 3 along the lower one's y, at (0, 0, 3); bent by Rz(90)
    // before the halving, its y runs along -y at full length and its x along +z at half.
    drawCase<SimpleRobot>(
        "robot with every joint at 90 degrees",
        [](SimpleRobot& r) {
            r.baseAngle = 90.0f;
            r.lowerArmAngle = 90.0f;
            r.upperArmAngle = 90.0f;
            r.update(0.0f);
        },
        [](SimpleRobot& r) -> GeometryPositionNormal*& { return r.arm; },
        [](const SimpleRobot& r, GLuint program) {
            const glm::mat4 models[3] = {
                kParent * columns({0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, -1.5f, 0, 1}),
                kParent * columns({0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 0}, kW),
                kParent * columns({0, 0, 0.5f, 0}, {0, -1, 0, 0}, {1, 0, 0, 0}, {0, 0, 3, 1})};
            return velaro::test::robotDraw(r, program, kProjection, kView, models);
        }),
    // After 9 s: the sun spun 90, the planet 90 along its orbit and 450 about itself, the
    // moon 720 round the planet and 630 about itself. The planet stands at Ry(90) (0, 0, 10)
    // = (10, 0, 0) turned by Ry(180); the moon 2 further out, turned by Ry(1440): not at all.
    drawCase<SimpleSolar>(
        "solar system after 9 seconds", [](SimpleSolar& s) { s.update(9000.0f); },
        [](SimpleSolar& s) -> GeometryPositionNormal*& { return s.planet; },
        [](const SimpleSolar& s, GLuint program) {
            const glm::mat4 models[3] = {
                kParent * columns({0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, kW),
                kParent * columns({-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1, 0}, {10, 0, 0, 1}),
                kParent * columns({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {12, 0, 0, 1})};
            return velaro::test::solarDraw(s, program, kProjection, kView, models);
        }),
};

class ModelDraw : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(velaro::test::linkBasicShading(program)); }
    ShaderProgram program;
};

}  // namespace

TEST_F(ModelDraw, EachModelSendsItsDrawTableInOrder) {
    for (const DrawCase& row : kDrawCases) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(row.run(program, Variant::Whole));
    }
}

// The part's matrix and colour still go up; only its glDrawArrays is missing.
TEST_F(ModelDraw, NullShapeStillUploadsItsEntryAndTheOtherPartsDraw) {
    for (const DrawCase& row : kDrawCases) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(row.run(program, Variant::NullShape));
    }
}

TEST_F(ModelDraw, NullProgramMakesNoGlCall) {
    for (const DrawCase& row : kDrawCases) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(row.run(program, Variant::NullProgram));
    }
}

// The rods share one gModel upload; every part has its own colour.
TEST_F(ModelDraw, MobileUploadsFiveModelsAndEightColours) {
    SimpleMobile mobile;
    mobile.update(0.0f);
    for (bool nullRod : {false, true}) {
        SCOPED_TRACE(nullRod ? "rod 2 null" : "all parts");
        GeometryPositionNormal* rod = mobile.parts[2];
        if (nullRod) mobile.parts[2] = nullptr;
        GlRecorder recorder;
        mobile.draw(&program, kProjection, kView, glm::mat4(1.0f));
        mobile.parts[2] = rod;

        std::map<std::string, int> uploads;
        for (const std::string& name : recorder.uploads()) ++uploads[name];
        EXPECT_EQ(
            uploads,
            (std::map<std::string, int>{
                {"gProjection", 1}, {"gView", 1}, {"gModel", 5}, {"gMaterialDiffuseColor", 8}}));
        EXPECT_EQ(recorder.named("glDrawArrays").size(), nullRod ? 7u : 8u);
        // Rod 2's blue goes up whether or not it is drawn.
        EXPECT_EQ(recorder.named("glUniform4fv")[2].values, (std::vector<float>{0, 0, 1, 1}));
    }
}

// Each shape writes its own line before the model's.
TEST(ModelLifetime, DeletingAModelPrintsItsShapesThenItsName) {
    struct Case {
        const char* name;
        std::function<void()> makeAndDelete;
        int shapes;
    };
    const Case cases[] = {
        {"SimpleCar", [] { delete new SimpleCar(); }, 2},
        {"SimpleRobot", [] { delete new SimpleRobot(); }, 2},
        {"SimpleSolar", [] { delete new SimpleSolar(); }, 3},
        {"SimpleMobile", [] { delete new SimpleMobile(); }, 8},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        testing::internal::CaptureStdout();
        row.makeAndDelete();
        const std::string printed = testing::internal::GetCapturedStdout();
        std::string expected;
        for (int i = 0; i < row.shapes; ++i) expected += "~Geometry\n";
        EXPECT_EQ(printed, expected + "~" + row.name + "\n");
    }
}
