#include <GL/glew.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/desktop/OverlayText.h"
#include "shading/ShaderProgram.h"
#include "tests/support/GlHelpers.h"

namespace {

// What of the GL state a frame may rely on from one draw to the next.
struct DrawState {
    GLint program = 0;
    GLint vertexArray = 0;
    GLboolean depthTest = GL_FALSE;
    GLint depthFunc = 0;
    GLboolean depthMask = GL_FALSE;
    GLint polygonMode[2] = {0, 0};
    GLfloat color[4] = {0, 0, 0, 0};
    GLfloat rasterPosition[4] = {0, 0, 0, 0};

    static DrawState read() {
        DrawState s;
        glGetIntegerv(GL_CURRENT_PROGRAM, &s.program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &s.vertexArray);
        s.depthTest = glIsEnabled(GL_DEPTH_TEST);
        glGetIntegerv(GL_DEPTH_FUNC, &s.depthFunc);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depthMask);
        glGetIntegerv(GL_POLYGON_MODE, s.polygonMode);
        glGetFloatv(GL_CURRENT_COLOR, s.color);
        glGetFloatv(GL_CURRENT_RASTER_POSITION, s.rasterPosition);
        return s;
    }
};

void expectSame(const DrawState& a, const DrawState& b) {
    EXPECT_EQ(a.program, b.program);
    EXPECT_EQ(a.vertexArray, b.vertexArray);
    EXPECT_EQ(a.depthTest, b.depthTest);
    EXPECT_EQ(a.depthFunc, b.depthFunc);
    EXPECT_EQ(a.depthMask, b.depthMask);
    EXPECT_EQ(a.polygonMode[0], b.polygonMode[0]);
    EXPECT_EQ(a.polygonMode[1], b.polygonMode[1]);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(a.color[i], b.color[i]) << "colour " << i;
        EXPECT_FLOAT_EQ(a.rasterPosition[i], b.rasterPosition[i]) << "raster position " << i;
    }
}

// The text draws over the scene and leaves the state as the scene's frame left it, in two
// states a frame may end in.
TEST(GalleryOverlayText, DrawsTextAndLeavesTheScenesStateAsItFoundIt) {
    velaro::ShaderProgram program;
    ASSERT_TRUE(velaro::test::linkBasicShading(program));
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);

    for (bool sceneState : {true, false}) {
        SCOPED_TRACE(sceneState ? "a program, outlines, depth test" : "no program, filled");
        glViewport(0, 0, 512, 512);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        // With depth test, as if the scene reached the near plane under the text.
        glClearDepth(sceneState ? 0.0 : 1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(sceneState ? program.id : 0);
        glBindVertexArray(sceneState ? vertexArray : 0);
        glPolygonMode(GL_FRONT_AND_BACK, sceneState ? GL_LINE : GL_FILL);
        if (sceneState) {
            glEnable(GL_DEPTH_TEST);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        glDepthFunc(sceneState ? GL_LESS : GL_LEQUAL);
        glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
        glWindowPos2i(7, 9);
        const DrawState before = DrawState::read();

        velaro::drawOverlayText({"robot (3/14), lit", "time 1.520 s, paused"}, 512);
        expectSame(before, DrawState::read());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

        // Dark pixels in the band of the first line, near the top left; none further down.
        std::vector<unsigned char> band(size_t{512} * 40 * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 512 - 40, 512, 40, GL_RGB, GL_UNSIGNED_BYTE, band.data());
        int dark = 0;
        for (size_t i = 0; i < band.size(); i += 3) dark += band[i] < 64 ? 1 : 0;
        EXPECT_GT(dark, 50);
        std::vector<unsigned char> below(size_t{512} * 100 * 3);
        glReadPixels(0, 0, 512, 100, GL_RGB, GL_UNSIGNED_BYTE, below.data());
        for (size_t i = 0; i < below.size(); i += 3) ASSERT_EQ(below[i], 255) << i;
    }
    glUseProgram(0);
    glBindVertexArray(0);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glDeleteVertexArrays(1, &vertexArray);
    program.destroy();
}

// The letters are dark and their shadow light, one pixel right and down: over a grey scene
// the leftmost dark column comes before the leftmost light one, and the lowest light row
// below the lowest dark one.
TEST(GalleryOverlayText, DarkLettersOverALightShadowBelowRight) {
    // No program or vertex array of an earlier test's to give back, deleted or not.
    glUseProgram(0);
    glBindVertexArray(0);
    glViewport(0, 0, 512, 512);
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    velaro::drawOverlayText({"lights (14/14), lit"}, 512);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    const int height = 40;  // the first line's band at the top
    std::vector<unsigned char> band(size_t{512} * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 512 - height, 512, height, GL_RGB, GL_UNSIGNED_BYTE, band.data());
    int darkLeft = 512, lightLeft = 512, darkBottom = height, lightBottom = height;
    for (int row = 0; row < height; ++row) {  // from the bottom up
        for (int x = 0; x < 512; ++x) {
            const unsigned char red =
                band[(size_t{512} * static_cast<size_t>(row) + static_cast<size_t>(x)) * 3];
            if (red < 64) {
                darkLeft = std::min(darkLeft, x);
                darkBottom = std::min(darkBottom, row);
            } else if (red > 192) {
                lightLeft = std::min(lightLeft, x);
                lightBottom = std::min(lightBottom, row);
            }
        }
    }
    ASSERT_LT(darkLeft, 512) << "no dark pixels";
    ASSERT_LT(lightLeft, 512) << "no light pixels";
    EXPECT_EQ(lightLeft, darkLeft + 1);
    EXPECT_EQ(lightBottom, darkBottom - 1);
}

}  // namespace
