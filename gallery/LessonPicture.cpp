/*
 * Builds the picture a lesson's window shows, and maps between that picture and the window.
 * composeLessonPicture takes its size from a well-formed theirs, or else from the reference, and
 * puts plain grey in place of whichever picture is missing before picking one of the five modes;
 * slide does the per-row splice. fitPicture places the result in the window, and pictureColumn
 * inverts that placement so that a window column can move the slide's divider.
 */
#include "gallery/LessonPicture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace velaro {

namespace {

// True only when the stated size matches and there are exactly three bytes a pixel, so a picture
// whose buffer disagrees with its size counts as not there.
bool sized(const Image& image, int width, int height) {
    return image.width == width && image.height == height &&
           image.rgb.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
}

Image plain(int width, int height, unsigned char grey) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgb.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, grey);
    return image;
}

// The reference left of the divider, theirs right of it, the divider between.
Image slide(const Image& theirs, const Image& reference, int dividerX) {
    // Starts as a copy of theirs and overwrites the left part of each row; composeLessonPicture
    // passes both at one size, so one row offset serves both. At width 4 and dividerX 2, columns 0
    // and 1 are the reference's, column 2 is black and column 3 stays theirs.
    Image out = theirs;
    const size_t rowBytes = static_cast<size_t>(out.width) * 3;
    const int left = std::clamp(dividerX, 0, out.width);
    for (int y = 0; y < out.height; ++y) {
        const size_t row = static_cast<size_t>(y) * rowBytes;
        std::copy_n(reference.rgb.begin() + static_cast<long>(row), static_cast<size_t>(left) * 3,
                    out.rgb.begin() + static_cast<long>(row));
        // At left == width, the divider clamped to the right edge, the whole row is the
        // reference's and no divider column is drawn.
        if (left < out.width) {
            const size_t at = row + static_cast<size_t>(left) * 3;
            std::fill_n(out.rgb.begin() + static_cast<long>(at), 3, kDividerGrey);
        }
    }
    return out;
}

}  // namespace

LessonShown nextShown(LessonShown shown) {
    switch (shown) {
        case LessonShown::kTheirs:
            return LessonShown::kReference;
        case LessonShown::kReference:
            return LessonShown::kSlide;
        case LessonShown::kSlide:
            return LessonShown::kFlicker;
        case LessonShown::kFlicker:
            return LessonShown::kHeatMap;
        case LessonShown::kHeatMap:
            return LessonShown::kTheirs;
    }
    // Reached only by a value outside the five enumerators; the cycle starts again.
    return LessonShown::kTheirs;
}

const char* shownName(LessonShown shown) {
    switch (shown) {
        case LessonShown::kTheirs:
            return "yours";
        case LessonShown::kReference:
            return "the reference";
        case LessonShown::kSlide:
            return "slide: the reference left, yours right";
        case LessonShown::kFlicker:
            return "flicker: the reference and yours in turn";
        case LessonShown::kHeatMap:
            return "heat map: where yours differs";
    }
    return "";
}

Image composeLessonPicture(LessonShown shown, const Image& theirs, const Image& reference,
                           const Comparison& comparison, int dividerX, bool flickerOnReference) {
    // theirs is checked against its own size, so any consistent, non-empty theirs sets the size;
    // otherwise the reference's stated size is used unchecked, and haveReference then tests its
    // bytes.
    const bool haveTheirs = sized(theirs, theirs.width, theirs.height) && theirs.width > 0;
    const int width = haveTheirs ? theirs.width : reference.width;
    const int height = haveTheirs ? theirs.height : reference.height;
    if (width <= 0 || height <= 0) return Image();
    const bool haveReference = sized(reference, width, height);
    // Not const: the one returned moves out.
    Image yours = haveTheirs ? theirs : plain(width, height, kMissingGrey);
    Image solution = haveReference ? reference : plain(width, height, kMissingGrey);

    switch (shown) {
        case LessonShown::kTheirs:
            return yours;
        case LessonShown::kReference:
            return solution;
        case LessonShown::kSlide:
            return slide(yours, solution, dividerX);
        case LessonShown::kFlicker:
            return flickerOnReference ? solution : yours;
        case LessonShown::kHeatMap: {
            const bool compared =
                comparison.width == width && comparison.height == height &&
                comparison.error.size() == static_cast<size_t>(width) * static_cast<size_t>(height);
            // Without a matching comparison or a reference, this falls back to the learner's
            // picture, which is plain grey when theirs is missing.
            return compared && haveReference ? heatMap(comparison, reference) : yours;
        }
    }
    return yours;
}

FitRect fitPicture(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight) {
    FitRect fit;
    if (pictureWidth <= 0 || pictureHeight <= 0 || windowWidth <= 0 || windowHeight <= 0)
        return fit;
    // Compared as cross products, so that a picture of the window's own aspect fills it to
    // the pixel, with no rounding of a scale in between.
    const long long wideBy = static_cast<long long>(windowWidth) * pictureHeight;
    const long long tallBy = static_cast<long long>(windowHeight) * pictureWidth;
    // A picture of 200x100 in a 500x500 window gives wideBy 50000 and tallBy 100000, so the else
    // branch sets width 500, height lround(50000 / 200) = 250, x 0 and y 125.
    if (wideBy >= tallBy) {  // the window is wider: bars left and right
        fit.height = windowHeight;
        fit.width = static_cast<int>(
            std::lround(static_cast<double>(tallBy) / static_cast<double>(pictureHeight)));
    } else {  // taller: bars above and below
        fit.width = windowWidth;
        fit.height = static_cast<int>(
            std::lround(static_cast<double>(wideBy) / static_cast<double>(pictureWidth)));
    }
    fit.width = std::max(fit.width, 1);
    fit.height = std::max(fit.height, 1);
    fit.x = (windowWidth - fit.width) / 2;
    fit.y = (windowHeight - fit.height) / 2;
    return fit;
}

int pictureColumn(const FitRect& fit, int pictureWidth, int windowX) {
    if (fit.width <= 0) return 0;
    // Scales the offset into the fit back to picture columns. With fit x 0 and width 500, a
    // picture 200 wide and windowX 250, the column is 100. A point left of the fit clamps to 0; a
    // point right of it clamps to pictureWidth, which slide draws with no divider.
    const double column = static_cast<double>(windowX - fit.x) * pictureWidth / fit.width;
    return std::clamp(static_cast<int>(std::floor(column)), 0, pictureWidth);
}

}  // namespace velaro
