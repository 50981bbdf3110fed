#pragma once

#include "gallery/Gallery.h"
#include "gallery/Options.h"
#include "platform/desktop/LessonOpening.h"

namespace velaro {

// Shows the gallery in a window: the one thing each platform the gallery runs on provides
// (platform/desktop/ here), feeding a Session its input and clock and showing its frames
// and text. Runs the platform's loop, which ends the process (the quit keys exit with 0).
// The window and its GL context exist already.
void runInteractive(const Options& options, Gallery& gallery);

// The same window showing a lesson (--lesson) read before the window opened.
void runLesson(const Options& options, Gallery& gallery, LessonOpening opening);

}  // namespace velaro
