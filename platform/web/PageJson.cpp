#include "platform/web/PageJson.h"

#include <cstdio>

namespace velaro::web {

std::string jsonString(const std::string& text) {
    std::string out = "\"";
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

std::string diagnosticsJson(const std::vector<ShaderDiagnostic>& diagnostics) {
    std::string out = "[";
    for (const ShaderDiagnostic& diagnostic : diagnostics) {
        if (out.size() > 1) out += ',';
        out += "{\"file\":" + jsonString(diagnostic.file) +
               ",\"line\":" + std::to_string(diagnostic.line) +
               ",\"message\":" + jsonString(diagnostic.message) +
               ",\"log\":" + jsonString(diagnostic.log) + '}';
    }
    out += ']';
    return out;
}

}  // namespace velaro::web
