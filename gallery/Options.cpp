/*
 * Parses the command line into Options in two stages. A loop reads each argument as a flag or a
 * named value, checks and stores it, and notes in Given what was spelled out; then the whole
 * line's combinations are checked. --help and --list-scenes skip those checks, and
 * combinationError runs before framesError, so the first refusal is the one reported. Each failure
 * carries one line with its arguments escaped by quoted. usage builds the help text from the same
 * limits, the window's key lines and the scene table.
 */
#include "gallery/Options.h"

#include <cstring>

#include "gallery/Actions.h"
#include "gallery/SceneTable.h"
#include "gallery/SceneTime.h"
#include "gallery/WholeNumber.h"

namespace velaro {

namespace {

// Splits at the first 'x': "640x480" gives 640 and 480, each capped at kMaxRenderSide by
// parseWholeNumber and then refused below kMinRenderSide. width and height are written only when
// both parts pass.
bool parseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long w = 0;
    long h = 0;
    if (!parseWholeNumber(text.substr(0, x), kMaxRenderSide, w) ||
        !parseWholeNumber(text.substr(x + 1), kMaxRenderSide, h))
        return false;
    if (w < kMinRenderSide || h < kMinRenderSide) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// An argument as it may appear in a one-line message: control bytes escaped.
std::string quoted(const std::string& text) {
    // Newline and tab get their C escapes, and other control bytes and DEL get a two-digit hex
    // escape, so byte 0x1b becomes \x1b. Bytes from 0x80 up pass through unchanged.
    std::string out = "'";
    for (const char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            const char digits[] = "0123456789abcdef";
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "'";
}

// "mobile, car, ...": every scene, in the table's order.
std::string sceneList() {
    std::string list;
    // The names are separated by ", " with nothing before the first; the list is empty when the
    // table has no scenes.
    for (int i = 0; i < kSceneCount; ++i) list += std::string(i == 0 ? "" : ", ") + sceneName(i);
    return list;
}

ParseResult failure(std::string error) {
    ParseResult result;
    result.ok = false;
    result.error = std::move(error);
    return result;
}

// Must name every option that the loop's value branches handle; a name found in neither this nor
// isFlag is refused as unknown before any branch is reached.
bool takesValue(const std::string& name) {
    return name == "--scene" || name == "--render" || name == "--size" || name == "--window" ||
           name == "--time" || name == "--lesson" || name == "--lessons" || name == "--check" ||
           name == "--shaders" || name == "--report" || name == "--submissions" ||
           name == "--time-limit" || name == "--from" || name == "--to" || name == "--step";
}

bool isFlag(const std::string& name) {
    return name == "--watch" || name == "--fps" || name == "--help" || name == "-h" ||
           name == "--list-scenes" || name == "--json";
}

// What the command line gave beyond the fields themselves, for the combinations' checks.
struct Given {
    // Set in the loop as each option is read. Unlike Options, it records only that an option
    // appeared, not what it held.
    bool size = false;
    bool time = false;
    bool window = false;
    bool lesson = false;  // --lesson, as against --check
    bool timeLimit = false;
    bool from = false;
    bool to = false;
    bool step = false;
};

// A frame time or step: whole milliseconds on the simulated clock's 20 ms steps.
bool parseFrameTime(const std::string& text, long least, int& ms) {
    // least is 0 for --from and --to and one step for --step, so a zero step is refused. "30"
    // fails because 30 % 20 leaves 10.
    long value = 0;
    if (!parseWholeNumber(text, kMaxRenderTimeMs, value) || value < least ||
        value % kSceneStepMs != 0)
        return false;
    ms = static_cast<int>(value);
    return true;
}

// The one-line refusal of --from/--to/--step in a combination that means nothing, or "".
std::string framesError(const Options& options, const Given& given) {
    // Says nothing when none of the three appeared. options.frames is set only when all three did,
    // so one or two of them alone give "go together".
    if (!given.from && !given.to && !given.step) return "";
    if (!options.frames) return "--from, --to and --step go together";
    if (!options.render) return "--from, --to and --step apply only with --render";
    if (given.lesson) return "--from, --to and --step do not apply with --lesson";
    if (!options.sceneGiven) return "--from, --to and --step need --scene: frames are of one scene";
    if (given.time) return "--time does not apply with --from, --to and --step";
    if (options.fromMs > options.toMs)
        return "--from " + std::to_string(options.fromMs) + " is after --to " +
               std::to_string(options.toMs);
    // From 0 to 1000 in steps of 20 gives 1000 / 20 + 1 = 51 frames, both ends counted.
    const int count = frameCount(options.fromMs, options.toMs, options.stepMs);
    if (count > kMaxFrames)
        return std::to_string(count) + " frames asked for, at most " + std::to_string(kMaxFrames) +
               ": a longer --step or a shorter span";
    return "";
}

// The one-line refusal of a combination that means nothing, or "" when it is fine.
std::string combinationError(const Options& options, const Given& given) {
    // --check grades without a window, so it refuses the window and render options. With
    // --submissions, each learner's folder takes the place of --shaders, and a CSV takes the place
    // of --report and --json.
    if (options.check) {
        if (options.render || given.lesson || options.watch || options.fps || given.window ||
            options.sceneGiven)
            return "--check excludes --render, --lesson, --watch, --fps, --window and --scene";
        if (!options.submissionsDir.empty() && !options.shadersDir.empty())
            return "--shaders does not apply with --submissions: each learner's folder is "
                   "their shaders";
        if (!options.submissionsDir.empty() && (!options.reportDir.empty() || options.json))
            return "--report and --json do not apply with --submissions: it writes a CSV";
    } else {
        // Outside --check, the report options and the time limit have no use. --shaders and
        // --lessons then need --lesson, since given.lesson stays false for --check.
        if (!options.reportDir.empty() || options.json || !options.submissionsDir.empty())
            return "--report, --json and --submissions apply only with --check";
        if (given.timeLimit) return "--time-limit applies only with --check";
        if (!given.lesson && (!options.shadersDir.empty() || !options.lessonsDir.empty()))
            return "--shaders and --lessons apply only with --lesson or --check";
    }
    // A lesson's views, in the window or checked, say their own time.
    if (!options.render && given.time && !options.lesson.empty())
        return "--time does not apply with --lesson or --check: each view has its own time";
    // Refused in every mode without --render, --lesson and --check included, because
    // options.render is false there.
    if (!options.render && given.size) return "--size applies only with --render";
    // The window's options mean nothing offscreen, with or without --lesson.
    if (options.render && (options.watch || options.fps || given.window))
        return "--watch, --fps and --window apply only without --render";
    // A lesson's views say their own scene, size and time.
    if (options.render && given.lesson && (options.sceneGiven || given.size || given.time))
        return "--scene, --size and --time do not apply with --render --lesson";
    return "";
}

}  // namespace

ParseResult parseOptions(int argc, const char* const* argv) {
    ParseResult result;
    Options& options = result.options;
    Given given;

    // Starts at 1: argv[0] is the program itself.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A bare "-", or any word that does not start with '-', is refused.
        if (arg.size() < 2 || arg[0] != '-') return failure("unexpected argument " + quoted(arg));

        // --name=value or --name value; short and long flags take no value.
        const size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
        // Only an argument starting with "--" is split, at its first '=': "--size=64x64" gives the
        // name "--size" and the value "64x64". "-h=1" stays whole as a name and is refused as
        // unknown.
        const std::string name = arg.substr(0, equals);
        const bool inlineValue = equals != std::string::npos;
        if (isFlag(name)) {
            if (inlineValue) return failure("option " + quoted(name) + " takes no value");
            if (name == "--watch") options.watch = true;
            if (name == "--fps") options.fps = true;
            if (name == "--help" || name == "-h") options.help = true;
            if (name == "--list-scenes") options.listScenes = true;
            if (name == "--json") options.json = true;
            continue;
        }
        if (!takesValue(name)) return failure("unknown option " + quoted(name));
        // A value given separately is the next argument whatever it is, even one starting with
        // "--", and i moves past it.
        if (!inlineValue && i + 1 >= argc)
            return failure("option " + quoted(name) + " needs a value");
        const std::string value = inlineValue ? arg.substr(equals + 1) : std::string(argv[++i]);
        // Both "--scene=" and an empty next argument are refused here.
        if (value.empty()) return failure("option " + quoted(name) + " needs a value");

        if (name == "--scene") {
            const int scene = findScene(value);
            if (scene < 0)
                return failure("unknown scene " + quoted(value) + ": one of " + sceneList());
            options.scene = scene;
            options.sceneGiven = true;
        } else if (name == "--render") {
            options.render = true;
            options.renderDir = value;
        } else if (name == "--size") {
            if (!parseSize(value, options.width, options.height))
                return failure("bad size " + quoted(value) + ": want WxH, each " +
                               std::to_string(kMinRenderSide) + " to " +
                               std::to_string(kMaxRenderSide));
            given.size = true;
        } else if (name == "--window") {
            if (!parseSize(value, options.windowWidth, options.windowHeight))
                return failure("bad window size " + quoted(value) + ": want WxH, each " +
                               std::to_string(kMinRenderSide) + " to " +
                               std::to_string(kMaxRenderSide));
            given.window = true;
        } else if (name == "--lesson") {
            options.lesson = value;
            given.lesson = true;
        } else if (name == "--check") {
            // --check shares the lesson field with --lesson; only options.check and given.lesson
            // tell the two apart.
            options.lesson = value;
            options.check = true;
        } else if (name == "--lessons") {
            options.lessonsDir = value;
        } else if (name == "--shaders") {
            options.shadersDir = value;
        } else if (name == "--report") {
            options.reportDir = value;
        } else if (name == "--submissions") {
            options.submissionsDir = value;
        } else if (name == "--time-limit") {
            long seconds = 0;
            if (!parseWholeNumber(value, kMaxTimeLimitSeconds, seconds) || seconds < 1)
                return failure("bad time limit " + quoted(value) + ": want whole seconds, 1 to " +
                               std::to_string(kMaxTimeLimitSeconds));
            options.timeLimitSeconds = static_cast<int>(seconds);
            given.timeLimit = true;
        } else if (name == "--from" || name == "--to") {
            // One branch serves both bounds by writing through a reference to the field named.
            int& ms = name == "--from" ? options.fromMs : options.toMs;
            if (!parseFrameTime(value, 0, ms))
                return failure("bad " + name + " " + quoted(value) + ": want milliseconds, 0 to " +
                               std::to_string(kMaxRenderTimeMs) + ", a multiple of " +
                               std::to_string(kSceneStepMs));
            (name == "--from" ? given.from : given.to) = true;
        } else if (name == "--step") {
            if (!parseFrameTime(value, kSceneStepMs, options.stepMs))
                return failure("bad --step " + quoted(value) + ": want milliseconds, " +
                               std::to_string(kSceneStepMs) + " to " +
                               std::to_string(kMaxRenderTimeMs) + ", a multiple of " +
                               std::to_string(kSceneStepMs));
            given.step = true;
        } else {  // --time
            // The last branch is --time, since takesValue has already ruled out every other name.
            long ms = 0;
            if (!parseWholeNumber(value, kMaxRenderTimeMs, ms))
                return failure("bad time " + quoted(value) + ": want milliseconds, 0 to " +
                               std::to_string(kMaxRenderTimeMs));
            options.timeMs = static_cast<int>(ms);
            options.timeGiven = true;
            given.time = true;
        }
    }

    // Set before the early return, so it holds even with --help.
    options.frames = given.from && given.to && given.step;
    // Both print and leave, so they win over the combinations below.
    if (options.help || options.listScenes) return result;
    // framesError runs only when the mode combinations have passed.
    std::string error = combinationError(options, given);
    if (error.empty()) error = framesError(options, given);
    if (!error.empty()) return failure(std::move(error));
    return result;
}

int frameCount(int fromMs, int toMs, int stepMs) {
    // frameCount(0, 0, 20) is 1. A reversed span or a step of zero or less gives 0.
    if (stepMs <= 0 || toMs < fromMs) return 0;
    return (toMs - fromMs) / stepMs + 1;
}

std::string usage() {
    std::string text =
        "usage: velaro-gallery [--scene NAME] [--watch] [--fps] [--window WxH] [--time MS]\n"
        "       velaro-gallery --render DIR [--scene NAME] [--size WxH] [--time MS]\n"
        "       velaro-gallery --render DIR --scene NAME --from MS --to MS --step MS\n"
        "                      [--size WxH]\n"
        "       velaro-gallery --lesson NAME [--lessons DIR] [--shaders DIR] [--watch] [--fps]\n"
        "                      [--window WxH]\n"
        "       velaro-gallery --render DIR --lesson NAME [--lessons DIR] [--shaders DIR]\n"
        "       velaro-gallery --check NAME [--lessons DIR] [--shaders DIR] [--report DIR]\n"
        "                      [--json] [--time-limit S]\n"
        "       velaro-gallery --check NAME --submissions DIR [--lessons DIR]\n"
        "                      [--time-limit S]\n"
        "       velaro-gallery --list-scenes | --help\n"
        "\n"
        "Shows every model and shape of velaro, one scene at a time, shaded like velaro.\n"
        "Reads BasicShading, LightShading and NormalShading .vert/.frag from the working\n"
        "directory.\n"
        "\n"
        "options:\n"
        "  --scene NAME   start on this scene (with --render: render only this one)\n"
        "  --watch        reload the shaders when a shader file changes on disk\n"
        "  --fps          draw as often as possible (not at most 60 frames a second) and\n"
        "                 print the frame rate every 5 seconds\n"
        "  --window WxH   the window's size at start, each side 16 to 4096 (default 512x512)\n"
        "  --render DIR   draw offscreen instead: DIR/NAME-outlines.png, DIR/NAME-filled.png\n"
        "                 and DIR/contact-sheet.png (the filled pictures, 4 a row); no window\n"
        "  --size WxH     offscreen picture size, each side 16 to 4096 (default 512x512)\n"
        "  --time MS      the first scene's clock at start, running from there (default 0);\n"
        "                 with --render, simulated milliseconds before the pictures, in 20 ms\n"
        "                 steps (default 1500); 0 to 3600000\n"
        "  --from MS, --to MS, --step MS\n"
        "                 with --render and --scene: frames for a video instead, the scene\n"
        "                 filled at MS from, from + step, ... up to to, as DIR/NAME-00000.png,\n"
        "                 DIR/NAME-00001.png, ...; each a multiple of 20, 0 to 3600000, at\n"
        "                 most 10000 frames. A video of them, 50 frames a second when the\n"
        "                 step is 20: ffmpeg -framerate 50 -i DIR/NAME-%05d.png -pix_fmt\n"
        "                 yuv420p NAME.mp4\n"
        "  --list-scenes  print the scene names, one a line, and exit\n"
        "  --help, -h     print this and exit\n"
        "\n"
        "lessons (a lesson is named by its folder, \"04-diffuse\", or its subject, \"diffuse\"):\n"
        "  --lesson NAME  open the lesson in the window: the learner's shader pair, drawn in\n"
        "                 the lesson's views; with --render DIR, write the views instead as\n"
        "                 DIR/view-1.png ... DIR/view-N.png, each at its own size and time\n"
        "  --check NAME   grade the learner's shader pair against the lesson's reference\n"
        "                 pictures, one line a view; no window. Exit 0 when every view\n"
        "                 passes, 1 when one fails or the shaders do not build\n"
        "  --lessons DIR  where the lessons are (default: lessons beside the program)\n"
        "  --shaders DIR  where the learner's shader pair is (default: the working folder)\n"
        "  --report DIR   with --check: write DIR/index.html, the pictures side by side\n"
        "  --json         with --check: print the result as one JSON object instead\n"
        "  --submissions DIR\n"
        "                 with --check: grade a class, one learner a subfolder of DIR, and\n"
        "                 print a CSV of the scores\n"
        "  --time-limit S with --check: stop a view that has not finished drawing after S\n"
        "                 seconds and fail it (default 10)\n"
        "\n"
        "keys and mouse:\n";
    // Each of windowHelpLines goes on its own line, indented two spaces under "keys and mouse:".
    for (const std::string& line : windowHelpLines()) text += "  " + line + "\n";
    // The space after the newline, plus the one added before each name, puts the names on one line
    // indented two spaces.
    text += "\nscenes:\n ";
    for (int i = 0; i < kSceneCount; ++i) {
        text += ' ';
        text += sceneName(i);
    }
    text += '\n';
    return text;
}

}  // namespace velaro
