#pragma once

#include "gallery/Image.h"
#include "gallery/Ssim.h"

namespace velaro {

// What a lesson shows of its current view, in the order the key cycles through them.
enum class LessonShown {
    kTheirs,     // the learner's picture
    kReference,  // the solution's picture
    kSlide,      // the reference left of a divider, the learner's right of it
    kFlicker,    // the two in turn
    kHeatMap,    // where they differ
};

inline constexpr int kFlickerPeriodMs = 500;  // each picture's turn

LessonShown nextShown(LessonShown shown);
// Its words on screen: "yours", "the reference", ...
const char* shownName(LessonShown shown);

// The picture a lesson's window shows, pure so that it is the same on every platform.
// theirs and reference should be of one size; one that is empty or of another size stands
// as plain grey, so what is missing is plain to see. Slide: the columns left of dividerX are
// the reference's, column dividerX is the divider (when inside), the rest theirs. Flicker:
// the reference when flickerOnReference, else theirs. Heat map: heatMap of comparison over
// the reference, or theirs when the comparison is not of this size. Empty only when both
// pictures are.
Image composeLessonPicture(LessonShown shown, const Image& theirs, const Image& reference,
                           const Comparison& comparison, int dividerX, bool flickerOnReference);

inline constexpr unsigned char kDividerGrey = 0;      // the slide's divider: black
inline constexpr unsigned char kMissingGrey = 128;    // a picture that is not there
inline constexpr unsigned char kLetterboxGrey = 204;  // the window around the picture

// Where a picture goes in a window to fill it as far as its aspect allows, centred: in
// window pixels from the top left.
struct FitRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
FitRect fitPicture(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight);

// The picture's column under the window's column x, clamped to 0..pictureWidth.
int pictureColumn(const FitRect& fit, int pictureWidth, int windowX);

}  // namespace velaro
