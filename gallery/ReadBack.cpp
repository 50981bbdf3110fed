/*
 * Reads the bound framebuffer's colour into an Image: GL hands back rows from the bottom up at
 * four bytes a pixel, and the copy turns them into rows from the top at three bytes a pixel.
 */
#include "gallery/ReadBack.h"

#include <GL/glew.h>

#include <vector>

namespace velaro {

Image readFramebuffer(int width, int height) {
    // RGBA, the one colour format every GL and WebGL2 reads back; alpha is dropped below.
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<unsigned char> bottomUp(pixels * 4);
    // Rows are packed with no padding, matching the width * 4 stride the copy below walks.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());

    Image image;
    image.width = width;
    image.height = height;
    image.rgb.resize(pixels * 3);
    for (int y = 0; y < height; ++y) {
        const unsigned char* from =
            bottomUp.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        // Source row y lands at row height - 1 - y: with height 4, row 0 (the bottom) becomes row
        // 3.
        unsigned char* to =
            image.rgb.data() + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 3;
        for (int x = 0; x < width; ++x, from += 4, to += 3) {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
        }
    }
    return image;
}

}  // namespace velaro
