// The viewer's whole life in one process: start-up, frames with input between them, and
// shutdown. Run under the sanitizers and under valgrind, it shows that every shape and
// model made at start-up is freed by shutdown and that no frame touches freed or
// uninitialised memory.
#include <GL/glew.h>

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "app/App.h"
#include "app/State.h"
#include "tests/support/Sanitizer.h"
#include "tests/unit/app/ViewerFixture.h"

namespace {

std::map<std::string, int> countLines(const std::string& text) {
    std::map<std::string, int> counts;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) ++counts[line];
    return counts;
}

using Lifecycle = velaro::test::ViewerFixture;

}  // namespace

TEST_F(Lifecycle, StartFramesInputAndShutdownFreeEveryShapeAndModel) {
    testing::internal::CaptureStdout();
    initialize();
    ASSERT_TRUE(g_program.linked);

    // Every callback but the quit ones, between frames.
    const int specials[] = {GLUT_KEY_F1,   GLUT_KEY_F5,   GLUT_KEY_F10, GLUT_KEY_UP,
                            GLUT_KEY_LEFT, GLUT_KEY_HOME, GLUT_KEY_END};
    for (int frame = 0; frame < 4; ++frame) {
        idle();
        display();
        keyboard(frame % 2 ? ' ' : 'g', 0, 0);
        special(specials[frame], 0, 0);
        mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 10, 10);
        motion(20 + frame, 30);
        reshape(frame == 0 ? 1 : 300 * frame, 200);
    }
    idle();
    display();
    shutdown();
    const std::map<std::string, int> lines = countLines(testing::internal::GetCapturedStdout());

    // Six listed shapes plus the car's 2, the robot's 2, the solar system's 3 and the
    // mobile's 8, each destroyed once, and each model once.
    EXPECT_EQ(lines.at("~Geometry"), 6 + 2 + 2 + 3 + 8);
    for (const char* model : {"~SimpleCar", "~SimpleRobot", "~SimpleSolar", "~SimpleMobile"})
        EXPECT_EQ(lines.at(model), 1) << model;
    EXPECT_TRUE(g_shapes.empty());
    EXPECT_EQ(g_car, nullptr);
    EXPECT_EQ(g_robot, nullptr);
    EXPECT_EQ(g_solar, nullptr);
    EXPECT_EQ(g_mobile, nullptr);

#ifdef VELARO_ASAN
    // Leak checks at exit are off for GL tests (the driver leaks then); while the context
    // still lives, nothing the viewer allocated may be left unreachable.
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}
