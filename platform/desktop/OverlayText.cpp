#include "platform/desktop/OverlayText.h"

#include <GL/glew.h>

#include <GL/freeglut.h>

namespace velaro {

namespace {
void* const kFont = GLUT_BITMAP_8_BY_13;
const int kLineHeight = 15;  // pixels, the font's 13 and a gap
const int kMargin = 8;       // pixels from the window's left and top edges
}  // namespace

void drawOverlayText(const std::vector<std::string>& lines, int windowHeight) {
    GLint program = 0;
    GLint vertexArray = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    // Colour and raster position; the enables; the depth function and mask; polygon mode.
    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT);

    // Bitmaps go through the fixed pipeline, in front of whatever the scene left in depth.
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    int y = windowHeight - kMargin - kLineHeight;
    for (const std::string& line : lines) {
        const auto* text = reinterpret_cast<const unsigned char*>(line.c_str());
        glColor3f(1.0f, 1.0f, 1.0f);  // the raster position takes the colour set before it
        glWindowPos2i(kMargin + 1, y - 1);
        glutBitmapString(kFont, text);
        glColor3f(0.0f, 0.0f, 0.0f);
        glWindowPos2i(kMargin, y);
        glutBitmapString(kFont, text);
        y -= kLineHeight;
    }

    glPopAttrib();
    glUseProgram(static_cast<GLuint>(program));
    glBindVertexArray(static_cast<GLuint>(vertexArray));
}

}  // namespace velaro
