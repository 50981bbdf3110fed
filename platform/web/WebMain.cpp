// The gallery in a web page: the same scenes, frame and shader files as the desktop's
// window, drawn on the page's canvas through WebGL2. The page (web/app.js) starts it,
// writes the shader files into the in-memory file system and calls the velaro_* functions
// below. This file is the platform layer only: the canvas's context, keys and animation
// frames go to the session; keys come from the canvas alone, so typing in the page's
// editors never reaches the gallery.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <memory>

#include "gallery/SceneTable.h"
#include "platform/web/WebGlCalls.h"
#include "platform/web/WebKeys.h"
#include "platform/web/WebSession.h"

namespace velaro::web {

namespace {

const char* const kCanvas = "#canvas";

std::unique_ptr<WebSession> g_session;  // from velaro_start on
bool g_contextLost = false;
unsigned g_frames = 0;  // drawn, for the page's frames per second

// The page hears of every change of the scene or the view, to update its controls,
// editors and address.
EM_JS(void, pageShows, (int scene, int outlines), {
    if (Module.onShown) Module.onShown(scene, outlines);
});

void tellPage() {
    pageShows(g_session->scene(), g_session->outlines() ? 1 : 0);
}

EM_BOOL onKeyDown(int /*type*/, const EmscriptenKeyboardEvent* event, void* /*data*/) {
    // The browser's own shortcuts stay the browser's.
    if (event->ctrlKey || event->altKey || event->metaKey) return EM_FALSE;
    const GlutKey key = glutKeyFor(event->key);
    bool used = false;
    if (key.kind == GlutKey::kAscii) used = g_session->key(static_cast<unsigned char>(key.code));
    if (key.kind == GlutKey::kSpecial) used = g_session->special(key.code);
    return used ? EM_TRUE : EM_FALSE;  // true: the page does not scroll or reload
}

EM_BOOL onContextLost(int /*type*/, const void* /*reserved*/, void* /*data*/) {
    g_contextLost = true;
    return EM_TRUE;  // lets the context be restored
}

EM_BOOL onFrame(double nowMs, void* /*data*/) {
    if (g_contextLost) return EM_TRUE;
    g_session->tick(nowMs);
    g_session->draw();
    ++g_frames;
    return EM_TRUE;
}

}  // namespace

}  // namespace velaro::web

using velaro::web::g_session;

extern "C" {

// Makes the WebGL2 context on the canvas and the session's scenes; nothing is drawn before
// velaro_run. Returns 0 without WebGL2.
EMSCRIPTEN_KEEPALIVE int velaro_start(int scene, int outlines) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_FALSE;             // as the desktop's window: no multisampling
    attributes.preserveDrawingBuffer = EM_TRUE;  // the picture button reads it any time
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(velaro::web::kCanvas, &attributes);
    if (context <= 0) return 0;
    emscripten_webgl_make_context_current(context);

    g_session = std::make_unique<velaro::web::WebSession>(scene, outlines != 0);
    g_session->onChange = velaro::web::tellPage;
    velaro::web::tellPage();  // the scene it opened on
    return 1;
}

// Once the page has written the shader files (velaro_shader_file names them): builds the
// programs and starts drawing, one frame per animation frame of the page.
EMSCRIPTEN_KEEPALIVE void velaro_run() {
    g_session->loadShaders();
    emscripten_set_keydown_callback(velaro::web::kCanvas, nullptr, EM_TRUE, velaro::web::onKeyDown);
    emscripten_set_webglcontextlost_callback(velaro::web::kCanvas, nullptr, EM_TRUE,
                                             velaro::web::onContextLost);
    emscripten_request_animation_frame_loop(velaro::web::onFrame, nullptr);
}

EMSCRIPTEN_KEEPALIVE int velaro_scene_count() {
    return velaro::kSceneCount;
}

EMSCRIPTEN_KEEPALIVE const char* velaro_scene_name(int scene) {
    return scene >= 0 && scene < velaro::kSceneCount ? velaro::sceneName(scene) : "";
}

// The path of the vertex (stage 0) or fragment (stage 1) shader file a scene draws with.
EMSCRIPTEN_KEEPALIVE const char* velaro_shader_file(int scene, int stage) {
    if (!g_session || scene < 0 || scene >= velaro::kSceneCount) return "";
    const velaro::ShaderFiles& files = g_session->shadersOf(scene);
    return stage == 0 ? files.vertexPath : files.fragmentPath;
}

EMSCRIPTEN_KEEPALIVE void velaro_show_scene(int scene) {
    if (g_session) g_session->showScene(scene);
}

EMSCRIPTEN_KEEPALIVE void velaro_set_outlines(int outlines) {
    if (g_session) g_session->setOutlines(outlines != 0);
}

// Builds the scene's shader pair anew from its files. A failure has printed the log on
// stderr and keeps the last good program. Returns whether the new program is in use.
EMSCRIPTEN_KEEPALIVE int velaro_reload_shaders(int scene) {
    if (!g_session || scene < 0 || scene >= velaro::kSceneCount) return 0;
    return g_session->shadersOf(scene).load() ? 1 : 0;
}

// Moves the current scene to timeMs from its start and holds it there while paused.
EMSCRIPTEN_KEEPALIVE void velaro_set_time(int timeMs, int paused) {
    if (g_session && timeMs >= 0) g_session->seek(timeMs, paused != 0);
}

// The canvas's drawing buffer is width x height pixels now.
EMSCRIPTEN_KEEPALIVE void velaro_resize(int width, int height) {
    if (g_session) g_session->resize(width, height);
}

// After webglcontextrestored: every GL object anew, the programs from the shader files as
// they are (the page has put back the last good ones).
EMSCRIPTEN_KEEPALIVE void velaro_context_restored() {
    if (!g_session) return;
    velaro::web::forgetOutlineBuffers();
    g_session->rebuildGl();
    velaro::web::g_contextLost = false;
}

EMSCRIPTEN_KEEPALIVE unsigned velaro_frames() {
    return velaro::web::g_frames;
}

}  // extern "C"
