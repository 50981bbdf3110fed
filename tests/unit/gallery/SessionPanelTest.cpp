#include <GL/glew.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "gallery/Gallery.h"
#include "gallery/OffscreenTarget.h"
#include "gallery/Options.h"
#include "gallery/ReadBack.h"
#include "gallery/SceneTable.h"
#include "gallery/Session.h"
#include "gallery/SessionPanel.h"
#include "tests/support/GlHelpers.h"

namespace {

using velaro::Control;
using velaro::ControlKind;
using velaro::PanelChange;
using velaro::ViewMode;

const char* const kPairFiles[] = {"BasicShading.vert", "BasicShading.frag",  "LightShading.vert",
                                  "LightShading.frag", "NormalShading.vert", "NormalShading.frag"};

std::string sourceOf(const std::string& name) {
    std::ifstream in(velaro::test::shaderDirectory() + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The basic fragment stage with a learner's uniforms declared (each line one, with its
// initialiser) and used, so that the linker keeps them.
std::string basicFragmentWith(const std::string& declarations, const std::string& uses) {
    std::string text = sourceOf("BasicShading.frag");
    const std::string out = "out vec4 fragColor;";
    text.replace(text.find(out), out.size(), declarations + "\n" + out);
    const std::string last = "    fragColor = vec4(color, gMaterialDiffuseColor.a);";
    text.replace(text.find(last), last.size(), uses + "\n" + last);
    return text;
}

// A session drawing into a picture of its own, in a folder holding the gallery's shaders
// (it reads them from the working directory), back in the old folder when it goes.
class PanelSession : public testing::Test {
protected:
    PanelSession() {
        char* old = getcwd(nullptr, 0);
        previous = old;
        free(old);
        for (const char* name : kPairFiles) folder.write(name, sourceOf(name));
        EXPECT_EQ(chdir(folder.path().c_str()), 0);
    }
    ~PanelSession() override {
        session.reset();
        target.reset();
        std::cout.setstate(std::ios::badbit);  // the shapes announce their destructors
        gallery.reset();
        std::cout.clear();
        EXPECT_EQ(chdir(previous.c_str()), 0);
    }

    void start(const char* scene, ViewMode view) {
        target = std::make_unique<velaro::OffscreenTarget>(kSize, kSize);
        ASSERT_TRUE(target->complete());
        velaro::Options options;
        options.windowWidth = kSize;
        options.windowHeight = kSize;
        options.scene = velaro::findScene(scene);
        session = std::make_unique<velaro::Session>(*gallery, options, 0);
        session->setView(view);
        session->setPaused(true);
        session->draw();
    }
    void writeBasicFragment(const std::string& text) { folder.write("BasicShading.frag", text); }
    bool reload() {
        std::cout.setstate(std::ios::badbit);  // "reloaded ..."
        const bool built = session->reload(gallery->pairs());
        std::cout.clear();
        return built;
    }
    bool apply(const PanelChange& change) {
        const bool applied = velaro::applyPanelChange(*session, change);
        session->draw();
        return applied;
    }
    const Control* find(const std::string& id) {
        panel = velaro::describePanel(*session);
        for (const auto& group : panel.groups) {
            for (const Control& control : group.controls) {
                if (control.id == id) return &control;
            }
        }
        return nullptr;
    }
    GLuint program() { return session->currentShaders().program().getId(); }
    // What GL holds for the drawing program's uniform, as floats (ints converted).
    std::vector<float> uniform(const char* name, int components, bool whole = false) {
        const GLint at = glGetUniformLocation(program(), name);
        EXPECT_GE(at, 0) << name;
        std::vector<float> values(16, 0.0f);
        if (whole) {
            GLint read[16] = {};
            glGetUniformiv(program(), at, read);
            for (int i = 0; i < 16; ++i)
                values[static_cast<size_t>(i)] = static_cast<float>(read[i]);
        } else {
            glGetUniformfv(program(), at, values.data());
        }
        values.resize(static_cast<size_t>(components));
        return values;
    }

    static constexpr int kSize = 128;
    velaro::test::TempFolder folder;
    std::string previous;
    std::unique_ptr<velaro::Gallery> gallery = std::make_unique<velaro::Gallery>();
    std::unique_ptr<velaro::OffscreenTarget> target;
    std::unique_ptr<velaro::Session> session;
    velaro::Panel panel;
};

PanelChange change(const char* id, std::vector<float> values, bool on = false, int choice = 0) {
    PanelChange made;
    made.id = id;
    for (size_t i = 0; i < values.size() && i < 4; ++i) made.values[i] = values[i];
    made.on = on;
    made.choice = choice;
    return made;
}

void expectValues(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << i;
}

std::vector<float> valuesOf(const Control& control) {
    return std::vector<float>(control.values, control.values + control.components);
}

const char* const kDeclarations =
    "uniform float uGlow = 0.25;\n"
    "uniform int uBands = 4;\n"
    "uniform bool uInvert = true;\n"
    "uniform vec3 uTint = vec3(0.1, 0.2, 0.3);\n"
    "uniform vec3 uOffset = vec3(2.0, -1.0, 0.5);\n"
    "uniform vec4 baseColour = vec4(0.5, 0.6, 0.7, 0.8);\n"
    "uniform mat3 uTurn = mat3(1.0);\n";
const char* const kUses =
    "    color += uGlow * uTint + 0.01 * uOffset + 0.01 * baseColour.rgb + uTurn[0];\n"
    "    color *= float(uBands) / 4.0;\n"
    "    if (uInvert) color = vec3(1.0) - color;";

// Each declared uniform the frame does not set gets the control its type and name call for,
// starting at the shader's initialiser, with a range that holds it; the frame's own
// uniforms get none.
TEST_F(PanelSession, DeclaredUniformsGetAControlByTheirType) {
    writeBasicFragment(basicFragmentWith(kDeclarations, kUses));
    start("cube", ViewMode::kLit);
    struct Row {
        const char* id;
        ControlKind kind;
        std::vector<float> values;  // the control's components
        float min, max;
    };
    const Row rows[] = {
        {"uniform.uGlow", ControlKind::kSlider, {0.25f}, 0.0f, 1.0f},
        {"uniform.uBands", ControlKind::kIntSlider, {4.0f}, 0.0f, 10.0f},
        {"uniform.uTint", ControlKind::kColor, {0.1f, 0.2f, 0.3f}, 0.0f, 1.0f},
        {"uniform.uOffset", ControlKind::kSlider, {2.0f, -1.0f, 0.5f}, -4.0f, 4.0f},
        {"uniform.baseColour", ControlKind::kColor, {0.5f, 0.6f, 0.7f, 0.8f}, 0.0f, 1.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const Control* control = find(row.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->kind, row.kind);
        expectValues(valuesOf(*control), row.values);
        EXPECT_EQ(control->min, row.min);
        EXPECT_EQ(control->max, row.max);
    }
    const Control* invert = find("uniform.uInvert");
    ASSERT_NE(invert, nullptr);
    EXPECT_EQ(invert->kind, ControlKind::kToggle);
    EXPECT_TRUE(invert->on);
    const Control* turn = find("uniform.uTurn");  // named, but set in the shader only
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->kind, ControlKind::kValue);
    for (const char* frames :
         {"uniform.gLightPosition", "uniform.gModel", "uniform.gSpecularShininess"})
        EXPECT_EQ(find(frames), nullptr) << frames;
}

// Without a declared uniform of its own, the program has no uniforms group.
TEST_F(PanelSession, TheGallerysOwnShadersHaveNoUniformsGroup) {
    start("cube", ViewMode::kLit);
    panel = velaro::describePanel(*session);
    for (const auto& group : panel.groups) EXPECT_NE(group.id, "uniforms");
}

// A value set in the panel reaches GL, stays through a rebuild of the shaders (the program
// is a new one), and a uniform new in the rebuild starts at its own initialiser.
TEST_F(PanelSession, DeclaredUniformsKeepTheirValuesAcrossARebuildAndReachGl) {
    writeBasicFragment(basicFragmentWith(kDeclarations, kUses));
    start("cube", ViewMode::kLit);
    ASSERT_TRUE(apply(change("uniform.uGlow", {0.75f})));
    ASSERT_TRUE(apply(change("uniform.uBands", {7.0f})));
    ASSERT_TRUE(apply(change("uniform.uInvert", {}, false)));
    ASSERT_TRUE(apply(change("uniform.uTint", {0.9f, 0.8f, 0.7f})));
    ASSERT_TRUE(apply(change("uniform.baseColour", {0.1f, 0.2f, 0.3f, 0.4f})));
    EXPECT_FALSE(apply(change("uniform.uNothing", {1.0f})));

    const auto expectInGl = [this] {
        expectValues(uniform("uGlow", 1), {0.75f});
        expectValues(uniform("uBands", 1, true), {7.0f});
        expectValues(uniform("uInvert", 1, true), {0.0f});
        expectValues(uniform("uTint", 3), {0.9f, 0.8f, 0.7f});
        expectValues(uniform("baseColour", 4), {0.1f, 0.2f, 0.3f, 0.4f});
    };
    {
        SCOPED_TRACE("first program");
        expectInGl();
    }

    const GLuint before = program();
    writeBasicFragment(basicFragmentWith(std::string(kDeclarations) + "uniform float uFresh = 0.6;",
                                         std::string(kUses) + "\n    color += uFresh;"));
    ASSERT_TRUE(reload());
    session->draw();
    ASSERT_NE(program(), before);
    {
        SCOPED_TRACE("rebuilt");
        expectInGl();
        expectValues(uniform("uFresh", 1), {0.6f});
        const Control* glow = find("uniform.uGlow");
        ASSERT_NE(glow, nullptr);
        EXPECT_FLOAT_EQ(glow->values[0], 0.75f);
        const Control* fresh = find("uniform.uFresh");
        ASSERT_NE(fresh, nullptr);
        EXPECT_FLOAT_EQ(fresh->values[0], 0.6f);
    }
}

// Each override reaches GL in the drawing program; the group's way back sends the frame's
// own values again, leaving the other group's overrides where they are.
TEST_F(PanelSession, OverridesReachGlAndGoBackToTheModelsOwnValues) {
    struct Row {
        const char* scene;
        const char* id;
        const char* uniform;
        std::vector<float> set;
        std::vector<float> own;  // what the frame or the scene sends
        bool whole;
        const char* reset;
    };
    const Row rows[] = {
        {"cube",
         "light.position",
         "gLightPosition",
         {1.0f, 2.0f, 3.0f},
         {4.0f, 4.0f, 4.0f},
         false,
         "light.reset"},
        {"cube",
         "material.ambient",
         "gMaterialAmbientColor",
         {0.5f, 0.25f, 0.0f},
         {0.2f, 0.2f, 0.2f},
         false,
         "material.reset"},
        {"cube",
         "material.diffuse",
         "gMaterialDiffuseColor",
         {0.0f, 0.5f, 1.0f},
         {0.9f, 0.8f, 0.1f},
         false,
         "material.reset"},
        {"cube",
         "material.specular",
         "gMaterialSpecularColor",
         {0.3f, 0.2f, 0.1f},
         {1.0f, 1.0f, 1.0f},
         false,
         "material.reset"},
        {"cube",
         "material.shininess",
         "gSpecularShininess",
         {17.0f},
         {5.0f},
         true,
         "material.reset"},
        {"lights",
         "light.directionalColor",
         "gDirectionalLight.Color",
         {0.1f, 0.2f, 0.3f},
         {1.0f, 0.95f, 0.85f},
         false,
         "light.reset"},
        {"lights",
         "light.directionalAmbient",
         "gDirectionalLight.Ambient",
         {0.5f},
         {0.15f},
         false,
         "light.reset"},
        {"lights",
         "light.pointColor",
         "gPointLight.Color",
         {0.0f, 1.0f, 0.0f},
         {1.0f, 0.5f, 0.1f},
         false,
         "light.reset"},
        {"lights",
         "light.pointAmbient",
         "gPointLight.Ambient",
         {0.4f},
         {0.0f},
         false,
         "light.reset"},
        {"lights",
         "light.pointConstant",
         "gPointLight.ConstantAttenuation",
         {0.5f},
         {1.0f},
         false,
         "light.reset"},
        {"lights",
         "light.pointLinear",
         "gPointLight.LinearAttenuation",
         {0.5f},
         {0.1f},
         false,
         "light.reset"},
        {"lights",
         "light.pointExponent",
         "gPointLight.ExponentAttenuation",
         {0.1f},
         {0.03f},
         false,
         "light.reset"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        start(row.scene, ViewMode::kLit);
        const int components = static_cast<int>(row.own.size());
        expectValues(uniform(row.uniform, components, row.whole), row.own);
        const Control* before = find(row.id);
        ASSERT_NE(before, nullptr);
        expectValues(valuesOf(*before), row.own);

        ASSERT_TRUE(apply(change(row.id, row.set)));
        expectValues(uniform(row.uniform, components, row.whole), row.set);
        expectValues(valuesOf(*find(row.id)), row.set);

        // The other group's way back leaves this one overridden.
        const char* other =
            std::string(row.reset) == "light.reset" ? "material.reset" : "light.reset";
        ASSERT_TRUE(apply(change(other, {})));
        expectValues(uniform(row.uniform, components, row.whole), row.set);

        ASSERT_TRUE(apply(change(row.reset, {})));
        expectValues(uniform(row.uniform, components, row.whole), row.own);
        expectValues(valuesOf(*find(row.id)), row.own);
    }
}

// A model's parts each send their own diffuse colour; an overridden one paints them all,
// and the picture holds no other colour than the override's shades and the background.
TEST_F(PanelSession, AnOverriddenDiffuseColourPaintsEveryPartOfAModel) {
    start("robot", ViewMode::kLit);
    apply(change("light.marker", {}, false));
    apply(change("material.ambient", {0.0f, 0.0f, 0.0f}));
    apply(change("material.specular", {0.0f, 0.0f, 0.0f}));
    const velaro::Image own = velaro::readFramebuffer(kSize, kSize);
    ASSERT_TRUE(apply(change("material.diffuse", {0.0f, 0.0f, 1.0f})));
    const velaro::Image painted = velaro::readFramebuffer(kSize, kSize);
    // Lit by diffuse light alone, a blue surface has no red or green: only the white
    // background does. The robot's own base is red and its lower arm green.
    int ownColoured = 0;
    int paintedColoured = 0;
    for (size_t at = 0; at < painted.rgb.size(); at += 3) {
        const auto background = [&](const velaro::Image& picture) {
            return picture.rgb[at] == 255 && picture.rgb[at + 1] == 255 &&
                   picture.rgb[at + 2] == 255;
        };
        if (!background(own) && (own.rgb[at] > 8 || own.rgb[at + 1] > 8)) ++ownColoured;
        if (!background(painted) && (painted.rgb[at] > 8 || painted.rgb[at + 1] > 8))
            ++paintedColoured;
    }
    EXPECT_GT(ownColoured, 100);
    EXPECT_EQ(paintedColoured, 0);
}

// The panel's scene, view, clock and joint controls do what the keys do: the session's
// getters say so afterwards.
TEST_F(PanelSession, SceneViewClockAndJointControlsChangeTheSession) {
    start("mobile", ViewMode::kOutlines);
    struct Row {
        const char* name;
        PanelChange change;
        std::function<void(const velaro::Session&)> check;
    };
    const int robot = velaro::findScene("robot");
    const Row rows[] = {
        {"scene", change("scene.scene", {}, false, robot),
         [robot](const velaro::Session& s) { EXPECT_EQ(s.scene(), robot); }},
        {"view", change("scene.view", {}, false, 2),
         [](const velaro::Session& s) { EXPECT_EQ(s.view(), ViewMode::kNormals); }},
        {"resume", change("clock.paused", {}, false),
         [](const velaro::Session& s) { EXPECT_FALSE(s.paused()); }},
        {"time within the period", change("clock.time", {4520.0f}),
         [](const velaro::Session& s) { EXPECT_EQ(s.timeMs(), 4520); }},
        {"a step forward pauses", change("clock.stepForward", {}),
         [](const velaro::Session& s) {
             EXPECT_TRUE(s.paused());
             EXPECT_EQ(s.timeMs(), 4540);
         }},
        {"a step back", change("clock.stepBack", {}),
         [](const velaro::Session& s) { EXPECT_EQ(s.timeMs(), 4520); }},
        {"a jump forward", change("clock.jumpForward", {}),
         [](const velaro::Session& s) { EXPECT_EQ(s.timeMs(), 5520); }},
        {"a jump back", change("clock.jumpBack", {}),
         [](const velaro::Session& s) { EXPECT_EQ(s.timeMs(), 4520); }},
        {"base", change("joints.base", {12.5f}),
         [](const velaro::Session& s) {
             float degrees = 0.0f;
             ASSERT_TRUE(s.shownScene().jointAngle(velaro::Joint::kBase, degrees));
             EXPECT_NEAR(degrees, 12.5f, 1e-4f);
         }},
        {"upper arm", change("joints.upperArm", {-100.0f}),
         [](const velaro::Session& s) {
             float degrees = 0.0f;
             ASSERT_TRUE(s.shownScene().jointAngle(velaro::Joint::kUpperArm, degrees));
             EXPECT_NEAR(degrees, -100.0f, 1e-4f);
             ASSERT_TRUE(s.shownScene().jointAngle(velaro::Joint::kBase, degrees));
             EXPECT_NEAR(degrees, 12.5f, 1e-4f);  // the other joints stay
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(velaro::applyPanelChange(*session, row.change));
        row.check(*session);
    }
    // The slider shows the time within the robot's 9 s cycle, and its joints in degrees.
    session->seek(9000 + 300);
    const Control* time = find("clock.time");
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->max, 9000.0f);
    EXPECT_FLOAT_EQ(time->values[0], 300.0f);
    EXPECT_TRUE(velaro::applyPanelChange(*session, change("clock.time", {600.0f})));
    EXPECT_EQ(session->timeMs(), 9600);
    // A still scene has no joints and no time to scrub; a stale joint change does nothing.
    session->showScene(velaro::findScene("cube"));
    EXPECT_EQ(find("joints.base"), nullptr);
    EXPECT_EQ(find("clock.time")->kind, ControlKind::kValue);
    EXPECT_FALSE(velaro::applyPanelChange(*session, change("joints.base", {10.0f})));
    EXPECT_FALSE(velaro::applyPanelChange(*session, change("scene.scene", {}, false, 99)));
}

// The groups come in a fixed order; the log carries the failing file, line and its text.
TEST_F(PanelSession, GroupsInOrderAndTheLogNamesTheFailingLine) {
    start("robot", ViewMode::kLit);
    std::string broken = sourceOf("BasicShading.frag");
    broken.replace(broken.find("float diffuse ="), 0, "floot nonsense;\n    ");
    writeBasicFragment(broken);
    EXPECT_FALSE(reload());
    session->draw();
    panel = velaro::describePanel(*session);
    std::vector<std::string> ids;
    for (const auto& group : panel.groups) ids.push_back(group.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"scene", "clock", "joints", "light", "material",
                                             "probe", "tree", "log", "help"}));
    const Control* log = find("log.messages");
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->kind, ControlKind::kLog);
    const auto failing = broken.begin() + static_cast<std::ptrdiff_t>(broken.find("floot"));
    const long line = 1 + std::count(broken.begin(), failing, '\n');
    EXPECT_NE(log->text.find("BasicShading.frag:" + std::to_string(line) + ": "), std::string::npos)
        << log->text;
    EXPECT_NE(log->text.find(std::to_string(line) + " |     floot nonsense;"), std::string::npos)
        << log->text;
}

// The marker shows where the light is in the lit view, in its own colour, and goes when
// the panel hides it; the program and vertex array bound before are bound after.
TEST_F(PanelSession, TheLightMarkerStandsAtTheLight) {
    start("cube", ViewMode::kLit);
    apply(change("light.position", {0.0f, 0.0f, 5.0f}));  // in front of the cube, towards the eye
    velaro::Camera eye = session->camera();               // computing the view may update it
    const glm::vec3 projected = glm::project(glm::vec3(0.0f, 0.0f, 5.0f), eye.computeViewMatrix(),
                                             session->projection(), glm::vec4(0, 0, kSize, kSize));
    const int x = static_cast<int>(projected.x);
    const int y = static_cast<int>(projected.y);  // GL's rows, from the bottom
    const auto pixel = [&] {
        unsigned char rgb[3];
        glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        return glm::ivec3(rgb[0], rgb[1], rgb[2]);
    };
    EXPECT_EQ(pixel(), glm::ivec3(255, 204, 0));
    GLint programAfter = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &programAfter);
    EXPECT_EQ(static_cast<GLuint>(programAfter), program());
    GLint arrayAfter = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &arrayAfter);
    EXPECT_EQ(arrayAfter, 0);

    ASSERT_TRUE(apply(change("light.marker", {}, false)));
    EXPECT_NE(pixel(), glm::ivec3(255, 204, 0));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
