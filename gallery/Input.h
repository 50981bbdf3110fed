#pragma once

namespace velaro {

// The gallery's own input vocabulary. Each platform translates its windowing library's or
// browser's codes into these at its edge, so that the core speaks no platform's codes.

// A key: a printable ASCII character by its own code (see keyOf), Escape, or a named key.
enum class Key : int {
    kNone = 0,
    kTab = 9,
    kEscape = 27,
    // ' ' (32) to '~' (126): the character itself.
    kF1 = 256,
    kF2,
    kF3,
    kF4,
    kF5,
    kF6,
    kF7,
    kF8,
    kF9,
    kF10,
    kF11,
    kF12,
    kLeft,
    kUp,
    kRight,
    kDown,
    kPageUp,
    kPageDown,
    kHome,
    kEnd,
    kInsert,
};

// The key of a printable ASCII character; kNone for any other.
constexpr Key keyOf(char c) {
    return c >= ' ' && c <= '~' ? static_cast<Key>(c) : Key::kNone;
}

enum class Button { kLeft, kMiddle, kRight };

}  // namespace velaro
