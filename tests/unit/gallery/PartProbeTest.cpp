// The pixel probe: what it reports under chosen pixels of chosen scenes, against points
// placed by hand; that it hits exactly where the picture has something; and that it leaves
// the picture and the GL state as it found them.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "camera/Camera.h"
#include "gallery/Frame.h"
#include "gallery/Gallery.h"
#include "gallery/PartProbe.h"
#include "gallery/ReadBack.h"
#include "gallery/SceneTable.h"
#include "gallery/Session.h"
#include "gallery/SessionPanel.h"
#include "shading/FrameConventions.h"
#include "tests/support/GlHelpers.h"
#include "tests/unit/gallery/ScenePictures.h"

namespace {

using velaro::test::ShaderFolder;

using velaro::PartProbe;
using velaro::PartTree;
using velaro::ProbeResult;
using velaro::test::makeScene;
using velaro::test::ScenePtr;

const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
const int kSide = 512;  // the test window's

// A view of a scene in the window's framebuffer, bottom-left kSide x kSide pixels.
struct View {
    velaro::Camera camera{velaro::Camera::kFlyMode};
    glm::mat4 projection;
    glm::mat4 view;
    int side;

    View(glm::vec3 eye, glm::vec3 center, int side_ = kSide)
        : projection(velaro::fittedProjection(side_, side_)), side(side_) {
        camera.lookAt(eye, center, kUp);
        view = camera.computeViewMatrix();
    }
    // The pixel a world point falls in, from the top left, worked out without GL.
    void pixelOf(glm::vec3 world, int& x, int& y) const {
        const glm::vec4 clip = projection * view * glm::vec4(world, 1.0f);
        const float right = (clip.x / clip.w + 1.0f) / 2.0f;
        const float down = (1.0f - clip.y / clip.w) / 2.0f;
        x = static_cast<int>(std::floor(right * static_cast<float>(side)));
        y = static_cast<int>(std::floor(down * static_cast<float>(side)));
    }
    // The scene drawn into the window's framebuffer, lit and filled.
    void draw(velaro::Scene& scene, velaro::ShaderProgram& program) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, side, side);
        velaro::setFixedState();
        velaro::drawFrame(scene, program, projection, camera, false);
    }
};

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Window depth of a point at this distance in front of the eye, from the frame's planes.
float windowDepth(float distance) {
    const float n = velaro::kFrameZNear;
    const float f = velaro::kFrameZFar;
    return (1.0f / n - 1.0f / distance) / (1.0f / n - 1.0f / f);
}

// The sphere of radius 4.5 seen head on from 20 away, in a picture of odd side so that the
// middle pixel's centre is on the axis: it hits the sphere's front pole, whose normal
// faces the eye, 15.5 in front of it.
TEST(GalleryPartProbe, TheMiddleOfASphereSeenHeadOnIsItsFrontPoint) {
    PartProbe probe;
    ASSERT_TRUE(probe.ready()) << probe.whyNotReady();
    const ScenePtr sphere = makeScene("sphere");
    const View head({0.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 0.0f}, 511);
    const ProbeResult hit =
        probe.probe(sphere->parts(), head.projection, head.view, 511, 511, 255, 255);
    ASSERT_TRUE(hit.valid) << hit.problem;
    ASSERT_TRUE(hit.hit());
    EXPECT_EQ(hit.name, "sphere");
    EXPECT_EQ(hit.path, "sphere");
    expectNear(hit.position, {0.0f, 0.0f, 4.5f}, 1e-3f);
    expectNear(hit.normal, {0.0f, 0.0f, 1.0f}, 1e-3f);
    EXPECT_NEAR(hit.depth, windowDepth(15.5f), 1e-5f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The robot's upper arm turned 45 degrees and then squashed to half along its parent's
// axis. The arm's box carries the normal of its +x face pointing in, -x (its edge vectors
// make a left-handed frame), and the probe reports the normal the shaders read: after the
// squash it leans to -(1, 2, 0) / sqrt(5), where turning it as the vertices are turned
// would give -(2, 1, 0) / sqrt(5). Seen head on at the face's middle: (0.25, 1.5, 0) of
// the arm, turned, halved in y, 3 up.
TEST(GalleryPartProbe, ASquashedPartsNormalStaysAtRightAnglesToItsFace) {
    PartProbe probe;
    ASSERT_TRUE(probe.ready()) << probe.whyNotReady();
    const ScenePtr robot = makeScene("robot");
    robot->turnJoint(velaro::Joint::kBase, -30.0f);  // 0, 0 and 45 degrees
    robot->turnJoint(velaro::Joint::kLowerArm, -25.0f);
    robot->turnJoint(velaro::Joint::kUpperArm, 115.0f);
    const float r = std::sqrt(0.5f);
    const glm::vec3 middle(0.25f * r - 1.5f * r, (0.25f * r + 1.5f * r) / 2.0f + 3.0f, 0.0f);
    const glm::vec3 normal = glm::vec3(-1.0f, -2.0f, 0.0f) / std::sqrt(5.0f);
    const View head(middle - 10.0f * normal, middle, 511);
    const ProbeResult hit =
        probe.probe(robot->parts(), head.projection, head.view, 511, 511, 255, 255);
    ASSERT_TRUE(hit.valid) << hit.problem;
    EXPECT_EQ(hit.path, "base / lower arm / upper arm");
    expectNear(hit.position, middle, 1e-3f);
    expectNear(hit.normal, normal, 1e-3f);
}

// Points placed by hand in three scenes, each found at the pixel it projects to.
TEST(GalleryPartProbe, ReportsThePartPositionAndNormalUnderAPixel) {
    PartProbe probe;
    ASSERT_TRUE(probe.ready()) << probe.whyNotReady();
    const double s30 = 0.5;
    const double c30 = std::sqrt(3.0) / 2.0;
    const struct {
        const char* scene;
        glm::vec3 world;   // a point of the part's surface
        const char* part;  // its path
        glm::vec3 normal;
        float tolerance;  // the pixel's width there, about: its centre is off the point
    } cases[] = {
        // The floor, 14 across at y = -2, seen from above: flat.
        {"lights", {5.0f, -2.0f, 5.0f}, "floor", {0.0f, 1.0f, 0.0f}, 0.06f},
        {"lights", {-5.0f, -2.0f, 5.0f}, "floor", {0.0f, 1.0f, 0.0f}, 0.06f},
        // The robot's base, a 16-sided tube of radius 2 from y = -3 to 0, turned 30 degrees
        // at time 0: an edge of its wall faces the eye there, where the normal is radial.
        {"robot",
         {float(2 * s30), -1.5f, float(2 * c30)},
         "base",
         {float(s30), 0.0f, float(c30)},
         0.03f},
        // The sun, radius 4 at the origin, its pole towards +z.
        {"solar", {0.0f, 0.0f, 4.0f}, "sun", {0.0f, 0.0f, 1.0f}, 0.06f},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.scene) + ": " + row.part);
        const ScenePtr scene = makeScene(row.scene);
        const View framed(scene->eye, scene->center);
        int x = 0;
        int y = 0;
        framed.pixelOf(row.world, x, y);
        const ProbeResult hit =
            probe.probe(scene->parts(), framed.projection, framed.view, kSide, kSide, x, y);
        ASSERT_TRUE(hit.valid) << hit.problem;
        EXPECT_EQ(hit.path, row.part);
        expectNear(hit.position, row.world, row.tolerance);
        expectNear(hit.normal, row.normal, 0.02f);
        const float distance =
            glm::dot(row.world - scene->eye, glm::normalize(scene->center - scene->eye));
        EXPECT_NEAR(hit.depth, windowDepth(distance), 1e-3f);
    }
}

// Wherever the picture has something (its depth buffer is nearer than the far plane) the
// probe hits a part, and nowhere else, over a grid of pixels of every scene at a moment
// into its motion; where the parts are pure red, green or blue, a pixel whose one channel
// clearly leads is of the part hit.
TEST(GalleryPartProbe, HitsExactlyWhereThePictureHasSomething) {
    PartProbe probe;
    ASSERT_TRUE(probe.ready()) << probe.whyNotReady();
    velaro::test::GalleryPrograms programs;
    ASSERT_TRUE(programs.linked());
    const int kStep = 16;
    for (int index = 0; index < velaro::kSceneCount; ++index) {
        const char* name = velaro::sceneName(index);
        SCOPED_TRACE(name);
        const ScenePtr scene = makeScene(name);
        scene->update(1700.0f);
        View framed(scene->eye, scene->center);
        framed.draw(*scene, programs.programFor(*scene));
        const velaro::Image picture = velaro::readFramebuffer(kSide, kSide);
        std::vector<float> depths(static_cast<size_t>(kSide) * kSide);  // rows from the bottom
        glReadPixels(0, 0, kSide, kSide, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
        const PartTree parts = scene->parts();
        const bool pure = std::string(name) == "robot" || std::string(name) == "car";
        int hits = 0;
        for (int y = kStep / 2; y < kSide; y += kStep) {
            for (int x = kStep / 2; x < kSide; x += kStep) {
                const unsigned char* rgb =
                    &picture.rgb[(static_cast<size_t>(y) * kSide + static_cast<size_t>(x)) * 3];
                const bool ground =
                    depths[static_cast<size_t>(kSide - 1 - y) * kSide + static_cast<size_t>(x)] ==
                    1.0f;
                const ProbeResult hit =
                    probe.probe(parts, framed.projection, framed.view, kSide, kSide, x, y);
                ASSERT_TRUE(hit.valid) << hit.problem;
                EXPECT_EQ(hit.hit(), !ground) << "at " << x << ", " << y;
                EXPECT_EQ(hit.color, glm::vec3(rgb[0], rgb[1], rgb[2]) / 255.0f);
                if (!hit.hit()) continue;
                ++hits;
                if (!pure) continue;
                int order[3] = {0, 1, 2};  // channels, strongest first
                std::sort(order, order + 3, [rgb](int a, int b) { return rgb[a] > rgb[b]; });
                if (rgb[order[0]] - rgb[order[1]] < 64) continue;  // a highlight, or dark
                EXPECT_EQ(parts[hit.part].color[order[0]], 1.0f)
                    << hit.name << " at " << x << ", " << y;
            }
        }
        EXPECT_GT(hits, 10);
    }
}

// The window's picture and the GL state a probe or an outline may change, as a caller
// left them: bindings, viewport, program, polygon mode, depth and blending settings.
struct GlState {
    GLint framebuffer, program, vertexArray, polygon[2], depthFunction;
    GLint viewport[4];
    GLboolean depthTest, blend, scissor, depthWrites;
    GLfloat clearColor[4];

    GlState() {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
        glGetIntegerv(GL_POLYGON_MODE, polygon);
        glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
        depthTest = glIsEnabled(GL_DEPTH_TEST);
        blend = glIsEnabled(GL_BLEND);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
    }
    void expectSameAs(const GlState& before) const {
        EXPECT_EQ(framebuffer, before.framebuffer);
        EXPECT_EQ(program, before.program);
        EXPECT_EQ(vertexArray, before.vertexArray);
        EXPECT_EQ(polygon[0], before.polygon[0]);
        EXPECT_EQ(depthFunction, before.depthFunction);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(viewport[i], before.viewport[i]);
            EXPECT_EQ(clearColor[i], before.clearColor[i]);
        }
        EXPECT_EQ(depthWrites, before.depthWrites);
        EXPECT_EQ(depthTest, before.depthTest);
        EXPECT_EQ(blend, before.blend);
        EXPECT_EQ(scissor, before.scissor);
    }
};

// The id pass draws elsewhere: after probes of every kind (a part, the ground, a pixel
// outside) the window holds the same picture and the caller's state is back, odd as it
// was. The outline draws over the picture only when it has a part to draw.
TEST(GalleryPartProbe, LeavesThePictureAndTheStateAsItFoundThem) {
    PartProbe probe;
    ASSERT_TRUE(probe.ready()) << probe.whyNotReady();
    velaro::test::GalleryPrograms programs;
    ASSERT_TRUE(programs.linked());
    const ScenePtr robot = makeScene("robot");
    View framed(robot->eye, robot->center);
    framed.draw(*robot, programs.basic);
    const velaro::Image before = velaro::readFramebuffer(kSide, kSide);
    const PartTree parts = robot->parts();

    // A caller's state unlike the probe's own, with its scissor over the whole window.
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    programs.light.use();
    glViewport(7, 9, 300, 200);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, kSide, kSide);
    glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
    const GlState state;

    int x = 0;
    int y = 0;
    framed.pixelOf({0.0f, -1.5f, 2.0f}, x, y);  // on the base
    EXPECT_TRUE(probe.probe(parts, framed.projection, framed.view, kSide, kSide, x, y).hit());
    EXPECT_FALSE(probe.probe(parts, framed.projection, framed.view, kSide, kSide, 2, 2).hit());
    const ProbeResult outside =
        probe.probe(parts, framed.projection, framed.view, kSide, kSide, kSide, 3);
    EXPECT_FALSE(outside.valid);
    EXPECT_NE(outside.problem.find("outside"), std::string::npos);
    probe.outline(parts, -1, framed.projection, framed.view, {1.0f, 0.5f, 0.0f});
    probe.outline(parts, parts.size(), framed.projection, framed.view, {1.0f, 0.5f, 0.0f});
    GlState().expectSameAs(state);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glDisable(GL_BLEND);  // the picture is compared exactly
    const velaro::Image after = velaro::readFramebuffer(kSide, kSide);
    EXPECT_TRUE(after.rgb == before.rgb);

    // The upper arm outlined: some of the picture's pixels now bear the outline's colour,
    // all of them where the picture had something or next to it, and it shows in front of
    // everything: here the depth buffer is at its nearest all over.
    glDepthMask(GL_TRUE);
    glClearDepth(0.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearDepth(1.0);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    probe.outline(parts, parts.find("upper arm"), framed.projection, framed.view,
                  {1.0f, 0.0f, 1.0f});
    GlState().expectSameAs(state);
    glDisable(GL_BLEND);
    const velaro::Image outlined = velaro::readFramebuffer(kSide, kSide);
    int changed = 0;
    for (size_t at = 0; at < outlined.rgb.size(); at += 3) {
        if (outlined.rgb[at] == before.rgb[at] && outlined.rgb[at + 1] == before.rgb[at + 1] &&
            outlined.rgb[at + 2] == before.rgb[at + 2])
            continue;
        ++changed;
        EXPECT_EQ(outlined.rgb[at], 255);
        EXPECT_EQ(outlined.rgb[at + 1], 0);
        EXPECT_EQ(outlined.rgb[at + 2], 255);
    }
    EXPECT_GT(changed, 50);

    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vertexArray);
    glUseProgram(0);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    velaro::setFixedState();
    glViewport(0, 0, kSide, kSide);

    // A program deleted while current cannot be made current again: none is, and no error.
    const GLuint doomed = glCreateProgram();
    const char* const sources[2] = {
        "#version 330 core\nvoid main() { gl_Position = vec4(0.0); }\n",
        "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n"};
    const GLenum stages[2] = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER};
    for (int i = 0; i < 2; ++i) {
        const GLuint shader = glCreateShader(stages[i]);
        glShaderSource(shader, 1, &sources[i], nullptr);
        glCompileShader(shader);
        glAttachShader(doomed, shader);
        glDeleteShader(shader);  // goes with the program
    }
    glLinkProgram(doomed);
    glUseProgram(doomed);
    glDeleteProgram(doomed);
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_FALSE(probe.probe(parts, framed.projection, framed.view, kSide, kSide, 2, 2).hit());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    GLint current = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0);
}

// Pixels of the window's picture in the session's outline colour.
int outlinePixels() {
    const velaro::Image picture = velaro::readFramebuffer(kSide, kSide);
    int count = 0;
    for (size_t at = 0; at < picture.rgb.size(); at += 3) {
        if (picture.rgb[at] == 255 && picture.rgb[at + 1] == 140 && picture.rgb[at + 2] == 0)
            ++count;
    }
    return count;
}

// In the window: a probe of the robot's base selects it and the next frame outlines it; a
// probe of the ground, a part out of the tree or another scene selects none.
TEST(GalleryPartProbe, TheSessionSelectsWhatItProbesAndOutlinesIt) {
    const ShaderFolder shaders;
    auto gallery = std::make_unique<velaro::Gallery>();
    velaro::Options options;
    options.scene = velaro::findScene("robot");
    options.windowWidth = kSide;
    options.windowHeight = kSide;
    {
        velaro::Session session(*gallery, options, 0);
        session.draw();
        EXPECT_EQ(outlinePixels(), 0);
        velaro::Camera camera = session.camera();
        const glm::vec4 clip =
            session.projection() * camera.computeViewMatrix() * glm::vec4(0.0f, -1.5f, 2.0f, 1.0f);
        const int x = static_cast<int>((clip.x / clip.w + 1.0f) / 2.0f * kSide);
        const int y = static_cast<int>((1.0f - clip.y / clip.w) / 2.0f * kSide);

        const ProbeResult& hit = session.probe(x, y);
        ASSERT_TRUE(hit.valid) << hit.problem;
        EXPECT_EQ(hit.name, "base");
        EXPECT_EQ(session.lastProbe().part, session.parts().find("base"));
        EXPECT_EQ(session.selectedPart(), session.parts().find("base"));
        EXPECT_TRUE(session.frameWanted());
        session.draw();
        EXPECT_GT(outlinePixels(), 20);

        EXPECT_FALSE(session.probe(1, 1).hit());
        EXPECT_EQ(session.selectedPart(), -1);
        session.draw();
        EXPECT_EQ(outlinePixels(), 0);

        // A click probes, a drag does not; i probes under the pointer.
        session.button(velaro::Button::kLeft, true, x, y, false);
        session.button(velaro::Button::kLeft, false, x, y, false);
        EXPECT_EQ(session.selectedPart(), session.parts().find("base"));
        session.button(velaro::Button::kLeft, true, 1, 1, false);
        session.motion(40, 1);
        session.motion(1, 1);
        session.button(velaro::Button::kLeft, false, 1, 1, false);
        EXPECT_EQ(session.lastProbe().x, x) << "a drag probed where it let go";
        session.showScene(velaro::findScene("robot"));
        EXPECT_TRUE(session.key(velaro::keyOf('i'), x, y));
        EXPECT_EQ(session.selectedPart(), session.parts().find("base"));

        // The panel shows the probe and the tree, and selects from the tree.
        const velaro::Panel panel = velaro::describePanel(session);
        const auto group = [&panel](const std::string& id) -> const velaro::ControlGroup* {
            for (const velaro::ControlGroup& g : panel.groups)
                if (g.id == id) return &g;
            return nullptr;
        };
        ASSERT_NE(group("probe"), nullptr);
        ASSERT_NE(group("tree"), nullptr);
        const auto& probeControls = group("probe")->controls;
        EXPECT_TRUE(std::any_of(probeControls.begin(), probeControls.end(), [](const auto& c) {
            return c.id == "probe.part" && c.text == "base";
        }));
        const auto& items = group("tree")->controls;
        ASSERT_EQ(items.size(), 3u);  // base, lower arm, upper arm
        EXPECT_EQ(items[2].label, "upper arm");
        EXPECT_EQ(items[2].depth, 2);
        EXPECT_TRUE(items[0].on);
        EXPECT_FALSE(items[2].on);
        velaro::PanelChange pick;
        pick.id = items[2].id;
        EXPECT_TRUE(velaro::applyPanelChange(session, pick));
        EXPECT_EQ(session.selectedPart(), 2);

        session.selectPart(session.parts().find("upper arm"));
        EXPECT_EQ(session.selectedPart(), 2);
        session.selectPart(session.parts().size());
        EXPECT_EQ(session.selectedPart(), -1);
        session.selectPart(0);
        session.showScene(velaro::findScene("car"));
        EXPECT_EQ(session.selectedPart(), -1);
        EXPECT_FALSE(session.lastProbe().valid);
    }
    std::cout.setstate(std::ios::badbit);  // the shapes announce their destructors
    gallery.reset();
    std::cout.clear();
}

}  // namespace
