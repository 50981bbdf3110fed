#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "camera/Camera.h"

using velaro::Camera;

namespace {

const float kTolerance = 1e-5f;

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void expectOrthonormal(const Camera& camera, float tolerance = kTolerance) {
    EXPECT_NEAR(glm::length(camera.right), 1.0f, tolerance);
    EXPECT_NEAR(glm::length(camera.up), 1.0f, tolerance);
    EXPECT_NEAR(glm::length(camera.look), 1.0f, tolerance);
    EXPECT_NEAR(glm::dot(camera.right, camera.up), 0.0f, tolerance);
    EXPECT_NEAR(glm::dot(camera.up, camera.look), 0.0f, tolerance);
    EXPECT_NEAR(glm::dot(camera.look, camera.right), 0.0f, tolerance);
    expectNear(camera.right, glm::cross(camera.up, camera.look), tolerance);
}

// The camera of the viewer's start-up: eye on +z, looking at the origin.
Camera startupCamera(int mode) {
    Camera camera(mode);
    camera.lookAt({0, 0, 25}, {0, 0, 0}, {0, 1, 0});
    return camera;
}

}  // namespace

TEST(Camera, StartsAtTheIdentityInEitherMode) {
    for (int mode : {Camera::kWalkMode, Camera::kFlyMode}) {
        Camera camera(mode);
        EXPECT_EQ(camera.viewMatrix, glm::mat4(1.0f));
        EXPECT_EQ(camera.mode, mode);
    }
}

TEST(Camera, LookAtBuildsTheFrameAndTheViewMatrix) {
    Camera camera(Camera::kFlyMode);
    const glm::vec3 eye(0, 0, 25), center(0, 0, 0), worldUp(0, 1, 0);
    const glm::mat4 view = camera.lookAt(eye, center, worldUp);
    EXPECT_EQ(camera.right, glm::vec3(1, 0, 0));
    EXPECT_EQ(camera.up, glm::vec3(0, 1, 0));
    EXPECT_EQ(camera.look, glm::vec3(0, 0, 1));
    EXPECT_EQ(camera.getPosition(), eye);
    EXPECT_EQ(view, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -25)));
    EXPECT_EQ(view, camera.viewMatrix);

    // An oblique view: its matrix takes the eye to the origin and the centre onto -z.
    const glm::mat4 oblique = camera.lookAt({3, 4, 5}, {1, -1, 2}, {0, 1, 0});
    expectOrthonormal(camera);
    expectNear(glm::vec3(oblique * glm::vec4(3, 4, 5, 1)), glm::vec3(0));
    const glm::vec3 centre = glm::vec3(oblique * glm::vec4(1, -1, 2, 1));
    expectNear(centre, glm::vec3(0, 0, -glm::length(glm::vec3(2, 5, 3))), 1e-4f);
}

// Each move from the start-up frame, in both modes.
TEST(Camera, MovesFollowTheMode) {
    struct Case {
        const char* name;
        int mode;
        void (Camera::*move)(float);
        glm::vec3 expected;
    };
    const Case cases[] = {
        {"fly walk goes forward, against look", Camera::kFlyMode, &Camera::walk, {0, 0, 24.5f}},
        {"fly strafe goes right", Camera::kFlyMode, &Camera::strafe, {0.5f, 0, 25}},
        {"fly fly goes up", Camera::kFlyMode, &Camera::fly, {0, 0.5f, 25}},
        {"walk walk goes forward", Camera::kWalkMode, &Camera::walk, {0, 0, 24.5f}},
        {"walk strafe goes right", Camera::kWalkMode, &Camera::strafe, {0.5f, 0, 25}},
        {"walk fly goes up", Camera::kWalkMode, &Camera::fly, {0, 0.5f, 25}},
        {"other modes stay", 7, &Camera::walk, {0, 0, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera camera = startupCamera(c.mode);
        (camera.*c.move)(0.5f);
        expectNear(camera.getPosition(), c.expected);
    }
}

TEST(Camera, WalkModeKeepsToTheGround) {
    Camera camera = startupCamera(Camera::kWalkMode);
    camera.pitch(30.0f);  // look tilted up
    camera.walk(0.5f);
    EXPECT_EQ(camera.getPosition().y, 0.0f);
    camera.strafe(2.0f);
    EXPECT_EQ(camera.getPosition().y, 0.0f);

    camera.setUp(0.3f, 0.9f, 0.1f);
    const float before = camera.getPosition().y;
    camera.fly(0.5f);
    EXPECT_EQ(camera.getPosition().y, before + 0.5f);

    const glm::vec3 right = camera.right, up = camera.up;
    camera.roll(10.0f);  // walk mode does not roll
    EXPECT_EQ(camera.right, right);
    EXPECT_EQ(camera.up, up);
}

TEST(Camera, TurnsFollowTheAxesAndUndoThemselves) {
    struct Case {
        const char* name;
        int mode;
        void (Camera::*turn)(float);
        glm::vec3 (Camera::*moved)() const;  // an axis the turn changes
        glm::vec3 expected;                  // that axis after a 90 degree turn
    };
    const Case cases[] = {
        {"fly yaw turns left", Camera::kFlyMode, &Camera::yaw, &Camera::getLook, {1, 0, 0}},
        {"fly pitch tilts up", Camera::kFlyMode, &Camera::pitch, &Camera::getLook, {0, -1, 0}},
        {"fly roll turns about the view axis",
         Camera::kFlyMode,
         &Camera::roll,
         &Camera::getUp,
         {-1, 0, 0}},
        {"walk yaw turns about world up",
         Camera::kWalkMode,
         &Camera::yaw,
         &Camera::getRight,
         {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera camera = startupCamera(c.mode);
        (camera.*c.turn)(90.0f);
        expectNear((camera.*c.moved)(), c.expected);
        (camera.*c.turn)(-90.0f);
        expectNear(camera.right, {1, 0, 0});
        expectNear(camera.up, {0, 1, 0});
        expectNear(camera.look, {0, 0, 1});
    }
}

// Fly yaw turns about the camera's own up and pitch about its own right: after a roll the
// world's axes would turn the view the wrong way.
TEST(Camera, FlyTurnsFollowTheRolledFrame) {
    Camera camera = startupCamera(Camera::kFlyMode);
    camera.roll(90.0f);  // up now points along -x
    camera.yaw(90.0f);
    expectNear(camera.right, {0, 0, -1});
    expectNear(camera.up, {-1, 0, 0});
    expectNear(camera.look, {0, 1, 0});  // turned to the camera's left, world down
    camera.pitch(90.0f);
    expectNear(camera.right, {0, 0, -1});
    expectNear(camera.up, {0, 1, 0});
    expectNear(camera.look, {1, 0, 0});
}

// The setters break the frame on purpose; the next view matrix repairs it, keeping look's
// direction and the part of up that is perpendicular to it, and writes the axes back.
TEST(Camera, ComputeViewMatrixRepairsABrokenFrame) {
    struct Case {
        const char* name;
        glm::vec3 right, up, look;  // as set
        glm::vec4 rows[3];          // of the view matrix: right, up, look, then the shift
    };
    const Case cases[] = {
        {"up leaning toward look, and long",
         {1, 0, 0},
         {0, 2, 1},
         {0, 0, 1},
         {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, -25}}},
        {"oblique look five long, up leaning toward it, right wrong",
         {0, 0, 7},
         {3, 5, 4},
         {3, 0, 4},
         {{0.8f, 0, -0.6f, 15}, {0, 1, 0, 0}, {0.6f, 0, 0.8f, -20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera camera = startupCamera(Camera::kFlyMode);  // the eye at (0, 0, 25)
        camera.setRight(c.right);
        camera.setUp(c.up);
        camera.setLook(c.look);
        const glm::mat4 view = camera.computeViewMatrix();
        expectNear(camera.right, glm::vec3(c.rows[0]));
        expectNear(camera.up, glm::vec3(c.rows[1]));
        expectNear(camera.look, glm::vec3(c.rows[2]));
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column)
                EXPECT_NEAR(view[column][row], c.rows[row][column], kTolerance) << row << column;
        EXPECT_EQ(glm::vec4(view[0][3], view[1][3], view[2][3], view[3][3]), glm::vec4(0, 0, 0, 1));
    }
}

// Float turns bend the frame a little each time: after this many, look and up are off
// square by millionths. The repair brings the frame back to within a few float steps
// (about 1e-7 each), far inside the tolerance.
TEST(Camera, ComputeViewMatrixRepairsTheFrame) {
    Camera camera = startupCamera(Camera::kFlyMode);
    for (int i = 0; i < 20000; ++i) {
        camera.yaw(2.5f);
        camera.pitch(-7.5f);
        camera.roll(3.0f);
        camera.walk(0.5f);
    }
    const float tolerance = 1e-6f;
    ASSERT_GT(std::fabs(glm::dot(camera.up, camera.look)), 2 * tolerance);  // the drive bent it
    const glm::mat4 view = camera.computeViewMatrix();
    expectOrthonormal(camera, tolerance);
    expectNear(glm::vec3(view * glm::vec4(camera.getPosition(), 1.0f)), glm::vec3(0), 1e-4f);
    EXPECT_EQ(glm::vec4(view[0][3], view[1][3], view[2][3], view[3][3]), glm::vec4(0, 0, 0, 1));
}

TEST(Camera, SetTargetPointsLookAndPrintsIt) {
    Camera camera = startupCamera(Camera::kFlyMode);
    const glm::mat4 view = camera.viewMatrix;
    testing::internal::CaptureStdout();
    camera.setTarget(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "look: 0 0 25\n");
    EXPECT_EQ(camera.look, glm::vec3(0, 0, 25));  // not normalised
    EXPECT_EQ(camera.viewMatrix, view);

    testing::internal::CaptureStdout();
    camera.setTarget(glm::vec3(1.5f, -2.0f, 5.0f));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "look: -1.5 2 20\n");
    EXPECT_EQ(camera.getPosition(), glm::vec3(0, 0, 25));
}
