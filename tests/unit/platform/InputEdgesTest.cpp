// Each platform's codes in the gallery's vocabulary, at its edge: the browser's key names
// and buttons, and the windowing library's keyboard, special-key and mouse codes. Both are
// plain C++, compiled and tested here on the desktop.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include "platform/desktop/GlutInput.h"
#include "platform/web/WebKeys.h"

namespace {

using velaro::Button;
using velaro::Key;
using velaro::keyOf;

// Each row pairs a browser key name with the expected Key. Anything not in the printable range or
// among the named keys must give kNone: case changes such as "escape", bare prefixes such as
// "Arrow", the empty string, and multi-byte UTF-8 text.
TEST(WebKeys, EachBrowserKeyNameBecomesTheGallerysKeyOrNothing) {
    const struct {
        const char* domKey;
        Key key;
    } keys[] = {
        {"a", keyOf('a')},
        {"Q", keyOf('Q')},
        {" ", keyOf(' ')},  // the lowest printable
        {"~", keyOf('~')},  // the highest
        {",", keyOf(',')},
        {"7", keyOf('7')},
        {"Escape", Key::kEscape},
        {"F1", Key::kF1},
        {"F10", Key::kF10},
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
        // Left to the browser: Tab moves the focus, the rest mean nothing here.
        {"Tab", Key::kNone},
        {"Enter", Key::kNone},
        {"Shift", Key::kNone},
        {"F13", Key::kNone},
        {"Arrow", Key::kNone},
        {"escape", Key::kNone},
        {"", Key::kNone},
        {"\x7f", Key::kNone},      // Delete's code, not printable
        {"\x1f", Key::kNone},      // below the space
        {"\xc3\xa9", Key::kNone},  // é: one key, two bytes
    };
    // The message quotes the name so that an empty or blank key name is still visible in a
    // failure.
    for (const auto& key : keys)
        EXPECT_EQ(velaro::web::keyFromDom(key.domKey), key.key) << "'" << key.domKey << "'";
}

// buttonFromDom returns whether the browser's button number is one it knows; the Button is
// compared only for known numbers, and 3, 4 and -1 must be refused.
TEST(WebKeys, TheThreeMainButtonsAreTheGallerysAndNoOther) {
    const struct {
        int dom;
        bool known;
        Button button;
    } buttons[] = {{0, true, Button::kLeft},  {1, true, Button::kMiddle},
                   {2, true, Button::kRight}, {3, false, Button::kLeft},
                   {4, false, Button::kLeft}, {-1, false, Button::kLeft}};
    for (const auto& b : buttons) {
        // The button starts as kLeft so it holds a defined value, since the test never reads it
        // for refused numbers.
        Button button = Button::kLeft;
        EXPECT_EQ(velaro::web::buttonFromDom(b.dom, &button), b.known) << b.dom;
        if (b.known) {
            EXPECT_EQ(button, b.button) << b.dom;
        }
    }
}

// keyFromGlutAscii takes the byte GLUT hands its keyboard callback. Printable ASCII maps through
// keyOf, 27 is Escape and tab is kTab, unlike the browser table, where Tab is left to the page.
// 127, bytes above 127 and 0 all give kNone.
TEST(GlutInput, KeyboardAndSpecialCodesBecomeTheGallerysKeys) {
    const struct {
        unsigned char ascii;
        Key key;
    } ascii[] = {{'a', keyOf('a')}, {' ', keyOf(' ')}, {'~', keyOf('~')}, {27, Key::kEscape},
                 {'\t', Key::kTab}, {127, Key::kNone}, {200, Key::kNone}, {0, Key::kNone}};
    // int{a.ascii} prints the code as a number, because an unsigned char would stream as a
    // character and 0 or 200 would be unreadable.
    for (const auto& a : ascii) EXPECT_EQ(velaro::keyFromGlutAscii(a.ascii), a.key) << int{a.ascii};

    // keyFromGlutSpecial takes the codes GLUT sends its special-key callback; lock and modifier
    // keys, and 0, must give kNone.
    const struct {
        int glut;
        Key key;
    } special[] = {{GLUT_KEY_F1, Key::kF1},
                   {GLUT_KEY_F9, Key::kF9},
                   {GLUT_KEY_F12, Key::kF12},
                   {GLUT_KEY_LEFT, Key::kLeft},
                   {GLUT_KEY_UP, Key::kUp},
                   {GLUT_KEY_RIGHT, Key::kRight},
                   {GLUT_KEY_DOWN, Key::kDown},
                   {GLUT_KEY_PAGE_UP, Key::kPageUp},
                   {GLUT_KEY_PAGE_DOWN, Key::kPageDown},
                   {GLUT_KEY_HOME, Key::kHome},
                   {GLUT_KEY_END, Key::kEnd},
                   {GLUT_KEY_INSERT, Key::kInsert},
                   {GLUT_KEY_NUM_LOCK, Key::kNone},
                   {GLUT_KEY_SHIFT_L, Key::kNone},
                   {0, Key::kNone}};
    for (const auto& s : special) EXPECT_EQ(velaro::keyFromGlutSpecial(s.glut), s.key) << s.glut;
}

// The wheel comes as buttons 3 (up, towards the centre) and 4; 5 and 6 are a sideways wheel.
TEST(GlutInput, ButtonsAreButtonsOrWheelStepsOrNothing) {
    using velaro::GlutButton;
    // For each GLUT button number, kind says whether it is a button, a wheel step or neither. The
    // button field is compared only for kButton, so the kLeft in the wheel rows and the ignored
    // rows is never checked.
    const struct {
        int glut;
        GlutButton::Kind kind;
        Button button;
        int steps;
    } buttons[] = {{GLUT_LEFT_BUTTON, GlutButton::kButton, Button::kLeft, 0},
                   {GLUT_MIDDLE_BUTTON, GlutButton::kButton, Button::kMiddle, 0},
                   {GLUT_RIGHT_BUTTON, GlutButton::kButton, Button::kRight, 0},
                   {3, GlutButton::kWheel, Button::kLeft, 1},
                   {4, GlutButton::kWheel, Button::kLeft, -1},
                   {5, GlutButton::kNone, Button::kLeft, 0},
                   {6, GlutButton::kNone, Button::kLeft, 0}};
    for (const auto& b : buttons) {
        const GlutButton mapped = velaro::buttonFromGlut(b.glut);
        EXPECT_EQ(mapped.kind, b.kind) << b.glut;
        if (mapped.kind == GlutButton::kButton) {
            EXPECT_EQ(mapped.button, b.button) << b.glut;
        }
        // wheelSteps is checked for every kind, so real buttons and ignored numbers must carry 0
        // steps; button 3 gives +1 and 4 gives -1.
        EXPECT_EQ(mapped.wheelSteps, b.steps) << b.glut;
    }
}

}  // namespace
