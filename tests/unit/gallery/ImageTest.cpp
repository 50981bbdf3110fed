#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gallery/Image.h"
#include "gallery/Screenshot.h"
#include "tests/support/GlHelpers.h"

namespace {

using velaro::Image;

Image solid(int width, int height, std::vector<unsigned char> rgb) {
    return Image{width, height, std::move(rgb)};
}

// Reads a PNG through libpng's simplified API, independently of the writer.
bool readPng(const std::string& path, Image& image, png_uint_32& format) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
    format = png.format;
    png.format = PNG_FORMAT_RGB;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    return png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) != 0;
}

TEST(GalleryImage, PngRoundTripKeepsEveryByteAndRowOrder) {
    const velaro::test::TempFolder scratch;
    // 3 x 2: the top row red, green, blue; the bottom row black, grey, white.
    const Image picture = solid(3, 2,
                                {255, 0, 0, 0, 255, 0, 0, 0, 255,  //
                                 0, 0, 0, 128, 128, 128, 255, 255, 255});
    const std::string path = scratch.path() + "/picture.png";
    std::string error;
    ASSERT_TRUE(velaro::writePng(path, picture, error)) << error;
    EXPECT_EQ(access((path + ".tmp").c_str(), F_OK), -1);

    Image back;
    png_uint_32 format = 0;
    ASSERT_TRUE(readPng(path, back, format));
    EXPECT_EQ(format, static_cast<png_uint_32>(PNG_FORMAT_RGB));  // no alpha, no palette
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgb, picture.rgb);
}

TEST(GalleryImage, AFailedWriteSaysWhyAndLeavesNothing) {
    const velaro::test::TempFolder scratch;
    std::string error;
    const std::string path = scratch.path() + "/missing/picture.png";
    EXPECT_FALSE(velaro::writePng(path, solid(1, 1, {1, 2, 3}), error));
    EXPECT_EQ(error, "cannot write " + path + ".tmp: No such file or directory");
}

TEST(GalleryImage, DirectoriesAreMadeAtEveryDepthAndAFileInTheWayIsNamed) {
    const velaro::test::TempFolder scratch;
    std::string error;
    EXPECT_TRUE(velaro::makeDirectories(scratch.path() + "/a/b/c/", error)) << error;
    EXPECT_TRUE(velaro::makeDirectories(scratch.path() + "/a/b", error)) << error;  // exists
    FILE* file = fopen((scratch.path() + "/file").c_str(), "w");
    ASSERT_NE(file, nullptr);
    fclose(file);
    EXPECT_FALSE(velaro::makeDirectories(scratch.path() + "/file/d", error));
    EXPECT_EQ(error, "cannot create " + scratch.path() + "/file/d: Not a directory");
}

// Each output pixel the rounded mean of its block, partial blocks at the edges included.
TEST(GalleryImage, DownscaleAveragesWholeAndEdgeBlocks) {
    // 3 x 1 grey levels 10, 21, 200 to at most 2 pixels: factor 2, blocks {10, 21} and {200}.
    const Image small = velaro::downscale(solid(3, 1, {10, 10, 10, 21, 21, 21, 200, 200, 200}), 2);
    EXPECT_EQ(small.width, 2);
    EXPECT_EQ(small.height, 1);
    EXPECT_EQ(small.rgb, (std::vector<unsigned char>{16, 16, 16, 200, 200, 200}));

    const Image same = velaro::downscale(solid(2, 1, {1, 2, 3, 4, 5, 6}), 256);
    EXPECT_EQ(same.rgb, (std::vector<unsigned char>{1, 2, 3, 4, 5, 6}));
}

TEST(GalleryImage, ContactSheetPlacesPicturesInRowsOnGrey) {
    // Three 1 x 1 pictures, two a row: 2 * 1 + 3 * 4 = 14 wide, 2 * 1 + 3 * 4 = 14 high.
    const Image sheet = velaro::contactSheet(
        {solid(1, 1, {255, 0, 0}), solid(1, 1, {0, 255, 0}), solid(1, 1, {0, 0, 255})}, 2);
    ASSERT_EQ(sheet.width, 14);
    ASSERT_EQ(sheet.height, 14);
    auto at = [&](int x, int y) {
        const size_t i = 3 * static_cast<size_t>(y * sheet.width + x);
        return std::vector<unsigned char>(sheet.rgb.begin() + static_cast<long>(i),
                                          sheet.rgb.begin() + static_cast<long>(i) + 3);
    };
    using Pixel = std::vector<unsigned char>;
    EXPECT_EQ(at(4, 4), (Pixel{255, 0, 0}));
    EXPECT_EQ(at(9, 4), (Pixel{0, 255, 0}));
    EXPECT_EQ(at(4, 9), (Pixel{0, 0, 255}));
    EXPECT_EQ(at(9, 9), (Pixel{96, 96, 96}));  // no fourth picture
    EXPECT_EQ(at(0, 0), (Pixel{96, 96, 96}));
}

// A screenshot takes the first number from 1 that no file of that scene's name holds yet,
// whatever else the folder has.
TEST(GalleryScreenshot, NamesTheFirstFreeNumberAndWritesTheWindowsSize) {
    const velaro::test::TempFolder scratch;
    const std::string& folder = scratch.path();
    EXPECT_EQ(velaro::freeScreenshotPath(folder, "robot"), folder + "/robot-1.png");
    EXPECT_EQ(velaro::freeScreenshotPath("", "robot"), "robot-1.png");  // the working folder
    for (const char* taken : {"robot-1.png", "robot-2.png", "robot-4.png", "cube-3.png"})
        scratch.write(taken, "");
    EXPECT_EQ(velaro::freeScreenshotPath(folder, "robot"), folder + "/robot-3.png");
    EXPECT_EQ(velaro::freeScreenshotPath(folder, "cube"), folder + "/cube-1.png");

    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);  // what the framebuffer holds: all blue
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_TRUE(velaro::saveScreenshot(folder, "robot", 40, 24));
    Image shot;
    png_uint_32 format = 0;
    ASSERT_TRUE(readPng(folder + "/robot-3.png", shot, format));
    EXPECT_EQ(shot.width, 40);
    EXPECT_EQ(shot.height, 24);
    const std::vector<unsigned char> blue = {0, 0, 255};
    for (size_t i = 0; i < shot.rgb.size(); i += 3) {
        const auto pixel = shot.rgb.begin() + static_cast<long>(i);
        ASSERT_EQ(std::vector<unsigned char>(pixel, pixel + 3), blue) << "pixel " << i / 3;
    }
    EXPECT_EQ(access((folder + "/robot-3.png.tmp").c_str(), F_OK), -1);
    EXPECT_EQ(velaro::freeScreenshotPath(folder, "robot"), folder + "/robot-5.png");
}

}  // namespace
