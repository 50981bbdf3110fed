/*
 * Maps the browser's key names and mouse button numbers onto the gallery's Key and Button values.
 * keyFromDom hands a name one byte long to keyOf and looks longer names up in a fixed table; a
 * name not in it gives kNone. A character that takes several UTF-8 bytes is therefore looked up in
 * the table and gives kNone.
 */
#include "platform/web/WebKeys.h"

#include <cstring>

namespace velaro::web {

namespace {

struct NamedKey {
    const char* name;
    Key key;
};

const NamedKey kNamedKeys[] = {
    {"Escape", Key::kEscape},
    {"F1", Key::kF1},
    {"F2", Key::kF2},
    {"F3", Key::kF3},
    {"F4", Key::kF4},
    {"F5", Key::kF5},
    {"F6", Key::kF6},
    {"F7", Key::kF7},
    {"F8", Key::kF8},
    {"F9", Key::kF9},
    {"F10", Key::kF10},
    {"F11", Key::kF11},
    {"F12", Key::kF12},
    {"ArrowLeft", Key::kLeft},
    {"ArrowUp", Key::kUp},
    {"ArrowRight", Key::kRight},
    {"ArrowDown", Key::kDown},
    {"PageUp", Key::kPageUp},
    {"PageDown", Key::kPageDown},
    {"Home", Key::kHome},
    {"End", Key::kEnd},
    {"Insert", Key::kInsert},
};

}  // namespace

Key keyFromDom(const char* domKey) {
    // One printable ASCII character; anything longer is a named key.
    if (std::strlen(domKey) == 1) return keyOf(domKey[0]);
    // The search is linear and compares exactly, letter case included, so "escape" is not found.
    for (const NamedKey& named : kNamedKeys) {
        if (std::strcmp(domKey, named.name) == 0) return named.key;
    }
    return Key::kNone;
}

bool buttonFromDom(int domButton, Button* button) {
    switch (domButton) {
        case 0:
            *button = Button::kLeft;
            return true;
        case 1:
            *button = Button::kMiddle;
            return true;
        case 2:
            *button = Button::kRight;
            return true;
        // On false, *button is left as it was, and the caller must not read it.
        default:
            return false;
    }
}

}  // namespace velaro::web
