// Reads arbitrary bytes as a gallery command line, one argument per NUL-separated piece.
// Every line is either accepted with options inside their bounds, or refused with one
// line saying why; nothing else may happen.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gallery/Options.h"
#include "gallery/SceneTable.h"

namespace {

// Prints the broken rule and aborts, which the fuzzer records as a crash with this input.
[[noreturn]] void fail(const char* what, const std::string& error) {
    fprintf(stderr, "gallery_options: %s (%s)\n", what, error.c_str());
    abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // argv[0] is the program name, then each NUL starts a new argument: "a\0b" gives the arguments
    // "a" and "b", and "\0" alone gives two empty ones.
    std::vector<std::string> pieces(1, "velaro-gallery");
    pieces.emplace_back();
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\0')
            pieces.emplace_back();
        else
            pieces.back() += static_cast<char>(data[i]);
    }
    // Without this, empty input would pass one empty argument instead of none, and argc would be 2
    // rather than 1.
    if (size == 0) pieces.pop_back();
    std::vector<const char*> argv;
    for (const std::string& piece : pieces) argv.push_back(piece.c_str());
    // A null last entry, as main's argv has; the pointers stay valid because pieces no longer
    // changes.
    argv.push_back(nullptr);

    const velaro::ParseResult result =
        velaro::parseOptions(static_cast<int>(pieces.size()), argv.data());
    const velaro::Options& o = result.options;
    if (!result.ok) {
        // A refusal needs a reason, and the reason must fit on one line.
        if (result.error.empty()) fail("refused without a reason", result.error);
        if (result.error.find('\n') != std::string::npos)
            fail("a reason of two lines", result.error);
        return 0;
    }
    if (!result.error.empty()) fail("accepted with a reason", result.error);
    if (o.scene < 0 || o.scene >= velaro::kSceneCount) fail("scene out of the table", "");
    // A scene that was not given must stay at 0.
    if (o.sceneGiven == false && o.scene != 0) fail("a scene nobody asked for", "");
    if (o.width < velaro::kMinRenderSide || o.width > velaro::kMaxRenderSide ||
        o.height < velaro::kMinRenderSide || o.height > velaro::kMaxRenderSide)
        fail("size out of bounds", "");
    if (o.windowWidth < velaro::kMinRenderSide || o.windowWidth > velaro::kMaxRenderSide ||
        o.windowHeight < velaro::kMinRenderSide || o.windowHeight > velaro::kMaxRenderSide)
        fail("window size out of bounds", "");
    if (o.timeMs < 0 || o.timeMs > velaro::kMaxRenderTimeMs) fail("time out of bounds", "");
    if (o.render && o.renderDir.empty()) fail("render into no folder", "");
    const bool leaves = o.help || o.listScenes;  // prints and exits: nothing else applies
    if (!leaves && o.render && (o.watch || o.fps)) fail("watching while rendering", "");
    // 512 and 1500 are the defaults these checks assume: a render keeps the window at 512 by 512,
    // and a run without rendering keeps the render size and time.
    if (!leaves && o.render && (o.windowWidth != 512 || o.windowHeight != 512))
        fail("a window size while rendering", "");
    if (!leaves && !o.render && (o.width != 512 || o.height != 512 || o.timeMs != 1500))
        fail("a size or time without rendering", "");
    return 0;
}
