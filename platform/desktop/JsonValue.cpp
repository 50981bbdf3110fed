/*
 * Parses one strict JSON text into a JsonValue tree by recursive descent. parseJson resets the
 * value, runs Parser::document and copies out the parser's message on failure. Parser moves a
 * single byte index through the text; parseValue looks at the first byte and dispatches to the
 * object, array, string, literal or number parser, and every failing path returns false, with fail
 * recording only the first message.
 */
#include "platform/desktop/JsonValue.h"

#include <cstdlib>
#include <cstring>

namespace velaro {

namespace {

// Each '{' or '[' raises the depth before this check, so 64 nested arrays parse and 65 fail with
// "less nesting"; this bounds the recursion.
const int kMaxDepth = 64;  // arrays and objects within each other

class Parser {
public:
    // Only a reference to text is kept, so the string must outlive the parser, as it does inside
    // parseJson.
    explicit Parser(const std::string& text_) : text(text_) {}

    // White space may surround the value; anything else after it fails with its offset, so for "1
    // 2" the error is at byte 2.
    bool document(JsonValue& value) {
        space();
        if (!parseValue(value, 0)) return false;
        space();
        return at == text.size() || fail("the end of the text");
    }

    std::string error;

private:
    // Only the first message is kept; returning false lets callers write return fail(...), and
    // their callers just pass the false upwards.
    bool fail(const char* expected) {
        if (error.empty()) error = "at byte " + std::to_string(at) + ": expected " + expected;
        return false;
    }

    // Only these four JSON white-space bytes are skipped; a form feed or vertical tab is not white
    // space here.
    void space() {
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
            ++at;
    }

    bool literal(const char* word) {
        const size_t length = strlen(word);
        // A tail shorter than word compares unequal, so the match never reads past the end of
        // text.
        if (text.compare(at, length, word) != 0) return false;
        at += length;
        return true;
    }

    bool parseValue(JsonValue& value, int depth) {
        if (at >= text.size()) return fail("a value");
        const char c = text[at];
        // Depth rises only on entering a container; scalars keep their parent's depth.
        if (c == '{') return parseObject(value, depth + 1);
        if (c == '[') return parseArray(value, depth + 1);
        if (c == '"') {
            value.kind = JsonValue::Kind::kString;
            return parseString(value.text);
        }
        if (literal("true") || literal("false")) {
            value.kind = JsonValue::Kind::kBool;
            // literal has already consumed the word, so the first byte c, saved before it, tells
            // true from false.
            value.boolean = c == 't';
            return true;
        }
        if (literal("null")) {
            value.kind = JsonValue::Kind::kNull;
            return true;
        }
        // Anything not recognised above is tried as a number; a byte that cannot start one fails
        // with "a value".
        return parseNumber(value);
    }

    bool parseObject(JsonValue& value, int depth) {
        if (depth > kMaxDepth) return fail("less nesting");
        value.kind = JsonValue::Kind::kObject;
        ++at;
        space();
        // An empty object closes at once; after a comma the loop demands another member, so
        // {"a":1,} fails with "a member's name".
        if (at < text.size() && text[at] == '}') return ++at, true;
        while (true) {
            space();
            std::string key;
            if (at >= text.size() || text[at] != '"') return fail("a member's name");
            if (!parseString(key)) return false;
            space();
            if (at >= text.size() || text[at] != ':') return fail("':'");
            ++at;
            space();
            JsonValue member;
            if (!parseValue(member, depth)) return false;
            // Members are appended in document order; duplicate names are all kept, and find
            // returns the first.
            value.members.emplace_back(std::move(key), std::move(member));
            space();
            if (at < text.size() && text[at] == ',') {
                ++at;
                continue;
            }
            if (at < text.size() && text[at] == '}') return ++at, true;
            return fail("',' or '}'");
        }
    }

    bool parseArray(JsonValue& value, int depth) {
        if (depth > kMaxDepth) return fail("less nesting");
        value.kind = JsonValue::Kind::kArray;
        ++at;
        space();
        // After a comma another value is required, so [1,] fails when parseNumber meets the ']'
        // and expects "a value".
        if (at < text.size() && text[at] == ']') return ++at, true;
        while (true) {
            space();
            JsonValue item;
            if (!parseValue(item, depth)) return false;
            value.items.push_back(std::move(item));
            space();
            if (at < text.size() && text[at] == ',') {
                ++at;
                continue;
            }
            if (at < text.size() && text[at] == ']') return ++at, true;
            return fail("',' or ']'");
        }
    }

    bool hex4(unsigned& code) {
        // Four bytes must remain; each digit shifts code left by four, so "00e9" gives 0xe9.
        if (at + 4 > text.size()) return fail("four hex digits");
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text[at++];
            code <<= 4;
            if (c >= '0' && c <= '9') {
                code |= static_cast<unsigned>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                code |= static_cast<unsigned>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                code |= static_cast<unsigned>(c - 'A' + 10);
            } else {
                return fail("a hex digit");
            }
        }
        return true;
    }

    // Encodes one code point as one to four UTF-8 bytes chosen by range; for example 0xe9 is below
    // 0x800 and becomes 0xc3 0xa9.
    static void appendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xc0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3f));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xe0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (code & 0x3f));
        } else {
            out += static_cast<char>(0xf0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (code & 0x3f));
        }
    }

    bool escape(std::string& out) {
        if (at >= text.size()) return fail("an escape");
        const char c = text[at++];
        // Each simple escape letter in from maps to the byte at the same index in to; the '\0'
        // test keeps strchr from matching from's terminator.
        const char* const from = "\"\\/bfnrt";
        const char* const to = "\"\\/\b\f\n\r\t";
        if (const char* found = c != '\0' ? strchr(from, c) : nullptr) {
            out += to[found - from];
            return true;
        }
        if (c != 'u') return fail("an escape");
        unsigned code = 0;
        if (!hex4(code)) return false;
        // A lone half of a surrogate pair stands for no character.
        if (code >= 0xdc00 && code <= 0xdfff) return fail("a character, not a low surrogate");
        if (code >= 0xd800 && code <= 0xdbff) {
            unsigned low = 0;
            if (!literal("\\u") || !hex4(low) || low < 0xdc00 || low > 0xdfff)
                return fail("a low surrogate");
            code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
        }
        appendUtf8(out, code);
        return true;
    }

    bool parseString(std::string& out) {
        ++at;  // the opening quote
        while (at < text.size()) {
            const char c = text[at];
            if (c == '"') return ++at, true;
            // Raw bytes below 0x20, a newline among them, must be escaped inside a string; other
            // bytes, UTF-8 included, are copied as they are.
            if (static_cast<unsigned char>(c) < 0x20) return fail("no control byte in a string");
            ++at;
            if (c != '\\') {
                out += c;
            } else if (!escape(out)) {
                return false;
            }
        }
        return fail("the string's closing quote");
    }

    bool digits() {
        const size_t from = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        return at > from;
    }

    // Checks the JSON number grammar itself before converting: no leading '+', digits on both
    // sides of '.', and a 0 ends the integer part, so "01" stops after the 0 and the document then
    // fails.
    bool parseNumber(JsonValue& value) {
        const size_t from = at;
        if (at < text.size() && text[at] == '-') ++at;
        if (at < text.size() && text[at] == '0') {
            ++at;
        } else if (!digits()) {
            return fail("a value");
        }
        if (at < text.size() && text[at] == '.') {
            ++at;
            if (!digits()) return fail("a digit after '.'");
        }
        if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
            ++at;
            if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
            if (!digits()) return fail("an exponent");
        }
        value.kind = JsonValue::Kind::kNumber;
        // strtod sees exactly the checked span; an exponent beyond a double's range gives strtod's
        // HUGE_VAL rather than a failure.
        value.number = strtod(text.substr(from, at - from).c_str(), nullptr);
        return true;
    }

    const std::string& text;
    // The one cursor every method advances; error offsets report this value.
    size_t at = 0;
};

}  // namespace

// A linear search in document order, so of duplicate names the first wins.
const JsonValue* JsonValue::find(const std::string& key) const {
    if (kind != Kind::kObject) return nullptr;
    for (const auto& member : members)
        if (member.first == key) return &member.second;
    return nullptr;
}

bool parseJson(const std::string& text, JsonValue& value, std::string& error) {
    Parser parser(text);
    // The value is reset first, so after a failure it holds only what was parsed before the error,
    // never anything from an earlier document.
    value = JsonValue();
    if (parser.document(value)) return true;
    error = parser.error;
    return false;
}

}  // namespace velaro
