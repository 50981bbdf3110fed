#pragma once

#include <string>

namespace velaro {

// Strict decimal, as the command line and the lessons' views take whole numbers: digits
// only, no sign, no spaces, at most ten of them; false past limit.
bool parseWholeNumber(const std::string& text, long limit, long& value);

}  // namespace velaro
