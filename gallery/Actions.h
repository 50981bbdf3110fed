#pragma once

#include <string>
#include <vector>

#include "gallery/Input.h"

namespace velaro {

// Everything a key of the gallery does. The session has one handler for each.
enum class Action {
    kNextScene,
    kPreviousScene,
    kOutlinesOrFilled,
    kCycleView,
    kReload,
    kFrame,
    kPause,
    kStepForward,
    kStepBack,
    kJumpForward,
    kJumpBack,
    kBaseUp,
    kBaseDown,
    kLowerArmUp,
    kLowerArmDown,
    kUpperArmUp,
    kUpperArmDown,
    kCameraRight,
    kCameraLeft,
    kCameraUp,
    kCameraDown,
    kCameraForward,
    kCameraBack,
    kCameraTurnLeft,
    kCameraTurnRight,
    kCameraTiltUp,
    kCameraTiltDown,
    kCameraRollLeft,
    kCameraRollRight,
    kProbe,
    kPanel,
    kScreenshot,
    kHelp,
    kQuit,
    kNextView,  // a lesson's
    kPreviousView,
    kCycleShown,
    kCheck,
};
inline constexpr int kActionCount = static_cast<int>(Action::kCheck) + 1;

// Where the gallery runs: its own window, or a web page's canvas.
enum class Platform { kWindow, kPage };
// Which platforms a row of the table applies to.
enum class Where { kBoth, kWindow, kPage };
// Whether a row applies to the scenes, to an open lesson, or to both.
enum class Mode { kScenes, kLesson, kAlways };

struct KeyBinding {
    Key key;
    Action action;
};

// One line of the help: the keys or pointer gestures as the help writes them, what they
// do, where, and the keys that do it (none for the pointer's rows, which the session
// takes as buttons, moves and wheel steps).
struct ControlRow {
    const char* input;
    const char* what;
    Where where;
    Mode mode;
    std::vector<KeyBinding> keys;
};

// The one table of the gallery's controls: the session, --help, the panel's help, the
// page's key list and the README's key table all come from it.
const std::vector<ControlRow>& controlTable();

// The row that binds this key on this platform, or null.
const ControlRow* rowForKey(Key key, Platform platform);
// What that row makes of the key.
Action actionOf(const ControlRow& row, Key key);

bool appliesTo(Where where, Platform platform);
const char* whereName(Where where);  // "both", "window", "page"

// A row as the help writes it: "INPUT    WHAT", the input padded to a column.
std::string helpLine(const ControlRow& row);
// The help's lines for a platform and mode, in the table's order.
std::vector<std::string> helpLines(Platform platform, Mode mode);

// Every line of the window's help for --help: the scenes' rows, then what a lesson adds
// under a line saying so.
std::vector<std::string> windowHelpLines();

// The table in Markdown, as the README shows it: input, what, where.
std::string controlTableMarkdown();

}  // namespace velaro
