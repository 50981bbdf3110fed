#pragma once

#include <string>
#include <vector>

#include "gallery/Image.h"

namespace velaro {

// Pictures as the desktop writes and reads them: PNG files, folders for them, and the
// contact sheet of --render.

// Shrinks by the smallest whole factor that brings both sides to at most maxSide, each
// output pixel the rounded mean of the block it covers (edge blocks may be partial).
Image downscale(const Image& image, int maxSide);

// A picture on a contact sheet and the name written under it.
struct SheetCell {
    Image picture;
    std::string name;
};

// The pictures in a grid, columns across then rows down, in the order given, on a grey
// ground with a gap around each cell, each with its name in dark letters under it. The
// cells are as large as the largest picture, and as wide as the longest name; the letters
// grow with the cells, from 1 pixel a font pixel under 128 pixels.
Image contactSheet(const std::vector<SheetCell>& cells, int columns);

// Writes an 8-bit RGB PNG without a time chunk. It goes to path + ".tmp" first, then is
// renamed into place, so a failure never leaves a partial file under either name.
// On failure error says why.
bool writePng(const std::string& path, const Image& image, std::string& error);

// Reads an 8-bit PNG, grey, grey and alpha, palette, RGB or RGBA (16-bit channels are
// brought to 8), into RGB: alpha and transparency are dropped. A file that is corrupt,
// truncated or not a PNG is an error, never a crash; on failure error names the path and
// says why, and image is left as it was.
bool readPng(const std::string& path, Image& image, std::string& error);

// mkdir -p: every missing folder of path. On failure error says why.
bool makeDirectories(const std::string& path, std::string& error);

}  // namespace velaro
