#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gallery/Options.h"

namespace {

using velaro::Options;
using velaro::parseOptions;

velaro::ParseResult parse(std::vector<const char*> args) {
    args.insert(args.begin(), "velaro-gallery");
    return parseOptions(static_cast<int>(args.size()), args.data());
}

struct Good {
    const char* name;
    std::vector<const char*> args;
    int scene;
    bool sceneGiven, watch, fps, help, render;
    const char* dir;
    int width, height, timeMs;
};

// What each accepted command line asks for, every field written out.
const Good kGood[] = {
    {"nothing", {}, 0, false, false, false, false, false, "", 512, 512, 1500},
    {"scene by value",
     {"--scene", "torus"},
     10,
     true,
     false,
     false,
     false,
     false,
     "",
     512,
     512,
     1500},
    {"scene inline", {"--scene=lights"}, 13, true, false, false, false, false, "", 512, 512, 1500},
    {"last scene wins",
     {"--scene=car", "--scene", "sa"},
     12,
     true,
     false,
     false,
     false,
     false,
     "",
     512,
     512,
     1500},
    {"watch and fps",
     {"--fps", "--watch", "--scene", "robot"},
     2,
     true,
     true,
     true,
     false,
     false,
     "",
     512,
     512,
     1500},
    {"help", {"--help"}, 0, false, false, false, true, false, "", 512, 512, 1500},
    {"short help", {"-h"}, 0, false, false, false, true, false, "", 512, 512, 1500},
    {"help wins over a bad mix",
     {"--size=64x64", "--help"},
     0,
     false,
     false,
     false,
     true,
     false,
     "",
     64,
     64,
     1500},
    {"render all", {"--render", "out"}, 0, false, false, false, false, true, "out", 512, 512, 1500},
    {"render one, sized and timed",
     {"--render=a/b", "--scene=solar", "--size", "256x128", "--time=0"},
     3,
     true,
     false,
     false,
     false,
     true,
     "a/b",
     256,
     128,
     0},
    {"size bounds",
     {"--render", "d", "--size", "16x4096", "--time", "3600000"},
     0,
     false,
     false,
     false,
     false,
     true,
     "d",
     16,
     4096,
     3600000},
    {"a value that looks like an option",
     {"--render", "--fps"},
     0,
     false,
     false,
     false,
     false,
     true,
     "--fps",
     512,
     512,
     1500},
};

TEST(GalleryOptions, AcceptedLinesGiveWhatTheyAskFor) {
    for (const Good& row : kGood) {
        SCOPED_TRACE(row.name);
        const velaro::ParseResult result = parse(row.args);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.error, "");
        const Options& o = result.options;
        EXPECT_EQ(o.scene, row.scene);
        EXPECT_EQ(o.sceneGiven, row.sceneGiven);
        EXPECT_EQ(o.watch, row.watch);
        EXPECT_EQ(o.fps, row.fps);
        EXPECT_EQ(o.help, row.help);
        EXPECT_EQ(o.render, row.render);
        EXPECT_EQ(o.renderDir, row.dir);
        EXPECT_EQ(o.width, row.width);
        EXPECT_EQ(o.height, row.height);
        EXPECT_EQ(o.timeMs, row.timeMs);
    }
}

struct Bad {
    std::vector<const char*> args;
    const char* error;
};

// The whole one-line message for each refused command line.
const Bad kBad[] = {
    {{"--sceen", "car"}, "unknown option '--sceen'"},
    {{"--scene=boat"}, "unknown scene 'boat'"},
    {{"--scene", "Car"}, "unknown scene 'Car'"},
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
    {{"--scene=\t\x01\x7f"}, "unknown scene '\\t\\x01\\x7f'"},
    {{"--render", "d", "--size", "512"}, "bad size '512': want WxH, each 16 to 4096"},
    {{"--render", "d", "--size=15x512"}, "bad size '15x512': want WxH, each 16 to 4096"},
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
    {{"--size=64x64"}, "--size and --time apply only with --render"},
    {{"--time", "0"}, "--size and --time apply only with --render"},
    {{"--render", "d", "--watch"}, "--watch and --fps apply only without --render"},
    {{"--fps", "--render=d"}, "--watch and --fps apply only without --render"},
};

TEST(GalleryOptions, RefusedLinesSayWhatIsWrong) {
    for (const Bad& row : kBad) {
        std::string line;
        for (const char* arg : row.args) line += std::string(arg) + " ";
        SCOPED_TRACE(line);
        const velaro::ParseResult result = parse(row.args);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, row.error);
    }
}

// The help names every scene and every option the parser takes.
TEST(GalleryOptions, UsageListsEveryOptionAndScene) {
    const std::string text = velaro::usage();
    for (const char* word : {"--scene", "--watch", "--fps", "--render", "--size", "--time",
                             "--help", "mobile", "parallelepiped", "sa", "lights", "Page Down"}) {
        EXPECT_NE(text.find(word), std::string::npos) << word;
    }
}

}  // namespace
