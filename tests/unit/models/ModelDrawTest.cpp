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

// Builds a model in a moved state, draws it under the recorder and compares the calls
// with the model's draw table. With NullShape one of its shape pointers is null during
// the draw; with NullProgram the draw gets no program.
struct DrawCase {
    const char* name;
    std::function<testing::AssertionResult(ShaderProgram&, Variant)> run;
};

template <typename Model, typename Prepare, typename Slot>
DrawCase drawCase(const char* name, Prepare prepare, Slot slot) {
    return {name, [prepare, slot](ShaderProgram& program, Variant variant) {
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
                        result = velaro::test::sameSteps(
                            velaro::test::recordedSteps(recorder),
                            velaro::test::expectedDraw(model, program.getId(), kProjection, kView,
                                                       kParent)
                                .steps);
                    }
                }
                slot(model) = kept;
                return result;
            }};
}

const DrawCase kDrawCases[] = {
    drawCase<SimpleMobile>(
        "mobile turned by 18 degrees",
        [](SimpleMobile& m) {
            m.animating = true;
            m.update(1000.0f);
        },
        [](SimpleMobile& m) -> GeometryPositionNormal*& { return m.parts[2]; }),
    drawCase<SimpleCar>(
        "car driven 0.7 with turned wheels",
        [](SimpleCar& c) {
            c.animating = true;
            c.update(700.0f);
        },
        [](SimpleCar& c) -> GeometryPositionNormal*& { return c.wheel; }),
    drawCase<SimpleRobot>(
        "robot with all three joints bent",
        [](SimpleRobot& r) {
            r.baseAngle = 30.0f;
            r.lowerArmAngle = 45.0f;
            r.upperArmAngle = 60.0f;
            r.update(0.0f);
        },
        [](SimpleRobot& r) -> GeometryPositionNormal*& { return r.arm; }),
    drawCase<SimpleSolar>(
        "solar system after a second", [](SimpleSolar& s) { s.update(1000.0f); },
        [](SimpleSolar& s) -> GeometryPositionNormal*& { return s.planet; }),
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
