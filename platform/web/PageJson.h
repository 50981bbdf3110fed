#pragma once

#include <string>
#include <vector>

#include "gallery/Actions.h"
#include "gallery/Panel.h"
#include "shading/ShaderDiagnostic.h"

namespace velaro::web {

// What the page reads from C++ as JSON text: strings with every character it cannot take
// as it is escaped, and a shader build's diagnostics.

// text as a quoted JSON string. Bytes are taken as UTF-8 and passed through; quotes,
// backslashes and control characters are escaped.
std::string jsonString(const std::string& text);

// [{"file": ..., "line": N, "message": ..., "log": ...}, ...]; [] after a good build.
std::string diagnosticsJson(const std::vector<ShaderDiagnostic>& diagnostics);

// The control table's rows for a platform, both modes', as the page lists its keys:
// [{"input": ..., "what": ...}, ...].
std::string controlsJson(Platform platform);

// The panel's description for web/panel.js: {"groups": [{"id", "title", "controls": [{"id",
// "label", "kind", "hint", and what the kind uses: "choices" and "choice", "on",
// "components" and "values", "min" and "max", "text", "depth"}]}]}. The kinds are named
// as Panel.h's without the k: "choice", "toggle", "slider", "intSlider", "color",
// "button", "value", "log", "treeItem". A value JSON cannot hold (not finite) is 0.
std::string panelJson(const Panel& panel);

}  // namespace velaro::web
