#pragma once

#include <string>

#include "gallery/Options.h"
#include "platform/desktop/CheckProcess.h"

namespace velaro {

// Finds options.lesson (in --lessons, else beside the program) and reads it with every
// reference picture. On failure it says why on stderr and returns false: bad use.
bool readCheckInput(const Options& options, CheckInput& input);

// --check without --submissions: grades the learner's pair in --shaders (default the working
// folder) with no window and no display, prints a line a view and the verdict (or, with
// --json, one JSON object) on stdout and, with --report DIR, writes DIR/index.html and its
// pictures. Returns the exit code: 0 every view passes; 1 one fails, or the shaders do not
// build, or a view is stopped or the renderer crashes; 2 bad use (no such lesson, a missing
// reference picture, a report folder that cannot be made).
int runCheckCommand(const Options& options);

}  // namespace velaro
