#include "platform/web/WebKeys.h"

#include <GL/freeglut.h>

#include <cstring>

namespace velaro::web {

namespace {

struct NamedKey {
    const char* name;
    int glut;
};

const NamedKey kSpecialKeys[] = {
    {"F1", GLUT_KEY_F1},          {"F2", GLUT_KEY_F2},          {"F3", GLUT_KEY_F3},
    {"F4", GLUT_KEY_F4},          {"F5", GLUT_KEY_F5},          {"F6", GLUT_KEY_F6},
    {"F7", GLUT_KEY_F7},          {"F8", GLUT_KEY_F8},          {"F9", GLUT_KEY_F9},
    {"F10", GLUT_KEY_F10},        {"F11", GLUT_KEY_F11},        {"F12", GLUT_KEY_F12},
    {"ArrowLeft", GLUT_KEY_LEFT}, {"ArrowUp", GLUT_KEY_UP},     {"ArrowRight", GLUT_KEY_RIGHT},
    {"ArrowDown", GLUT_KEY_DOWN}, {"PageUp", GLUT_KEY_PAGE_UP}, {"PageDown", GLUT_KEY_PAGE_DOWN},
    {"Home", GLUT_KEY_HOME},      {"End", GLUT_KEY_END},        {"Insert", GLUT_KEY_INSERT},
};

}  // namespace

GlutKey glutKeyFor(const char* domKey) {
    // One printable ASCII character, as GLUT's keyboard callback gets it; Escape is ASCII
    // there too. Tab is left to the browser, to move the focus on.
    if (std::strlen(domKey) == 1 && domKey[0] >= ' ' && domKey[0] <= '~')
        return {GlutKey::kAscii, domKey[0]};
    if (std::strcmp(domKey, "Escape") == 0) return {GlutKey::kAscii, 27};
    for (const NamedKey& key : kSpecialKeys)
        if (std::strcmp(domKey, key.name) == 0) return {GlutKey::kSpecial, key.glut};
    return {};
}

}  // namespace velaro::web
