#pragma once

#include <string>
#include <vector>

namespace velaro {

// The window's help, from the control table (gallery/Actions.h): every key and button of
// the scenes, then what a lesson adds. For --help and the help shown in the window.
const std::vector<std::string>& controlLines();

// The keys and buttons of the window with a lesson open (--lesson), one line each.
const std::vector<std::string>& lessonControlLines();

}  // namespace velaro
