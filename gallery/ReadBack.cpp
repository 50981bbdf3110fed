#include "gallery/ReadBack.h"

#include <GL/glew.h>

#include <algorithm>
#include <vector>

namespace velaro {

Image readFramebuffer(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    std::vector<unsigned char> bottomUp(rowBytes * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgb.resize(bottomUp.size());
    for (int y = 0; y < height; ++y) {
        std::copy_n(
            bottomUp.begin() + static_cast<long>(static_cast<size_t>(y) * rowBytes), rowBytes,
            image.rgb.begin() + static_cast<long>(static_cast<size_t>(height - 1 - y) * rowBytes));
    }
    return image;
}

}  // namespace velaro
