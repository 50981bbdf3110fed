#include <GL/glew.h>

#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <imgui_impl_glut.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/desktop/PanelWindow.h"
#include "shading/ShaderProgram.h"
#include "tests/support/GlHelpers.h"

namespace {

const int kSize = 512;  // the test window's pixels, both sides

// What of the GL state the scene's frame relies on, read back from GL.
struct SceneState {
    GLint program = 0;
    GLint vertexArray = 0;
    GLint arrayBuffer = 0;
    GLint texture = 0;
    GLint activeTexture = 0;
    GLboolean blend = GL_FALSE;
    GLint blendSource = 0;
    GLint blendDestination = 0;
    GLboolean depthTest = GL_FALSE;
    GLboolean cullFace = GL_FALSE;
    GLboolean scissorTest = GL_FALSE;
    GLint scissorBox[4] = {0, 0, 0, 0};
    GLint viewport[4] = {0, 0, 0, 0};
    GLint polygonMode[2] = {0, 0};
    GLint drawFramebuffer = 0;
    GLint readFramebuffer = 0;

    static SceneState read() {
        SceneState s;
        glGetIntegerv(GL_CURRENT_PROGRAM, &s.program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &s.vertexArray);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &s.arrayBuffer);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.texture);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &s.activeTexture);
        s.blend = glIsEnabled(GL_BLEND);
        glGetIntegerv(GL_BLEND_SRC_RGB, &s.blendSource);
        glGetIntegerv(GL_BLEND_DST_RGB, &s.blendDestination);
        s.depthTest = glIsEnabled(GL_DEPTH_TEST);
        s.cullFace = glIsEnabled(GL_CULL_FACE);
        s.scissorTest = glIsEnabled(GL_SCISSOR_TEST);
        glGetIntegerv(GL_SCISSOR_BOX, s.scissorBox);
        glGetIntegerv(GL_VIEWPORT, s.viewport);
        glGetIntegerv(GL_POLYGON_MODE, s.polygonMode);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &s.drawFramebuffer);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &s.readFramebuffer);
        return s;
    }
};

void expectSame(const SceneState& a, const SceneState& b) {
    EXPECT_EQ(a.program, b.program);
    EXPECT_EQ(a.vertexArray, b.vertexArray);
    EXPECT_EQ(a.arrayBuffer, b.arrayBuffer);
    EXPECT_EQ(a.texture, b.texture);
    EXPECT_EQ(a.activeTexture, b.activeTexture);
    EXPECT_EQ(a.blend, b.blend);
    EXPECT_EQ(a.blendSource, b.blendSource);
    EXPECT_EQ(a.blendDestination, b.blendDestination);
    EXPECT_EQ(a.depthTest, b.depthTest);
    EXPECT_EQ(a.cullFace, b.cullFace);
    EXPECT_EQ(a.scissorTest, b.scissorTest);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(a.scissorBox[i], b.scissorBox[i]) << "scissor box " << i;
        EXPECT_EQ(a.viewport[i], b.viewport[i]) << "viewport " << i;
    }
    EXPECT_EQ(a.polygonMode[0], b.polygonMode[0]);
    EXPECT_EQ(a.polygonMode[1], b.polygonMode[1]);
    EXPECT_EQ(a.drawFramebuffer, b.drawFramebuffer);
    EXPECT_EQ(a.readFramebuffer, b.readFramebuffer);
}

// The window's pixels as RGB rows from the top, as the panel lays itself out.
std::vector<unsigned char> readWindow() {
    std::vector<unsigned char> rgb(size_t{kSize} * kSize * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kSize, kSize, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    std::vector<unsigned char> flipped(rgb.size());
    const size_t row = size_t{kSize} * 3;
    for (size_t y = 0; y < kSize; ++y) {
        std::copy_n(rgb.begin() + static_cast<long>(y * row), row,
                    flipped.begin() + static_cast<long>((kSize - 1 - y) * row));
    }
    return flipped;
}

void clearTo(float grey) {
    glViewport(0, 0, kSize, kSize);
    glClearColor(grey, grey, grey, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

velaro::Panel oneControl(const velaro::Control& control) {
    velaro::Panel panel;
    panel.groups.push_back({"light", "Light", {control}});
    return panel;
}

// Whether a pixel is not the ground it was cleared to.
bool drawnOver(const std::vector<unsigned char>& rgb, size_t x, size_t y, unsigned char ground) {
    const size_t at = (y * kSize + x) * 3;
    return rgb[at] != ground || rgb[at + 1] != ground || rgb[at + 2] != ground;
}

// The panel draws over the top left of the picture and nowhere else, and leaves the
// scene's state as it found it, in two states a frame may end in; hidden, it draws
// nothing at all.
TEST(GalleryPanelWindow, DrawsOverTheTopLeftAndLeavesTheScenesStateAsItFoundIt) {
    velaro::ShaderProgram program;
    ASSERT_TRUE(velaro::test::linkBasicShading(program));
    GLuint vertexArray = 0;
    GLuint buffer = 0;
    GLuint texture = 0;
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &buffer);
    glGenTextures(1, &texture);
    velaro::Control slider;
    slider.id = "light.position";
    slider.label = "position";
    slider.kind = velaro::ControlKind::kSlider;
    slider.components = 3;
    slider.min = -10.0f;
    slider.max = 10.0f;
    const velaro::Panel panel = oneControl(slider);
    {
        velaro::PanelWindow window;
        for (bool sceneState : {true, false}) {
            SCOPED_TRACE(sceneState ? "a program, outlines, depth test, scissor"
                                    : "nothing bound, filled, blending");
            clearTo(1.0f);
            glUseProgram(sceneState ? program.id : 0);
            glBindVertexArray(sceneState ? vertexArray : 0);
            glBindBuffer(GL_ARRAY_BUFFER, sceneState ? buffer : 0);
            glActiveTexture(sceneState ? GL_TEXTURE3 : GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, sceneState ? texture : 0);
            glPolygonMode(GL_FRONT_AND_BACK, sceneState ? GL_LINE : GL_FILL);
            if (sceneState) {
                glEnable(GL_DEPTH_TEST);
                glEnable(GL_CULL_FACE);
                glDisable(GL_BLEND);
                glEnable(GL_SCISSOR_TEST);
            } else {
                glDisable(GL_DEPTH_TEST);
                glDisable(GL_CULL_FACE);
                glEnable(GL_BLEND);
                glDisable(GL_SCISSOR_TEST);
            }
            glBlendFunc(sceneState ? GL_ONE : GL_DST_COLOR, GL_ZERO);
            glScissor(3, 5, sceneState ? 400 : 500, 507);
            glViewport(sceneState ? 10 : 0, 0, sceneState ? 500 : kSize, kSize);
            const SceneState before = SceneState::read();

            // The widgets drawn anew after input, and then, with no input since, the
            // picture of that drawing put back: each leaves the state alone.
            window.inputCame(glutGet(GLUT_ELAPSED_TIME));
            window.draw(panel, {"cube (8/14), lit", "time 1.500 s, paused"}, kSize, kSize);
            expectSame(before, SceneState::read());
            window.inputCame(-velaro::PanelWindow::kLiveAfterInputMs);
            window.draw(panel, {"cube (8/14), lit", "time 1.500 s, paused"}, kSize, kSize);
            expectSame(before, SceneState::read());
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

            // Drawn at the top left in filled polygons, whatever the scene's mode; the
            // right half and the bottom left are the picture's still.
            glDisable(GL_SCISSOR_TEST);
            glViewport(0, 0, kSize, kSize);
            const std::vector<unsigned char> rgb = readWindow();
            int drawn = 0;
            for (size_t y = 10; y < 60; ++y) {
                for (size_t x = 10; x < 200; ++x) drawn += drawnOver(rgb, x, y, 255) ? 1 : 0;
            }
            EXPECT_GT(drawn, 190 * 50 * 9 / 10);
            for (size_t y = 0; y < kSize; ++y) {
                for (size_t x = kSize / 2 + 10; x < kSize; ++x) {
                    ASSERT_FALSE(drawnOver(rgb, x, y, 255)) << x << ", " << y;
                }
            }
            for (size_t x = 0; x < kSize; ++x) ASSERT_FALSE(drawnOver(rgb, x, kSize - 1, 255));
        }

        window.setShown(false);
        clearTo(1.0f);
        EXPECT_TRUE(window.draw(panel, {"cube (8/14), lit"}, kSize, kSize).empty());
        const std::vector<unsigned char> rgb = readWindow();
        EXPECT_EQ(std::count(rgb.begin(), rgb.end(), 255), static_cast<long>(rgb.size()));
    }
    glUseProgram(0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    glScissor(0, 0, kSize, kSize);
    glViewport(0, 0, kSize, kSize);
    glDeleteTextures(1, &texture);
    glDeleteBuffers(1, &buffer);
    glDeleteVertexArrays(1, &vertexArray);
    program.destroy();
}

// The box round the pixels the panel drew pure white: the frames of its sliders, boxes
// and buttons, on the light theme's grey ground. x0, y0, x1, y1 from the top left.
std::vector<int> whiteFrames(const std::vector<unsigned char>& rgb) {
    int x0 = kSize, y0 = kSize, x1 = -1, y1 = -1;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const size_t at = (static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 3;
            if (rgb[at] == 255 && rgb[at + 1] == 255 && rgb[at + 2] == 255) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    return {x0, y0, x1, y1};
}

// A press and release of the left button at (x, y) given to ImGui as the shell gives it,
// a frame of the panel after each event; what the panel said changed over those frames.
std::vector<velaro::PanelChange> clickAt(velaro::PanelWindow& window, const velaro::Panel& panel,
                                         int x, int y) {
    std::vector<velaro::PanelChange> changes;
    const auto frame = [&]() {
        clearTo(0.0f);
        for (velaro::PanelChange& change : window.draw(panel, {}, kSize, kSize)) {
            changes.push_back(change);
        }
    };
    const auto input = [&]() { window.inputCame(glutGet(GLUT_ELAPSED_TIME)); };
    ImGui_ImplGLUT_MotionFunc(x, y);
    input();
    frame();
    ImGui_ImplGLUT_MouseFunc(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
    input();
    frame();
    ImGui_ImplGLUT_MouseFunc(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
    input();
    frame();
    ImGui_ImplGLUT_MotionFunc(kSize - 1, kSize - 1);  // away, for the next case
    input();
    frame();
    return changes;
}

// A click on each kind of control the mouse can change gives the change the user made:
// the control's id and its new value, and nothing else. The controls are found by their
// white frames on the panel's grey; where in the frame the click goes is a share of it.
TEST(GalleryPanelWindow, AClickOnAControlGivesItsChange) {
    using velaro::ControlKind;
    struct Case {
        const char* name;
        velaro::Control control;
        float across;  // where the click goes, from the frames' left (0) to their right (1)
        velaro::PanelChange expected;
    };
    const auto control = [](ControlKind kind, const char* id) {
        velaro::Control c;
        c.id = id;
        c.label = "value";
        c.kind = kind;
        return c;
    };
    velaro::Control slider = control(ControlKind::kSlider, "material.shininess");
    slider.min = 0.0f;
    slider.max = 100.0f;
    slider.values[0] = 10.0f;
    velaro::Control whole = control(ControlKind::kIntSlider, "uniforms.steps");
    whole.min = 0.0f;
    whole.max = 8.0f;
    whole.values[0] = 5.0f;
    velaro::Control toggle = control(ControlKind::kToggle, "light.shown");
    velaro::Control choice = control(ControlKind::kChoice, "scene.view");
    choice.choices = {"outlines", "lit", "normals"};
    choice.choice = 0;

    const auto change = [](const char* id, float value, bool on, int picked) {
        velaro::PanelChange c;
        c.id = id;
        c.values[0] = value;
        c.on = on;
        c.choice = picked;
        return c;
    };
    const std::vector<Case> cases = {
        // A slider's ends are its bounds, whatever room its grab takes.
        {"slider", slider, 1.0f, change("material.shininess", 100.0f, false, 0)},
        {"whole numbers", whole, 0.0f, change("uniforms.steps", 0.0f, false, 0)},
        {"toggle", toggle, 0.5f, change("light.shown", 0.0f, true, 0)},
        // Three round buttons: the last one's middle.
        {"choice", choice, 0.97f, change("scene.view", 0.0f, false, 2)},
    };
    velaro::PanelWindow window;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const velaro::Panel panel = oneControl(c.control);
        clearTo(0.0f);
        window.inputCame(glutGet(GLUT_ELAPSED_TIME));
        window.draw(panel, {}, kSize, kSize);
        const std::vector<int> box = whiteFrames(readWindow());
        ASSERT_GE(box[2], box[0]) << "no white frame";
        const int x = box[0] + static_cast<int>(c.across * static_cast<float>(box[2] - box[0]));
        const int y = (box[1] + box[3]) / 2;
        EXPECT_TRUE(window.takesPress(x, y));

        const std::vector<velaro::PanelChange> changes = clickAt(window, panel, x, y);
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].id, c.expected.id);
        EXPECT_FLOAT_EQ(changes[0].values[0], c.expected.values[0]);
        EXPECT_EQ(changes[0].on, c.expected.on);
        EXPECT_EQ(changes[0].choice, c.expected.choice);
    }
}

// A press over the panel is the panel's until its release, wherever the pointer goes; one
// over the picture is the picture's; a hidden panel takes none.
TEST(GalleryPanelWindow, APressOverThePanelIsItsUntilTheRelease) {
    velaro::Control toggle;
    toggle.id = "light.shown";
    toggle.label = "show the light";
    toggle.kind = velaro::ControlKind::kToggle;
    const velaro::Panel panel = oneControl(toggle);
    velaro::PanelWindow window;
    clearTo(1.0f);
    window.draw(panel, {"cube (8/14), lit"}, kSize, kSize);

    EXPECT_TRUE(window.takeButton(true, 20, 20));
    EXPECT_TRUE(window.holdsPointer());
    EXPECT_TRUE(window.takeButton(false, 400, 400));  // released over the picture
    EXPECT_FALSE(window.holdsPointer());
    EXPECT_FALSE(window.takeButton(true, 400, 400));
    EXPECT_FALSE(window.takeButton(false, 20, 20));  // released over the panel

    window.setShown(false);
    EXPECT_FALSE(window.takesPress(20, 20));
    EXPECT_FALSE(window.takeButton(true, 20, 20));
}

}  // namespace

namespace {

velaro::Panel shininessAt(float value) {
    velaro::Control slider;
    slider.id = "material.shininess";
    slider.label = "shininess";
    slider.kind = velaro::ControlKind::kSlider;
    slider.min = 0.0f;
    slider.max = 100.0f;
    slider.values[0] = value;
    return oneControl(slider);
}

// With no input, the panel's picture is put back over a new frame's picture exactly as it
// was drawn; a changed value shows an older picture at most kRefreshMs, saying so, and then
// the new one.
TEST(GalleryPanelWindow, AStillPanelIsShownAgainAsDrawnAndAChangeWithinTheRefresh) {
    velaro::PanelWindow window;
    const std::vector<std::string> status = {"cube (8/14), lit"};
    clearTo(1.0f);
    window.inputCame(glutGet(GLUT_ELAPSED_TIME));
    window.draw(shininessAt(10.0f), status, kSize, kSize);
    const std::vector<unsigned char> drawn = readWindow();
    window.inputCame(-velaro::PanelWindow::kLiveAfterInputMs);

    clearTo(1.0f);  // a new frame of the scene under it
    window.draw(shininessAt(10.0f), status, kSize, kSize);
    EXPECT_FALSE(window.showsOlderPicture());
    EXPECT_TRUE(readWindow() == drawn);

    clearTo(1.0f);
    window.draw(shininessAt(90.0f), status, kSize, kSize);
    const bool older = window.showsOlderPicture();
    const bool same = readWindow() == drawn;
    EXPECT_EQ(older, same);  // within kRefreshMs of the drawing, unless the machine stalled

    const int start = glutGet(GLUT_ELAPSED_TIME);
    while (glutGet(GLUT_ELAPSED_TIME) - start <= velaro::PanelWindow::kRefreshMs) {
    }
    clearTo(1.0f);
    window.draw(shininessAt(90.0f), status, kSize, kSize);
    EXPECT_FALSE(window.showsOlderPicture());
    EXPECT_FALSE(readWindow() == drawn);
}

}  // namespace
