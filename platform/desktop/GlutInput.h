#pragma once

#include "gallery/Input.h"

namespace velaro {

// The windowing library's key and button codes in the gallery's vocabulary, at the edge
// of the desktop platform: nothing past it sees them.

// What the keyboard callback gets: printable ASCII, Tab and Escape; kNone for the rest.
Key keyFromGlutAscii(unsigned char key);
// What the special callback gets (GLUT_KEY_*); kNone for a key the gallery has no name for.
Key keyFromGlutSpecial(int key);

// A mouse callback's button: a button, a step of the wheel (buttons 3 and 4: 1 towards the
// centre, -1 away), or neither (a sideways wheel, buttons beyond).
struct GlutButton {
    enum Kind { kNone, kButton, kWheel } kind = kNone;
    Button button = Button::kLeft;
    int wheelSteps = 0;
};
GlutButton buttonFromGlut(int button);

}  // namespace velaro
