// The page's keys in the desktop's vocabulary: printable ASCII and Escape to the keyboard
// callback, the named keys to the special one, and everything else left to the browser.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include "platform/web/WebKeys.h"

namespace {

using velaro::web::GlutKey;
using velaro::web::glutKeyFor;

TEST(WebKeys, EachBrowserKeyNameBecomesTheDesktopsCodeOrNothing) {
    const struct {
        const char* domKey;
        GlutKey::Kind kind;
        int code;
    } keys[] = {
        {"a", GlutKey::kAscii, 'a'},
        {"Q", GlutKey::kAscii, 'Q'},
        {" ", GlutKey::kAscii, ' '},  // the lowest printable
        {"~", GlutKey::kAscii, '~'},  // the highest
        {",", GlutKey::kAscii, ','},
        {".", GlutKey::kAscii, '.'},
        {"7", GlutKey::kAscii, '7'},
        {"Escape", GlutKey::kAscii, 27},
        {"F1", GlutKey::kSpecial, GLUT_KEY_F1},
        {"F10", GlutKey::kSpecial, GLUT_KEY_F10},
        {"F12", GlutKey::kSpecial, GLUT_KEY_F12},
        {"ArrowLeft", GlutKey::kSpecial, GLUT_KEY_LEFT},
        {"ArrowUp", GlutKey::kSpecial, GLUT_KEY_UP},
        {"ArrowRight", GlutKey::kSpecial, GLUT_KEY_RIGHT},
        {"ArrowDown", GlutKey::kSpecial, GLUT_KEY_DOWN},
        {"PageUp", GlutKey::kSpecial, GLUT_KEY_PAGE_UP},
        {"PageDown", GlutKey::kSpecial, GLUT_KEY_PAGE_DOWN},
        {"Home", GlutKey::kSpecial, GLUT_KEY_HOME},
        {"End", GlutKey::kSpecial, GLUT_KEY_END},
        {"Insert", GlutKey::kSpecial, GLUT_KEY_INSERT},
        // Left to the browser: Tab moves the focus, the rest mean nothing here.
        {"Tab", GlutKey::kNone, 0},
        {"Enter", GlutKey::kNone, 0},
        {"Shift", GlutKey::kNone, 0},
        {"F13", GlutKey::kNone, 0},
        {"Arrow", GlutKey::kNone, 0},
        {"escape", GlutKey::kNone, 0},
        {"", GlutKey::kNone, 0},
        {"\x7f", GlutKey::kNone, 0},      // Delete's code, not printable
        {"\x1f", GlutKey::kNone, 0},      // below the space
        {"\xc3\xa9", GlutKey::kNone, 0},  // é: one key, two bytes
    };
    for (const auto& key : keys) {
        const GlutKey mapped = glutKeyFor(key.domKey);
        EXPECT_EQ(mapped.kind, key.kind) << "'" << key.domKey << "'";
        EXPECT_EQ(mapped.code, key.code) << "'" << key.domKey << "'";
    }
}

}  // namespace
