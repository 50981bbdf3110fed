#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <vector>

#include "gallery/Image.h"
#include "gallery/OffscreenTarget.h"
#include "gallery/ReadBack.h"

namespace {

// 17 pixels: a row of 51 bytes, which GL's default 4-byte packing would pad to 52.
const int kSide = 17;

// Every pixel its own colour, cleared one at a time, so that any shear or row swap shows.
void paintEachPixel() {
    glEnable(GL_SCISSOR_TEST);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            glScissor(x, y, 1, 1);
            glClearColor(static_cast<float>(x) / kSide, static_cast<float>(y) / kSide, 0.5f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
    }
    glDisable(GL_SCISSOR_TEST);
}

TEST(GalleryReadBack, RowsOfAnOddWidthComeUnshearedAndTopFirst) {
    const velaro::OffscreenTarget target(kSide, kSide);
    ASSERT_TRUE(target.complete());
    paintEachPixel();

    // The same pixels as RGBA, whose rows are always a multiple of 4 bytes.
    std::vector<unsigned char> rgba(static_cast<size_t>(kSide * kSide * 4));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);  // GL's default, whatever ran before
    glReadPixels(0, 0, kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());

    const velaro::Image image = velaro::readFramebuffer(kSide, kSide);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    ASSERT_EQ(image.width, kSide);
    ASSERT_EQ(image.height, kSide);
    ASSERT_EQ(image.rgb.size(), static_cast<size_t>(kSide * kSide * 3));
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            SCOPED_TRACE(testing::Message() << "x " << x << ", y " << y << " from the bottom");
            const size_t glPixel = static_cast<size_t>(y * kSide + x) * 4;
            const size_t imagePixel = static_cast<size_t>((kSide - 1 - y) * kSide + x) * 3;
            for (size_t channel = 0; channel < 3; ++channel) {
                ASSERT_EQ(image.rgb[imagePixel + channel], rgba[glPixel + channel]);
            }
        }
    }
    // Every pixel differs from every other: the comparison above could not pass on a blank.
    std::set<unsigned> colours;
    for (size_t at = 0; at < rgba.size(); at += 4) {
        colours.insert(static_cast<unsigned>(rgba[at] << 16 | rgba[at + 1] << 8 | rgba[at + 2]));
    }
    EXPECT_EQ(colours.size(), static_cast<size_t>(kSide * kSide));
}

}  // namespace
