#pragma once

#include <string>
#include <vector>

#include "gallery/Image.h"
#include "gallery/Lesson.h"
#include "gallery/Options.h"

namespace velaro {

// What a lesson's window starts from, read before the window opens.
struct LessonOpening {
    Lesson lesson;
    std::vector<Image> references;  // one a view, empty where the picture is missing
    std::string shadersDir;         // the learner's folder
};

// Copies each of the lesson's starting files into shadersDir that is not there yet, never
// touching a file that is (the learner's work), and makes the folder when it is missing.
// copied gets each file written, as "FROM to TO". On failure error says which file and why;
// nothing half written stays.
bool copyStartingFiles(const Lesson& lesson, const std::string& shadersDir,
                       std::vector<std::string>& copied, std::string& error);

// Finds and reads options.lesson, copies its starting files into the learner's folder
// (--shaders, else the working folder), saying on stdout which, and reads its reference
// pictures; a missing one is named on stderr and leaves its view without a check. Returns
// false after saying on stderr why the lesson cannot open.
bool openLessonFiles(const Options& options, LessonOpening& opening);

}  // namespace velaro
