/*
 * Tests for velaro::parseJson, which parses text into a JsonValue tree whose find returns a member
 * or null. They cover every value kind, escapes decoded to UTF-8 (surrogate pairs included), a
 * refusal of malformed text with an error that names a byte position, and a nesting limit.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/desktop/JsonValue.h"

namespace {

using velaro::JsonValue;
using Kind = JsonValue::Kind;

// Surrounding whitespace, an empty key and an empty object are all in the input, so each must
// parse.
TEST(JsonValue, ReadsEveryKindOfValue) {
    JsonValue value;
    std::string error;
    ASSERT_TRUE(velaro::parseJson(
        " {\"a\": [1, -2.5e2, 0.125, true, false, null], \"b\": {\"c\": \"d\"}, \"\": {}} \n",
        value, error))
        << error;
    const JsonValue* a = value.find("a");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->items.size(), 6u);
    EXPECT_EQ(a->items[0].number, 1.0);
    EXPECT_EQ(a->items[1].number, -250.0);
    EXPECT_EQ(a->items[2].number, 0.125);
    EXPECT_EQ(a->items[3].kind, Kind::kBool);
    EXPECT_TRUE(a->items[3].boolean);
    EXPECT_FALSE(a->items[4].boolean);
    EXPECT_EQ(a->items[5].kind, Kind::kNull);
    // The find calls are chained without null checks, relying on the parse having passed.
    EXPECT_EQ(value.find("b")->find("c")->text, "d");
    EXPECT_EQ(value.find("")->kind, Kind::kObject);
    EXPECT_EQ(value.find("missing"), nullptr);
    EXPECT_EQ(a->find("a"), nullptr) << "an array has no members";
}

TEST(JsonValue, StringEscapesBecomeUtf8) {
    const struct {
        const char* json;
        const char* text;
    } cases[] = {
        {"\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"", "\"\\/\b\f\n\r\t"},
        {"\"\\u0041\\u00e9\\u20ac\"", "A\xc3\xa9\xe2\x82\xac"},
        {"\"\\ud83d\\ude42\"", "\xf0\x9f\x99\x82"},  // a surrogate pair: one character
        {"\"caf\xc3\xa9\"", "caf\xc3\xa9"},
    };
    // Each row is a single JSON string, so the parsed value's text holds the decoded characters.
    for (const auto& row : cases) {
        JsonValue value;
        std::string error;
        ASSERT_TRUE(velaro::parseJson(row.json, value, error)) << row.json << ": " << error;
        EXPECT_EQ(value.text, row.text) << row.json;
    }
}

// Among the cases are trailing commas, leading zeros, bare signs, truncated literals, unpaired
// surrogates of either half, a raw newline in a string and text after a complete value.
TEST(JsonValue, RefusesWhatIsNotJson) {
    const char* const cases[] = {
        "",        "{",         "{\"a\" 1}",   "{\"a\":1,}",  "[1,]",     "[1 2]", "01",    "1.",
        "-",       ".5",        "1e",          "+1",          "tru",      "nul",   "'x'",   "\"a",
        "\"\\x\"", "\"\\u12\"", "\"\\udc00\"", "\"\\ud800\"", "\"a\nb\"", "{} {}", "{a:1}", "[1]]",
    };
    for (const char* text : cases) {
        JsonValue value;
        std::string error;
        EXPECT_FALSE(velaro::parseJson(text, value, error)) << text;
        EXPECT_NE(error.find("at byte"), std::string::npos) << text;
    }
}

// 64 levels must parse and 100000 must fail naming nesting, so the limit lies between them.
TEST(JsonValue, DeepNestingIsRefusedNotFollowed) {
    const std::string fine = std::string(64, '[') + std::string(64, ']');
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    JsonValue value;
    std::string error;
    EXPECT_TRUE(velaro::parseJson(fine, value, error)) << error;
    EXPECT_FALSE(velaro::parseJson(deep, value, error));
    EXPECT_NE(error.find("nesting"), std::string::npos) << error;
}

}  // namespace
