// The lesson metric: SSIM per channel, the per-pixel error and score of a comparison, and
// the heat map. Pictures are made here, a few pixels at a time; expected numbers are worked
// out by hand from the formula with K1 = 0.01, K2 = 0.03, L = 255.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "gallery/LessonCheck.h"
#include "gallery/Ssim.h"

namespace {

using velaro::Comparison;
using velaro::Image;

Image filled(int width, int height, unsigned char r, unsigned char g, unsigned char b) {
    Image image{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        image.rgb.insert(image.rgb.end(), {r, g, b});
    }
    return image;
}

unsigned char* at(Image& image, int x, int y) {
    const std::size_t width = static_cast<std::size_t>(image.width);
    return &image.rgb[(static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 3];
}

// Texture on every channel: fixed-seed noise, each channel on its own.
Image noise(int width, int height, std::uint32_t seed) {
    Image image = filled(width, height, 0, 0, 0);
    for (unsigned char& value : image.rgb) {
        seed = seed * 1664525u + 1013904223u;
        value = static_cast<unsigned char>(40 + (seed >> 24) % 160);
    }
    return image;
}

// A shaded disc on white, its colour falling off from the centre: what a lit render has.
Image disc(int width, int height, int cx, int cy, int radius) {
    Image image = filled(width, height, 255, 255, 255);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (d2 >= radius * radius) continue;
            const double shade = 1.0 - 0.7 * d2 / (radius * radius);
            unsigned char* p = at(image, x, y);
            p[0] = static_cast<unsigned char>(60 + 150 * shade);
            p[1] = static_cast<unsigned char>(40 + 100 * shade);
            p[2] = static_cast<unsigned char>(30 + 60 * shade);
        }
    }
    return image;
}

Image scaled(const Image& image, double factor, bool keepWhite) {
    Image out = image;
    for (std::size_t i = 0; i < out.rgb.size(); i += 3) {
        const bool white = out.rgb[i] == 255 && out.rgb[i + 1] == 255 && out.rgb[i + 2] == 255;
        if (keepWhite && white) continue;
        for (std::size_t c = 0; c < 3; ++c) {
            out.rgb[i + c] = static_cast<unsigned char>(std::lround(out.rgb[i + c] * factor));
        }
    }
    return out;
}

float errorAt(const Comparison& comparison, int x, int y) {
    const std::size_t width = static_cast<std::size_t>(comparison.width);
    return comparison.error[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)];
}

TEST(GallerySsim, IdenticalPicturesScoreExactlyOne) {
    const struct {
        const char* name;
        Image picture;
    } cases[] = {
        {"noise", noise(40, 30, 7)},
        {"flat black", filled(16, 16, 0, 0, 0)},
        {"shaded disc", disc(48, 48, 24, 24, 15)},
        {"one window", noise(11, 11, 3)},
        {"under one window", noise(7, 9, 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_EQ(velaro::ssimChannel(c.picture, c.picture, channel).mean(), 1.0);
        }
        const Comparison comparison = velaro::compareImages(c.picture, c.picture);
        EXPECT_EQ(comparison.score, 1.0);
        ASSERT_EQ(comparison.error.size(), c.picture.rgb.size() / 3);
        EXPECT_EQ(*std::max_element(comparison.error.begin(), comparison.error.end()), 0.0f);
    }
}

TEST(GallerySsim, ConstantPicturesGiveTheFormulasValueOverEveryValidWindow) {
    // Flat: both variances and the covariance are 0, so SSIM is the luminance term alone,
    // (2 * 100 * 150 + C1) / (100^2 + 150^2 + C1) with C1 = (0.01 * 255)^2 = 6.5025:
    // 30006.5025 / 32506.5025.
    const double expected = 0.9230923105;
    const velaro::SsimMap map =
        velaro::ssimChannel(filled(23, 14, 100, 0, 0), filled(23, 14, 150, 0, 0), 0);
    EXPECT_EQ(map.width, 13);  // 23 - 10 windows across, 14 - 10 down
    EXPECT_EQ(map.height, 4);
    ASSERT_EQ(map.values.size(), 13u * 4u);
    // In float a flat window's variance comes out near 1e-4 rather than 0: against
    // C2 = 58.5 that moves the value by about 1e-5.
    for (float value : map.values) EXPECT_NEAR(value, expected, 2e-5);
    EXPECT_NEAR(map.mean(), expected, 2e-5);

    // Black against white: (0 + C1) / (255^2 + C1) = 6.5025 / 65031.5025.
    EXPECT_NEAR(velaro::ssimChannel(filled(11, 11, 0, 0, 0), filled(11, 11, 255, 0, 0), 0).mean(),
                9.999e-5, 1e-7);
}

TEST(GallerySsim, MapRowsRunFromTheTop) {
    // The two pictures differ in their top 11 rows only: the first map row sees it, the last
    // (windows over rows 19..29) does not.
    const Image a = noise(20, 30, 11);
    Image b = a;
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 20; ++x)
            at(b, x, y)[1] = static_cast<unsigned char>(255 - at(b, x, y)[1]);
    }
    const velaro::SsimMap map = velaro::ssimChannel(a, b, 1);
    ASSERT_EQ(map.height, 20);
    for (int x = 0; x < map.width; ++x) {
        EXPECT_LT(map.values[static_cast<std::size_t>(x)], 0.5f) << "column " << x;
        EXPECT_NEAR(map.values[static_cast<std::size_t>(19 * map.width + x)], 1.0f, 1e-6f)
            << "column " << x;
    }
}

TEST(GallerySsim, AFaultInOneChannelAloneFails) {
    const struct {
        const char* name;
        int channel;
    } cases[] = {{"red", 0}, {"green", 1}, {"blue", 2}};
    const Image reference = noise(32, 32, 21);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image theirs = reference;
        for (std::size_t i = static_cast<std::size_t>(c.channel); i < theirs.rgb.size(); i += 3) {
            theirs.rgb[i] = static_cast<unsigned char>(255 - theirs.rgb[i]);
        }
        for (int channel = 0; channel < 3; ++channel) {
            const double mean = velaro::ssimChannel(reference, theirs, channel).mean();
            if (channel == c.channel) {
                EXPECT_LT(mean, 0.0);  // inverted texture: anti-correlated
            } else {
                EXPECT_EQ(mean, 1.0);
            }
        }
        // The other two channels agree wholly, yet the picture fails.
        EXPECT_LT(velaro::compareImages(reference, theirs).score, 0.1);
    }
}

TEST(GallerySsim, OneLevelOffPassesWhileAFifthDarkerDoesNot) {
    const Image reference = disc(64, 64, 32, 32, 24);
    Image oneOff = reference;
    for (unsigned char& value : oneOff.rgb) value = static_cast<unsigned char>(value - 1);
    EXPECT_GE(velaro::compareImages(reference, oneOff).score, 0.99);

    // Both the luminance term and the contrast term fall to 2 * 0.8 / (1 + 0.64) = 0.976
    // on the disc, where they meet; their product is 0.95, and the rim's windows raise the
    // mean a little.
    const double darker = velaro::compareImages(reference, scaled(reference, 0.8, true)).score;
    EXPECT_LT(darker, 0.97);
    EXPECT_GT(darker, 0.9);
    // The lessons' pass mark lies between the two.
    EXPECT_GE(velaro::compareImages(reference, oneOff).score, velaro::kPassScore);
    EXPECT_LT(darker, velaro::kPassScore);
}

TEST(GallerySsim, TheWhiteBackgroundNeitherDilutesNorCounts) {
    // The same faulty disc on a small and on a large white ground: the same drawn pixels,
    // the same score. Over every pixel, the large ground would hide the fault.
    const Image small = disc(40, 40, 20, 20, 12);
    const Image large = disc(200, 200, 20, 20, 12);
    const Comparison onSmall = velaro::compareImages(small, scaled(small, 0.5, true));
    const Comparison onLarge = velaro::compareImages(large, scaled(large, 0.5, true));
    EXPECT_LT(onSmall.score, 0.9);
    EXPECT_NEAR(onLarge.score, onSmall.score, 1e-6);
    double wholeMean = 0.0;
    for (float e : onLarge.error) wholeMean += 1.0 - e;
    wholeMean /= static_cast<double>(onLarge.error.size());
    EXPECT_GT(wholeMean, 0.98);

    // Nothing drawn in either: nothing to be wrong about.
    const Image white = filled(30, 30, 255, 255, 255);
    EXPECT_EQ(velaro::compareImages(white, white).score, 1.0);
    // Drawn in theirs alone still counts: a blot on a white reference.
    Image blot = white;
    for (int y = 10; y < 20; ++y) {
        for (int x = 10; x < 20; ++x) std::fill(at(blot, x, y), at(blot, x, y) + 3, 0);
    }
    EXPECT_LT(velaro::compareImages(white, blot).score, 0.5);
}

TEST(GallerySsim, BorderPixelsTakeTheNearestWindow) {
    // One wrong pixel at each corner of a textured picture: that corner's error shows it,
    // the middle does not.
    const struct {
        const char* name;
        int x, y;
    } corners[] = {
        {"top left", 0, 0}, {"top right", 29, 0}, {"bottom left", 0, 19}, {"bottom right", 29, 19}};
    const Image reference = noise(30, 20, 5);
    for (const auto& c : corners) {
        SCOPED_TRACE(c.name);
        Image theirs = reference;
        unsigned char* p = at(theirs, c.x, c.y);
        p[0] = static_cast<unsigned char>(255 - p[0]);
        const Comparison comparison = velaro::compareImages(reference, theirs);
        ASSERT_EQ(comparison.width, 30);
        ASSERT_EQ(comparison.height, 20);
        EXPECT_GT(errorAt(comparison, c.x, c.y), 0.0f);
        EXPECT_EQ(errorAt(comparison, 29 - c.x, 19 - c.y), 0.0f);  // the opposite corner
    }

    // Inside, each pixel's window is centred on it: 5 pixels away still sees a fault, 6 not.
    Image theirs = reference;
    at(theirs, 12, 12)[1] = static_cast<unsigned char>(255 - at(theirs, 12, 12)[1]);
    const Comparison comparison = velaro::compareImages(reference, theirs);
    for (const int dx : {-5, 5}) EXPECT_GT(errorAt(comparison, 12 + dx, 12), 0.0f) << dx;
    for (const int dx : {-6, 6}) EXPECT_EQ(errorAt(comparison, 12 + dx, 12), 0.0f) << dx;
    for (const int dy : {-5, 5}) EXPECT_GT(errorAt(comparison, 12, 12 + dy), 0.0f) << dy;
    EXPECT_EQ(errorAt(comparison, 12, 12 - 6), 0.0f);
}

TEST(GallerySsim, PicturesThatCannotBeComparedFailWithoutReadingPastThem) {
    const Image twenty = noise(20, 20, 1);
    const struct {
        const char* name;
        Image theirs;
    } mismatches[] = {
        {"one column more", noise(21, 20, 1)},
        {"transposed size", noise(20, 21, 1)},
        {"empty", Image{}},
        {"bytes short of the size", Image{20, 20, std::vector<unsigned char>(20 * 20 * 3 - 1)}},
    };
    for (const auto& c : mismatches) {
        SCOPED_TRACE(c.name);
        const Comparison comparison = velaro::compareImages(twenty, c.theirs);
        EXPECT_EQ(comparison.score, 0.0);
        EXPECT_EQ(comparison.width, 20);
        EXPECT_EQ(comparison.height, 20);
        EXPECT_EQ(comparison.error, std::vector<float>(400, 1.0f));
        EXPECT_TRUE(velaro::ssimChannel(twenty, c.theirs, 0).values.empty());
    }
    // A malformed reference has no size to report.
    const Image broken{8, 8, std::vector<unsigned char>(5)};
    EXPECT_EQ(velaro::compareImages(broken, broken).error.size(), 0u);
    EXPECT_EQ(velaro::compareImages(broken, broken).score, 0.0);
    // No such channel.
    EXPECT_TRUE(velaro::ssimChannel(twenty, twenty, -1).values.empty());
    EXPECT_TRUE(velaro::ssimChannel(twenty, twenty, 3).values.empty());
}

TEST(GallerySsim, PicturesUnderOneWindowCompareExactly) {
    // No 11x11 window fits: a pixel is alike only when every channel is equal.
    const Image reference = filled(10, 4, 90, 90, 90);
    Image theirs = reference;
    at(theirs, 9, 3)[2] = 91;
    const Comparison comparison = velaro::compareImages(reference, theirs);
    EXPECT_EQ(errorAt(comparison, 9, 3), 1.0f);
    EXPECT_EQ(errorAt(comparison, 0, 0), 0.0f);
    EXPECT_DOUBLE_EQ(comparison.score, 39.0 / 40.0);
    EXPECT_TRUE(velaro::ssimChannel(reference, theirs, 2).values.empty());
}

TEST(GallerySsim, HeatMapFadesAlikePixelsAndRampsUnlikeOnes) {
    // Four pixels of one row: black and white references that are alike, then a slight and
    // a full error over a mid grey.
    const Image reference{4, 1, {0, 0, 0, 255, 255, 255, 128, 128, 128, 128, 128, 128}};
    Comparison comparison;
    comparison.width = 4;
    comparison.height = 1;
    comparison.error = {0.0f, 0.0f, 0.1f, 1.0f};
    const Image map = velaro::heatMap(comparison, reference);
    ASSERT_EQ(map.width, 4);
    ASSERT_EQ(map.height, 1);
    // Alike: 0.35 of the reference over 0.65 of grey 224.
    const std::vector<unsigned char> black = {146, 146, 146};  // 0.65 * 224 = 145.6
    const std::vector<unsigned char> white = {235, 235, 235};  // 89.25 + 145.6 = 234.85
    // 0.1: 40% of the ramp's (255, 229.5, 0) over 60% of the faded 44.8 + 145.6 = 190.4.
    const std::vector<unsigned char> slight = {216, 206, 114};
    const std::vector<unsigned char> full = {255, 0, 0};  // red, opaque
    EXPECT_EQ(std::vector<unsigned char>(map.rgb.begin(), map.rgb.begin() + 3), black);
    EXPECT_EQ(std::vector<unsigned char>(map.rgb.begin() + 3, map.rgb.begin() + 6), white);
    EXPECT_EQ(std::vector<unsigned char>(map.rgb.begin() + 6, map.rgb.begin() + 9), slight);
    EXPECT_EQ(std::vector<unsigned char>(map.rgb.begin() + 9, map.rgb.end()), full);

    // A reference of another size is left out (grey ground), and missing errors are full.
    comparison.error.resize(2);
    const Image other = velaro::heatMap(comparison, filled(3, 3, 0, 0, 0));
    ASSERT_EQ(other.rgb.size(), 12u);
    EXPECT_EQ(other.rgb[0], 224);
    EXPECT_EQ(std::vector<unsigned char>(other.rgb.begin() + 9, other.rgb.end()), full);
}

}  // namespace
