#include "gallery/Controls.h"

#include <iterator>

namespace velaro {

namespace {

// What only a lesson's window does, written once for both lists.
const char* const kLessonOnlyLines[] = {
    "] / [            next / previous view",
    "m                yours / reference / slide / flicker / heat map",
    "left press/drag  move the slide's divider",
    "c                check every view against its reference",
};

}  // namespace

const std::vector<std::string>& lessonControlLines() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> all(std::begin(kLessonOnlyLines), std::end(kLessonOnlyLines));
        all.insert(all.end(), {
                                  "r                build your shaders again",
                                  "s                save the window as NAME-N.png",
                                  "h                show / hide this help",
                                  "Esc, q, Q        quit",
                              });
        return all;
    }();
    return lines;
}

const std::vector<std::string>& controlLines() {
    // At most 62 characters: a line fits the 512 pixels of the window in its 8-pixel font.
    static const std::vector<std::string> lines = {
        "n, Page Down / p, Page Up   next / previous scene",
        "space            outlines / filled",
        "v                lit / normals as colours / outlines",
        "r                reload the shaders",
        "left drag        orbit about the scene's centre",
        "right drag, shift + left drag, middle drag   pan",
        "wheel            zoom in / out, towards the centre",
        "f                frame the scene again",
        "k                pause / resume the clock",
        ". / ,            pause and step 20 ms forward / back",
        "l / j            jump 1 s forward / back",
        "1 / 2            robot's base: turn +5 / -5 degrees",
        "3 / 4            robot's lower arm: turn +5 / -5 degrees",
        "5 / 6            robot's upper arm: turn +5 / -5 degrees",
        "s                save the window as NAME-N.png",
        "h                show / hide this help",
        "F1 / F2          camera right / left",
        "F3 / F4          camera up / down",
        "F5 / F6, Up / Down      camera forward / back",
        "F7 / F8, Left / Right   camera turns left / right",
        "F9 / F10         camera tilts up / down",
        "Home / End       camera rolls left / right",
        "Esc, q, Q        quit",
    };
    static const std::vector<std::string> withLessons = [] {
        std::vector<std::string> all = lines;
        all.emplace_back("with a lesson open (--lesson NAME):");
        all.insert(all.end(), std::begin(kLessonOnlyLines), std::end(kLessonOnlyLines));
        return all;
    }();
    return withLessons;
}

}  // namespace velaro
