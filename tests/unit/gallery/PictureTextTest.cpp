/*
 * Tests the bitmap text drawer by rendering strings into all-white RGB pictures, turning each
 * picture into rows of '#' for inked pixels and '.' for white ones, and comparing those rows with
 * bitmaps written out by hand. Further tests check that every glyph a scene name may use is
 * distinct, and that the width reported for a string matches where its glyphs end.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/desktop/PictureText.h"

namespace {

using velaro::Image;

// Three bytes per pixel, all 255, so any pixel drawText does not touch reads as background.
Image white(int width, int height) {
    return Image{width, height,
                 std::vector<unsigned char>(static_cast<size_t>(width * height) * 3, 255)};
}

// The picture as rows of characters: '#' where it is not white.
std::vector<std::string> inked(const Image& image) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.height; ++y) {
        std::string row;
        for (int x = 0; x < image.width; ++x)
            row += image.rgb[3 * static_cast<size_t>(y * image.width + x)] == 255 ? '.' : '#';
        rows.push_back(row);
    }
    return rows;
}

// Draws with black ink at the given top-left corner and scale, and returns the picture as rows so
// a failure prints a readable diff.
std::vector<std::string> drawn(int width, int height, int left, int top, const std::string& text,
                               int scale) {
    Image image = white(width, height);
    velaro::drawText(image, left, top, text, scale, {0, 0, 0});
    return inked(image);
}

TEST(PictureText, DrawsGlyphsAtTheirPlaceAndScale) {
    struct Row {
        const char* name;
        int left, top;  // where the text starts, in a picture as large as expected
        std::string text;
        int scale;
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {"two glyphs, a font pixel apart",
         1,
         1,
         "7-",
         1,
         {".............",  //
          ".#####.......",  //
          ".....#.......",  //
          "....#........",  //
          "...#...#####.",  //
          "..#..........",  //
          "..#..........",  //
          "..#.........."}},
        {"scale 2",
         0,
         5,
         "-",
         2,
         {"..........",  //
          "..........",  //
          "..........",  //
          "..........",  //
          "..........",  //
          "..........",  //
          "..........",  //
          "..........",  //
          "..........",  //
          "..........",  //
          "..........",  //
          "##########",  //
          "##########",  //
          ".........."}},
        // Off the top left corner: only what falls inside is drawn, nothing outside is read
        // or written.
        {"cut at the edges",
         -2,
         -4,
         "0",
         1,
         {"..#",  //
          "..#",  //
          "##."}},
        {"upper case as lower case, tails below",
         0,
         0,
         "Lg",
         1,
         {".##........",  //
          "..#........",  //
          "..#....####",  //
          "..#...#...#",  //
          "..#...#...#",  //
          "..#....####",  //
          ".###......#",  //
          ".......###."}},
        {"a missing glyph as a box",
         0,
         0,
         "%",
         1,
         {"#####",  //
          "#...#",  //
          "#...#",  //
          "#...#",  //
          "#...#",  //
          "#...#",  //
          "#####",  //
          "....."}},
        {"wholly outside",
         10,
         10,
         "abc",
         3,
         {"....",  //
          "....",  //
          "....",  //
          "...."}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The picture is sized from the expected rows, so each row needs at least one line and all
        // its lines must be the same length.
        const int width = static_cast<int>(row.expected[0].size());
        const int height = static_cast<int>(row.expected.size());
        EXPECT_EQ(drawn(width, height, row.left, row.top, row.text, row.scale), row.expected);
    }
}

// A slip in the glyph table (a letter left blank, two letters drawn alike) would make a
// name unreadable: every glyph a scene name may use is drawn and differs from every other
// and from the box of a missing one.
TEST(PictureText, EveryGlyphIsDrawnAndDistinct) {
    const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789-";
    // Seeded with the box drawn for a missing character, so a letter that falls back to that box
    // fails the insert below.
    std::set<std::vector<std::string>> seen = {
        drawn(velaro::kGlyphWidth, velaro::kGlyphHeight, 0, 0, "%", 1)};
    for (const char letter : letters) {
        SCOPED_TRACE(std::string(1, letter));
        const std::vector<std::string> glyph =
            drawn(velaro::kGlyphWidth, velaro::kGlyphHeight, 0, 0, std::string(1, letter), 1);
        // Comparing against a drawn space catches a glyph that leaves the picture blank.
        EXPECT_NE(glyph, drawn(velaro::kGlyphWidth, velaro::kGlyphHeight, 0, 0, " ", 1));
        // The insert reports false on a duplicate, so two letters drawn alike fail at the second
        // one.
        EXPECT_TRUE(seen.insert(glyph).second);
    }
}

TEST(PictureText, WidthEndsAtTheLastGlyph) {
    struct Row {
        std::string text;
        int scale;
        int width;
    };
    for (const Row& row :
         {Row{"", 2, 0}, Row{"a", 1, 5}, Row{"sa", 1, 11}, Row{"parallelepiped", 2, 166}}) {
        EXPECT_EQ(velaro::textWidth(row.text, row.scale), row.width) << row.text;
    }
}

}  // namespace
