// The one offscreen render path and the check of a lesson's view built on it.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

#include "gallery/Gallery.h"
#include "gallery/LessonCheck.h"
#include "gallery/SceneTable.h"
#include "gallery/ViewRender.h"
#include "shading/FrameConventions.h"
#include "tests/unit/gallery/ScenePictures.h"

namespace {

using velaro::Image;

size_t drawnPixels(const Image& image) {
    size_t drawn = 0;
    for (size_t at = 0; at + 2 < image.rgb.size(); at += 3)
        if (image.rgb[at] != 255 || image.rgb[at + 1] != 255 || image.rgb[at + 2] != 255) ++drawn;
    return drawn;
}

// Whether every pixel of the picture's outermost rows and columns is the white ground.
bool whiteBorder(const Image& picture) {
    auto white = [&](int x, int y) {
        const size_t at =
            (static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) *
            3;
        return picture.rgb[at] == 255 && picture.rgb[at + 1] == 255 && picture.rgb[at + 2] == 255;
    };
    for (int x = 0; x < picture.width; ++x)
        if (!white(x, 0) || !white(x, picture.height - 1)) return false;
    for (int y = 0; y < picture.height; ++y)
        if (!white(0, y) || !white(picture.width - 1, y)) return false;
    return true;
}

// The caller's viewport and the window's framebuffer are as they were after each picture,
// whatever its size; the picture is the size asked for and shows the whole scene, a tall
// one too: its view across is the square picture's.
TEST(GalleryViewRender, DrawsAtItsSizeAndLeavesTheCallersStateAsItWas) {
    velaro::test::GalleryPrograms programs;
    ASSERT_TRUE(programs.linked());
    const velaro::test::ScenePtr cube = velaro::test::makeScene("cube");
    velaro::setFixedState();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(3, 5, 70, 40);
    for (const auto& [width, height] : {std::pair{48, 32}, {17, 100}, {16, 16}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const Image picture = velaro::renderView(*cube, programs.basic, cube->eye, cube->center,
                                                 width, height, false);
        ASSERT_EQ(picture.width, width);
        ASSERT_EQ(picture.height, height);
        ASSERT_EQ(picture.rgb.size(), static_cast<size_t>(width * height * 3));
        EXPECT_GT(drawnPixels(picture), 0u);
        EXPECT_TRUE(whiteBorder(picture));
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[0], 3);
        EXPECT_EQ(viewport[1], 5);
        EXPECT_EQ(viewport[2], 70);
        EXPECT_EQ(viewport[3], 40);
        GLint framebuffer = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        EXPECT_EQ(framebuffer, 0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// The eye and centre are what the picture is seen from: the triangle seen from behind its
// far side away, and further off it covers less.
TEST(GalleryViewRender, TheEyeDecidesWhatIsSeen) {
    velaro::test::GalleryPrograms programs;
    ASSERT_TRUE(programs.linked());
    const velaro::test::ScenePtr triangle = velaro::test::makeScene("triangle");
    velaro::setFixedState();
    const glm::vec3 center = triangle->center;
    const auto picture = [&](glm::vec3 eye) {
        return velaro::renderView(*triangle, programs.basic, eye, center, 64, 64, false);
    };
    const Image near = picture(center + glm::vec3(0.0f, 0.0f, 4.0f));
    const Image far = picture(center + glm::vec3(0.0f, 0.0f, 12.0f));
    const Image again = picture(center + glm::vec3(0.0f, 0.0f, 4.0f));
    EXPECT_EQ(near.rgb, again.rgb) << "the same pose draws the same bytes";
    EXPECT_GT(drawnPixels(near), 2 * drawnPixels(far));
    EXPECT_GT(drawnPixels(far), 0u);
}

class GalleryLessonCheck : public testing::Test {
protected:
    GalleryLessonCheck() {
        velaro::LessonView view;
        view.scene = velaro::findScene("solar");  // it moves: the time shows
        view.yaw = 30.0f;
        view.pitch = 20.0f;
        view.distance = 20.0f;
        view.timeMs = 400;
        view.width = 48;
        view.height = 32;
        lesson.name = "04-fixture";
        lesson.views = {view};
        velaro::setFixedState();
    }
    ~GalleryLessonCheck() override {
        std::cout.setstate(std::ios::badbit);  // the shapes announce their destructors
        gallery.reset();
        std::cout.clear();
    }

    velaro::ViewCheck check(const Image& reference, int view = 0) {
        return velaro::checkView(*gallery, programs.basic, lesson, view, reference);
    }

    velaro::test::GalleryPrograms programs;
    std::unique_ptr<velaro::Gallery> gallery = std::make_unique<velaro::Gallery>();
    velaro::Lesson lesson;
};

// The view's own picture passes against itself, from any state the scene was left in; a
// picture of something else fails with a score; a reference that cannot be compared says
// why and never passes.
TEST_F(GalleryLessonCheck, ScoresAgainstTheReferenceOrSaysWhyNot) {
    ASSERT_TRUE(programs.linked());
    const velaro::ViewCheck own = check(Image{});
    ASSERT_EQ(own.problem, "no reference picture");
    EXPECT_FALSE(own.passed);
    ASSERT_EQ(own.theirs.width, 48);
    ASSERT_EQ(own.theirs.height, 32);
    const Image reference = own.theirs;

    velaro::Scene& solar = *gallery->scenes[static_cast<size_t>(lesson.views[0].scene)];
    solar.update(1234.0f);  // a clock elsewhere: the check sets its own
    const velaro::ViewCheck same = check(reference);
    EXPECT_EQ(same.problem, "");
    EXPECT_TRUE(same.passed);
    EXPECT_DOUBLE_EQ(same.score, 1.0);
    EXPECT_EQ(same.theirs.rgb, reference.rgb);
    EXPECT_EQ(same.comparison.width, 48);

    Image other = reference;  // the shapes at 70 per cent of their light: near, yet wrong
    for (size_t at = 0; at + 2 < other.rgb.size(); at += 3) {
        if (other.rgb[at] == 255 && other.rgb[at + 1] == 255 && other.rgb[at + 2] == 255) continue;
        for (size_t c = 0; c < 3; ++c)
            other.rgb[at + c] = static_cast<unsigned char>(other.rgb[at + c] * 7 / 10);
    }
    const velaro::ViewCheck wrong = check(other);
    EXPECT_EQ(wrong.problem, "");
    EXPECT_FALSE(wrong.passed);
    EXPECT_LT(wrong.score, velaro::kPassScore);
    EXPECT_GT(wrong.score, 0.5);

    Image small;
    small.width = 32;
    small.height = 48;
    small.rgb.assign(size_t{32} * 48 * 3, 255);
    const velaro::ViewCheck sized = check(small);
    EXPECT_EQ(sized.problem, "reference is 32x48, the view is 48x32");
    EXPECT_FALSE(sized.passed);

    Image torn = reference;  // a size that its pixels do not fill
    torn.rgb.resize(torn.rgb.size() - 3);
    EXPECT_FALSE(check(torn).passed);
    EXPECT_NE(check(torn).problem, "");

    const velaro::ViewCheck missing = check(reference, 1);
    EXPECT_EQ(missing.problem, "no view 2 in 04-fixture");
    EXPECT_FALSE(missing.passed);
}

}  // namespace
