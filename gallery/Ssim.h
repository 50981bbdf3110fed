#pragma once

#include <vector>

#include "gallery/Image.h"

namespace velaro {

// The structural similarity of two pictures of one size (Wang, Bovik, Sheikh and Simoncelli,
// 2004): an 11x11 Gaussian window of sigma 1.5, K1 = 0.01, K2 = 0.03, L = 255, computed
// over every window that lies wholly inside the picture ("valid" windows, no padding).

// The local SSIM of one channel (0 red, 1 green, 2 blue): one value per valid window,
// (width - 10) x (height - 10), rows from the top. Empty when a side is under 11 pixels,
// when the sizes differ and when there is no such channel.
struct SsimMap {
    int width = 0;
    int height = 0;
    std::vector<float> values;
    double mean() const;  // the picture's SSIM: the mean of the map, 1 for an empty map
};
SsimMap ssimChannel(const Image& a, const Image& b, int channel);

// What a lesson's check takes from a comparison of a learner's picture with a reference.
struct Comparison {
    // The mean, over the drawn pixels, of the per-pixel SSIM of the channel that differs
    // most; 1 when neither picture draws anything. Drawn: a pixel that is not the clear
    // colour (white) in either picture, so that the background does not dilute a fault.
    double score = 1.0;
    // Per pixel of the whole picture, 0 (alike) to 1 (unlike): 1 - that SSIM, clamped, each
    // pixel taking the window centred on it (the nearest valid window at the borders).
    int width = 0;
    int height = 0;
    std::vector<float> error;
};
// Pictures of different sizes (or one whose bytes do not match its size) are unlike: score 0,
// every error 1, at the reference's size. Under 11 pixels a side, where no window fits, a
// pixel is alike only when its three channels are equal.
Comparison compareImages(const Image& reference, const Image& theirs);

// The error as a picture: alike pixels show the reference faded to grey, unlike ones a
// ramp from yellow to red over them.
Image heatMap(const Comparison& comparison, const Image& reference);

}  // namespace velaro
