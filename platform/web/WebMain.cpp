// The gallery in a web page: the same scenes, frame and shader files as the desktop's
// window, drawn on the page's canvas through WebGL2. The page (web/app.js) starts it,
// writes the shader files into the in-memory file system, and calls the velaro_* functions
// below; keys come from the canvas alone, so typing in the page's editors never reaches
// the gallery.
#include <GL/glew.h>

#include <GL/freeglut.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <array>
#include <cstdio>
#include <memory>

#include "camera/Camera.h"
#include "gallery/Frame.h"
#include "gallery/Gallery.h"
#include "gallery/SceneTable.h"
#include "gallery/SceneTime.h"
#include "platform/CameraKeys.h"
#include "platform/web/WebGlCalls.h"
#include "platform/web/WebKeys.h"
#include "shading/FrameConventions.h"

namespace velaro {

namespace {

const char* const kCanvas = "#canvas";

// Everything the page's calls and the frame loop read and change.
struct WebState {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::unique_ptr<Gallery> gallery;  // every GL object of the page; made anew after a loss
    int scene = 0;
    bool wireframe = true;  // outlines while true, as on the desktop
    Camera camera{Camera::kFlyMode};
    glm::mat4 projection{1.0f};
    std::array<double, kSceneCount> sceneTimeMs{};  // each scene's own clock, as it moved
    bool paused = false;
    double previousFrameMs = -1.0;  // the page's clock at the last frame; -1 before one
    bool contextLost = false;
    unsigned frames = 0;  // drawn, for the page's frames per second
};

WebState g_web;

Scene& currentScene() {
    return *g_web.gallery->scenes[static_cast<size_t>(g_web.scene)];
}

// The page hears of what the canvas's keys changed, to update its controls and address.
EM_JS(void, pageSceneShown, (int scene), {
    if (Module.onSceneShown) Module.onSceneShown(scene);
});
EM_JS(void, pageViewShown, (int outlines), {
    if (Module.onViewShown) Module.onViewShown(outlines);
});

void showScene(int scene) {
    g_web.scene = ((scene % kSceneCount) + kSceneCount) % kSceneCount;
    frameScene(g_web.camera, currentScene());
    pageSceneShown(g_web.scene);
}

void setOutlines(bool outlines) {
    g_web.wireframe = outlines;
    pageViewShown(outlines ? 1 : 0);
}

// Every GL object of the page but the programs, on the current context: the scenes, moved
// on to where each one's clock stands.
void buildScenes() {
    g_web.gallery = std::make_unique<Gallery>();
    for (int i = 0; i < kSceneCount; ++i) {
        seekScene(*g_web.gallery->scenes[static_cast<size_t>(i)], 0,
                  static_cast<int>(g_web.sceneTimeMs[static_cast<size_t>(i)]));
    }
    setFixedState();
}

// The programs, from the files as they are in the file system now.
void loadShaders() {
    g_web.gallery->basic.load();
    g_web.gallery->light.load();
}

void keyboard(unsigned char key, bool& used) {
    used = true;
    switch (key) {
        case ' ':
            setOutlines(!g_web.wireframe);
            break;
        case 'n':
            showScene(g_web.scene + 1);
            break;
        case 'p':
            showScene(g_web.scene - 1);
            break;
        case 'r':
            loadShaders();
            break;
        default:
            used = false;  // quitting is the browser's: Esc and q do nothing here
    }
}

void special(int key, bool& used) {
    used = true;
    if (key == GLUT_KEY_PAGE_DOWN) {
        showScene(g_web.scene + 1);
    } else if (key == GLUT_KEY_PAGE_UP) {
        showScene(g_web.scene - 1);
    } else {
        used = applyCameraKey(g_web.camera, key);
    }
}

EM_BOOL onKeyDown(int /*type*/, const EmscriptenKeyboardEvent* event, void* /*data*/) {
    // The browser's own shortcuts stay the browser's.
    if (event->ctrlKey || event->altKey || event->metaKey || !g_web.gallery) return EM_FALSE;
    bool used = false;
    const web::GlutKey key = web::glutKeyFor(event->key);
    if (key.kind == web::GlutKey::kAscii) keyboard(static_cast<unsigned char>(key.code), used);
    if (key.kind == web::GlutKey::kSpecial) special(key.code, used);
    return used ? EM_TRUE : EM_FALSE;  // true: the page does not scroll or reload
}

EM_BOOL onContextLost(int /*type*/, const void* /*reserved*/, void* /*data*/) {
    g_web.contextLost = true;
    return EM_TRUE;  // lets the context be restored
}

EM_BOOL onFrame(double nowMs, void* /*data*/) {
    if (g_web.contextLost || !g_web.gallery) {
        g_web.previousFrameMs = -1.0;
        return EM_TRUE;
    }
    if (!g_web.paused && g_web.previousFrameMs >= 0.0) {
        const double dt = nowMs - g_web.previousFrameMs;
        currentScene().update(static_cast<float>(dt));
        g_web.sceneTimeMs[static_cast<size_t>(g_web.scene)] += dt;
    }
    g_web.previousFrameMs = nowMs;

    Scene& scene = currentScene();
    ShaderFiles& shaders = g_web.gallery->shadersFor(scene);
    if (shaders.usable()) {
        drawFrame(scene, shaders.program(), g_web.projection, g_web.camera, g_web.wireframe);
    } else {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);  // WebGL warns of a draw without one
    }
    ++g_web.frames;
    return EM_TRUE;
}

}  // namespace

}  // namespace velaro

using velaro::g_web;

extern "C" {

// Makes the WebGL2 context on the canvas and the scenes; nothing is drawn before
// velaro_run. Returns 0 without WebGL2.
EMSCRIPTEN_KEEPALIVE int velaro_start(int scene, int outlines) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_FALSE;             // as the desktop's window: no multisampling
    attributes.preserveDrawingBuffer = EM_TRUE;  // the picture button reads it any time
    g_web.context = emscripten_webgl_create_context(velaro::kCanvas, &attributes);
    if (g_web.context <= 0) return 0;
    emscripten_webgl_make_context_current(g_web.context);

    g_web.projection = velaro::frameProjection(1.0f);  // the canvas is square
    g_web.wireframe = outlines != 0;
    velaro::buildScenes();
    velaro::showScene(scene);
    return 1;
}

// Once the page has written the shader files (velaro_shader_file names them): builds the
// programs and starts drawing, one frame per animation frame of the page.
EMSCRIPTEN_KEEPALIVE void velaro_run() {
    velaro::loadShaders();
    emscripten_set_keydown_callback(velaro::kCanvas, nullptr, EM_TRUE, velaro::onKeyDown);
    emscripten_set_webglcontextlost_callback(velaro::kCanvas, nullptr, EM_TRUE,
                                             velaro::onContextLost);
    emscripten_request_animation_frame_loop(velaro::onFrame, nullptr);
}

EMSCRIPTEN_KEEPALIVE int velaro_scene_count() {
    return velaro::kSceneCount;
}

EMSCRIPTEN_KEEPALIVE const char* velaro_scene_name(int scene) {
    return scene >= 0 && scene < velaro::kSceneCount ? velaro::sceneName(scene) : "";
}

// The path of the vertex (stage 0) or fragment (stage 1) shader file a scene draws with.
EMSCRIPTEN_KEEPALIVE const char* velaro_shader_file(int scene, int stage) {
    if (!g_web.gallery || scene < 0 || scene >= velaro::kSceneCount) return "";
    velaro::Gallery& gallery = *g_web.gallery;
    const velaro::ShaderFiles& files =
        gallery.shadersFor(*gallery.scenes[static_cast<size_t>(scene)]);
    return stage == 0 ? files.vertexPath : files.fragmentPath;
}

EMSCRIPTEN_KEEPALIVE void velaro_show_scene(int scene) {
    if (g_web.gallery) velaro::showScene(scene);  // any index: it wraps round
}

EMSCRIPTEN_KEEPALIVE void velaro_set_outlines(int outlines) {
    velaro::setOutlines(outlines != 0);
}

// Builds the scene's shader pair anew from its files. A failure has printed the log on
// stderr and keeps the last good program. Returns whether the new program is in use.
EMSCRIPTEN_KEEPALIVE int velaro_reload_shaders(int scene) {
    if (!g_web.gallery || scene < 0 || scene >= velaro::kSceneCount) return 0;
    velaro::Gallery& gallery = *g_web.gallery;
    return gallery.shadersFor(*gallery.scenes[static_cast<size_t>(scene)]).load() ? 1 : 0;
}

// Moves the current scene to timeMs from its start and holds it there while paused.
EMSCRIPTEN_KEEPALIVE void velaro_set_time(int timeMs, int paused) {
    const size_t scene = static_cast<size_t>(g_web.scene);
    velaro::seekScene(velaro::currentScene(), static_cast<int>(g_web.sceneTimeMs[scene]), timeMs);
    g_web.sceneTimeMs[scene] = timeMs;
    g_web.paused = paused != 0;
}

// The canvas's drawing buffer is width x height pixels now.
EMSCRIPTEN_KEEPALIVE void velaro_resize(int width, int height) {
    glViewport(0, 0, width, height);
}

// After webglcontextrestored: every GL object anew, the programs from the shader files as
// they are (the page has put back the last good ones).
EMSCRIPTEN_KEEPALIVE void velaro_context_restored() {
    velaro::web::forgetOutlineBuffers();
    g_web.gallery.reset();  // its names died with the old context; deleting them is harmless
    velaro::buildScenes();
    velaro::loadShaders();
    g_web.contextLost = false;
}

EMSCRIPTEN_KEEPALIVE unsigned velaro_frames() {
    return g_web.frames;
}

}  // extern "C"
