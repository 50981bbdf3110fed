// The one table of the gallery's controls: complete, unambiguous, and what the README and
// each platform's help show.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "gallery/Actions.h"
#include "tests/support/GlHelpers.h"

namespace {

using velaro::Action;
using velaro::ControlRow;
using velaro::Key;
using velaro::keyOf;
using velaro::Mode;
using velaro::Platform;

// Every action is some key's on some platform, and no key means two things on one.
TEST(ControlTable, EveryActionHasAKeyAndNoKeyTwoActions) {
    std::set<int> bound;
    for (Platform platform : {Platform::kWindow, Platform::kPage}) {
        std::set<int> keys;
        for (const ControlRow& row : velaro::controlTable()) {
            EXPECT_FALSE(std::string(row.input).empty());
            EXPECT_FALSE(std::string(row.what).empty());
            if (!velaro::appliesTo(row.where, platform)) continue;
            for (const velaro::KeyBinding& binding : row.keys) {
                EXPECT_TRUE(keys.insert(static_cast<int>(binding.key)).second)
                    << row.input << ": key " << static_cast<int>(binding.key) << " bound twice";
                bound.insert(static_cast<int>(binding.action));
            }
        }
    }
    for (int action = 0; action < velaro::kActionCount; ++action)
        EXPECT_EQ(bound.count(action), 1u) << "action " << action << " has no key";
}

// What the page leaves to the browser (quitting, the screenshot) and what only a lesson's
// window does are not in the page's help; the touch gestures are not in the window's.
TEST(ControlTable, EachPlatformsHelpHasItsOwnRows) {
    const auto has = [](const std::vector<std::string>& lines, const std::string& start) {
        for (const std::string& line : lines)
            if (line.rfind(start, 0) == 0) return true;
        return false;
    };
    const auto window = velaro::helpLines(Platform::kWindow, Mode::kScenes);
    const auto page = velaro::helpLines(Platform::kPage, Mode::kScenes);
    const auto lesson = velaro::helpLines(Platform::kWindow, Mode::kLesson);
    const struct {
        const char* start;
        bool inWindow, inPage, inLesson;
    } rows[] = {
        {"n, Page Down", true, true, false},
        {"Esc, q, Q", true, false, true},
        {"s ", true, false, true},
        {"h ", true, true, true},
        {"r ", true, true, true},
        {"one-finger drag", false, true, false},
        {"] / [", false, false, true},
        {"F1 / F2", true, true, false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(has(window, row.start), row.inWindow) << row.start;
        EXPECT_EQ(has(page, row.start), row.inPage) << row.start;
        EXPECT_EQ(has(lesson, row.start), row.inLesson) << row.start;
    }
    EXPECT_EQ(window.front(), "n, Page Down / p, Page Up   next / previous scene");
    EXPECT_EQ(lesson.front(), "] / [            next / previous view");
}

TEST(ControlTable, KeysFindTheirRowOnTheirPlatformsOnly) {
    const struct {
        Key key;
        Platform platform;
        bool found;
        Action action;
    } keys[] = {
        {keyOf('n'), Platform::kPage, true, Action::kNextScene},
        {Key::kPageUp, Platform::kWindow, true, Action::kPreviousScene},
        {Key::kUp, Platform::kPage, true, Action::kCameraForward},
        {Key::kEscape, Platform::kWindow, true, Action::kQuit},
        {Key::kEscape, Platform::kPage, false, Action::kQuit},
        {keyOf('s'), Platform::kPage, false, Action::kScreenshot},
        {keyOf('c'), Platform::kWindow, true, Action::kCheck},
        {keyOf('x'), Platform::kWindow, false, Action::kQuit},
        {Key::kNone, Platform::kWindow, false, Action::kQuit},
    };
    for (const auto& k : keys) {
        const ControlRow* row = velaro::rowForKey(k.key, k.platform);
        ASSERT_EQ(row != nullptr, k.found) << static_cast<int>(k.key);
        if (row) {
            EXPECT_EQ(velaro::actionOf(*row, k.key), k.action) << static_cast<int>(k.key);
        }
    }
}

// The README's key table is the table's, row for row: a change to either shows here, with
// the table to paste.
TEST(ControlTable, TheReadmesKeyTableIsTheTable) {
    std::ifstream in(velaro::test::shaderDirectory() + "/../README.md");
    ASSERT_TRUE(in) << "README.md not found";
    std::stringstream text;
    text << in.rdbuf();
    const std::string expected = velaro::controlTableMarkdown();
    EXPECT_NE(text.str().find(expected), std::string::npos)
        << "README.md should hold this table as it stands:\n"
        << expected;
}

}  // namespace
