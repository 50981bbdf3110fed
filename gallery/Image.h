#pragma once

#include <string>
#include <vector>

namespace velaro {

// 8-bit RGB pixels, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // width * height * 3 bytes
};

}  // namespace velaro
