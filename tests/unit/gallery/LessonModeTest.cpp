#include <GL/glew.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "gallery/Gallery.h"
#include "gallery/Lesson.h"
#include "gallery/LessonCheck.h"
#include "gallery/LessonMode.h"
#include "gallery/LessonPicture.h"
#include "gallery/Options.h"
#include "gallery/SceneTable.h"
#include "gallery/SceneTime.h"
#include "gallery/Session.h"
#include "gallery/ViewRender.h"
#include "tests/support/GlHelpers.h"

namespace {

using velaro::Comparison;
using velaro::Image;
using velaro::LessonShown;

// A picture from written-out pixels, rows from the top.
Image picture(int width, int height, std::vector<unsigned char> rgb) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgb = std::move(rgb);
    return image;
}

Image filled(int width, int height, unsigned char r, unsigned char g, unsigned char b) {
    Image image = picture(width, height, {});
    for (int i = 0; i < width * height; ++i) image.rgb.insert(image.rgb.end(), {r, g, b});
    return image;
}

// Three pixels across, two down: theirs dark, the reference light, each pixel its own.
const Image kTheirs = picture(3, 2,
                              {10, 11, 12, 20, 21, 22, 30, 31, 32,  //
                               40, 41, 42, 50, 51, 52, 60, 61, 62});
const Image kReference = picture(3, 2,
                                 {110, 111, 112, 120, 121, 122, 130, 131, 132,  //
                                  140, 141, 142, 150, 151, 152, 160, 161, 162});
const Image kGrey = filled(3, 2, 128, 128, 128);

TEST(LessonPicture, ComposesEachWayOfShowingFromTheTwoPictures) {
    const Comparison none;
    const struct {
        const char* name;
        LessonShown shown;
        Image theirs;
        Image reference;
        int divider;
        bool flickerOnReference;
        Image expected;
    } cases[] = {
        {"theirs", LessonShown::kTheirs, kTheirs, kReference, 1, true, kTheirs},
        {"reference", LessonShown::kReference, kTheirs, kReference, 1, false, kReference},
        {"slide at 1", LessonShown::kSlide, kTheirs, kReference, 1, false,
         picture(3, 2,
                 {110, 111, 112, 0, 0, 0, 30, 31, 32,  //
                  140, 141, 142, 0, 0, 0, 60, 61, 62})},
        {"slide at 0: the divider, then theirs", LessonShown::kSlide, kTheirs, kReference, 0, false,
         picture(3, 2,
                 {0, 0, 0, 20, 21, 22, 30, 31, 32,  //
                  0, 0, 0, 50, 51, 52, 60, 61, 62})},
        {"slide at the right edge: all the reference", LessonShown::kSlide, kTheirs, kReference, 3,
         false, kReference},
        {"slide far left, clamped", LessonShown::kSlide, kTheirs, kReference, -7, false,
         picture(3, 2,
                 {0, 0, 0, 20, 21, 22, 30, 31, 32,  //
                  0, 0, 0, 50, 51, 52, 60, 61, 62})},
        {"slide far right, clamped", LessonShown::kSlide, kTheirs, kReference, 99, false,
         kReference},
        {"flicker on the reference", LessonShown::kFlicker, kTheirs, kReference, 1, true,
         kReference},
        {"flicker on theirs", LessonShown::kFlicker, kTheirs, kReference, 1, false, kTheirs},
        {"no reference: grey in its place", LessonShown::kReference, kTheirs, Image(), 1, false,
         kGrey},
        {"a reference of another size is no reference", LessonShown::kReference, kTheirs,
         filled(2, 2, 1, 2, 3), 1, false, kGrey},
        {"slide without a reference", LessonShown::kSlide, kTheirs, Image(), 2, false,
         picture(3, 2,
                 {128, 128, 128, 128, 128, 128, 0, 0, 0,  //
                  128, 128, 128, 128, 128, 128, 0, 0, 0})},
        {"nothing of theirs: grey at the reference's size", LessonShown::kTheirs, Image(),
         kReference, 1, false, kGrey},
        {"a heat map without a comparison of this size shows theirs", LessonShown::kHeatMap,
         kTheirs, kReference, 1, false, kTheirs},
        {"nothing at all", LessonShown::kSlide, Image(), Image(), 1, true, Image()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Image out = velaro::composeLessonPicture(c.shown, c.theirs, c.reference, none,
                                                       c.divider, c.flickerOnReference);
        EXPECT_EQ(out.width, c.expected.width);
        EXPECT_EQ(out.height, c.expected.height);
        EXPECT_EQ(out.rgb, c.expected.rgb);
    }
}

// The heat map is drawn over the reference, not over theirs.
TEST(LessonPicture, HeatMapIsTheComparisonOverTheReference) {
    Comparison comparison;
    comparison.width = 3;
    comparison.height = 2;
    comparison.error = {0.0f, 0.5f, 1.0f, 1.0f, 0.0f, 0.25f};
    const Image out = velaro::composeLessonPicture(LessonShown::kHeatMap, kTheirs, kReference,
                                                   comparison, 1, false);
    EXPECT_EQ(out.rgb, velaro::heatMap(comparison, kReference).rgb);
    EXPECT_NE(out.rgb, velaro::heatMap(comparison, kTheirs).rgb);
}

TEST(LessonPicture, ShownCyclesThroughEveryWayAndBack) {
    const LessonShown order[] = {LessonShown::kTheirs,  LessonShown::kReference,
                                 LessonShown::kSlide,   LessonShown::kFlicker,
                                 LessonShown::kHeatMap, LessonShown::kTheirs};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        EXPECT_EQ(velaro::nextShown(order[i]), order[i + 1]) << i;
}

// Fitted: as large as the window allows at the picture's aspect, centred; the mouse's
// column maps back onto the picture's, clamped to its edges.
TEST(LessonPicture, FitsThePictureIntoTheWindowAndMapsTheMouseBack) {
    const struct {
        int pictureWidth, pictureHeight, windowWidth, windowHeight;
        int x, y, width, height;
    } fits[] = {
        {256, 256, 512, 512, 0, 0, 512, 512},    // same aspect: the whole window
        {256, 128, 512, 512, 0, 128, 512, 256},  // wide: bars above and below
        {128, 256, 400, 300, 125, 0, 150, 300},  // tall: bars left and right
        {300, 200, 301, 200, 0, 0, 300, 200},    // a column to spare: at the left
        {100, 100, 1, 1, 0, 0, 1, 1},            // a minimised window
        {0, 10, 512, 512, 0, 0, 0, 0},           // nothing to fit
    };
    for (const auto& f : fits) {
        const velaro::FitRect fit =
            velaro::fitPicture(f.pictureWidth, f.pictureHeight, f.windowWidth, f.windowHeight);
        SCOPED_TRACE(std::to_string(f.pictureWidth) + "x" + std::to_string(f.pictureHeight) +
                     " in " + std::to_string(f.windowWidth) + "x" + std::to_string(f.windowHeight));
        EXPECT_EQ(fit.x, f.x);
        EXPECT_EQ(fit.y, f.y);
        EXPECT_EQ(fit.width, f.width);
        EXPECT_EQ(fit.height, f.height);
    }

    const velaro::FitRect fit = velaro::fitPicture(128, 256, 400, 300);  // x 125, 150 wide
    const struct {
        int windowX, column;
    } columns[] = {{125, 0},   {126, 0},   {127, 1}, {200, 64},
                   {274, 127}, {275, 128}, {0, 0},   {399, 128}};
    for (const auto& c : columns)
        EXPECT_EQ(velaro::pictureColumn(fit, 128, c.windowX), c.column) << c.windowX;
}

// ---- The lesson in the session, with the gallery's own scenes and GL context. ----

const int kWindowSide = 512;  // the test window's, as openWindow makes it

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A working folder with the gallery's shaders, as the session reads them, and the learner's
// two files (a copy of the basic pair, which every basic scene draws right with); back to
// the old folder when it goes.
class LearnerFolder {
public:
    LearnerFolder() {
        char* old = getcwd(nullptr, 0);
        previous = old;
        free(old);
        for (const char* name : {"BasicShading.vert", "BasicShading.frag", "LightShading.vert",
                                 "LightShading.frag", "NormalShading.vert", "NormalShading.frag"})
            folder.write(name, readFile(velaro::test::shaderDirectory() + "/" + name));
        folder.write("lit.vert", vertexText());
        folder.write("lit.frag", fragmentText());
        EXPECT_EQ(chdir(folder.path().c_str()), 0);
    }
    ~LearnerFolder() { EXPECT_EQ(chdir(previous.c_str()), 0); }
    LearnerFolder(const LearnerFolder&) = delete;
    LearnerFolder& operator=(const LearnerFolder&) = delete;

    static std::string vertexText() {
        return readFile(velaro::test::shaderDirectory() + "/BasicShading.vert");
    }
    static std::string fragmentText() {
        return readFile(velaro::test::shaderDirectory() + "/BasicShading.frag");
    }
    // Replaces a learner's file, with a new inode so that the watcher sees it whatever the
    // clock's grain.
    void replace(const std::string& name, const std::string& text) const {
        const std::string path = folder.path() + "/" + name;
        ASSERT_EQ(unlink(path.c_str()), 0);
        folder.write(name, text);
    }
    const std::string& path() const { return folder.path(); }

private:
    velaro::test::TempFolder folder;
    std::string previous;
};

velaro::LessonView view(const char* scene, float yaw, int side) {
    velaro::LessonView v;
    v.scene = velaro::findScene(scene);
    v.yaw = yaw;
    v.pitch = 20.0f;
    v.distance = 4.0f;
    v.timeMs = 0;
    v.width = side;
    v.height = side;
    return v;
}

velaro::Lesson tinyLesson(std::vector<velaro::LessonView> views) {
    velaro::Lesson lesson;
    lesson.name = "01-tiny";
    lesson.title = "A tiny lesson";
    lesson.vertexFile = "lit.vert";
    lesson.fragmentFile = "lit.frag";
    lesson.views = std::move(views);
    return lesson;
}

class LessonSession : public testing::Test {
protected:
    ~LessonSession() override {
        session.reset();
        std::cout.setstate(std::ios::badbit);  // the shapes announce their destructors
        gallery.reset();
        std::cout.clear();
    }

    // The view drawn right: as the basic pair draws it at the view's pose and time.
    Image solution(const velaro::LessonView& v) {
        velaro::ShaderProgram program;
        EXPECT_TRUE(velaro::test::linkBasicShading(program));
        velaro::Scene& scene = *gallery->scenes[static_cast<size_t>(v.scene)];
        scene.rewind();
        velaro::seekScene(scene, 0, v.timeMs);
        Image image = velaro::renderView(scene, program, velaro::viewEye(v, scene.center),
                                         scene.center, v.width, v.height, false);
        program.destroy();
        return image;
    }

    void open(velaro::Lesson lesson, std::vector<Image> references) {
        session = std::make_unique<velaro::Session>(*gallery, velaro::Options{}, 0);
        session->openLesson(std::move(lesson), std::move(references), learner.path());
    }

    bool shows(const std::string& text) const {
        const std::vector<std::string>& lines = session->overlayLines();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    std::string lineStarting(const std::string& start) const {
        for (const std::string& line : session->overlayLines())
            if (line.rfind(start, 0) == 0) return line;
        return "(no line starting \"" + start + "\")";
    }
    void key(char k) { session->key(velaro::keyOf(k), 0, 0); }

    LearnerFolder learner;
    std::unique_ptr<velaro::Gallery> gallery = std::make_unique<velaro::Gallery>();
    std::unique_ptr<velaro::Session> session;
};

// ] and [ step through the views, wrapping; m cycles what is shown; the text says both.
TEST_F(LessonSession, ViewAndShownKeysStepAndWrapAndTheTextFollows) {
    open(tinyLesson({view("cube", 0, 32), view("sphere", 30, 32), view("torus", 60, 32)}), {});
    EXPECT_EQ(session->title(), "velaro-gallery: lesson 01-tiny");
    EXPECT_EQ(session->overlayLines()[0], "lesson: A tiny lesson");
    const struct {
        char key;
        const char* viewLine;
    } steps[] = {{']', "view 2 of 3: sphere at 0.000 s"},
                 {']', "view 3 of 3: torus at 0.000 s"},
                 {']', "view 1 of 3: cube at 0.000 s"},
                 {'[', "view 3 of 3: torus at 0.000 s"},
                 {'[', "view 2 of 3: sphere at 0.000 s"}};
    EXPECT_TRUE(shows("view 1 of 3: cube at 0.000 s"));
    for (const auto& step : steps) {
        key(step.key);
        EXPECT_TRUE(shows(step.viewLine)) << step.viewLine;
    }
    EXPECT_EQ(session->lessonMode()->view(), 1);

    const char* const shown[] = {"showing the reference",
                                 "showing slide: the reference left, yours right",
                                 "showing flicker: the reference and yours in turn",
                                 "showing heat map: where yours differs", "showing yours"};
    EXPECT_TRUE(shows("showing yours"));
    for (const char* line : shown) {
        key('m');
        EXPECT_TRUE(shows(line)) << line;
    }
}

// A lesson's picture holds still: the window draws it only after a change, such as a rebuild
// of the learner's files, and in the flicker once at each turn of its pictures.
TEST_F(LessonSession, FramesOnlyAfterAChangeOrAtTheFlickersTurn) {
    open(tinyLesson({view("cube", 0, 32)}), {});
    session->draw();
    session->tick(600);  // past a turn, with nothing flickering
    EXPECT_FALSE(session->frameWanted());
    learner.replace("lit.frag", LearnerFolder::fragmentText() + "\n");
    session->tick(900);  // the files' next look
    EXPECT_TRUE(session->frameWanted());
    session->draw();

    while (session->lessonMode()->shown() != LessonShown::kFlicker) key('m');
    session->draw();
    const struct {
        int nowMs;
        bool wanted;
    } ticks[] = {{950, false},  {999, false}, {1000, true}, {1200, false},
                 {1499, false}, {1500, true}, {1516, false}};
    for (const auto& tick : ticks) {
        session->tick(tick.nowMs);
        EXPECT_EQ(session->frameWanted(), tick.wanted) << tick.nowMs << " ms";
        if (session->frameWanted()) session->draw();
    }
}

// Keys and buttons that would move the picture away from the view's scene, pose or time say
// so and change nothing; quitting and the help are the window's as ever.
TEST_F(LessonSession, KeysThatWouldMoveThePoseSaySoAndChangeNothing) {
    open(tinyLesson({view("cube", 0, 32), view("sphere", 30, 32)}), {});
    const std::string pose = "a lesson's view sets scene, pose and time: ] / [ change it";
    const std::string filled = "a lesson draws filled, with your shaders";
    const glm::vec3 eye = session->camera().getPosition();
    const struct {
        const char* name;
        void (*press)(velaro::Session&);
        const std::string* note;
    } presses[] = {
        {"n", [](velaro::Session& s) { s.key(velaro::keyOf('n'), 0, 0); }, &pose},
        {"k", [](velaro::Session& s) { s.key(velaro::keyOf('k'), 0, 0); }, &pose},
        {"joint", [](velaro::Session& s) { s.key(velaro::keyOf('3'), 0, 0); }, &pose},
        {"frame", [](velaro::Session& s) { s.key(velaro::keyOf('f'), 0, 0); }, &pose},
        {"space", [](velaro::Session& s) { s.key(velaro::keyOf(' '), 0, 0); }, &filled},
        {"v", [](velaro::Session& s) { s.key(velaro::keyOf('v'), 0, 0); }, &filled},
        {"F1", [](velaro::Session& s) { s.key(velaro::Key::kF1, 0, 0); }, &pose},
        {"Page Down", [](velaro::Session& s) { s.key(velaro::Key::kPageDown, 0, 0); }, &pose},
        {"right drag",
         [](velaro::Session& s) {
             s.button(velaro::Button::kRight, true, 10, 10, false);
             s.motion(60, 40);
             s.button(velaro::Button::kRight, false, 60, 40, false);
         },
         &pose},
        {"wheel", [](velaro::Session& s) { s.wheel(2); }, &pose},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.name);
        key(']');  // a lesson key clears the note
        EXPECT_FALSE(shows(pose));
        p.press(*session);
        EXPECT_TRUE(shows(*p.note));
        EXPECT_EQ(session->scene(), 0);
        EXPECT_EQ(session->view(), velaro::ViewMode::kOutlines);
        EXPECT_EQ(session->timeMs(), 0);
        EXPECT_EQ(session->camera().getPosition(), eye);
        EXPECT_EQ(session->lessonMode()->shown(), LessonShown::kTheirs);
    }
    EXPECT_TRUE(session->key(velaro::keyOf('n'), 0, 0));  // taken: a page does not scroll with it
    EXPECT_FALSE(session->key(velaro::keyOf('x'), 0, 0));
    EXPECT_FALSE(session->key(velaro::Key::kF12, 0, 0));
    key('h');
    EXPECT_TRUE(shows("c                check every view against its reference"));
    key('q');
    EXPECT_TRUE(session->quitWanted());
}

// c renders and checks every view: the one drawn right passes, the one whose reference is
// another picture fails, the one without a reference says so; each on stdout too. A new
// build of the learner's files makes the results old news; a failed one keeps the program.
TEST_F(LessonSession, CheckShowsEachViewsResultAndARebuildClearsThem) {
    const std::vector<velaro::LessonView> views = {view("cube", 0, 48), view("sphere", 0, 48),
                                                   view("torus", 40, 48)};
    const Image right = solution(views[0]);
    const Image other = solution(views[2]);  // the torus, where the sphere should be
    open(tinyLesson(views), {right, other, Image()});
    EXPECT_EQ(lineStarting("result: "), "result: not checked yet (c checks)");

    testing::internal::CaptureStdout();
    key('c');
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(lineStarting("result: "), "result: 1.0000 pass");
    EXPECT_TRUE(shows("checked: 1 of 3 views pass"));
    EXPECT_NE(out.find("view 1 of 3 (cube): 1.0000 pass\n"), std::string::npos) << out;
    EXPECT_NE(out.find("view 3 of 3 (torus): no reference picture\n"), std::string::npos) << out;
    EXPECT_NE(out.find("1 of 3 views pass\n"), std::string::npos) << out;
    const velaro::LessonMode::Result& wrong = session->lessonMode()->result(1);
    EXPECT_TRUE(wrong.checked);
    EXPECT_FALSE(wrong.passed);
    EXPECT_LT(wrong.score, velaro::kPassScore);
    key(']');
    const std::string failed = lineStarting("result: ");
    EXPECT_TRUE(std::regex_match(failed, std::regex(R"(result: 0\.\d{4} fail)"))) << failed;
    key(']');
    EXPECT_EQ(lineStarting("result: "), "result: no reference picture");

    // A fragment shader that does not compile: the program stays, so do the results, and the
    // text names the file.
    learner.replace("lit.frag", "#version 330 core\nvoid main() { nonsense; }\n");
    testing::internal::CaptureStderr();
    session->tick(1000);  // past the watch's period
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(session->lessonMode()->programUsable());
    EXPECT_TRUE(shows("checked: 1 of 3 views pass"));
    const std::string diagnostic = lineStarting(learner.path() + "/lit.frag:2: ");
    EXPECT_NE(diagnostic.find("nonsense"), std::string::npos) << diagnostic;
    EXPECT_TRUE(shows("keeping your last good shaders"));

    // Right again: built anew, and every result is to be checked again.
    learner.replace("lit.frag", LearnerFolder::fragmentText());
    testing::internal::CaptureStdout();
    session->tick(2000);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "reloaded " + learner.path() + "/lit.vert and " + learner.path() + "/lit.frag\n");
    EXPECT_TRUE(shows("built lit.vert and lit.frag"));
    key('[');
    key('[');
    EXPECT_EQ(lineStarting("result: "), "result: not checked yet (c checks)");
    EXPECT_FALSE(session->lessonMode()->result(0).checked);
}

// Reads the window's pixel at (x, y) from its top left.
std::vector<unsigned char> windowPixel(int x, int y) {
    std::vector<unsigned char> rgb(3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, kWindowSide - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return rgb;
}

// The picture is fitted into the window the right way up with grey around it, and the frame
// finds the GL state as the scene's frame leaves it; the divider follows the left button and
// the flicker the clock.
TEST_F(LessonSession, DrawsThePictureFittedUprightAndLeavesTheFramesState) {
    // 32 x 16: fitted 512 x 256 from row 128. The reference: its top half red, bottom blue.
    velaro::LessonView wide = view("cube", 0, 32);
    wide.height = 16;
    Image reference = filled(32, 16, 255, 0, 0);
    const size_t half = size_t{32} * 8 * 3;  // bytes of the top eight rows
    std::fill(reference.rgb.begin() + static_cast<long>(half), reference.rgb.end(), 0);
    for (size_t i = half + 2; i < reference.rgb.size(); i += 3) reference.rgb[i] = 255;
    open(tinyLesson({wide}), {reference});
    velaro::LessonMode& lesson = *session->lessonMode();
    session->draw();
    const Image theirs = lesson.picture();  // the cube, drawn with the learner's files
    ASSERT_EQ(theirs.rgb.size(), reference.rgb.size());
    ASSERT_NE(theirs.rgb, reference.rgb);

    key('m');  // the reference
    session->draw();
    const std::vector<unsigned char> grey = {204, 204, 204};
    EXPECT_EQ(windowPixel(256, 64), grey);
    EXPECT_EQ(windowPixel(256, 140), (std::vector<unsigned char>{255, 0, 0}));
    EXPECT_EQ(windowPixel(256, 370), (std::vector<unsigned char>{0, 0, 255}));
    EXPECT_EQ(windowPixel(256, 450), grey);
    EXPECT_EQ(lesson.picture().rgb, reference.rgb);

    GLint value = -1;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &value);
    EXPECT_EQ(value, 0);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &value);
    EXPECT_EQ(value, 0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
    EXPECT_EQ(value, 0);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &value);
    EXPECT_EQ(value, 4);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], kWindowSide);
    EXPECT_EQ(viewport[3], kWindowSide);
    GLfloat clear[4] = {0, 0, 0, 0};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(std::vector<GLfloat>(clear, clear + 4), (std::vector<GLfloat>{1, 1, 1, 1}));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // Slide: a press at the window's column 128 puts the divider at the picture's column 8;
    // a drag moves it on.
    key('m');
    session->button(velaro::Button::kLeft, true, 128, 256, false);
    EXPECT_EQ(lesson.dividerColumn(), 8);
    session->motion(384, 250);
    session->button(velaro::Button::kLeft, false, 384, 250, false);
    EXPECT_EQ(lesson.dividerColumn(), 24);
    session->motion(10, 250);  // released: no longer follows
    EXPECT_EQ(lesson.dividerColumn(), 24);
    session->draw();
    const Image& slide = lesson.picture();
    const auto at = [](const Image& image, int x, int y) {
        const size_t i =
            (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) *
            3;
        return std::vector<unsigned char>(image.rgb.begin() + static_cast<long>(i),
                                          image.rgb.begin() + static_cast<long>(i) + 3);
    };
    for (int y : {2, 13}) {
        for (int x : {0, 23}) EXPECT_EQ(at(slide, x, y), at(reference, x, y)) << x << "," << y;
        EXPECT_EQ(at(slide, 24, y), (std::vector<unsigned char>{0, 0, 0})) << y;
        for (int x : {25, 31}) EXPECT_EQ(at(slide, x, y), at(theirs, x, y)) << x << "," << y;
    }
    EXPECT_EQ(windowPixel(16 * 24 + 4, 140), (std::vector<unsigned char>{0, 0, 0}));

    // Flicker: theirs, the reference after 500 ms, theirs again after 1000.
    key('m');
    const struct {
        int nowMs;
        bool reference;
    } turns[] = {{0, false}, {499, false}, {500, true}, {999, true}, {1000, false}};
    for (const auto& turn : turns) {
        session->tick(turn.nowMs);
        session->draw();
        EXPECT_EQ(lesson.picture().rgb, turn.reference ? reference.rgb : theirs.rgb) << turn.nowMs;
    }
}

}  // namespace
