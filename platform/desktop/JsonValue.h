#pragma once

#include <string>
#include <utility>
#include <vector>

namespace velaro {

// A parsed JSON document, enough to read back what a check printed with --json.
struct JsonValue {
    enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };
    Kind kind = Kind::kNull;
    bool boolean = false;
    double number = 0.0;
    std::string text;                                        // kString, as UTF-8
    std::vector<JsonValue> items;                            // kArray
    std::vector<std::pair<std::string, JsonValue>> members;  // kObject, in document order

    // The member called key of an object; nullptr when there is none or this is no object.
    const JsonValue* find(const std::string& key) const;
};

// Strict JSON (RFC 8259), one value with only white space around it, nested at most 64
// deep. On failure error names the byte offset and what was expected there.
bool parseJson(const std::string& text, JsonValue& value, std::string& error);

}  // namespace velaro
