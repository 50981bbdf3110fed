/*
 * Translates the windowing library's key and mouse codes into the gallery's Key, Button and
 * GlutButton values. Special keys are looked up by a linear search of a fixed table, Escape and
 * Tab are picked out of the ASCII bytes before the rest go to keyOf, and mouse buttons go through
 * a switch.
 */
#include "platform/desktop/GlutInput.h"

#include <GL/freeglut.h>

namespace velaro {

namespace {

struct SpecialKey {
    int glut;
    Key key;
};

// Searched front to back by keyFromGlutSpecial; a code that has no row here maps to Key::kNone, so
// a new special key reaches the gallery only once its row is added.
const SpecialKey kSpecialKeys[] = {
    {GLUT_KEY_F1, Key::kF1},          {GLUT_KEY_F2, Key::kF2},
    {GLUT_KEY_F3, Key::kF3},          {GLUT_KEY_F4, Key::kF4},
    {GLUT_KEY_F5, Key::kF5},          {GLUT_KEY_F6, Key::kF6},
    {GLUT_KEY_F7, Key::kF7},          {GLUT_KEY_F8, Key::kF8},
    {GLUT_KEY_F9, Key::kF9},          {GLUT_KEY_F10, Key::kF10},
    {GLUT_KEY_F11, Key::kF11},        {GLUT_KEY_F12, Key::kF12},
    {GLUT_KEY_LEFT, Key::kLeft},      {GLUT_KEY_UP, Key::kUp},
    {GLUT_KEY_RIGHT, Key::kRight},    {GLUT_KEY_DOWN, Key::kDown},
    {GLUT_KEY_PAGE_UP, Key::kPageUp}, {GLUT_KEY_PAGE_DOWN, Key::kPageDown},
    {GLUT_KEY_HOME, Key::kHome},      {GLUT_KEY_END, Key::kEnd},
    {GLUT_KEY_INSERT, Key::kInsert},
};

const int kWheelUp = 3;  // the windowing library's buttons for the wheel's steps
const int kWheelDown = 4;

}  // namespace

Key keyFromGlutAscii(unsigned char key) {
    // Escape and Tab are decided here; every other byte is handed to keyOf as a char.
    if (key == 27) return Key::kEscape;
    if (key == '\t') return Key::kTab;
    return keyOf(static_cast<char>(key));
}

Key keyFromGlutSpecial(int key) {
    for (const SpecialKey& special : kSpecialKeys) {
        if (special.glut == key) return special.key;
    }
    // Unknown codes, and any key left out of the table, end here.
    return Key::kNone;
}

GlutButton buttonFromGlut(int button) {
    switch (button) {
        case GLUT_LEFT_BUTTON:
            return {GlutButton::kButton, Button::kLeft, 0};
        case GLUT_MIDDLE_BUTTON:
            return {GlutButton::kButton, Button::kMiddle, 0};
        case GLUT_RIGHT_BUTTON:
            return {GlutButton::kButton, Button::kRight, 0};
        // A wheel step carries no button: the button field keeps Button::kLeft, the struct's
        // default, and only wheelSteps matters, +1 for code 3 and -1 for code 4.
        case kWheelUp:
            return {GlutButton::kWheel, Button::kLeft, 1};
        case kWheelDown:
            return {GlutButton::kWheel, Button::kLeft, -1};
        // Any other code, such as a sideways wheel, gives the default GlutButton of kind kNone,
        // which the shell's mouse callback passes to neither button nor wheel.
        default:
            return {};
    }
}

}  // namespace velaro
