#include "platform/desktop/FrameSequence.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "gallery/OffscreenTarget.h"
#include "gallery/SceneTable.h"
#include "gallery/SceneTime.h"
#include "gallery/ViewRender.h"
#include "platform/desktop/PictureFiles.h"
#include "platform/desktop/Renderer.h"

namespace velaro {

namespace {

static_assert(kMaxFrames <= 100000, "frame numbers have five digits");

int noFramebuffer(const Options& options) {
    fprintf(stderr, "velaro-gallery: no %dx%d offscreen framebuffer on this GL\n", options.width,
            options.height);
    return 1;
}

}  // namespace

std::string frameFileName(const char* sceneName, int index) {
    char number[16];
    snprintf(number, sizeof number, "-%05d.png", index);
    return std::string(sceneName) + number;
}

int renderFrames(const Options& options, Gallery& gallery) {
    Scene& scene = *gallery.scenes[static_cast<size_t>(options.scene)];
    ShaderFiles& shaders = gallery.shadersFor(scene);
    // Everything drawing needs comes before the folder: a run that cannot draw leaves the
    // disk as it was.
    if (!buildRenderShaders(shaders)) return 1;
    if (!OffscreenTarget(options.width, options.height).complete()) return noFramebuffer(options);
    std::string error;
    if (!makeDirectories(options.renderDir, error)) {
        fprintf(stderr, "velaro-gallery: %s\n", error.c_str());
        return 1;
    }

    const int count = frameCount(options.fromMs, options.toMs, options.stepMs);
    int now = 0;  // ms on the scene's clock; it starts at 0 like --render's
    for (int index = 0; index < count; ++index) {
        const int time = options.fromMs + index * options.stepMs;
        seekScene(scene, now, time);  // forward only: the whole run is one pass of the clock
        now = time;
        const Image picture = renderView(scene, shaders.program(), scene.eye, scene.center,
                                         options.width, options.height, false);
        if (picture.rgb.empty()) return noFramebuffer(options);
        const std::string path =
            options.renderDir + "/" + frameFileName(sceneName(options.scene), index);
        if (!savePicture(path, picture)) return 1;
    }
    return 0;
}

}  // namespace velaro
