#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/desktop/PictureFiles.h"
#include "platform/desktop/Screenshot.h"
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

// Each kind of 8-bit PNG, and a 16-bit one, written by libpng's own simplified writer,
// comes back as the RGB it shows; alpha is dropped, never blended.
TEST(GalleryImage, ReadPngBringsEveryColourTypeToRgb) {
    const velaro::test::TempFolder scratch;
    struct Row {
        const char* name;
        png_uint_32 format;
        std::vector<unsigned char> pixels;    // 2 x 1, in the format (16-bit: big bytes first)
        std::vector<unsigned char> colormap;  // RGB entries, for a palette
        std::vector<unsigned char> rgb;       // what reading gives
    };
    const Row rows[] = {
        {"grey", PNG_FORMAT_GRAY, {0, 200}, {}, {0, 0, 0, 200, 200, 200}},
        {"grey and alpha", PNG_FORMAT_GA, {10, 255, 90, 0}, {}, {10, 10, 10, 90, 90, 90}},
        {"RGB", PNG_FORMAT_RGB, {1, 2, 3, 250, 251, 252}, {}, {1, 2, 3, 250, 251, 252}},
        {"RGBA", PNG_FORMAT_RGBA, {1, 2, 3, 0, 7, 8, 9, 128}, {}, {1, 2, 3, 7, 8, 9}},
        {"palette",
         PNG_FORMAT_RGB_COLORMAP,
         {1, 0},
         {10, 20, 30, 40, 50, 60},
         {40, 50, 60, 10, 20, 30}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = scratch.path() + "/" + row.name + ".png";
        png_image png{};
        png.version = PNG_IMAGE_VERSION;
        png.width = 2;
        png.height = 1;
        png.format = row.format;
        png.colormap_entries = static_cast<png_uint_32>(row.colormap.size() / 3);
        ASSERT_TRUE(png_image_write_to_file(&png, path.c_str(), 0, row.pixels.data(), 0,
                                            row.colormap.empty() ? nullptr : row.colormap.data()))
            << png.message;
        Image image;
        std::string error;
        ASSERT_TRUE(velaro::readPng(path, image, error)) << error;
        EXPECT_EQ(image.width, 2);
        EXPECT_EQ(image.height, 1);
        EXPECT_EQ(image.rgb, row.rgb);
    }

    // 16 bits a channel: the high byte of each.
    const std::string path = scratch.path() + "/deep.png";
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = 1;
    png.height = 1;
    png.format = PNG_FORMAT_LINEAR_RGB;
    const png_uint_16 deep[3] = {0x1234, 0xabcd, 0xffff};
    ASSERT_TRUE(png_image_write_to_file(&png, path.c_str(), 0, deep, 0, nullptr)) << png.message;
    Image image;
    std::string error;
    ASSERT_TRUE(velaro::readPng(path, image, error)) << error;
    EXPECT_EQ(image.rgb, (std::vector<unsigned char>{0x12, 0xab, 0xff}));
}

// A file cut short or damaged anywhere is an error naming it, never a crash, and the image
// is left as it was.
TEST(GalleryImage, ReadPngRefusesDamagedFiles) {
    const velaro::test::TempFolder scratch;
    Image noise{64, 64, {}};
    unsigned state = 12345;  // a fixed sequence, so that the data does not compress away
    for (int i = 0; i < 64 * 64 * 3; ++i) {
        state = state * 1103515245u + 12345u;
        noise.rgb.push_back(static_cast<unsigned char>(state >> 16));
    }
    const std::string good = scratch.path() + "/good.png";
    std::string error;
    ASSERT_TRUE(velaro::writePng(good, noise, error)) << error;
    FILE* file = fopen(good.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::vector<unsigned char> bytes(20000);
    bytes.resize(fread(bytes.data(), 1, bytes.size(), file));
    fclose(file);
    ASSERT_GT(bytes.size(), 1000u);

    struct Row {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    std::vector<Row> rows = {
        {"empty", {}},
        {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}},
        {"the signature alone", {bytes.begin(), bytes.begin() + 8}},
        {"the header cut", {bytes.begin(), bytes.begin() + 20}},
        {"cut in the pixels", {bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2)}},
        {"no end", {bytes.begin(), bytes.end() - 12}},
    };
    for (const size_t at : {size_t{16}, size_t{40}, bytes.size() / 2}) {
        Row flipped{"a byte flipped", bytes};
        flipped.bytes[at] ^= 0x5a;
        rows.push_back(flipped);
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = scratch.path() + "/bad.png";
        FILE* out = fopen(path.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        // An empty vector's data may be null, which fwrite must not be given.
        if (!row.bytes.empty()) fwrite(row.bytes.data(), 1, row.bytes.size(), out);
        fclose(out);
        Image image{1, 1, {7, 8, 9}};
        std::string why;
        EXPECT_FALSE(velaro::readPng(path, image, why));
        EXPECT_EQ(why.rfind("cannot read " + path + ": ", 0), 0u) << why;
        EXPECT_GT(why.size(), path.size() + 14) << why;
        EXPECT_EQ(image.rgb, (std::vector<unsigned char>{7, 8, 9}));
    }
    Image image;
    EXPECT_FALSE(velaro::readPng(scratch.path() + "/none.png", image, error));
    EXPECT_EQ(error, "cannot read " + scratch.path() + "/none.png: No such file or directory");
    ASSERT_TRUE(velaro::readPng(good, image, error)) << error;
    EXPECT_EQ(image.rgb, noise.rgb);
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

// The sheet as rows of characters: '#' for black, '.' for the grey ground, 'R', 'G', 'B' for
// the pictures' colours, '?' for anything else.
std::vector<std::string> sheetRows(const Image& sheet) {
    std::vector<std::string> rows;
    for (int y = 0; y < sheet.height; ++y) {
        std::string row;
        for (int x = 0; x < sheet.width; ++x) {
            const unsigned char* p = &sheet.rgb[3 * static_cast<size_t>(y * sheet.width + x)];
            const unsigned key = unsigned{p[0]} << 16 | unsigned{p[1]} << 8 | unsigned{p[2]};
            row += key == 0          ? '#'
                   : key == 0x606060 ? '.'
                   : key == 0xff0000 ? 'R'
                   : key == 0x00ff00 ? 'G'
                   : key == 0x0000ff ? 'B'
                                     : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// Cells in rows, each picture at its cell's top left with its name in black under it; a
// name wider than the pictures widens every cell.
TEST(GalleryImage, ContactSheetPlacesNamedPicturesInRowsOnGrey) {
    // Three 3 x 2 pictures, two a row. The names are 1 glyph (5 pixels) wide, wider than
    // the pictures; each cell is 5 x (2 + 2 + 8 + 2) pixels, with a 4-pixel gap round each.
    const Image sheet = velaro::contactSheet(
        {{solid(3, 2, std::vector<unsigned char>(18, 0)), "1"},
         {solid(3, 2, {0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0}), "-"},
         {solid(1, 1, {0, 0, 255}), "i"}},
        2);
    const std::vector<std::string> expected = {
        "......................",  //
        "......................",  //
        "......................",  //
        "......................",  //
        "....###......GGG......",  // the first picture is black, as the ink is
        "....###......GGG......",  //
        "......................",  //
        "......................",  //
        "......#...............",  // "1" and "-", 2 rows under the pictures
        ".....##...............",  //
        "......#...............",  //
        "......#......#####....",  //
        "......#...............",  //
        "......#...............",  //
        ".....###..............",  //
        "......................",  //
        "......................",  //
        "......................",  //
        "......................",  //
        "......................",  //
        "......................",  //
        "......................",  //
        "....B.................",  // the third picture, 1 x 1
        "......................",  //
        "......................",  //
        "......................",  //
        "......#...............",  // "i", placed as the taller pictures are
        "......................",  //
        ".....##...............",  //
        "......#...............",  //
        "......#...............",  //
        "......#...............",  //
        ".....###..............",  //
        "......................",  //
        "......................",  //
        "......................",  //
        "......................",  //
        "......................",  //
        "......................",  //
        "......................",  //
    };
    EXPECT_EQ(sheetRows(sheet), expected);
}

// The letters grow with the cells: 2 pixels a font pixel from 256-pixel cells on, as the
// render's sheet has them.
TEST(GalleryImage, ContactSheetNamesGrowWithTheCells) {
    const Image sheet = velaro::contactSheet(
        {{solid(256, 256, std::vector<unsigned char>(size_t{256} * 256 * 3, 255)), "-"}}, 4);
    EXPECT_EQ(sheet.width, 256 + 2 * 4);
    EXPECT_EQ(sheet.height, 256 + 2 * 4 + (8 + 4) * 2);
    const std::vector<std::string> rows = sheetRows(sheet);
    // The dash is the glyph's fourth row: rows 3 * 2 and 3 * 2 + 1 of the letters, 10 wide.
    const int letters = 4 + 256 + 2 * 2;
    for (int y = letters; y < letters + 16; ++y) {
        const bool dash = y == letters + 6 || y == letters + 7;
        EXPECT_EQ(rows[static_cast<size_t>(y)].substr(0, 16),
                  dash ? "....##########.." : "................")
            << "row " << y;
    }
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
    // A link to nothing holds its name all the same: writing there would follow it.
    ASSERT_EQ(symlink("nowhere", (folder + "/cube-1.png").c_str()), 0);
    EXPECT_EQ(velaro::freeScreenshotPath(folder, "robot"), folder + "/robot-3.png");
    EXPECT_EQ(velaro::freeScreenshotPath(folder, "cube"), folder + "/cube-2.png");

    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);  // what the framebuffer holds: all blue
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    std::string path;
    ASSERT_TRUE(velaro::saveScreenshot(folder, "robot", 40, 24, path));
    EXPECT_EQ(path, folder + "/robot-3.png");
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

// Saved into the working folder, the path printed and given back is whole, so that it opens
// from the folder the program was started in, which a script may have left.
TEST(GalleryScreenshot, InTheWorkingFolderThePathIsWhole) {
    const velaro::test::TempFolder scratch;
    char* resolved = realpath(scratch.path().c_str(), nullptr);
    ASSERT_NE(resolved, nullptr);
    const std::string folder = resolved;
    free(resolved);
    char* previous = getcwd(nullptr, 0);
    ASSERT_NE(previous, nullptr);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    std::string path;
    const bool saved = velaro::saveScreenshot("", "cube", 8, 8, path);
    EXPECT_EQ(chdir(previous), 0);
    free(previous);
    EXPECT_TRUE(saved);
    EXPECT_EQ(path, folder + "/cube-1.png");
    EXPECT_EQ(access(path.c_str(), R_OK), 0);
}

}  // namespace
