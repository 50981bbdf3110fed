#pragma once

#include <string>
#include <vector>

#include "shading/ShaderDiagnostic.h"

namespace velaro::web {

// What the page reads from C++ as JSON text: strings with every character it cannot take
// as it is escaped, and a shader build's diagnostics.

// text as a quoted JSON string. Bytes are taken as UTF-8 and passed through; quotes,
// backslashes and control characters are escaped.
std::string jsonString(const std::string& text);

// [{"file": ..., "line": N, "message": ..., "log": ...}, ...]; [] after a good build.
std::string diagnosticsJson(const std::vector<ShaderDiagnostic>& diagnostics);

}  // namespace velaro::web
