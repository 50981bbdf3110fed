#pragma once

#include <string>
#include <vector>

#include "gallery/Image.h"
#include "gallery/Lesson.h"
#include "platform/desktop/CheckReport.h"

namespace velaro {

// What a lesson's check needs besides the learner's files: the lesson and its pictures.
struct CheckInput {
    Lesson lesson;
    std::vector<Image> references;  // one a view
};

// What a check found, and the pictures a report shows (only when they were asked for).
struct CheckRun {
    CheckOutcome outcome;
    std::vector<ViewPictures> pictures;  // one a view
};

// Builds the learner's pair (the lesson's file names in shadersDir) and checks every view,
// with all GL work in a child process forked here, before this process has any GL context.
// The child sends a record a view; this process waits at most timeLimitSeconds for each
// (and for the build), then stops the child with SIGKILL, so a shader that never finishes
// fails its view instead of hanging the check. A child that dies is a crash, never a pass.
CheckRun runCheckProcess(const CheckInput& input, const std::string& shadersDir, bool withPictures,
                         int timeLimitSeconds);

}  // namespace velaro
