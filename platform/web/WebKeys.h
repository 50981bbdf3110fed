#pragma once

#include "gallery/Input.h"

namespace velaro::web {

// The browser's names and numbers in the gallery's vocabulary, at the edge of the page.

// A key as KeyboardEvent.key names it; kNone for one the gallery has no name for (Tab
// among them, which the browser keeps to move the focus).
Key keyFromDom(const char* domKey);

// MouseEvent.button: 0 left, 1 middle, 2 right; false for the others (back, forward).
bool buttonFromDom(int domButton, Button* button);

}  // namespace velaro::web
