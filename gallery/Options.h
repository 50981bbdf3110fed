#pragma once

#include <string>

namespace velaro {

// What the gallery's command line asks for.
struct Options {
    int scene = 0;            // the first scene shown, or the one rendered
    bool sceneGiven = false;  // false with --render: every scene
    bool watch = false;
    bool fps = false;
    bool help = false;
    bool listScenes = false;
    bool render = false;
    std::string renderDir;
    int width = 512;  // pixels, offscreen only
    int height = 512;
    int windowWidth = 512;  // pixels, the window's first size
    int windowHeight = 512;
    int timeMs = 1500;       // simulated ms before the offscreen pictures, or the window's start
    bool timeGiven = false;  // false: the window starts at 0

    // Frames for a video: with --render and --scene, the one scene filled at fromMs,
    // fromMs + stepMs, ... up to toMs, as DIR/NAME-00000.png, DIR/NAME-00001.png, ...
    bool frames = false;  // --from, --to and --step given
    int fromMs = 0;
    int toMs = 0;
    int stepMs = 0;

    // Lessons: --lesson NAME opens one in the window; with --render DIR it renders the
    // lesson's views instead of the scenes; --check NAME grades without a window.
    std::string lesson;          // the lesson's folder name or subject
    std::string lessonsDir;      // --lessons DIR: where lessons are; default beside the program
    bool check = false;          // --check NAME
    std::string shadersDir;      // --shaders DIR: the learner's files; default the working folder
    std::string reportDir;       // --report DIR: an HTML report of the check
    bool json = false;           // --json: the check's result as JSON on stdout
    std::string submissionsDir;  // --submissions DIR: one learner a subfolder, a CSV out
    int timeLimitSeconds = 10;   // --time-limit S: how long a check waits for one view
};

// A parsed command line: the options, or what is wrong with it.
struct ParseResult {
    bool ok = true;
    std::string error;  // one line, without the program name; empty when ok
    Options options;
};

inline constexpr int kMinRenderSide = 16;          // pixels
inline constexpr int kMaxRenderSide = 4096;        // pixels
inline constexpr int kMaxRenderTimeMs = 3600000;   // one simulated hour
inline constexpr int kMaxTimeLimitSeconds = 3600;  // a check's longest wait for one view
inline constexpr int kMaxFrames = 10000;           // frames one --from/--to/--step run writes

// How many frames --from A --to B --step S writes: A, A + S, ... up to B where it falls on a
// step. 0 when the span is empty or the step not positive.
int frameCount(int fromMs, int toMs, int stepMs);

// Reads long options in GNU style (--opt VALUE or --opt=VALUE); argv[0] is skipped.
// Pure: no output, no exit, no window.
ParseResult parseOptions(int argc, const char* const* argv);

// Every option, key, mouse button and scene, for --help and after an error.
std::string usage();

}  // namespace velaro
