#pragma once

#include <GL/glew.h>

namespace velaro {

// A copy of a box of the window's pixels, kept in a renderbuffer of its own and put back
// with a blit: the panel drawn once is shown again for the price of a copy, which on a
// software renderer is a small share of drawing its widgets anew. The framebuffer and
// renderbuffer are made in the constructor and deleted in the destructor (the GL context
// must be current for both); the copies leave the framebuffer bindings and the scissor
// test as they found them.
class PanelPicture {
public:
    PanelPicture();
    ~PanelPicture();
    PanelPicture(const PanelPicture&) = delete;
    PanelPicture& operator=(const PanelPicture&) = delete;

    // Copies the box at (x, y) from the window's top left, width x height pixels, of a
    // window windowHeight tall, from the framebuffer being drawn.
    void keep(int x, int y, int width, int height, int windowHeight);
    // Puts the kept pixels back where they came from.
    void show() const;
    bool held() const { return isHeld; }
    void forget() { isHeld = false; }

private:
    // Blits between the framebuffer being drawn and ours, one way or the other.
    void copy(bool intoOurs) const;

    GLuint framebuffer = 0;
    GLuint renderbuffer = 0;
    int storedWidth = 0;  // the renderbuffer's size
    int storedHeight = 0;
    int box[4] = {0, 0, 0, 0};  // x and y from the window's bottom left, width, height
    bool isHeld = false;
};

}  // namespace velaro
