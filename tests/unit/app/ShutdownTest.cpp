// Start-up, a few frames and shutdown of the whole viewer.
#include <gtest/gtest.h>

#include <string>

#include "app/App.h"
#include "app/State.h"
#include "tests/support/GlRecorder.h"
#include "tests/unit/app/ViewerFixture.h"
#include "tests/unit/models/ModelTrace.h"

using velaro::test::GlRecorder;

namespace {

std::string repeated(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line;
    return text;
}

// The still mobile under the identity: the rods where they are built, the solids at their
// hanging points (the cylinder 5 below the sphere).
glm::mat4 translated(float x, float y, float z) {
    return {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {x, y, z, 1}};
}
const glm::mat4 kStillMobile[5] = {translated(0, 0, 0), translated(-4, -3, 4), translated(4, -3, 4),
                                   translated(0, -3, -4), translated(0, -8, -4)};

using ViewerFrame = velaro::test::ViewerFixture;
using ViewerShutdown = velaro::test::ViewerFixture;

}  // namespace

// Every frame ends with the mobile: after the frame's own ten uploads, its draw table,
// then the vertex array unbound and attribute 0 disabled.
TEST_F(ViewerFrame, DisplayDrawsTheMobileAfterTheFrameUniforms) {
    initialize();
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        idle();
        GlRecorder recorder;
        display();

        const std::vector<velaro::test::Step> steps = velaro::test::recordedSteps(recorder);
        size_t uploads = 0, mobileStart = 0;
        for (size_t i = 0; i < steps.size() && uploads < 10; ++i)
            if (steps[i].function.rfind("glUniform", 0) == 0 && ++uploads == 10) {
                EXPECT_EQ(steps[i].uniform, "gSpecularShininess");
                mobileStart = i + 1;
            }
        ASSERT_EQ(uploads, 10u);

        velaro::test::Expected expected = velaro::test::mobileDraw(
            *g_mobile, g_program.getId(), g_projection, g_view, kStillMobile);
        expected.call("glBindVertexArray", {0}).call("glDisableVertexAttribArray", {0});
        EXPECT_TRUE(velaro::test::sameSteps(
            std::vector<velaro::test::Step>(steps.begin() + static_cast<long>(mobileStart),
                                            steps.end()),
            expected.steps));
    }
}

// The shapes of the list go first, in list order, then the car, robot, solar system and
// mobile, each after its own shapes.
TEST_F(ViewerShutdown, DeletesTheShapeListThenTheFourModels) {
    testing::internal::CaptureStdout();
    initialize();
    for (int frame = 0; frame < 2; ++frame) {
        idle();
        display();
    }
    ASSERT_EQ(g_shapes.size(), 6u);
    shutdown();
    const std::string printed = testing::internal::GetCapturedStdout();

    const std::string geometry = "~Geometry\n";
    EXPECT_EQ(printed, repeated(geometry, 6) + repeated(geometry, 2) + "~SimpleCar\n" +
                           repeated(geometry, 2) + "~SimpleRobot\n" + repeated(geometry, 3) +
                           "~SimpleSolar\n" + repeated(geometry, 8) + "~SimpleMobile\n");
    EXPECT_TRUE(g_shapes.empty());
    EXPECT_EQ(g_car, nullptr);
    EXPECT_EQ(g_robot, nullptr);
    EXPECT_EQ(g_solar, nullptr);
    EXPECT_EQ(g_mobile, nullptr);
}
