#include "platform/desktop/Renderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "gallery/OffscreenTarget.h"
#include "gallery/SceneTable.h"
#include "gallery/SceneTime.h"
#include "gallery/ViewRender.h"
#include "platform/desktop/PictureFiles.h"

namespace velaro {

namespace {

const int kSheetColumns = 4;     // pictures a row on the contact sheet
const int kSheetCellSide = 256;  // pixels, the longer side of a picture on the sheet

bool asked(const Options& options, int scene) {
    return !options.sceneGiven || scene == options.scene;
}

// Builds the shader pairs the asked scenes draw with. A picture drawn without them would
// be blank: on failure stderr names the file at fault and the folder it was looked for in.
bool buildShaders(const Options& options, Gallery& gallery) {
    std::vector<ShaderFiles*> built;
    for (int i = 0; i < kSceneCount; ++i) {
        if (!asked(options, i)) continue;
        ShaderFiles& shaders = gallery.shadersFor(*gallery.scenes[static_cast<size_t>(i)]);
        if (std::find(built.begin(), built.end(), &shaders) != built.end()) continue;
        if (!buildRenderShaders(shaders)) return false;
        built.push_back(&shaders);
    }
    return true;
}

}  // namespace

bool savePicture(const std::string& path, const Image& image) {
    std::string error;
    if (!writePng(path, image, error)) {
        fprintf(stderr, "velaro-gallery: %s\n", error.c_str());
        return false;
    }
    printf("%s\n", path.c_str());
    fflush(stdout);
    return true;
}

bool buildRenderShaders(ShaderFiles& shaders) {
    const std::string failure = shaders.build();
    if (failure.empty()) return true;
    std::error_code error;
    const std::string folder = std::filesystem::current_path(error).string();
    fprintf(stderr, "velaro-gallery: cannot render: %s (shader files are read from %s)\n",
            failure.c_str(), error ? "the working folder" : folder.c_str());
    return false;
}

int renderScenes(const Options& options, Gallery& gallery) {
    // Everything drawing needs comes before the folder: a render that cannot draw leaves
    // the disk as it was.
    if (!buildShaders(options, gallery)) return 1;
    if (!OffscreenTarget(options.width, options.height).complete()) {
        fprintf(stderr, "velaro-gallery: no %dx%d offscreen framebuffer on this GL\n",
                options.width, options.height);
        return 1;
    }
    std::string error;
    if (!makeDirectories(options.renderDir, error)) {
        fprintf(stderr, "velaro-gallery: %s\n", error.c_str());
        return 1;
    }
    const std::string folder = options.renderDir + "/";
    std::vector<SheetCell> sheet;
    for (int i = 0; i < kSceneCount; ++i) {
        if (!asked(options, i)) continue;
        Scene& scene = *gallery.scenes[static_cast<size_t>(i)];
        seekScene(scene, 0, options.timeMs);  // the same pictures on every run
        for (bool wireframe : {true, false}) {
            const Image picture =
                renderView(scene, gallery.shadersFor(scene).program(), scene.eye, scene.center,
                           options.width, options.height, wireframe);
            const std::string path =
                folder + sceneName(i) + (wireframe ? "-outlines.png" : "-filled.png");
            if (picture.rgb.empty()) {
                fprintf(stderr, "velaro-gallery: no %dx%d offscreen framebuffer on this GL\n",
                        options.width, options.height);
                return 1;
            }
            if (!savePicture(path, picture)) return 1;
            if (!wireframe) sheet.push_back({downscale(picture, kSheetCellSide), sceneName(i)});
        }
    }
    return savePicture(folder + "contact-sheet.png", contactSheet(sheet, kSheetColumns)) ? 0 : 1;
}

}  // namespace velaro
