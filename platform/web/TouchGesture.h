#pragma once

#include <vector>

namespace velaro::web {

// A finger on the canvas, in the drawing buffer's pixels.
struct TouchPoint {
    int id = 0;
    int x = 0;
    int y = 0;
};

// What fingers ask of the session, in the mouse's words it already knows.
struct TouchAction {
    enum Kind { kPress, kRelease, kMove, kZoom } kind = kMove;
    // The button pressed or released: the left one orbits, the right one pans.
    enum Button { kLeft, kRight } button = kLeft;
    int x = 0;
    int y = 0;
    int steps = 0;  // kZoom: the wheel's steps, positive towards the centre
};

// Touch as the mouse: one finger drags as the left button and orbits; two drag as the
// right button from their midpoint and pan, and their spread zooms in the wheel's steps,
// so the picture grows with the pinch. A change in the number of fingers ends one drag and
// starts the next where the fingers are, so the picture never jumps.
class TouchGesture {
public:
    // The fingers on the canvas after a touch event; none when the last one has left.
    std::vector<TouchAction> follow(const std::vector<TouchPoint>& fingersDown);

private:
    int fingerCount = 0;   // 0, 1 or 2: a third finger changes nothing
    bool holding = false;  // a button is down for the drag
    TouchAction::Button held = TouchAction::kLeft;
    int lastX = 0;  // where the drag's point was last
    int lastY = 0;
    double spread = 0.0;  // the two fingers' distance at the last event
    double pinch = 0.0;   // the spread's change not yet given as whole steps (natural log)
};

}  // namespace velaro::web
