/*
 * Table-driven tests of the gallery's command-line parser. kGood holds accepted lines with the
 * fields they change from the defaults, and kBad holds refused lines with the exact one-line
 * message each must produce. parse puts a program name in front so each row holds only options,
 * and changedFields reduces a parsed Options to a short string so each accepted row needs just one
 * comparison. Further tests check frameCount's arithmetic for video frames and that the usage text
 * names every option, scene and mouse control.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gallery/Options.h"

namespace {

using velaro::Options;
using velaro::parseOptions;

// Takes the arguments by value, so inserting the program name leaves each table row's vector as
// written; parseOptions then gets argc and argv shaped as main receives them, with the name first
// and the row's options after it.
velaro::ParseResult parse(std::vector<const char*> args) {
    args.insert(args.begin(), "velaro-gallery");
    // size() is unsigned and argc is an int, hence the cast; a row with no options still passes
    // argc 1, for the program name alone.
    return parseOptions(static_cast<int>(args.size()), args.data());
}

// The fields of parsed options that differ from the defaults, as "field=value" words.
std::string changedFields(const Options& o) {
    // A default-constructed Options is the baseline, so each expected string names only what its
    // command line changed; the "nothing" row expects the empty string.
    const Options defaults;
    std::string text;
    // Joins words with single spaces and no leading space. The words appear in the order of the
    // checks below, not the order the options were typed, which is why "--fps --watch" is expected
    // as "watch fps".
    const auto add = [&text](const std::string& word) { text += (text.empty() ? "" : " ") + word; };
    // The scene number is the position in kSceneList: mobile 0, car 1, torus 10, sa 12, lights 13.
    // sceneGiven gets a word of its own, as timeGiven does below, so a row can tell a chosen scene
    // from the default value.
    if (o.scene != defaults.scene) add("scene=" + std::to_string(o.scene));
    if (o.sceneGiven) add("sceneGiven");
    if (o.watch) add("watch");
    if (o.fps) add("fps");
    if (o.help) add("help");
    if (o.listScenes) add("list");
    // The directory is shown only when render is set, as render=DIR; "--render --fps" shows that a
    // value starting with dashes is taken as the directory.
    if (o.render) add("render=" + o.renderDir);
    // Width and height print together as one WxH word when either differs from its default, so
    // changing only one side still shows both numbers.
    if (o.width != defaults.width || o.height != defaults.height) {
        add("size=" + std::to_string(o.width) + "x" + std::to_string(o.height));
    }
    // The window size is kept apart from the offscreen size: a row may set --window without
    // --render and leave size unchanged.
    if (o.windowWidth != defaults.windowWidth || o.windowHeight != defaults.windowHeight) {
        add("window=" + std::to_string(o.windowWidth) + "x" + std::to_string(o.windowHeight));
    }
    // A time equal to the default 1500 ms prints no time word but still sets timeGiven, which is
    // what the "--time=1500" row checks.
    if (o.timeMs != defaults.timeMs) add("time=" + std::to_string(o.timeMs));
    if (o.timeGiven) add("timeGiven");
    // The frame range prints as FROM..TO/STEP only when frames is set; 20..200000/20 is the
    // largest accepted range in the rows, at exactly 10000 frames.
    if (o.frames) {
        add("frames=" + std::to_string(o.fromMs) + ".." + std::to_string(o.toMs) + "/" +
            std::to_string(o.stepMs));
    }
    if (!o.lesson.empty()) add("lesson=" + o.lesson);
    if (o.check) add("check");
    if (!o.lessonsDir.empty()) add("lessons=" + o.lessonsDir);
    if (!o.shadersDir.empty()) add("shaders=" + o.shadersDir);
    if (!o.reportDir.empty()) add("report=" + o.reportDir);
    if (o.json) add("json");
    if (!o.submissionsDir.empty()) add("submissions=" + o.submissionsDir);
    // The limit is compared with the default, so only an explicit value other than the default
    // shows, as limit=3600 does.
    if (o.timeLimitSeconds != defaults.timeLimitSeconds)
        add("limit=" + std::to_string(o.timeLimitSeconds));
    return text;
}

// One accepted command line: a name for the trace, its arguments without the program name, and the
// expected output of changedFields.
struct Good {
    const char* name;
    std::vector<const char*> args;
    const char* changed;  // every field that differs from the defaults
};

// What each accepted command line asks for. The defaults: scene 0 (mobile), none given, no
// watch, no fps, no help, no list, no render, 512x512 offscreen and window, 1500 ms.
const Good kGood[] = {
    {"nothing", {}, ""},
    {"scene by value", {"--scene", "torus"}, "scene=10 sceneGiven"},
    {"scene inline", {"--scene=lights"}, "scene=13 sceneGiven"},
    {"last scene wins", {"--scene=car", "--scene", "sa"}, "scene=12 sceneGiven"},
    {"watch and fps", {"--fps", "--watch", "--scene", "robot"}, "scene=2 sceneGiven watch fps"},
    {"help", {"--help"}, "help"},
    {"short help", {"-h"}, "help"},
    {"help wins over a bad mix", {"--size=64x64", "--help"}, "help size=64x64"},
    {"render all", {"--render", "out"}, "render=out"},
    {"render one, sized and timed",
     {"--render=a/b", "--scene=solar", "--size", "256x128", "--time=0"},
     "scene=3 sceneGiven render=a/b size=256x128 time=0 timeGiven"},
    {"size bounds",
     {"--render", "d", "--size", "16x4096", "--time", "3600000"},
     "render=d size=16x4096 time=3600000 timeGiven"},
    {"a value that looks like an option", {"--render", "--fps"}, "render=--fps"},
    {"window", {"--window", "800x600", "--watch"}, "watch window=800x600"},
    {"window bounds", {"--window=4096x16"}, "window=4096x16"},
    {"window at a time",
     {"--time", "2500", "--scene=sa"},
     "scene=12 sceneGiven time=2500 timeGiven"},
    {"window at the default's time", {"--time=1500"}, "timeGiven"},
    {"list", {"--list-scenes"}, "list"},
    {"list wins over a bad mix",
     {"--render=d", "--window=64x64", "--list-scenes"},
     "list render=d window=64x64"},
    {"lesson in the window",
     {"--lesson", "diffuse", "--watch", "--window=300x200", "--shaders", "mine"},
     "watch window=300x200 lesson=diffuse shaders=mine"},
    {"lesson's views rendered",
     {"--render=out", "--lesson=04-diffuse", "--lessons", "L", "--shaders=s"},
     "render=out lesson=04-diffuse lessons=L shaders=s"},
    {"check with its outputs",
     {"--check", "diffuse", "--shaders=s", "--report", "r", "--json", "--lessons=L"},
     "lesson=diffuse check lessons=L shaders=s report=r json"},
    {"check a class",
     {"--submissions=class", "--check=diffuse"},
     "lesson=diffuse check submissions=class"},
    {"a check's time limit", {"--check=a", "--time-limit", "3600"}, "lesson=a check limit=3600"},
    {"frames of one scene",
     {"--render=v", "--scene=car", "--from", "0", "--to=1000", "--step", "40", "--size=64x32"},
     "scene=1 sceneGiven render=v size=64x32 frames=0..1000/40"},
    {"one frame, at the last moment",
     {"--render=v", "--scene=sa", "--from=3600000", "--to=3600000", "--step=3600000"},
     "scene=12 sceneGiven render=v frames=3600000..3600000/3600000"},
    {"as many frames as a run may write",
     {"--render=v", "--scene=sa", "--from=20", "--to=200000", "--step=20"},
     "scene=12 sceneGiven render=v frames=20..200000/20"},
};

// ASSERT_TRUE returns from the whole test, so the first refused line stops it with the parser's
// error printed, instead of producing a field-by-field comparison against an unparsed result.
TEST(GalleryOptions, AcceptedLinesGiveWhatTheyAskFor) {
    for (const Good& row : kGood) {
        // Each failure carries the row's name, since the arguments alone can look alike from row
        // to row.
        SCOPED_TRACE(row.name);
        const velaro::ParseResult result = parse(row.args);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.error, "");
        // Comparing the whole string catches both a field set by mistake and a field left unset,
        // because every changed field must appear and nothing else may.
        EXPECT_EQ(changedFields(result.options), row.changed);
    }
}

// One refused command line and the whole message it must produce; error is a std::string so that
// rows can add kSceneList to it.
struct Bad {
    std::vector<const char*> args;
    std::string error;
};

// The scenes in the order --list-scenes gives them.
const std::string kSceneList =
    "mobile, car, robot, solar, triangle, circle, quad, cube, sphere, cylinder, torus, "
    "parallelepiped, sa, lights";

// The whole one-line message for each refused command line.
const Bad kBad[] = {
    {{"--sceen", "car"}, "unknown option '--sceen'"},
    {{"--scene=boat"}, "unknown scene 'boat': one of " + kSceneList},
    {{"--scene", "Car"}, "unknown scene 'Car': one of " + kSceneList},
    {{"--scene"}, "option '--scene' needs a value"},
    {{"--scene="}, "option '--scene' needs a value"},
    {{"--render"}, "option '--render' needs a value"},
    {{"--watch=yes"}, "option '--watch' takes no value"},
    {{"--help=1"}, "option '--help' takes no value"},
    {{"car"}, "unexpected argument 'car'"},
    {{"--fps", "-"}, "unexpected argument '-'"},
    {{"--"}, "unknown option '--'"},
    {{"-x"}, "unknown option '-x'"},
    // Control bytes are escaped: the message stays one line.
    {{"car\nboat"}, "unexpected argument 'car\\nboat'"},
    {{"--scene=\t\x01\x7f"}, "unknown scene '\\t\\x01\\x7f': one of " + kSceneList},
    {{"--render", "d", "--size", "512"}, "bad size '512': want WxH, each 16 to 4096"},
    {{"--render", "d", "--size=15x512"}, "bad size '15x512': want WxH, each 16 to 4096"},
    {{"--render", "d", "--size=512x15"}, "bad size '512x15': want WxH, each 16 to 4096"},
    {{"--render", "d", "--size=512x4097"}, "bad size '512x4097': want WxH, each 16 to 4096"},
    {{"--render", "d", "--size=x512"}, "bad size 'x512': want WxH, each 16 to 4096"},
    {{"--render", "d", "--size=+64x64"}, "bad size '+64x64': want WxH, each 16 to 4096"},
    {{"--render", "d", "--size=64x64x64"}, "bad size '64x64x64': want WxH, each 16 to 4096"},
    {{"--render", "d", "--size=99999999999x64"},
     "bad size '99999999999x64': want WxH, each 16 to 4096"},
    {{"--render", "d", "--time=-1"}, "bad time '-1': want milliseconds, 0 to 3600000"},
    {{"--render", "d", "--time=1.5"}, "bad time '1.5': want milliseconds, 0 to 3600000"},
    {{"--render", "d", "--time=3600001"}, "bad time '3600001': want milliseconds, 0 to 3600000"},
    {{"--render", "d", "--time= 5"}, "bad time ' 5': want milliseconds, 0 to 3600000"},
    {{"--size=64x64"}, "--size applies only with --render"},
    {{"--size=64x64", "--time", "0"}, "--size applies only with --render"},
    {{"--lesson=a", "--time=20"},
     "--time does not apply with --lesson or --check: each view has its own time"},
    {{"--render", "d", "--watch"}, "--watch, --fps and --window apply only without --render"},
    {{"--fps", "--render=d"}, "--watch, --fps and --window apply only without --render"},
    {{"--window=64x64", "--render=d"}, "--watch, --fps and --window apply only without --render"},
    {{"--window=15x64"}, "bad window size '15x64': want WxH, each 16 to 4096"},
    {{"--window", "64"}, "bad window size '64': want WxH, each 16 to 4096"},
    {{"--window"}, "option '--window' needs a value"},
    {{"--list-scenes=1"}, "option '--list-scenes' takes no value"},
    {{"--json=1", "--check=a"}, "option '--json' takes no value"},
    {{"--check"}, "option '--check' needs a value"},
    {{"--lesson="}, "option '--lesson' needs a value"},
    // Grading has no window and renders its own views.
    {{"--check=a", "--render=d"},
     "--check excludes --render, --lesson, --watch, --fps, --window and --scene"},
    {{"--lesson=a", "--check=a"},
     "--check excludes --render, --lesson, --watch, --fps, --window and --scene"},
    {{"--check=a", "--watch"},
     "--check excludes --render, --lesson, --watch, --fps, --window and --scene"},
    {{"--check=a", "--fps"},
     "--check excludes --render, --lesson, --watch, --fps, --window and --scene"},
    {{"--check=a", "--window=64x64"},
     "--check excludes --render, --lesson, --watch, --fps, --window and --scene"},
    {{"--check=a", "--scene=car"},
     "--check excludes --render, --lesson, --watch, --fps, --window and --scene"},
    {{"--check=a", "--time=0"},
     "--time does not apply with --lesson or --check: each view has its own time"},
    {{"--check=a", "--submissions=c", "--shaders=s"},
     "--shaders does not apply with --submissions: each learner's folder is their shaders"},
    {{"--check=a", "--submissions=c", "--json"},
     "--report and --json do not apply with --submissions: it writes a CSV"},
    {{"--check=a", "--submissions=c", "--report=r"},
     "--report and --json do not apply with --submissions: it writes a CSV"},
    {{"--check=a", "--time-limit=0"}, "bad time limit '0': want whole seconds, 1 to 3600"},
    {{"--check=a", "--time-limit=3601"}, "bad time limit '3601': want whole seconds, 1 to 3600"},
    {{"--check=a", "--time-limit=1.5"}, "bad time limit '1.5': want whole seconds, 1 to 3600"},
    {{"--lesson=a", "--time-limit=5"}, "--time-limit applies only with --check"},
    {{"--json"}, "--report, --json and --submissions apply only with --check"},
    {{"--lesson=a", "--report=r"}, "--report, --json and --submissions apply only with --check"},
    {{"--render=d", "--submissions=c"},
     "--report, --json and --submissions apply only with --check"},
    {{"--shaders=s"}, "--shaders and --lessons apply only with --lesson or --check"},
    {{"--render=d", "--lessons=L"}, "--shaders and --lessons apply only with --lesson or --check"},
    // A lesson's views carry their own scene, size and time.
    {{"--render=d", "--lesson=a", "--scene=car"},
     "--scene, --size and --time do not apply with --render --lesson"},
    {{"--render=d", "--lesson=a", "--size=64x64"},
     "--scene, --size and --time do not apply with --render --lesson"},
    {{"--lesson=a", "--render=d", "--time=20"},
     "--scene, --size and --time do not apply with --render --lesson"},
    {{"--lesson=a", "--render=d", "--watch"},
     "--watch, --fps and --window apply only without --render"},
    // Frames for a video: times on the clock's 20 ms steps, of one scene, within bounds.
    {{"--render=d", "--scene=car", "--from=10", "--to=100", "--step=20"},
     "bad --from '10': want milliseconds, 0 to 3600000, a multiple of 20"},
    {{"--render=d", "--scene=car", "--from=0", "--to=3600020", "--step=20"},
     "bad --to '3600020': want milliseconds, 0 to 3600000, a multiple of 20"},
    {{"--render=d", "--scene=car", "--from=0", "--to=100", "--step=0"},
     "bad --step '0': want milliseconds, 20 to 3600000, a multiple of 20"},
    {{"--render=d", "--scene=car", "--from=0", "--to=100", "--step=-20"},
     "bad --step '-20': want milliseconds, 20 to 3600000, a multiple of 20"},
    {{"--render=d", "--scene=car", "--from=0", "--to=100", "--step=30"},
     "bad --step '30': want milliseconds, 20 to 3600000, a multiple of 20"},
    {{"--render=d", "--scene=car", "--from=0", "--to=100"}, "--from, --to and --step go together"},
    {{"--render=d", "--scene=car", "--step=20"}, "--from, --to and --step go together"},
    {{"--scene=car", "--from=0", "--to=100", "--step=20"},
     "--from, --to and --step apply only with --render"},
    {{"--check=a", "--from=0", "--to=100", "--step=20"},
     "--from, --to and --step apply only with --render"},
    {{"--render=d", "--lesson=a", "--from=0", "--to=100", "--step=20"},
     "--from, --to and --step do not apply with --lesson"},
    {{"--render=d", "--from=0", "--to=100", "--step=20"},
     "--from, --to and --step need --scene: frames are of one scene"},
    {{"--render=d", "--scene=car", "--time=0", "--from=0", "--to=100", "--step=20"},
     "--time does not apply with --from, --to and --step"},
    {{"--render=d", "--scene=car", "--from=120", "--to=100", "--step=20"},
     "--from 120 is after --to 100"},
    {{"--render=d", "--scene=car", "--from=0", "--to=200000", "--step=20"},
     "10001 frames asked for, at most 10000: a longer --step or a shorter span"},
    {{"--render=d", "--scene=car", "--from=0", "--to=3600000", "--step=20"},
     "180001 frames asked for, at most 10000: a longer --step or a shorter span"},
};

TEST(GalleryOptions, RefusedLinesSayWhatIsWrong) {
    for (const Bad& row : kBad) {
        std::string line;
        // Joins the arguments with a space after each one, only so that a failing row shows its
        // command line in the trace.
        for (const char* arg : row.args) line += std::string(arg) + " ";
        SCOPED_TRACE(line);
        const velaro::ParseResult result = parse(row.args);
        EXPECT_FALSE(result.ok);
        // The message is compared in full, so any change to its wording, or to which rule is
        // checked first, fails here. For example, "--check=a --from=0 --to=100 --step=20" must
        // report that the frames need --render, not that --check excludes something.
        EXPECT_EQ(result.error, row.error);
    }
}

// From, from + step, ... up to to, where it falls on a step.
TEST(GalleryOptions, FrameCountTakesEveryStepUpToTheEnd) {
    // The rows fit count = (to - from) / step + 1 in integer division, or 0 when from is after to
    // or step is 0. For 0..119/20, 119/20 = 5 and +1 gives 6 frames, at 0 to 100; for
    // 20..200000/20, 199980/20 = 9999 and +1 gives 10000, the most a run may write.
    struct Row {
        int from, to, step, count;
    };
    const Row rows[] = {
        {0, 100, 20, 6},         {0, 110, 20, 6},   {0, 119, 20, 6}, {40, 40, 20, 1},
        {0, 0, 20, 1},           {120, 100, 20, 0}, {0, 100, 0, 0},  {0, 3600000, 20, 180001},
        {20, 200000, 20, 10000},
    };
    for (const Row& row : rows) {
        // 0..3600000/20 gives 180001, the same count the refused frames row reports, so the
        // parser's limit check uses this count as computed here.
        EXPECT_EQ(velaro::frameCount(row.from, row.to, row.step), row.count)
            << row.from << ".." << row.to << "/" << row.step;
    }
}

// The help names every scene, every option the parser takes and the mouse's controls.
TEST(GalleryOptions, UsageListsEveryOptionAndScene) {
    // The usage text must mention each option the parser accepts, every scene name, the full time
    // range, ffmpeg for the frame options, and each mouse and key control.
    const std::string text = velaro::usage();
    for (const char* word :
         {"--scene",       "--watch",      "--fps",         "--render",       "--size",
          "--time",        "--window",     "--list-scenes", "--help",         "--lesson",
          "--lessons",     "--check",      "--shaders",     "--report",       "--json",
          "--submissions", "--time-limit", "0 to 3600000",  "--from",         "--to",
          "--step",        "ffmpeg",       "mobile",        "parallelepiped", "sa",
          "lights",        "Page Down",    "left drag",     "right drag",     "wheel"}) {
        // Each word is searched for as a substring, and the word that is missing is printed beside
        // the failure.
        EXPECT_NE(text.find(word), std::string::npos) << word;
    }
}

}  // namespace
