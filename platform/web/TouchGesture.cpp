/*
 * Turns each touch event's fingers into the mouse's press, release, move and zoom actions,
 * carrying the drag's state in the TouchGesture members from one event to the next. follow counts
 * the fingers, at most two, and works out the drag's point: the single finger, or the midpoint of
 * two. When the count has changed, it ends the old drag and starts the new one. Otherwise it moves
 * the point and, with two fingers, turns the change in their spread into whole zoom steps.
 */
#include "platform/web/TouchGesture.h"

#include <algorithm>
#include <cmath>

namespace velaro::web {

namespace {

// One wheel step brings the eye 10% closer; fingers spreading by the same share take one.
const double kSpreadPerStep = std::log(1.0 / 0.9);

double distance(const TouchPoint& a, const TouchPoint& b) {
    return std::hypot(static_cast<double>(a.x - b.x), static_cast<double>(a.y - b.y));
}

}  // namespace

std::vector<TouchAction> TouchGesture::follow(const std::vector<TouchPoint>& fingersDown) {
    std::vector<TouchAction> actions;
    // A third finger counts as two, and only the first two entries are ever read.
    const int count = std::min(static_cast<int>(fingersDown.size()), 2);
    int x = 0;
    int y = 0;
    if (count == 1) {
        x = fingersDown[0].x;
        y = fingersDown[0].y;
    } else if (count == 2) {
        // The midpoint uses integer division, so it truncates: fingers at x 3 and 6 give 4.
        x = (fingersDown[0].x + fingersDown[1].x) / 2;
        y = (fingersDown[0].y + fingersDown[1].y) / 2;
    }
    // Going from one finger to two releases the left button at the old point and presses the right
    // one at the midpoint, with no move between. The spread and pinch start again from zero, so
    // the drag begins afresh where the fingers are.
    if (count != fingerCount) {
        if (holding) actions.push_back({TouchAction::kRelease, held, lastX, lastY, 0});
        holding = count > 0;
        held = count == 2 ? TouchAction::kRight : TouchAction::kLeft;
        if (holding) actions.push_back({TouchAction::kPress, held, x, y, 0});
        fingerCount = count;
        spread = count == 2 ? distance(fingersDown[0], fingersDown[1]) : 0.0;
        pinch = 0.0;
        lastX = x;
        lastY = y;
        return actions;
    }
    if (count == 0) return actions;
    if (x != lastX || y != lastY) actions.push_back({TouchAction::kMove, held, x, y, 0});
    lastX = x;
    lastY = y;
    if (count == 2) {
        const double now = distance(fingersDown[0], fingersDown[1]);
        // Logs of the ratios add up over events. Spreading from 100 to 111.2 pixels gives log
        // 1.112, about 0.1062, against a step of about 0.1054: one zoom step, with the rest kept
        // in pinch. A spread of zero is skipped, since its log would be infinite.
        if (spread > 0.0 && now > 0.0) pinch += std::log(now / spread);
        spread = now;
        // trunc rounds towards zero, so fingers closing give negative steps and a part step is
        // never lost.
        const double whole = std::trunc(pinch / kSpreadPerStep);
        if (whole != 0.0) {
            actions.push_back({TouchAction::kZoom, held, x, y, static_cast<int>(whole)});
            pinch -= whole * kSpreadPerStep;
        }
    }
    return actions;
}

}  // namespace velaro::web
