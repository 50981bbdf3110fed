// Fingers on the page's canvas as the mouse: presses, moves and wheel steps for the session.
#include <gtest/gtest.h>

#include <vector>

#include "platform/web/TouchGesture.h"

namespace {

using velaro::web::TouchAction;
using velaro::web::TouchGesture;
using velaro::web::TouchPoint;

int zoomSteps(const std::vector<TouchAction>& actions) {
    int steps = 0;
    for (const TouchAction& action : actions)
        if (action.kind == TouchAction::kZoom) steps += action.steps;
    return steps;
}

void expectAction(const TouchAction& action, TouchAction::Kind kind, TouchAction::Button button,
                  int x, int y) {
    EXPECT_EQ(action.kind, kind);
    EXPECT_EQ(action.button, button);
    EXPECT_EQ(action.x, x);
    EXPECT_EQ(action.y, y);
}

TEST(TouchGesture, OneFingerDragsAsTheLeftButton) {
    TouchGesture gesture;
    auto actions = gesture.follow({{7, 10, 20}});
    ASSERT_EQ(actions.size(), 1u);
    expectAction(actions[0], TouchAction::kPress, TouchAction::kLeft, 10, 20);
    actions = gesture.follow({{7, 30, 25}});
    ASSERT_EQ(actions.size(), 1u);
    expectAction(actions[0], TouchAction::kMove, TouchAction::kLeft, 30, 25);
    EXPECT_TRUE(gesture.follow({{7, 30, 25}}).empty());  // a finger that did not move
    actions = gesture.follow({});
    ASSERT_EQ(actions.size(), 1u);
    expectAction(actions[0], TouchAction::kRelease, TouchAction::kLeft, 30, 25);
    EXPECT_TRUE(gesture.follow({}).empty());
}

// A second finger ends the orbit and pans from the midpoint; lifting one orbits again from
// the finger left, so neither drag starts from a stale point.
TEST(TouchGesture, TwoFingersPanFromTheirMidpointAndOneLeftOrbitsAgain) {
    TouchGesture gesture;
    gesture.follow({{1, 100, 100}});
    auto actions = gesture.follow({{1, 100, 100}, {2, 200, 300}});
    ASSERT_EQ(actions.size(), 2u);
    expectAction(actions[0], TouchAction::kRelease, TouchAction::kLeft, 100, 100);
    expectAction(actions[1], TouchAction::kPress, TouchAction::kRight, 150, 200);
    actions = gesture.follow({{1, 110, 100}, {2, 210, 300}});  // both fingers 10 px right
    ASSERT_EQ(actions.size(), 1u);
    expectAction(actions[0], TouchAction::kMove, TouchAction::kRight, 160, 200);
    // A third finger changes nothing; the first two still lead.
    EXPECT_TRUE(gesture.follow({{1, 110, 100}, {2, 210, 300}, {3, 5, 5}}).empty());
    actions = gesture.follow({{2, 210, 300}});
    ASSERT_EQ(actions.size(), 2u);
    expectAction(actions[0], TouchAction::kRelease, TouchAction::kRight, 160, 200);
    expectAction(actions[1], TouchAction::kPress, TouchAction::kLeft, 210, 300);
}

// The wheel's step takes the eye 10% closer: 0.9^6 = 0.53 and 0.9^7 = 0.48, so fingers
// twice as far apart give 6 steps in, half as far 6 steps out, whether in one move or in
// many small ones whose parts of a step add up.
TEST(TouchGesture, APinchZoomsInTheWheelsStepsAsFarAsTheFingersSpread) {
    const struct {
        const char* what;
        int from;
        int to;
        int moves;
        int steps;
    } pinches[] = {
        {"spread to twice, at once", 100, 200, 1, 6},
        {"spread to twice, a pixel at a time", 100, 200, 100, 6},
        {"closed to half, a pixel at a time", 200, 100, 100, -6},
        {"a little: less than a step", 100, 105, 5, 0},
    };
    for (const auto& pinch : pinches) {
        TouchGesture gesture;
        gesture.follow({{1, 0, 0}, {2, pinch.from, 0}});
        int steps = 0;
        for (int i = 1; i <= pinch.moves; ++i) {
            const int apart = pinch.from + (pinch.to - pinch.from) * i / pinch.moves;
            steps += zoomSteps(gesture.follow({{1, 0, 0}, {2, apart, 0}}));
        }
        EXPECT_EQ(steps, pinch.steps) << pinch.what;
    }
}

}  // namespace
