/*
 * Saves a box of the window's pixels into an owned renderbuffer and blits it back on later frames.
 * keep() reallocates storage only when the box size changes, turns the top-left box into GL's
 * bottom-left coordinates and copies window to ours. show() copies the other way, and only while a
 * keep() succeeded and nothing cleared it since.
 */
#include "platform/desktop/PanelPicture.h"

namespace velaro {

PanelPicture::PanelPicture() {
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &renderbuffer);
}

PanelPicture::~PanelPicture() {
    glDeleteRenderbuffers(1, &renderbuffer);
    glDeleteFramebuffers(1, &framebuffer);
}

void PanelPicture::keep(int x, int y, int width, int height, int windowHeight) {
    // Cleared first, so every early return below leaves nothing to show, and show() then does
    // nothing.
    isHeld = false;
    if (width <= 0 || height <= 0) return;
    // Storage is reallocated only on a size change; a box of the same size reuses it, even at a
    // new position.
    if (width != storedWidth || height != storedHeight) {
        GLint boundRenderbuffer = 0;
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &boundRenderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(boundRenderbuffer));
        GLint drawn = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  renderbuffer);
        const bool complete =
            glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
        if (!complete) {
            // Zeroed so that the next keep() of the same size tries the allocation again rather
            // than trusting a framebuffer that failed.
            storedWidth = 0;
            storedHeight = 0;
            return;  // the panel is drawn anew each time instead
        }
        storedWidth = width;
        storedHeight = height;
    }
    box[0] = x;
    // GL counts rows from the bottom: a box at y = 4, 200 tall, in a window 600 tall starts at row
    // 600 - 4 - 200 = 396.
    box[1] = windowHeight - y - height;
    box[2] = width;
    box[3] = height;
    copy(true);
    isHeld = true;
}

void PanelPicture::show() const {
    if (isHeld) copy(false);
}

void PanelPicture::copy(bool intoOurs) const {
    GLint drawn = 0;
    GLint read = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);  // a blit is clipped by it
    // The framebuffer bound for drawing on entry is taken to be the window's, in both directions.
    const auto window = static_cast<GLuint>(drawn);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, intoOurs ? window : framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, intoOurs ? framebuffer : window);
    const int x0 = box[0];
    const int y0 = box[1];
    const int x1 = box[0] + box[2];
    const int y1 = box[1] + box[3];
    if (intoOurs) {
        glBlitFramebuffer(x0, y0, x1, y1, 0, 0, box[2], box[3], GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else {
        glBlitFramebuffer(0, 0, box[2], box[3], x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    // The draw binding on entry was window, so this restores it, whichever way the copy went.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

}  // namespace velaro
