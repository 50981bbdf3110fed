#pragma once

#include <string>
#include <vector>

#include "gallery/Gallery.h"
#include "gallery/Image.h"
#include "gallery/Lesson.h"
#include "gallery/Ssim.h"
#include "shading/ShaderProgram.h"

namespace velaro {

// A view passes when its score reaches this, on the desktop and in the page alike. Set from
// measurement (docs/lessons.md): the lessons' solutions score at least 0.987 in the page's
// renderer (1 where the references were made), their mistakes at most 0.906 on their
// lowest view, and a disc a fifth darker 0.964: the mark halves the narrower gap.
inline constexpr double kPassScore = 0.975;

// One view of a check: the learner's picture against the reference.
struct ViewCheck {
    int view = 0;  // from 0
    double score = 0.0;
    bool passed = false;
    std::string problem;  // why there is no score: no reference, no framebuffer; else empty
    Image theirs;
    Comparison comparison;
};

// Poses the view's scene (its clock at the view's time, the camera at the view's pose),
// renders it filled with program and compares it with reference. Needs a current GL context.
ViewCheck checkView(Gallery& gallery, ShaderProgram& program, const Lesson& lesson, int view,
                    const Image& reference);

}  // namespace velaro
