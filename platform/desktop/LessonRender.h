#pragma once

#include "gallery/Gallery.h"
#include "gallery/Options.h"

namespace velaro {

// --render DIR --lesson NAME: builds the learner's pair (the lesson's two file names, read
// from --shaders DIR or the working folder), then draws each of the lesson's views filled,
// at its own size, pose and time, into DIR/view-1.png ... DIR/view-N.png, printing each
// path on stdout. A pair that does not build stops it before DIR is made or touched, with
// what the compiler said on stderr. Needs a current GL context.
// Returns the exit code: 0; 1 after an error on stderr; 2 when there is no such lesson.
int renderLesson(const Options& options, Gallery& gallery);

}  // namespace velaro
