#include <GL/glew.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <glm/glm.hpp>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "gallery/Actions.h"
#include "gallery/Gallery.h"
#include "gallery/OffscreenTarget.h"
#include "gallery/Options.h"
#include "gallery/ReadBack.h"
#include "gallery/SceneTable.h"
#include "gallery/Session.h"
#include "tests/support/GlHelpers.h"

namespace {

using velaro::test::ShaderFolder;

using velaro::Joint;
using velaro::Session;
using velaro::ViewMode;

// A scene that only keeps count of what the session asks of it, seen from +z at distance
// 10 from the origin.
class RecordingScene : public velaro::Scene {
public:
    RecordingScene() : Scene({0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}) {}
    void update(float dt) override { playedMs += dt; }
    void rewind() override { playedMs = 0.0f; }
    bool turnJoint(Joint joint, float degrees) override {
        turns.emplace_back(joint, degrees);
        return true;
    }
    void draw(velaro::ShaderProgram&, const glm::mat4&, const glm::mat4&) override {}

    float playedMs = 0.0f;  // since the last rewind
    std::vector<std::pair<Joint, float>> turns;
};

// A session at time 0 on the first scene, which records what is asked of it.
class GallerySession : public testing::Test {
protected:
    explicit GallerySession(velaro::Options options = {}) {
        auto owned = std::make_unique<RecordingScene>();
        scene = owned.get();
        gallery->scenes[0] = std::move(owned);
        session = std::make_unique<Session>(*gallery, options, 0);
    }
    ~GallerySession() override {
        session.reset();
        std::cout.setstate(std::ios::badbit);  // the shapes announce their destructors
        gallery.reset();
        std::cout.clear();
    }

    void drag(velaro::Button button, bool shift, int fromX, int fromY, int toX, int toY) {
        session->button(button, true, fromX, fromY, shift);
        session->motion((fromX + toX) / 2, (fromY + toY) / 2);  // in two moves, as a hand would
        session->motion(toX, toY);
        session->button(button, false, toX, toY, shift);
    }
    glm::vec3 eye() const { return session->camera().getPosition(); }
    float distance() const { return glm::length(eye() - session->orbitCenter()); }

    ShaderFolder shaders;
    std::unique_ptr<velaro::Gallery> gallery = std::make_unique<velaro::Gallery>();
    RecordingScene* scene;
    std::unique_ptr<Session> session;
};

void expectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// Left drag at half a degree a pixel: across turns about the world's up, down raises the eye,
// the distance stays, the camera keeps looking at the centre, and never goes over the pole.
TEST_F(GallerySession, LeftDragOrbitsTheCentreWithoutFlippingOverThePole) {
    drag(velaro::Button::kLeft, false, 100, 100, 160,
         100);                                   // 30 degrees: the eye goes the other way
    expectNear(eye(), {-5.0f, 0.0f, 8.66025f});  // 10 sin -30, 0, 10 cos 30
    expectNear(session->camera().getLook(), glm::vec3(-0.5f, 0.0f, 0.866025f));

    drag(velaro::Button::kLeft, false, 100, 100, 100, 140);  // 20 degrees up
    expectNear(eye(), {-4.69846f, 3.42020f, 8.13798f});  // 10 cos 20 (sin -30, cos 30), 10 sin 20
    EXPECT_NEAR(distance(), 10.0f, 1e-3f);

    drag(velaro::Button::kLeft, false, 100, 100, 100,
         2100);                                    // far past the pole: 85 degrees at most
    EXPECT_NEAR(eye().y, 9.96195f, 1e-3f);         // 10 sin 85
    EXPECT_GT(session->camera().getUp().y, 0.0f);  // upright, not flipped
    drag(velaro::Button::kLeft, false, 100, 2100, 100, 100);  // and all the way under
    EXPECT_NEAR(eye().y, -9.96195f, 1e-3f);
    EXPECT_GT(session->camera().getUp().y, 0.0f);
    EXPECT_NEAR(distance(), 10.0f, 1e-3f);

    // The camera keys go on from there: forward is towards the centre.
    session->key(velaro::Key::kUp, 0, 0);
    EXPECT_NEAR(distance(), 9.5f, 1e-3f);

    // A move without a button held turns nothing.
    const glm::vec3 before = eye();
    session->motion(400, 400);
    expectNear(eye(), before);

    // Rolled upside down with Home (72 steps of 2.5 degrees), down still raises the eye.
    session->key(velaro::keyOf('f'), 0, 0);
    for (int i = 0; i < 72; ++i) session->key(velaro::Key::kHome, 0, 0);
    EXPECT_LT(session->camera().getUp().y, 0.0f);
    drag(velaro::Button::kLeft, false, 100, 100, 100, 140);  // 20 degrees
    expectNear(eye(), {0.0f, 3.42020f, 9.39693f});           // 10 sin 20, 10 cos 20
}

// Right drag, shift and left drag, or middle drag moves eye and centre together across the view, so
// that the centre stays under the pointer: 2 * 10 * tan 22.5 / 512 = 0.0161803 a pixel, or
// / 400 = 0.0207107 in a window 400 high, whatever its width.
TEST_F(GallerySession, RightOrShiftLeftDragPansEyeAndCentreTogether) {
    const struct {
        const char* name;
        velaro::Button button;
        bool shift;
        int width, height;
        float x, y;  // where eye and centre go for 50 pixels right and 30 down
    } ways[] = {
        {"right", velaro::Button::kRight, false, 512, 512, -0.809017f, 0.485410f},
        {"shift left", velaro::Button::kLeft, true, 512, 512, -0.809017f, 0.485410f},
        {"middle", velaro::Button::kMiddle, false, 512, 512, -0.809017f, 0.485410f},
        {"right, 800 x 400", velaro::Button::kRight, false, 800, 400, -1.035534f, 0.621320f}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        session->resize(way.width, way.height);
        session->key(velaro::keyOf('f'), 0, 0);
        drag(way.button, way.shift, 200, 200, 250, 230);  // 50 right, 30 down
        expectNear(eye(), {way.x, way.y, 10.0f});
        expectNear(session->orbitCenter(), {way.x, way.y, 0.0f});
        expectNear(session->camera().getLook(), {0.0f, 0.0f, 1.0f});  // not turned
    }
}

// The wheel: each step 0.9 of the distance in, or back out; never onto or past the centre.
TEST_F(GallerySession, WheelZoomsTowardsTheCentreAndNeverThroughIt) {
    session->wheel(1);
    EXPECT_NEAR(distance(), 9.0f, 1e-3f);
    session->wheel(1);
    EXPECT_NEAR(distance(), 8.1f, 1e-3f);
    session->wheel(-2);
    EXPECT_NEAR(distance(), 10.0f, 1e-3f);

    for (int i = 0; i < 100; ++i) session->wheel(1);
    EXPECT_NEAR(distance(), 0.5f, 1e-4f);  // the nearest it comes
    EXPECT_GT(eye().z, 0.0f);              // still on the near side
    session->wheel(-100);
    EXPECT_NEAR(distance(), 80.0f, 1e-2f);  // the farthest, inside the far plane

    // Walked out beyond the bound, a step out stays there and a step in goes from there.
    for (int i = 0; i < 4; ++i) session->key(velaro::Key::kDown, 0, 0);
    EXPECT_NEAR(distance(), 82.0f, 1e-2f);
    session->wheel(-1);
    EXPECT_NEAR(distance(), 82.0f, 1e-2f);
    session->wheel(1);
    EXPECT_NEAR(distance(), 73.8f, 1e-2f);
}

TEST_F(GallerySession, FrameKeyPutsTheCameraBackAtTheScenesFraming) {
    drag(velaro::Button::kLeft, false, 100, 100, 170, 130);
    drag(velaro::Button::kRight, false, 100, 100, 120, 90);
    session->wheel(3);
    session->key(velaro::Key::kHome, 0, 0);  // roll
    session->key(velaro::keyOf('f'), 0, 0);
    expectNear(eye(), {0.0f, 0.0f, 10.0f});
    expectNear(session->orbitCenter(), {0.0f, 0.0f, 0.0f});
    expectNear(session->camera().getLook(), {0.0f, 0.0f, 1.0f});
    expectNear(session->camera().getUp(), {0.0f, 1.0f, 0.0f});
}

// Running, the clock follows the ticks; paused it holds; a step is 20 ms either way and
// pauses; a jump is a second, never before 0. The scene always shows the clock's time.
TEST_F(GallerySession, ClockRunsPausesStepsAndJumps) {
    const struct {
        const char* what;
        char key;  // 0: none
        int tick;  // -1: none
        int timeMs;
        bool paused;
    } steps[] = {
        {"running", 0, 100, 100, false},
        {"pause", 'k', -1, 100, true},
        {"paused tick", 0, 600, 100, true},
        {"step on", '.', -1, 120, true},
        {"step on", '.', -1, 140, true},
        {"step back", ',', -1, 120, true},
        {"jump on", 'l', -1, 1120, true},
        {"jump back", 'j', -1, 120, true},
        {"jump back past 0", 'j', -1, 0, true},
        {"step back at 0", ',', -1, 0, true},
        {"resume", 'k', -1, 0, false},
        {"running again", 0, 650, 50, false},  // from the last tick, not the pause
        {"step while running", '.', -1, 70, true},
        {"resume", 'k', -1, 70, false},
        {"step back while running", ',', -1, 50, true},
        {"paused tick", 0, 900, 50, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.key) session->key(velaro::keyOf(step.key), 0, 0);
        if (step.tick >= 0) session->tick(step.tick);
        EXPECT_EQ(session->timeMs(), step.timeMs);
        EXPECT_EQ(session->paused(), step.paused);
        EXPECT_FLOAT_EQ(scene->playedMs, static_cast<float>(step.timeMs));
    }
}

// Each scene keeps its own time: only the scene shown moves.
TEST_F(GallerySession, OnlyTheSceneShownMoves) {
    session->tick(300);
    session->key(velaro::keyOf('n'), 0, 0);
    EXPECT_EQ(session->timeMs(), 0);
    session->tick(500);
    EXPECT_EQ(session->timeMs(), 200);
    session->key(velaro::keyOf('p'), 0, 0);
    EXPECT_EQ(session->timeMs(), 300);
    EXPECT_FLOAT_EQ(scene->playedMs, 300.0f);
}

TEST_F(GallerySession, ResizeKeepsTheProjectionsAspectToTheWindows) {
    const glm::mat4& p = session->projection();
    EXPECT_FLOAT_EQ(p[1][1] / p[0][0], 1.0f);  // 512 x 512 at start
    const struct {
        int width, height;
        float aspect;
    } sizes[] = {{800, 400, 2.0f}, {300, 600, 0.5f}, {640, 0, 640.0f}};  // 0 high: minimised
    for (const auto& size : sizes) {
        session->resize(size.width, size.height);
        EXPECT_FLOAT_EQ(p[1][1] / p[0][0], size.aspect) << size.width << "x" << size.height;
    }
}

// Each key turns one joint one way; a scene without joints says so until the scene changes.
TEST_F(GallerySession, JointKeysTurnTheScenesJointsFiveDegreesEachWay) {
    for (char key : {'1', '2', '3', '4', '5', '6', '7', '0'})
        session->key(velaro::keyOf(key), 0, 0);
    const std::vector<std::pair<Joint, float>> expected = {
        {Joint::kBase, 5.0f},      {Joint::kBase, -5.0f},    {Joint::kLowerArm, 5.0f},
        {Joint::kLowerArm, -5.0f}, {Joint::kUpperArm, 5.0f}, {Joint::kUpperArm, -5.0f}};
    EXPECT_EQ(scene->turns, expected);

    const auto shows = [this](const std::string& text) {
        const std::vector<std::string> lines = session->overlayLines();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    };
    EXPECT_FALSE(shows("mobile has no such joint"));
    struct NoJoints : velaro::Scene {  // turnJoint as a scene has it unless it overrides it
        NoJoints() : Scene({0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}) {}
        void update(float) override {}
        void rewind() override {}
        void draw(velaro::ShaderProgram&, const glm::mat4&, const glm::mat4&) override {}
    };
    gallery->scenes[0] = std::make_unique<NoJoints>();
    scene = nullptr;
    session->key(velaro::keyOf('3'), 0, 0);
    EXPECT_TRUE(shows("mobile has no such joint"));
    session->key(velaro::keyOf('n'), 0, 0);
    session->key(velaro::keyOf('p'), 0, 0);
    EXPECT_FALSE(shows("mobile has no such joint"));
}

TEST_F(GallerySession, ViewKeysCycleLitNormalsOutlines) {
    const struct {
        char key;
        ViewMode view;
    } presses[] = {{'v', ViewMode::kLit},      {'v', ViewMode::kNormals},
                   {'v', ViewMode::kOutlines}, {' ', ViewMode::kLit},
                   {' ', ViewMode::kOutlines}, {'v', ViewMode::kLit},
                   {'v', ViewMode::kNormals},  {' ', ViewMode::kOutlines}};
    EXPECT_EQ(session->view(), ViewMode::kOutlines);  // as velaro starts
    for (const auto& press : presses) {
        session->key(velaro::keyOf(press.key), 0, 0);
        EXPECT_EQ(session->view(), press.view) << press.key;
    }
}

// The text names the scene and view, the time and whether it runs; the help adds every key.
TEST_F(GallerySession, OverlayShowsSceneTimeAndStateAndTheHelpOnRequest) {
    std::vector<std::string> lines = session->overlayLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "mobile (1/14), outlines");
    EXPECT_EQ(lines[1], "time 0.000 s, running");
    EXPECT_EQ(lines.back(), "h: help");

    session->tick(1234);
    session->key(velaro::keyOf('.'), 0, 0);
    session->key(velaro::keyOf('v'), 0, 0);
    lines = session->overlayLines();
    EXPECT_EQ(lines[0], "mobile (1/14), lit");
    EXPECT_EQ(lines[1], "time 1.254 s, paused");

    session->key(velaro::keyOf('h'), 0, 0);
    lines = session->overlayLines();
    for (const char* word : {"wheel", "left drag", "right drag", "Page Down", "Esc"}) {
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [word](const std::string& line) {
            return line.find(word) != std::string::npos;
        })) << word;
    }
    session->key(velaro::keyOf('h'), 0, 0);
    EXPECT_EQ(session->overlayLines().back(), "h: help");
}

// The figure on screen is the frames drawn over the last second, counted afresh each second.
TEST_F(GallerySession, FrameRateFigureCountsEachSecondAfresh) {
    const struct {
        int frames;
        int tickMs;
        const char* figure;
    } seconds[] = {{10, 1000, "10 fps"}, {5, 2000, "5 fps"}, {0, 3000, "0 fps"}};
    for (const auto& second : seconds) {
        for (int i = 0; i < second.frames; ++i) session->draw();
        session->tick(second.tickMs);
        EXPECT_EQ(session->overlayLines()[2], second.figure) << "at " << second.tickMs << " ms";
    }
}

// A pair whose files were never there: its problem shows from the start, and the view that
// needs it says it draws without shaders, the others not.
TEST_F(GallerySession, AViewWithoutAProgramSaysItDrawsWithoutShaders) {
    ASSERT_EQ(unlink("NormalShading.vert"), 0);
    auto fresh = std::make_unique<velaro::Gallery>();
    auto other = std::make_unique<Session>(*fresh, velaro::Options{}, 0);
    const auto shows = [&other](const std::string& text) {
        const std::vector<std::string> lines = other->overlayLines();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    };
    EXPECT_TRUE(shows("NormalShading.vert: missing; drawing without shaders"));
    EXPECT_FALSE(shows("drawing without shaders"));  // outlines: the basic pair
    other->key(velaro::keyOf('v'), 0, 0);
    EXPECT_FALSE(shows("drawing without shaders"));  // lit
    other->key(velaro::keyOf('v'), 0, 0);
    EXPECT_TRUE(shows("drawing without shaders"));  // normals
    other.reset();
    std::cout.setstate(std::ios::badbit);
    fresh.reset();
    std::cout.clear();
}

// At start the message keeps what each failing pair said, not only the last one's.
TEST_F(GallerySession, AtStartEveryFailingPairIsNamed) {
    ASSERT_EQ(unlink("BasicShading.frag"), 0);
    ASSERT_EQ(unlink("NormalShading.vert"), 0);
    auto fresh = std::make_unique<velaro::Gallery>();
    auto other = std::make_unique<Session>(*fresh, velaro::Options{}, 0);
    EXPECT_EQ(other->shaderMessage(),
              "BasicShading.frag: missing; drawing without shaders\n"
              "NormalShading.vert: missing; drawing without shaders");
    other.reset();
    std::cout.setstate(std::ios::badbit);
    fresh.reset();
    std::cout.clear();
}

TEST_F(GallerySession, QuitAndScreenshotKeysAreLeftToThePlatform) {
    EXPECT_FALSE(session->takeScreenshotRequest());
    session->key(velaro::keyOf('s'), 0, 0);
    EXPECT_TRUE(session->takeScreenshotRequest());
    EXPECT_FALSE(session->takeScreenshotRequest());  // once a press
    for (velaro::Key key : {velaro::keyOf('q'), velaro::keyOf('Q'), velaro::Key::kEscape}) {
        session = std::make_unique<Session>(*gallery, velaro::Options{}, 0);
        EXPECT_FALSE(session->quitWanted());
        session->key(key, 0, 0);
        EXPECT_TRUE(session->quitWanted()) << static_cast<int>(key);
    }
}

// A platform leaves the keys that mean nothing to its own use of them (a page's scrolling).
TEST_F(GallerySession, KeysSayWhetherTheyMeanSomething) {
    using velaro::Key;
    using velaro::keyOf;
    for (Key key : {keyOf('k'), keyOf('.'), keyOf('v'), keyOf('h'), keyOf('1'), keyOf('n'),
                    Key::kF1, Key::kLeft, Key::kHome, Key::kPageUp})
        EXPECT_TRUE(session->key(key, 0, 0)) << static_cast<int>(key);
    for (Key key :
         {keyOf('x'), keyOf('7'), keyOf('Z'), keyOf(']'), Key::kF12, Key::kInsert, Key::kNone})
        EXPECT_FALSE(session->key(key, 0, 0)) << static_cast<int>(key);
}

// Every key of the control table has a handler that does something: from a moved camera at
// 1.5 s, each of the scenes' keys (and the ones of both modes) changes what the session
// shows, asks or records. A lesson's keys are LessonModeTest's.
TEST_F(GallerySession, EveryKeyOfTheTableDoesSomething) {
    const auto state = [this] {
        std::ostringstream out;
        for (const std::string& line : session->overlayLines()) out << line << '|';
        const velaro::Camera& eye = session->camera();
        for (const glm::vec3& v : {eye.getPosition(), eye.getLook(), eye.getUp()})
            out << v.x << ',' << v.y << ',' << v.z << ';';
        out << session->quitWanted() << session->takeScreenshotRequest() << scene->turns.size()
            << session->lastProbe().valid << session->panelShown();
        return out.str();
    };
    for (const velaro::ControlRow& row : velaro::controlTable()) {
        if (row.mode == velaro::Mode::kLesson) continue;
        for (const velaro::KeyBinding& binding : row.keys) {
            SCOPED_TRACE(std::string(row.input) + ": key " +
                         std::to_string(static_cast<int>(binding.key)));
            session = std::make_unique<Session>(*gallery, velaro::Options{}, 0);
            session->tick(1500);
            session->key(binding.key == velaro::Key::kF1 ? velaro::Key::kF3 : velaro::Key::kF1, 0,
                         0);
            const std::string before = state();
            EXPECT_TRUE(session->key(binding.key, 10, 10));
            EXPECT_NE(state(), before);
        }
    }
}

// What a page around the picture sets: the scene, the view and the pair it draws with, the
// time and the pause.
TEST_F(GallerySession, APageSetsSceneViewTimeAndPause) {
    session->showScene(2);
    EXPECT_EQ(session->scene(), 2);
    EXPECT_EQ(&session->currentShaders(), &gallery->shadersFor(*gallery->scenes[2]));
    session->setView(ViewMode::kNormals);
    EXPECT_EQ(session->view(), ViewMode::kNormals);
    EXPECT_EQ(&session->currentShaders(), &gallery->normal);
    session->showScene(0);
    EXPECT_EQ(&session->currentShaders(), &gallery->normal);  // the view stays
    session->setView(ViewMode::kLit);
    EXPECT_EQ(&session->currentShaders(), &gallery->basic);

    session->seek(1500);
    EXPECT_EQ(session->timeMs(), 1500);
    EXPECT_FLOAT_EQ(scene->playedMs, 1500.0f);
    session->seek(-20);
    EXPECT_EQ(session->timeMs(), 0);
    session->setPaused(true);
    session->tick(400);
    EXPECT_EQ(session->timeMs(), 0);
    session->setPaused(false);
    session->tick(500);
    EXPECT_EQ(session->timeMs(), 100);
    EXPECT_FLOAT_EQ(scene->playedMs, 100.0f);
}

// After a lost context: a gallery made anew has each scene played to its clock, builds its
// shaders, and the time without a context does not count.
TEST_F(GallerySession, RebuildPlaysAFreshGalleryToEachScenesClock) {
    session->tick(300);
    session->key(velaro::keyOf('n'), 0, 0);
    session->tick(500);  // scene 1: 200 ms

    auto fresh = std::make_unique<velaro::Gallery>();
    auto owned = std::make_unique<RecordingScene>();
    RecordingScene* freshScene = owned.get();
    fresh->scenes[0] = std::move(owned);
    EXPECT_FALSE(fresh->basic.usable());
    session->rebuild(*fresh, 5000);
    EXPECT_FLOAT_EQ(freshScene->playedMs, 300.0f);
    for (velaro::ShaderFiles* pair : fresh->pairs())
        EXPECT_TRUE(pair->usable()) << pair->vertexPath;
    std::swap(gallery, fresh);
    std::cout.setstate(std::ios::badbit);
    fresh.reset();  // the old one goes: nothing refers to it any more
    std::cout.clear();

    session->tick(5100);
    EXPECT_EQ(session->timeMs(), 300);  // 200 and the 100 since the rebuild
    session->key(velaro::keyOf('p'), 0, 0);
    session->tick(5150);
    EXPECT_EQ(session->timeMs(), 350);
    EXPECT_FLOAT_EQ(freshScene->playedMs, 350.0f);
    scene = freshScene;
}

// A reload says whether every pair built; one that fails keeps its last good program.
TEST_F(GallerySession, ReloadSaysWhetherEveryPairBuilt) {
    std::ofstream("BasicShading.frag") << "#version 330 core\nvoid main() { broken }\n";
    EXPECT_FALSE(session->reload({&gallery->light, &gallery->basic}));
    EXPECT_TRUE(gallery->basic.usable());
    EXPECT_TRUE(session->reload({&gallery->light, &gallery->normal}));
}

// Paused and untouched, the window asks for no frame however long the ticks go on; each kind
// of input, a seek, a reload or a saved screenshot asks for one, and a running clock for
// every tick.
TEST_F(GallerySession, AFrameIsWantedOnlyWhenThePictureWouldChange) {
    EXPECT_TRUE(session->frameWanted());  // the first frame, with the clock running
    session->key(velaro::keyOf('k'), 0, 0);
    session->draw();
    const int drawn = session->framesDrawn();
    for (int now = 0; now <= 1000; now += 16) {
        session->tick(now);
        if (session->frameWanted()) session->draw();
    }
    EXPECT_EQ(session->framesDrawn(), drawn);

    const struct {
        const char* name;
        std::function<void()> act;
    } wakers[] = {
        {"a key", [this] { session->key(velaro::keyOf('v'), 0, 0); }},
        {"a camera key", [this] { session->key(velaro::Key::kUp, 0, 0); }},
        {"a drag", [this] { drag(velaro::Button::kLeft, false, 10, 10, 40, 10); }},
        {"the wheel", [this] { session->wheel(1); }},
        {"a resize", [this] { session->resize(400, 300); }},
        {"a seek", [this] { session->seek(500); }},
        {"a reload", [this] { session->reload({&gallery->basic}); }},
        {"a saved screenshot", [this] { session->screenshotSaved(true, "/a/mobile-1.png"); }},
    };
    for (const auto& waker : wakers) {
        SCOPED_TRACE(waker.name);
        waker.act();
        EXPECT_TRUE(session->frameWanted());
        session->draw();
        EXPECT_FALSE(session->frameWanted());
        session->tick(1100);
        EXPECT_FALSE(session->frameWanted());
    }

    session->key(velaro::keyOf('k'), 0, 0);  // running again: a frame every tick
    session->draw();
    for (int now = 1200; now <= 1300; now += 16) {
        session->tick(now);
        EXPECT_TRUE(session->frameWanted()) << now;
        session->draw();
    }
}

// --fps draws as often as it can, paused or not.
TEST(FpsSession, WantsEveryFrame) {
    ShaderFolder shaders;
    auto gallery = std::make_unique<velaro::Gallery>();
    velaro::Options options;
    options.fps = true;
    {
        Session session(*gallery, options, 0);
        session.setPaused(true);
        session.draw();
        session.tick(100);
        EXPECT_TRUE(session.frameWanted());
    }
    std::cout.setstate(std::ios::badbit);
    gallery.reset();
    std::cout.clear();
}

// The saved picture's name shows on screen until something else is said; a failure says so
// too, its reason on stderr.
TEST_F(GallerySession, ASavedScreenshotIsNamedOnScreen) {
    const auto shows = [this](const std::string& text) {
        const std::vector<std::string> lines = session->overlayLines();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    };
    session->screenshotSaved(true, "/home/someone/build/mobile-1.png");
    EXPECT_TRUE(shows("saved mobile-1.png"));
    session->screenshotSaved(false, "/full/disk/mobile-2.png");
    EXPECT_FALSE(shows("saved mobile-1.png"));
    EXPECT_TRUE(shows("could not save mobile-2.png"));
}

// --time starts the first scene's clock there, running.
TEST(TimedSession, StartsTheFirstScenesClockAtTheTimeGiven) {
    ShaderFolder shaders;
    auto gallery = std::make_unique<velaro::Gallery>();
    auto owned = std::make_unique<RecordingScene>();
    RecordingScene* scene = owned.get();
    gallery->scenes[3] = std::move(owned);
    velaro::Options options;
    options.scene = 3;
    options.timeMs = 2500;
    options.timeGiven = true;
    {
        Session session(*gallery, options, 100);
        EXPECT_EQ(session.scene(), 3);
        EXPECT_EQ(session.timeMs(), 2500);
        EXPECT_FLOAT_EQ(scene->playedMs, 2500.0f);
        session.tick(140);
        EXPECT_EQ(session.timeMs(), 2540);
        EXPECT_FALSE(session.paused());
        session.key(velaro::keyOf('n'), 0, 0);
        EXPECT_EQ(session.timeMs(), 0);  // only the first scene's clock
    }
    std::cout.setstate(std::ios::badbit);
    gallery.reset();
    std::cout.clear();
}

// A window narrower than tall shows the scene as wide as a square one does: framed in
// 300x700, no scene reaches the picture's edges, and each draws something.
TEST(TallWindow, FramingFitsEverySceneAcross) {
    constexpr int kWidth = 300;
    constexpr int kHeight = 700;
    ShaderFolder shaders;
    auto gallery = std::make_unique<velaro::Gallery>();
    velaro::Options options;
    options.windowWidth = kWidth;
    options.windowHeight = kHeight;
    GLint oldViewport[4];
    glGetIntegerv(GL_VIEWPORT, oldViewport);
    {
        velaro::OffscreenTarget target(kWidth, kHeight);
        ASSERT_TRUE(target.complete());
        Session session(*gallery, options, 0);
        session.setView(ViewMode::kLit);
        // The light's marker stands where the light is, outside some scenes' framing.
        session.tweaks().markerShown = false;
        const auto white = [](const velaro::Image& picture, int x, int y) {
            const size_t at = 3 * static_cast<size_t>(y * picture.width + x);
            return picture.rgb[at] == 255 && picture.rgb[at + 1] == 255 &&
                   picture.rgb[at + 2] == 255;
        };
        for (int i = 0; i < velaro::kSceneCount; ++i) {
            session.showScene(i);
            session.key(velaro::keyOf('f'), 0, 0);
            session.draw();
            const velaro::Image picture = velaro::readFramebuffer(kWidth, kHeight);
            SCOPED_TRACE(session.title());
            int cut = 0;
            for (int y = 0; y < kHeight; ++y)
                cut += !white(picture, 0, y) + !white(picture, kWidth - 1, y);
            for (int x = 0; x < kWidth; ++x)
                cut += !white(picture, x, 0) + !white(picture, x, kHeight - 1);
            EXPECT_EQ(cut, 0) << "pixels at the edge";
            EXPECT_TRUE(std::any_of(picture.rgb.begin(), picture.rgb.end(), [](unsigned char c) {
                return c != 255;
            })) << "nothing drawn";
        }
    }
    glViewport(oldViewport[0], oldViewport[1], oldViewport[2], oldViewport[3]);
    std::cout.setstate(std::ios::badbit);
    gallery.reset();
    std::cout.clear();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

class WatchingSession : public GallerySession {
protected:
    WatchingSession() : GallerySession(watching()) {}
    static velaro::Options watching() {
        velaro::Options options;
        options.watch = true;
        return options;
    }
};

// With --watch the files are looked at a quarter second after the last look, and the
// outcome of a reload shows on screen.
TEST_F(WatchingSession, ChangedShadersReloadAtTheWatchPeriodAndSaySo) {
    const auto messageLines = [this] {
        const std::vector<std::string> lines = session->overlayLines();
        return std::vector<std::string>(lines.begin() + 3, lines.end() - 1);
    };
    EXPECT_EQ(messageLines(), std::vector<std::string>{});
    writeFile("NormalShading.frag",
              "#version 330 core\nout vec4 fragColor;\nvoid main() { fragColor = vec4(1); }\n");
    session->tick(249);
    EXPECT_EQ(messageLines(), std::vector<std::string>{});  // not yet
    session->tick(250);
    EXPECT_EQ(messageLines(),
              std::vector<std::string>{"reloaded NormalShading.vert and NormalShading.frag"});

    writeFile("NormalShading.frag", "#version 330 core\nvoid main() { broken }\n");
    session->tick(400);
    EXPECT_EQ(messageLines().size(), 1u);  // the last look was at 250
    session->tick(500);
    const std::vector<std::string> lines = messageLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("NormalShading.frag: 0:", 0), 0u) << lines[0];  // the log's line
    EXPECT_EQ(lines[1],
              "NormalShading.vert and NormalShading.frag failed to build; keeping the last good "
              "shaders");
}

}  // namespace
