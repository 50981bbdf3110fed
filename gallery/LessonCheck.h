#pragma once

#include <string>
#include <vector>

#include "gallery/Gallery.h"
#include "gallery/Image.h"
#include "gallery/Lesson.h"
#include "gallery/Ssim.h"
#include "shading/ShaderProgram.h"

namespace velaro {

// A view passes when its score reaches this; set from measurement (docs/lessons.md).
inline constexpr double kPassScore = 0.98;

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
