/*
 * Holds the gallery's one table of controls and answers questions about it: which row and action a
 * key has on a platform, and which rows the help shows for a platform and mode. It also writes
 * those rows as padded help lines or as a Markdown table. The table is built once on first use and
 * lives until the program ends, so rows and pointers to them stay valid. Its order is the help's
 * order, and it settles which row wins when two rows bind one key.
 */
#include "gallery/Actions.h"

#include <algorithm>

namespace velaro {

namespace {

// An input shorter than this is padded to it, so "h" gets 16 spaces. A longer one, such as "n,
// Page Down / p, Page Up" (25 characters), gets 3.
const size_t kHelpColumn = 17;  // where the help's text starts after the input

using A = Action;

// Rows with no keys are pointer gestures: they show in the help and the README, but rowForKey
// never returns them. No key is bound in more than one row here; a second row for the same key and
// platform would never be reached.
std::vector<ControlRow> makeTable() {
    const Where both = Where::kBoth;
    const Where window = Where::kWindow;
    const Where page = Where::kPage;
    const Mode scenes = Mode::kScenes;
    const Mode lesson = Mode::kLesson;
    const Mode always = Mode::kAlways;
    return {
        {"n, Page Down / p, Page Up",
         "next / previous scene",
         both,
         scenes,
         {{keyOf('n'), A::kNextScene},
          {Key::kPageDown, A::kNextScene},
          {keyOf('p'), A::kPreviousScene},
          {Key::kPageUp, A::kPreviousScene}}},
        {"space", "outlines / filled", both, scenes, {{keyOf(' '), A::kOutlinesOrFilled}}},
        {"v", "lit / normals as colours / outlines", both, scenes, {{keyOf('v'), A::kCycleView}}},
        {"left drag", "orbit about the scene's centre", both, scenes, {}},
        {"right drag, shift + left drag, middle drag", "pan", both, scenes, {}},
        {"wheel", "zoom in / out, towards the centre", both, scenes, {}},
        {"one-finger drag", "orbit about the scene's centre", page, scenes, {}},
        {"two-finger drag / pinch", "pan / zoom", page, scenes, {}},
        {"f", "frame the scene again", both, scenes, {{keyOf('f'), A::kFrame}}},
        {"k", "pause / resume the clock", both, scenes, {{keyOf('k'), A::kPause}}},
        {". / ,",
         "pause and step 20 ms forward / back",
         both,
         scenes,
         {{keyOf('.'), A::kStepForward}, {keyOf(','), A::kStepBack}}},
        {"l / j",
         "jump 1 s forward / back",
         both,
         scenes,
         {{keyOf('l'), A::kJumpForward}, {keyOf('j'), A::kJumpBack}}},
        {"1 / 2",
         "robot's base: turn +5 / -5 degrees",
         both,
         scenes,
         {{keyOf('1'), A::kBaseUp}, {keyOf('2'), A::kBaseDown}}},
        {"3 / 4",
         "robot's lower arm: turn +5 / -5 degrees",
         both,
         scenes,
         {{keyOf('3'), A::kLowerArmUp}, {keyOf('4'), A::kLowerArmDown}}},
        {"5 / 6",
         "robot's upper arm: turn +5 / -5 degrees",
         both,
         scenes,
         {{keyOf('5'), A::kUpperArmUp}, {keyOf('6'), A::kUpperArmDown}}},
        {"F1 / F2",
         "camera right / left",
         both,
         scenes,
         {{Key::kF1, A::kCameraRight}, {Key::kF2, A::kCameraLeft}}},
        {"F3 / F4",
         "camera up / down",
         both,
         scenes,
         {{Key::kF3, A::kCameraUp}, {Key::kF4, A::kCameraDown}}},
        {"F5 / F6, Up / Down",
         "camera forward / back",
         both,
         scenes,
         {{Key::kF5, A::kCameraForward},
          {Key::kUp, A::kCameraForward},
          {Key::kF6, A::kCameraBack},
          {Key::kDown, A::kCameraBack}}},
        {"F7 / F8, Left / Right",
         "camera turns left / right",
         both,
         scenes,
         {{Key::kF7, A::kCameraTurnLeft},
          {Key::kLeft, A::kCameraTurnLeft},
          {Key::kF8, A::kCameraTurnRight},
          {Key::kRight, A::kCameraTurnRight}}},
        {"F9 / F10",
         "camera tilts up / down",
         both,
         scenes,
         {{Key::kF9, A::kCameraTiltUp}, {Key::kF10, A::kCameraTiltDown}}},
        {"Home / End",
         "camera rolls left / right",
         both,
         scenes,
         {{Key::kHome, A::kCameraRollLeft}, {Key::kEnd, A::kCameraRollRight}}},
        {"left click, i",
         "probe the pixel under the pointer; select its part",
         both,
         scenes,
         {{keyOf('i'), A::kProbe}}},
        {"] / [",
         "next / previous view",
         window,
         lesson,
         {{keyOf(']'), A::kNextView}, {keyOf('['), A::kPreviousView}}},
        {"m",
         "yours / reference / slide / flicker / heat map",
         window,
         lesson,
         {{keyOf('m'), A::kCycleShown}}},
        {"left press/drag", "move the slide's divider", window, lesson, {}},
        {"c", "check every view against its reference", window, lesson, {{keyOf('c'), A::kCheck}}},
        {"r", "build the shaders again", both, always, {{keyOf('r'), A::kReload}}},
        {"s", "save the window as NAME-N.png", window, always, {{keyOf('s'), A::kScreenshot}}},
        {"Tab", "show / hide the panel", window, always, {{Key::kTab, A::kPanel}}},
        {"h", "show / hide this help", both, always, {{keyOf('h'), A::kHelp}}},
        {"Esc, q, Q",
         "quit",
         window,
         always,
         {{Key::kEscape, A::kQuit}, {keyOf('q'), A::kQuit}, {keyOf('Q'), A::kQuit}}},
    };
}

bool hasKey(const ControlRow& row, Key key) {
    return std::any_of(row.keys.begin(), row.keys.end(),
                       [key](const KeyBinding& binding) { return binding.key == key; });
}

// A kAlways row shows in either mode, and any other row only in its own, so the scenes' help
// leaves out the lesson rows.
bool inMode(Mode rowMode, Mode mode) {
    return rowMode == Mode::kAlways || rowMode == mode;
}

}  // namespace

// Built on the first call; C++ runs this initialisation once, even when threads race to it.
const std::vector<ControlRow>& controlTable() {
    static const std::vector<ControlRow> table = makeTable();
    return table;
}

bool appliesTo(Where where, Platform platform) {
    // kBoth applies everywhere. Otherwise the row's side must match the platform's: a kPage row on
    // Platform::kPage gives false == false, which is true, and on Platform::kWindow gives false ==
    // true, which is false.
    return where == Where::kBoth || (where == Where::kWindow) == (platform == Platform::kWindow);
}

const char* whereName(Where where) {
    switch (where) {
        case Where::kBoth:
            return "both";
        case Where::kWindow:
            return "window";
        case Where::kPage:
            return "page";
    }
    // Reached only for a value outside the three.
    return "";
}

// Takes the first row in table order that applies to the platform and binds the key; a pointer row
// never matches.
const ControlRow* rowForKey(Key key, Platform platform) {
    for (const ControlRow& row : controlTable()) {
        if (appliesTo(row.where, platform) && hasKey(row, key)) return &row;
    }
    return nullptr;
}

Action actionOf(const ControlRow& row, Key key) {
    for (const KeyBinding& binding : row.keys) {
        if (binding.key == key) return binding.action;
    }
    // Precondition: the row binds the key, as a row from rowForKey always does. Otherwise the
    // first binding's action comes back.
    return row.keys.front().action;  // not reached for a row from rowForKey
}

std::string helpLine(const ControlRow& row) {
    std::string line = row.input;
    line.append(line.size() < kHelpColumn ? kHelpColumn - line.size() : 3, ' ');
    return line + row.what;
}

std::vector<std::string> helpLines(Platform platform, Mode mode) {
    std::vector<std::string> lines;
    for (const ControlRow& row : controlTable()) {
        if (appliesTo(row.where, platform) && inMode(row.mode, mode))
            lines.push_back(helpLine(row));
    }
    return lines;
}

std::vector<std::string> windowHelpLines() {
    // Gives the scenes' rows with the kAlways ones, then a heading, then only the kLesson rows, so
    // no row appears twice. controlLines in gallery/Controls.cpp builds the same list.
    std::vector<std::string> lines = helpLines(Platform::kWindow, Mode::kScenes);
    lines.emplace_back("with a lesson open (--lesson NAME):");
    for (const ControlRow& row : controlTable()) {
        if (row.mode == Mode::kLesson && appliesTo(row.where, Platform::kWindow))
            lines.push_back(helpLine(row));
    }
    return lines;
}

std::string controlTableMarkdown() {
    // Lists every row whatever its platform or mode and marks lesson rows after the where column;
    // the h row gives "| h | show / hide this help | both |".
    std::string text = "| keys and buttons | what they do | where |\n|---|---|---|\n";
    for (const ControlRow& row : controlTable()) {
        text += std::string("| ") + row.input + " | " + row.what + " | " + whereName(row.where) +
                (row.mode == Mode::kLesson ? ", with a lesson open" : "") + " |\n";
    }
    return text;
}

}  // namespace velaro
