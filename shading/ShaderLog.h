#pragma once

#include <string>

namespace velaro {

// The first error of a compiler's log and its line in the source, in the forms the GLs
// here write: Mesa's "0:25(10): error: MESSAGE", a browser's "ERROR: 0:25: MESSAGE" and
// "0(25) : error C1008: MESSAGE". Pure. False when no line of the log is an error with a
// position; line and message are then left as they were.
bool parseFirstError(const std::string& log, int& line, std::string& message);

// The first line of a log that says "error", else its first line that is not blank, without
// its line break; "" for an empty log. For logs without a position, such as a linker's.
std::string firstErrorLine(const std::string& log);

}  // namespace velaro
