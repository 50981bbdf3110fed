/*
 * Builds the JSON text the web page reads: the control rows for one platform, shader diagnostics,
 * and a panel of control groups. Each function appends text directly rather than using a JSON
 * library. jsonString quotes and escapes every text field and jsonNumber writes every float.
 * controlJson writes the fields every control has, then only the fields its kind uses.
 */
#include "platform/web/PageJson.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace velaro::web {

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    // The two extra bytes are for the quotes; escapes may grow the string further.
    out.reserve(text.size() + 2);
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x",
                                  static_cast<unsigned>(static_cast<unsigned char>(c)));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

std::string controlsJson(Platform platform) {
    std::string out = "[";
    for (const ControlRow& row : controlTable()) {
        if (!appliesTo(row.where, platform)) continue;
        // A size above one means an entry already follows the "[", so commas go only between
        // entries.
        if (out.size() > 1) out += ',';
        out += "{\"input\":" + jsonString(row.input) + ",\"what\":" + jsonString(row.what) + '}';
    }
    out += ']';
    return out;
}

std::string diagnosticsJson(const std::vector<ShaderDiagnostic>& diagnostics) {
    std::string out = "[";
    for (const ShaderDiagnostic& diagnostic : diagnostics) {
        // Uses the same size test as controlsJson for the commas between entries.
        if (out.size() > 1) out += ',';
        out += "{\"file\":" + jsonString(diagnostic.file) +
               ",\"line\":" + std::to_string(diagnostic.line) +
               ",\"message\":" + jsonString(diagnostic.message) +
               ",\"log\":" + jsonString(diagnostic.log) + '}';
    }
    out += ']';
    return out;
}

namespace {

const char* kindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::kChoice:
            return "choice";
        case ControlKind::kToggle:
            return "toggle";
        case ControlKind::kSlider:
            return "slider";
        case ControlKind::kIntSlider:
            return "intSlider";
        case ControlKind::kColor:
            return "color";
        case ControlKind::kButton:
            return "button";
        case ControlKind::kValue:
            return "value";
        case ControlKind::kLog:
            return "log";
        case ControlKind::kTreeItem:
            return "treeItem";
    }
    // Reached only for a value outside the named kinds, which is then written as a plain value.
    return "value";
}

// Enough digits to give the float back as it was.
std::string jsonNumber(float value) {
    // NaN and the infinities have no JSON form, so they are written as 0.
    if (!std::isfinite(value)) return "0";
    char text[32];
    // Nine significant digits are enough for any float to read back to the same value, so 0.1f is
    // written as 0.100000001.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::string controlJson(const Control& control) {
    std::string out = "{\"id\":" + jsonString(control.id) +
                      ",\"label\":" + jsonString(control.label) + ",\"kind\":\"" +
                      kindName(control.kind) + "\",\"hint\":" + jsonString(control.hint);
    switch (control.kind) {
        case ControlKind::kChoice: {
            out += ",\"choices\":[";
            for (size_t i = 0; i < control.choices.size(); ++i) {
                if (i > 0) out += ',';
                out += jsonString(control.choices[i]);
            }
            out += "],\"choice\":" + std::to_string(control.choice);
            break;
        }
        case ControlKind::kToggle:
            // A toggle adds only its on flag.
            out += std::string(",\"on\":") + (control.on ? "true" : "false");
            break;
        case ControlKind::kSlider:
        case ControlKind::kIntSlider:
        case ControlKind::kColor: {
            // An int slider always has one value; other kinds clamp components to 1..4, so 0
            // becomes 1 and 7 becomes 4.
            const int components = control.kind == ControlKind::kIntSlider
                                       ? 1
                                       : std::min(std::max(control.components, 1), 4);
            out += ",\"components\":" + std::to_string(components) + ",\"values\":[";
            for (int i = 0; i < components; ++i) {
                if (i > 0) out += ',';
                out += jsonNumber(control.values[i]);
            }
            // min and max go through jsonNumber too, so a non-finite bound is written as 0.
            out += "],\"min\":" + jsonNumber(control.min) + ",\"max\":" + jsonNumber(control.max);
            break;
        }
        // A button has only the common fields.
        case ControlKind::kButton:
            break;
        case ControlKind::kValue:
        case ControlKind::kLog:
            out += ",\"text\":" + jsonString(control.text);
            break;
        case ControlKind::kTreeItem:
            // A tree item carries its on flag, its nesting depth and its text.
            out += std::string(",\"on\":") + (control.on ? "true" : "false") +
                   ",\"depth\":" + std::to_string(control.depth) +
                   ",\"text\":" + jsonString(control.text);
            break;
    }
    return out + '}';
}

}  // namespace

std::string panelJson(const Panel& panel) {
    std::string out = "{\"groups\":[";
    for (size_t g = 0; g < panel.groups.size(); ++g) {
        const ControlGroup& group = panel.groups[g];
        // Commas go between groups, and the controls are comma-separated inside each group.
        if (g > 0) out += ',';
        out += "{\"id\":" + jsonString(group.id) + ",\"title\":" + jsonString(group.title) +
               ",\"controls\":[";
        for (size_t c = 0; c < group.controls.size(); ++c) {
            if (c > 0) out += ',';
            out += controlJson(group.controls[c]);
        }
        out += "]}";
    }
    return out + "]}";
}

}  // namespace velaro::web
