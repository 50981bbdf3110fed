/*
 * Scores one lesson view: the learner's program renders the view's scene at the view's time and
 * pose, and the picture is compared with the reference. Every failure before the comparison fills
 * in problem and returns with a score of 0 and passed false.
 */
#include "gallery/LessonCheck.h"

#include "gallery/SceneTime.h"
#include "gallery/ViewRender.h"

namespace velaro {

namespace {

std::string size(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

ViewCheck checkView(Gallery& gallery, ShaderProgram& program, const Lesson& lesson, int view,
                    const Image& reference) {
    ViewCheck check;
    check.view = view;
    // An out-of-range index is reported with its number counted from 1, as the user sees it.
    if (view < 0 || view >= static_cast<int>(lesson.views.size())) {
        check.problem = "no view " + std::to_string(view + 1) + " in " + lesson.name;
        return check;
    }
    const LessonView& pose = lesson.views[static_cast<size_t>(view)];
    Scene& scene = *gallery.scenes[static_cast<size_t>(pose.scene)];
    scene.rewind();  // the same moment however the scene was left
    // The rewound scene is then advanced from time 0 to the view's time.
    seekScene(scene, 0, pose.timeMs);
    check.theirs = renderView(scene, program, viewEye(pose, scene.center), scene.center, pose.width,
                              pose.height, false);
    if (check.theirs.rgb.empty()) {
        check.problem = "no " + size(pose.width, pose.height) + " offscreen framebuffer on this GL";
        return check;
    }
    if (reference.rgb.empty()) {
        check.problem = "no reference picture";
        return check;
    }
    if (reference.width != pose.width || reference.height != pose.height) {
        check.problem = "reference is " + size(reference.width, reference.height) +
                        ", the view is " + size(pose.width, pose.height);
        return check;
    }
    // Matching sizes do not prove matching pixel data: a reference whose bytes fall short of
    // width*height*3 is refused here, before compareImages sees it.
    if (reference.rgb.size() != check.theirs.rgb.size()) {
        check.problem = "the reference picture's pixels do not fill its size";
        return check;
    }
    check.comparison = compareImages(reference, check.theirs);
    check.score = check.comparison.score;
    // The mark is inclusive: a score of exactly kPassScore passes.
    check.passed = check.score >= kPassScore;
    return check;
}

}  // namespace velaro
