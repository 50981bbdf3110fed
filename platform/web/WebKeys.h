#pragma once

namespace velaro::web {

// A browser key, as KeyboardEvent.key names it, in GLUT's vocabulary: what the desktop's
// keyboard callback gets (ASCII) or what its special callback gets (GLUT_KEY_*).
struct GlutKey {
    enum Kind { kNone, kAscii, kSpecial } kind = kNone;
    int code = 0;
};

GlutKey glutKeyFor(const char* domKey);

}  // namespace velaro::web
