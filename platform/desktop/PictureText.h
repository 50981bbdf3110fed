#pragma once

#include <array>
#include <string>

#include "gallery/Image.h"

namespace velaro {

// Text drawn into a picture on the CPU, for pictures made without a window (the contact
// sheet): a built-in 5 x 8 font of lower-case letters, digits and '-', each font pixel a
// square of scale x scale picture pixels. Upper case draws as lower case, a space as a gap,
// any other character as an open box, so that a missing glyph shows.
inline constexpr int kGlyphWidth = 5;    // font pixels
inline constexpr int kGlyphHeight = 8;   // font pixels, the last for tails
inline constexpr int kGlyphAdvance = 6;  // font pixels from one glyph's left to the next's

using Rgb = std::array<unsigned char, 3>;

// Pixels across that drawText covers: no gap after the last glyph.
int textWidth(const std::string& text, int scale);

// Draws text with its top left at (left, top); pixels outside the picture are left out.
void drawText(Image& image, int left, int top, const std::string& text, int scale, Rgb colour);

}  // namespace velaro
