/*
 * Draws each chosen scene into one offscreen framebuffer at a fixed time, twice (outlines, then
 * filled), and writes each picture as a PNG whose path goes to stdout. The filled pictures,
 * shrunk, are gathered in scene order onto a contact sheet that is written last. The Offscreen
 * object stays bound for the whole loop, so every drawFrame and readFramebuffer acts on it; it
 * unbinds and deletes its buffers when renderScenes returns, on every path out.
 */
#include "gallery/Renderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "camera/Camera.h"
#include "gallery/Frame.h"
#include "gallery/Image.h"
#include "gallery/ReadBack.h"
#include "gallery/SceneTable.h"
#include "gallery/SceneTime.h"
#include "shading/FrameConventions.h"

namespace velaro {

namespace {

const int kSheetColumns = 4;     // pictures a row on the contact sheet
const int kSheetCellSide = 256;  // pixels, the longer side of a picture on the sheet

// A framebuffer object with a colour and a depth renderbuffer, bound while it lives.
class Offscreen {
public:
    Offscreen(int width, int height) {
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGenRenderbuffers(2, renderbuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  renderbuffers[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  renderbuffers[1]);
        // Completeness is only recorded here; the caller checks complete before drawing anything.
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // The viewport matches the renderbuffers; PathLine::draw reads its height to size the key
        // dots.
        glViewport(0, 0, width, height);
    }
    ~Offscreen() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(2, renderbuffers);
        glDeleteFramebuffers(1, &framebuffer);
    }
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    bool complete;

private:
    GLuint framebuffer = 0;
    GLuint renderbuffers[2] = {0, 0};
};

// The path is printed only after the write succeeds, and flushed so that a reader of stdout sees
// each file as it lands.
bool save(const std::string& path, const Image& image) {
    std::string error;
    if (!writePng(path, image, error)) {
        fprintf(stderr, "velaro-gallery: %s\n", error.c_str());
        return false;
    }
    printf("%s\n", path.c_str());
    fflush(stdout);
    return true;
}

}  // namespace

int renderScenes(const Options& options, Gallery& gallery) {
    std::string error;
    if (!makeDirectories(options.renderDir, error)) {
        fprintf(stderr, "velaro-gallery: %s\n", error.c_str());
        return 1;
    }

    Offscreen target(options.width, options.height);
    if (!target.complete) {
        fprintf(stderr, "velaro-gallery: no %dx%d offscreen framebuffer on this GL\n",
                options.width, options.height);
        return 1;
    }
    setFixedState();

    // One projection serves every scene, built from the picture's aspect ratio, e.g. 800x600 gives
    // about 1.33.
    const glm::mat4 projection =
        frameProjection(static_cast<float>(options.width) / static_cast<float>(options.height));
    Camera camera(Camera::kFlyMode);
    const std::string folder = options.renderDir + "/";
    std::vector<Image> sheet;
    for (int i = 0; i < kSceneCount; ++i) {
        // With a scene given, only that index is drawn, so the sheet holds one picture.
        if (options.sceneGiven && i != options.scene) continue;
        Scene& scene = *gallery.scenes[static_cast<size_t>(i)];
        seekScene(scene, 0, options.timeMs);  // the same pictures on every run
        frameScene(camera, scene);
        for (bool wireframe : {true, false}) {
            drawFrame(scene, gallery.shadersFor(scene).program(), projection, camera, wireframe);
            const Image picture = readFramebuffer(options.width, options.height);
            const std::string path =
                folder + sceneName(i) + (wireframe ? "-outlines.png" : "-filled.png");
            if (!save(path, picture)) return 1;
            // Only the filled picture goes on the sheet, shrunk so that its longer side is
            // kSheetCellSide pixels.
            if (!wireframe) sheet.push_back(downscale(picture, kSheetCellSide));
        }
    }
    // The sheet is saved last, so a picture that failed above stops the run before the sheet
    // exists.
    return save(folder + "contact-sheet.png", contactSheet(sheet, kSheetColumns)) ? 0 : 1;
}

}  // namespace velaro
