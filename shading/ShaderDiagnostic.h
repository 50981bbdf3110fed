#pragma once

#include <string>
#include <vector>

namespace velaro {

// What kept a shader pair from building, as data for every place that shows it: the
// window's text, the page's editors and the lessons' check.
struct ShaderDiagnostic {
    std::string file;     // the file at fault; for a link failure both, joined by " and "
    int line = 0;         // the first error's line in that file, from 1; 0 when unknown
    std::string message;  // the first error in its own words, without file and position
    std::string log;      // the compiler's or linker's whole log, or the file's problem
};

}  // namespace velaro
