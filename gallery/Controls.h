#pragma once

#include <string>
#include <vector>

namespace velaro {

// Every key and button of the gallery's window with what it does, one line each, for
// --help and the on-screen help alike.
const std::vector<std::string>& controlLines();

// The keys and buttons of the window with a lesson open (--lesson), one line each.
const std::vector<std::string>& lessonControlLines();

}  // namespace velaro
