#include "gallery/Ssim.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace velaro {

namespace {

constexpr int kWindow = 11;           // pixels, the window's side
constexpr int kRadius = kWindow / 2;  // pixels from the window's centre to its edge
constexpr double kSigma = 1.5;        // pixels, the Gaussian's standard deviation
constexpr double kK1 = 0.01;
constexpr double kK2 = 0.03;
constexpr double kRange = 255.0;  // L: the span of an 8-bit channel
constexpr float kC1 = static_cast<float>((kK1 * kRange) * (kK1 * kRange));
constexpr float kC2 = static_cast<float>((kK2 * kRange) * (kK2 * kRange));

// Subtracted from every value before filtering: squares of -128..127 instead of 0..255 keep
// the variances, which are differences of two large sums in float, four times clear of
// rounding. Variances and covariance do not move with a shift; the means get it back.
constexpr float kShift = 128.0f;

// The 11 one-dimensional weights; their outer product is the 2-D window, summing to 1.
std::array<float, kWindow> gaussianWeights() {
    std::array<double, kWindow> weights{};
    double sum = 0.0;
    for (int i = 0; i < kWindow; ++i) {
        const double d = i - kRadius;
        weights[static_cast<std::size_t>(i)] = std::exp(-d * d / (2.0 * kSigma * kSigma));
        sum += weights[static_cast<std::size_t>(i)];
    }
    std::array<float, kWindow> normalised{};
    for (std::size_t i = 0; i < normalised.size(); ++i) {
        normalised[i] = static_cast<float>(weights[i] / sum);
    }
    return normalised;
}

bool wellFormed(const Image& image) {
    return image.width >= 0 && image.height >= 0 &&
           image.rgb.size() ==
               static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3;
}

// The five images that the window filters: both pictures' values, their squares and their
// product. Each pass below filters the five alike.
enum Moment : std::size_t { kMeanA, kMeanB, kSquareA, kSquareB, kProduct, kMoments };

// Working memory of one comparison, made once and kept from channel to channel: one input
// row of each moment, the last 11 rows of each filtered along the row (a ring, so that the
// pass down the columns reads from cache rather than from whole filtered images), and one
// output row of each filtered down the columns as well.
struct Filtered {
    int validWidth = 0;
    int validHeight = 0;
    std::array<std::vector<float>, kMoments> input;
    std::array<std::vector<float>, kMoments> alongRows;
    std::array<std::vector<float>, kMoments> windowed;

    Filtered(int width, int height)
        : validWidth(width - (kWindow - 1)), validHeight(height - (kWindow - 1)) {
        const std::size_t vw = static_cast<std::size_t>(validWidth);
        for (std::size_t m = 0; m < kMoments; ++m) {
            input[m].resize(static_cast<std::size_t>(width));
            alongRows[m].resize(vw * static_cast<std::size_t>(kWindow));
            windowed[m].resize(vw);
        }
    }
};

// out[x] = sum over k of weights[k] * in[x + k], for x < count. The weight loop is outermost
// so that the inner one, free of aliasing, vectorises.
void filterRow(const float* __restrict in, float* __restrict out, std::size_t count,
               const std::array<float, kWindow>& weights) {
    std::fill(out, out + count, 0.0f);
    for (std::size_t k = 0; k < weights.size(); ++k) {
        const float w = weights[k];
        for (std::size_t x = 0; x < count; ++x) out[x] += w * in[x + k];
    }
}

// out[x] += weight * in[x], for x < count.
void addWeighted(const float* __restrict in, float* __restrict out, std::size_t count,
                 float weight) {
    for (std::size_t x = 0; x < count; ++x) out[x] += weight * in[x];
}

// The local SSIM of one channel into map, (width - 10) x (height - 10): the window's 2-D
// Gaussian as a pass along each row and then one down the columns.
void localSsim(const Image& first, const Image& second, int channel, Filtered& f, float* map) {
    static const std::array<float, kWindow> weights = gaussianWeights();
    const std::size_t width = static_cast<std::size_t>(first.width);
    const std::size_t vw = static_cast<std::size_t>(f.validWidth);

    // Row y along the row lands in ring slot y % 11; once 11 rows are in, the window whose
    // top is row y - 10 is complete.
    for (std::size_t y = 0; y < static_cast<std::size_t>(first.height); ++y) {
        const unsigned char* rowA = &first.rgb[y * width * 3 + static_cast<std::size_t>(channel)];
        const unsigned char* rowB = &second.rgb[y * width * 3 + static_cast<std::size_t>(channel)];
        for (std::size_t x = 0; x < width; ++x) {
            const float a = static_cast<float>(rowA[x * 3]) - kShift;
            const float b = static_cast<float>(rowB[x * 3]) - kShift;
            f.input[kMeanA][x] = a;
            f.input[kMeanB][x] = b;
            f.input[kSquareA][x] = a * a;
            f.input[kSquareB][x] = b * b;
            f.input[kProduct][x] = a * b;
        }
        const std::size_t slot = y % kWindow;
        for (std::size_t m = 0; m < kMoments; ++m) {
            filterRow(f.input[m].data(), &f.alongRows[m][slot * vw], vw, weights);
        }
        if (y + 1 < kWindow) continue;

        const std::size_t top = y + 1 - kWindow;
        for (std::size_t m = 0; m < kMoments; ++m) {
            std::fill(f.windowed[m].begin(), f.windowed[m].end(), 0.0f);
            for (std::size_t k = 0; k < weights.size(); ++k) {
                const std::size_t row = (top + k) % kWindow;
                addWeighted(&f.alongRows[m][row * vw], f.windowed[m].data(), vw, weights[k]);
            }
        }
        float* out = map + top * vw;
        for (std::size_t x = 0; x < vw; ++x) {
            const float ma = f.windowed[kMeanA][x];
            const float mb = f.windowed[kMeanB][x];
            const float varianceA = f.windowed[kSquareA][x] - ma * ma;
            const float varianceB = f.windowed[kSquareB][x] - mb * mb;
            const float covariance = f.windowed[kProduct][x] - ma * mb;
            const float muA = ma + kShift;
            const float muB = mb + kShift;
            out[x] = ((2.0f * muA * muB + kC1) * (2.0f * covariance + kC2)) /
                     ((muA * muA + muB * muB + kC1) * (varianceA + varianceB + kC2));
        }
    }
}

bool comparable(const Image& a, const Image& b) {
    return wellFormed(a) && wellFormed(b) && a.width == b.width && a.height == b.height;
}

bool drawn(const Image& image, std::size_t pixel) {
    const unsigned char* p = &image.rgb[pixel * 3];
    return !(p[0] == 255 && p[1] == 255 && p[2] == 255);
}

// Score and error from a per-pixel similarity already in 0..1.
void scoreFromSimilarity(const Image& reference, const Image& theirs, Comparison& result) {
    double sum = 0.0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < result.error.size(); ++i) {
        if (drawn(reference, i) || drawn(theirs, i)) {
            sum += 1.0 - static_cast<double>(result.error[i]);
            ++count;
        }
    }
    result.score = count == 0 ? 1.0 : sum / static_cast<double>(count);
}

}  // namespace

double SsimMap::mean() const {
    if (values.empty()) return 1.0;
    double sum = 0.0;
    for (float v : values) sum += static_cast<double>(v);
    return sum / static_cast<double>(values.size());
}

SsimMap ssimChannel(const Image& a, const Image& b, int channel) {
    SsimMap map;
    if (!comparable(a, b) || channel < 0 || channel > 2 || a.width < kWindow ||
        a.height < kWindow) {
        return map;
    }
    Filtered filtered(a.width, a.height);
    map.width = filtered.validWidth;
    map.height = filtered.validHeight;
    map.values.resize(static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height));
    localSsim(a, b, channel, filtered, map.values.data());
    return map;
}

Comparison compareImages(const Image& reference, const Image& theirs) {
    Comparison result;
    if (wellFormed(reference)) {
        result.width = reference.width;
        result.height = reference.height;
    }
    const std::size_t pixels =
        static_cast<std::size_t>(result.width) * static_cast<std::size_t>(result.height);
    // Pictures of different sizes (or a malformed one) cannot be alike: nothing is compared.
    if (!comparable(reference, theirs)) {
        result.score = 0.0;
        result.error.assign(pixels, 1.0f);
        return result;
    }
    result.error.resize(pixels);

    // Too small for one window: a pixel is alike only when all its channels are equal.
    if (reference.width < kWindow || reference.height < kWindow) {
        for (std::size_t i = 0; i < pixels; ++i) {
            const bool same =
                std::equal(&reference.rgb[i * 3], &reference.rgb[i * 3] + 3, &theirs.rgb[i * 3]);
            result.error[i] = same ? 0.0f : 1.0f;
        }
        scoreFromSimilarity(reference, theirs, result);
        return result;
    }

    // The channel that differs most decides: a fault in one channel alone must show.
    Filtered filtered(reference.width, reference.height);
    const std::size_t vw = static_cast<std::size_t>(filtered.validWidth);
    const std::size_t windows = vw * static_cast<std::size_t>(filtered.validHeight);
    std::vector<float> lowest(windows);
    std::vector<float> channelMap(windows);
    localSsim(reference, theirs, 0, filtered, lowest.data());
    for (int channel = 1; channel < 3; ++channel) {
        localSsim(reference, theirs, channel, filtered, channelMap.data());
        for (std::size_t i = 0; i < windows; ++i) lowest[i] = std::min(lowest[i], channelMap[i]);
    }

    // Each pixel takes the window centred on it; within 5 pixels of an edge, the nearest one.
    for (int y = 0; y < reference.height; ++y) {
        const int wy = std::clamp(y - kRadius, 0, filtered.validHeight - 1);
        for (int x = 0; x < reference.width; ++x) {
            const int wx = std::clamp(x - kRadius, 0, filtered.validWidth - 1);
            const float similarity =
                lowest[static_cast<std::size_t>(wy) * vw + static_cast<std::size_t>(wx)];
            result.error[static_cast<std::size_t>(y) * static_cast<std::size_t>(reference.width) +
                         static_cast<std::size_t>(x)] = std::clamp(1.0f - similarity, 0.0f, 1.0f);
        }
    }
    scoreFromSimilarity(reference, theirs, result);
    return result;
}

Image heatMap(const Comparison& comparison, const Image& reference) {
    constexpr float kGrey = 224.0f;       // the light grey that alike pixels fade towards
    constexpr float kKeep = 0.35f;        // how much of the reference stays visible
    constexpr float kFullColour = 0.25f;  // the error at and above which the ramp is opaque
    Image map;
    if (comparison.width <= 0 || comparison.height <= 0) return map;
    map.width = comparison.width;
    map.height = comparison.height;
    const std::size_t pixels =
        static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height);
    map.rgb.resize(pixels * 3);
    const bool useReference =
        wellFormed(reference) && reference.width == map.width && reference.height == map.height;
    for (std::size_t i = 0; i < pixels; ++i) {
        const float e =
            i < comparison.error.size() ? std::clamp(comparison.error[i], 0.0f, 1.0f) : 1.0f;
        // The ramp runs from yellow (255, 255, 0) at no error to red (255, 0, 0) at full
        // error; it covers the faded reference more as the error grows, wholly from 0.25 up,
        // so that faint differences tint and real ones stand out.
        const std::array<float, 3> ramp = {255.0f, 255.0f * (1.0f - e), 0.0f};
        const float cover = std::min(1.0f, e / kFullColour);
        for (std::size_t c = 0; c < 3; ++c) {
            const float base = useReference ? static_cast<float>(reference.rgb[i * 3 + c]) : kGrey;
            const float faded = kKeep * base + (1.0f - kKeep) * kGrey;
            const float value = (1.0f - cover) * faded + cover * ramp[c];
            map.rgb[i * 3 + c] = static_cast<unsigned char>(std::lround(value));
        }
    }
    return map;
}

}  // namespace velaro
