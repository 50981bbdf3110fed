// The gallery in a web page: the desktop's session (gallery/Session.h) on the page's canvas
// through WebGL2. The page (web/app.js) starts it, writes the shader files into the
// in-memory file system and calls the velaro_* functions below. This file is the platform
// layer only: the canvas's context, keys, mouse and animation frames go to the session,
// whose scene, view and text go back to the page. Keys come from the canvas alone, so
// typing in the page's editors never reaches the gallery.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gallery/Gallery.h"
#include "gallery/LessonPicture.h"
#include "gallery/Options.h"
#include "gallery/SceneTable.h"
#include "gallery/Session.h"
#include "gallery/SessionPanel.h"
#include "gallery/Ssim.h"
#include "platform/web/PageJson.h"
#include "platform/web/TouchGesture.h"
#include "platform/web/WebGlCalls.h"
#include "platform/web/WebKeys.h"
#include "platform/web/WebLesson.h"

namespace velaro::web {

namespace {

const char* const kCanvas = "#canvas";

// The view's number for the page: its address and radio buttons.
int viewNumber(ViewMode view) {
    switch (view) {
        case ViewMode::kOutlines:
            return 0;
        case ViewMode::kLit:
            return 1;
        case ViewMode::kNormals:
            return 2;
    }
    return 0;
}

ViewMode viewFromNumber(int view) {
    return view == 1 ? ViewMode::kLit : view == 2 ? ViewMode::kNormals : ViewMode::kOutlines;
}

// What the callbacks reach: html5.h passes them no pointer of ours that outlives a call.
std::unique_ptr<Gallery> g_gallery;   // from velaro_start on; made anew after a lost context
std::unique_ptr<Session> g_session;   // from velaro_run on
std::unique_ptr<WebLesson> g_lesson;  // from velaro_lesson_open on; then there is no session
std::string g_json;                   // the last JSON handed to the page, until the next call
Image g_picture;                      // the last lesson picture handed to the page
bool g_contextLost = false;
bool g_pageHidden = false;      // a hidden page is sent no frames
bool g_frameRequested = false;  // an animation frame is asked for and not yet come
bool g_still = false;           // the last frame found nothing more to draw
unsigned g_frames = 0;          // drawn, for the tests and the benchmark
int g_shownScene = -1;          // what the page was last told
int g_shownView = -1;
std::string g_shownText;

int nowMs() {
    return static_cast<int>(emscripten_get_now());
}

EM_JS(void, pageShows, (int scene, int view), {
    if (Module.onShown) Module.onShown(scene, view);
});

EM_JS(void, pageOverlay, (const char* text), {
    if (Module.onOverlay) Module.onOverlay(UTF8ToString(text));
});

EM_BOOL onFrame(double frameMs, void* data);

// Asks for an animation frame if the picture would change and none is asked for yet: a
// still page asks for none, so that it costs no processor time. A clock started after a
// still spell runs from now, not from the last frame before it.
void wake() {
    if (!g_session || g_frameRequested || g_pageHidden || g_contextLost) return;
    if (!g_session->frameWanted()) return;
    if (g_still && !g_session->paused()) {
        g_session->setPaused(true);
        g_session->tick(nowMs());
        g_session->setPaused(false);
    }
    g_still = false;
    g_frameRequested = true;
    emscripten_request_animation_frame(onFrame, nullptr);
}

// After anything the session was told: a frame if the picture changes, and the page hears
// of a new scene or view, to update its controls, editors and address (the desktop
// retitles its window here).
void follow() {
    wake();
    const int scene = g_session->scene();
    const int view = viewNumber(g_session->view());
    if (scene == g_shownScene && view == g_shownView) return;
    g_shownScene = scene;
    g_shownView = view;
    pageShows(scene, view);
}

// The session's text for the element over the canvas, given only when it changed. Its help
// is the page's: the window's own keys are not in it.
void showOverlay() {
    static std::string text;  // kept, like the session's lines, so a frame allocates nothing
    text.clear();
    for (const std::string& line : g_session->overlayLines()) {
        text += line;
        text += '\n';
    }
    if (text == g_shownText) return;
    g_shownText = text;
    pageOverlay(text.c_str());
}

// Where the pointer last was over the canvas, in its buffer's pixels: the probe's key
// probes there, as the desktop's keyboard callback says where the pointer is.
int g_pointerX = 0;
int g_pointerY = 0;

EM_BOOL onKeyDown(int /*type*/, const EmscriptenKeyboardEvent* event, void* /*data*/) {
    // The browser's own shortcuts stay the browser's.
    if (event->ctrlKey || event->altKey || event->metaKey) return EM_FALSE;
    // The window's own keys (quitting, saving a screenshot) are not the page's: the
    // session leaves them to the browser.
    const bool used = g_session->key(keyFromDom(event->key), g_pointerX, g_pointerY);
    follow();
    return used ? EM_TRUE : EM_FALSE;  // true: the page does not scroll or reload
}

// The drawing buffer's pixels per CSS pixel of the canvas, which ?size= or the screen's
// pixel ratio may make other than 1: events give CSS pixels.
void bufferScale(double* sx, double* sy) {
    int width = 0;
    int height = 0;
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    *sx = cssWidth > 0.0 ? width / cssWidth : 1.0;
    *sy = cssHeight > 0.0 ? height / cssHeight : 1.0;
}

// The pointer in the drawing buffer's pixels.
void bufferPoint(const EmscriptenMouseEvent* event, int* x, int* y) {
    double sx = 1.0;
    double sy = 1.0;
    bufferScale(&sx, &sy);
    *x = static_cast<int>(static_cast<double>(event->targetX) * sx);
    *y = static_cast<int>(static_cast<double>(event->targetY) * sy);
}

EM_BOOL onMouseButton(int type, const EmscriptenMouseEvent* event, void* /*data*/) {
    int x = 0;
    int y = 0;
    bufferPoint(event, &x, &y);
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    Button button;
    if (buttonFromDom(event->button, &button))
        g_session->button(button, down, x, y, event->shiftKey != 0);
    follow();
    return down ? EM_FALSE : EM_TRUE;  // a press still gives the canvas the focus
}

EM_BOOL onMouseMove(int /*type*/, const EmscriptenMouseEvent* event, void* /*data*/) {
    int x = 0;
    int y = 0;
    bufferPoint(event, &x, &y);
    g_pointerX = x;
    g_pointerY = y;
    g_session->motion(x, y);
    follow();
    return EM_FALSE;
}

// A release anywhere ends a drag, also one that left the canvas. Heard after the canvas's
// own (it listens as the event bubbles), which has released a button let go over it; a
// click that ends here is at the pointer's last place over the canvas.
EM_BOOL onMouseUpAnywhere(int /*type*/, const EmscriptenMouseEvent* event, void* /*data*/) {
    Button button;
    if (buttonFromDom(event->button, &button))
        g_session->button(button, false, g_pointerX, g_pointerY, false);
    return EM_FALSE;
}

EM_BOOL onWheel(int /*type*/, const EmscriptenWheelEvent* event, void* /*data*/) {
    if (event->deltaY == 0.0) return EM_FALSE;
    g_session->wheel(event->deltaY < 0.0 ? 1 : -1);  // up, away from the user: closer
    follow();
    return EM_TRUE;  // the page does not scroll
}

// Fingers on the canvas orbit, pan and pinch through the mouse's drag and wheel
// (TouchGesture). Every touch event on it is the page's alone, so that the page neither
// scrolls nor zooms under a finger on the picture; a touch gives the canvas the focus, as
// a click does.
TouchGesture g_touch;

EM_JS(void, focusCanvas, (), {
    const canvas = document.getElementById('canvas');
    if (canvas && document.activeElement != canvas) canvas.focus();
});

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* /*data*/) {
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) focusCanvas();
    double sx = 1.0;
    double sy = 1.0;
    bufferScale(&sx, &sy);
    std::vector<TouchPoint> fingers;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        if (!point.onTarget) continue;  // lifted, or on another element
        fingers.push_back({static_cast<int>(point.identifier),
                           static_cast<int>(static_cast<double>(point.targetX) * sx),
                           static_cast<int>(static_cast<double>(point.targetY) * sy)});
    }
    for (const TouchAction& action : g_touch.follow(fingers)) {
        switch (action.kind) {
            case TouchAction::kPress:
            case TouchAction::kRelease:
                g_session->button(
                    action.button == TouchAction::kRight ? Button::kRight : Button::kLeft,
                    action.kind == TouchAction::kPress, action.x, action.y, false);
                break;
            case TouchAction::kMove:
                g_session->motion(action.x, action.y);
                break;
            case TouchAction::kZoom:
                g_session->wheel(action.steps);
                break;
        }
    }
    follow();
    return EM_TRUE;
}

EM_BOOL onContextLost(int /*type*/, const void* /*reserved*/, void* /*data*/) {
    g_contextLost = true;
    return EM_TRUE;  // lets the context be restored
}

// One frame, then the next only if the picture would change again.
EM_BOOL onFrame(double frameMs, void* /*data*/) {
    g_frameRequested = false;
    if (g_contextLost || g_pageHidden) return EM_FALSE;  // restored or shown: woken again
    g_session->tick(static_cast<int>(frameMs));
    if (g_session->frameWanted()) {
        g_session->draw();
        ++g_frames;
    }
    showOverlay();
    g_still = !g_session->frameWanted();
    wake();
    return EM_FALSE;
}

EM_BOOL onVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* event, void* /*data*/) {
    g_pageHidden = event->hidden != 0;
    wake();
    return EM_FALSE;
}

// The objects of a lost context's gallery go without a trace: their names are forgotten,
// not deleted, and the shapes' farewells on stdout are not the page's to show.
void dropLostGallery(std::unique_ptr<Gallery> lost) {
    const ForgottenNames forgotten;
    std::cout.setstate(std::ios::badbit);
    lost.reset();
    std::cout.clear();
}

// A lesson listens for this alone: it takes no keys or mouse on the canvas.
void listenForContextLoss() {
    emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_TRUE, onContextLost);
}

void listen() {
    emscripten_set_keydown_callback(kCanvas, nullptr, EM_TRUE, onKeyDown);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, onMouseButton);
    emscripten_set_mouseup_callback(kCanvas, nullptr, EM_TRUE, onMouseButton);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, onMouseMove);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE,
                                    onMouseUpAnywhere);
    emscripten_set_wheel_callback(kCanvas, nullptr, EM_TRUE, onWheel);
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    listenForContextLoss();
}

std::vector<const char*> shaderFileNames() {
    std::vector<const char*> names;
    for (ShaderFiles* pair : g_gallery->pairs()) {
        names.push_back(pair->vertexPath);
        names.push_back(pair->fragmentPath);
    }
    return names;
}

}  // namespace

}  // namespace velaro::web

using velaro::web::g_gallery;
using velaro::web::g_session;

extern "C" {

// Makes the WebGL2 context on the canvas and the gallery's scenes; nothing is drawn before
// velaro_run. Returns 0 without WebGL2.
EMSCRIPTEN_KEEPALIVE int velaro_start() {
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
    g_gallery = std::make_unique<velaro::Gallery>();
    return 1;
}

EMSCRIPTEN_KEEPALIVE int velaro_scene_count() {
    return velaro::kSceneCount;
}

EMSCRIPTEN_KEEPALIVE const char* velaro_scene_name(int scene) {
    return scene >= 0 && scene < velaro::kSceneCount ? velaro::sceneName(scene) : "";
}

// Every shader file the gallery draws with, for the page to fetch before velaro_run: the
// scenes' pairs and the normals view's.
EMSCRIPTEN_KEEPALIVE int velaro_shader_file_count() {
    return g_gallery ? static_cast<int>(velaro::web::shaderFileNames().size()) : 0;
}

EMSCRIPTEN_KEEPALIVE const char* velaro_shader_file(int index) {
    if (!g_gallery || index < 0 || index >= velaro_shader_file_count()) return "";
    return velaro::web::shaderFileNames()[static_cast<size_t>(index)];
}

// Once the page has written the shader files: the session on the scene and view (0
// outlines, 1 lit, 2 normals) at a canvas of width x height, at timeMs (-1: from the
// start) and paused or not; then one frame per animation frame of the page.
EMSCRIPTEN_KEEPALIVE void velaro_run(int scene, int view, int width, int height, int timeMs,
                                     int paused) {
    if (!g_gallery || g_session || velaro::web::g_lesson) return;
    velaro::Options options;
    options.scene = scene >= 0 && scene < velaro::kSceneCount ? scene : 0;
    options.windowWidth = width;
    options.windowHeight = height;
    g_session = std::make_unique<velaro::Session>(*g_gallery, options, velaro::web::nowMs(),
                                                  velaro::Platform::kPage);
    g_session->setView(velaro::web::viewFromNumber(view));
    if (timeMs >= 0) g_session->seek(timeMs);
    g_session->setPaused(paused != 0);
    velaro::web::listen();
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, velaro::web::onVisibility);
    velaro::web::follow();  // the first frame
    velaro::web::showOverlay();
}

// The vertex (stage 0) or fragment (stage 1) shader file the picture is drawn with now.
EMSCRIPTEN_KEEPALIVE const char* velaro_current_shader_file(int stage) {
    if (!g_session) return "";
    const velaro::ShaderFiles& files = g_session->currentShaders();
    return stage == 0 ? files.vertexPath : files.fragmentPath;
}

EMSCRIPTEN_KEEPALIVE void velaro_show_scene(int scene) {
    if (!g_session || scene < 0 || scene >= velaro::kSceneCount) return;
    g_session->showScene(scene);
    velaro::web::follow();
}

EMSCRIPTEN_KEEPALIVE void velaro_set_view(int view) {
    if (!g_session) return;
    g_session->setView(velaro::web::viewFromNumber(view));
    velaro::web::follow();
}

// The panel as it stands, as JSON (platform/web/PageJson.h) for web/panel.js to draw;
// "null" before velaro_run.
EMSCRIPTEN_KEEPALIVE const char* velaro_panel() {
    using velaro::web::g_json;
    g_json = g_session ? velaro::web::panelJson(velaro::describePanel(*g_session)) : "null";
    return g_json.c_str();
}

// What the user did to the panel's control id: the new choice, state or values, as that
// control's kind has them. Returns 0 for a control the session has none of now.
EMSCRIPTEN_KEEPALIVE int velaro_panel_change(const char* id, int choice, int on, double v0,
                                             double v1, double v2, double v3) {
    if (!g_session || id == nullptr) return 0;
    velaro::PanelChange change;
    change.id = id;
    change.choice = choice;
    change.on = on != 0;
    const double values[4] = {v0, v1, v2, v3};
    for (int i = 0; i < 4; ++i) change.values[i] = static_cast<float>(values[i]);
    const bool applied = velaro::applyPanelChange(*g_session, change);
    velaro::web::follow();
    return applied ? 1 : 0;
}

// A printable key of the gallery's, as the page's buttons give it (the clock's k . , l j).
// The window's own keys mean nothing here, as from the canvas.
EMSCRIPTEN_KEEPALIVE void velaro_key(int key) {
    if (!g_session || key <= 0 || key > 127) return;
    g_session->key(velaro::keyOf(static_cast<char>(key)), 0, 0);
    velaro::web::follow();
}

// The page's rows of the control table, for its key list: [{"input": ..., "what": ...}].
EMSCRIPTEN_KEEPALIVE const char* velaro_controls() {
    static const std::string json = velaro::web::controlsJson(velaro::Platform::kPage);
    return json.c_str();
}

// Builds the pair the picture is drawn with anew from its files. A failure has printed the
// log on stderr and keeps the last good program. Returns whether the new program is in use.
EMSCRIPTEN_KEEPALIVE int velaro_reload_shaders() {
    if (!g_session) return 0;
    const bool built = g_session->reload({&g_session->currentShaders()});
    velaro::web::follow();
    return built ? 1 : 0;
}

// The canvas's drawing buffer is width x height pixels now.
EMSCRIPTEN_KEEPALIVE void velaro_resize(int width, int height) {
    if (!g_session) return;
    g_session->resize(width, height);
    velaro::web::follow();
}

// The scene's clock to timeMs, 0 to the desktop's --time limit, from where it is: the page
// goes far in slices of this (web/seek.js), so that it never stops answering for long. A
// slice on the way (show 0) draws no frame: a frame waits for the browser's GPU process,
// which would cost more than the slice. A scene that makes GL objects as it moves (the
// glyph) leaves work queued there; waiting for it here makes a slice take what it costs,
// so that the next is sized by that, not by the time to queue it.
EMSCRIPTEN_KEEPALIVE void velaro_seek(int timeMs, int show) {
    if (!g_session || timeMs < 0 || timeMs > velaro::kMaxRenderTimeMs) return;
    g_session->seek(timeMs);
    glFinish();
    if (show != 0) velaro::web::follow();
}

// After webglcontextrestored: every GL object anew, the programs from the shader files as
// they are (the page has put back the last good ones).
EMSCRIPTEN_KEEPALIVE void velaro_context_restored() {
    if (!g_session) return;
    velaro::web::forgetOutlineBuffers();
    auto fresh = std::make_unique<velaro::Gallery>();
    g_session->rebuild(*fresh, velaro::web::nowMs());
    std::swap(g_gallery, fresh);
    velaro::web::dropLostGallery(std::move(fresh));
    velaro::web::g_contextLost = false;
    velaro::web::follow();
}

// The clock stopped (1) or running (0), as ?paused= asks once a seek has landed.
EMSCRIPTEN_KEEPALIVE void velaro_set_paused(int paused) {
    if (!g_session) return;
    g_session->setPaused(paused != 0);
    velaro::web::follow();
}

// Whether an animation frame is asked for: a page that asks for none is still.
EMSCRIPTEN_KEEPALIVE int velaro_frame_pending() {
    return velaro::web::g_frameRequested ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE unsigned velaro_frames() {
    return velaro::web::g_frames;
}

// The shown scene's clock, for the page's address: its time, and whether it stands still.
EMSCRIPTEN_KEEPALIVE int velaro_time_ms() {
    return g_session ? g_session->timeMs() : 0;
}

EMSCRIPTEN_KEEPALIVE int velaro_paused() {
    return g_session && g_session->paused() ? 1 : 0;
}

// The camera for a shared link, as kCameraFloats floats: the eye's position, right, up and
// look axes, then the centre it orbits. Valid until the next call; null before velaro_run.
constexpr int kCameraFloats = 15;

EMSCRIPTEN_KEEPALIVE const float* velaro_camera() {
    static float values[kCameraFloats];
    if (!g_session) return nullptr;
    const velaro::Camera& eye = g_session->camera();
    const glm::vec3 parts[] = {eye.getPosition(), eye.getRight(), eye.getUp(), eye.getLook(),
                               g_session->orbitCenter()};
    for (int part = 0; part < 5; ++part) {
        for (int axis = 0; axis < 3; ++axis) values[part * 3 + axis] = parts[part][axis];
    }
    return values;
}

// Puts the camera where velaro_camera's kCameraFloats floats at values say.
EMSCRIPTEN_KEEPALIVE void velaro_set_camera(const float* values) {
    if (!g_session || values == nullptr) return;
    velaro::Camera eye = g_session->camera();
    const auto vec = [values](int part) {
        return glm::vec3(values[part * 3], values[part * 3 + 1], values[part * 3 + 2]);
    };
    eye.setPosition(vec(0));
    eye.setRight(vec(1));
    eye.setUp(vec(2));
    eye.setLook(vec(3));
    g_session->placeCamera(eye, vec(4));
    velaro::web::follow();
}

// What kept the last build of the pair in use from replacing its program, as JSON
// (platform/web/PageJson.h): the lesson's pair while one is open, else the picture's.
EMSCRIPTEN_KEEPALIVE const char* velaro_shader_diagnostics() {
    using velaro::web::g_json;
    if (velaro::web::g_lesson) {
        g_json = velaro::web::diagnosticsJson(velaro::web::g_lesson->diagnostics());
    } else if (g_session) {
        g_json = velaro::web::diagnosticsJson(g_session->currentShaders().diagnostics());
    } else {
        g_json = "[]";
    }
    return g_json.c_str();
}

// --- a lesson instead of the scenes: after velaro_start, never with velaro_run ---------

// Reads the lesson the page has written into folder of the in-memory file system. Returns
// 0 after naming the problem on stderr.
EMSCRIPTEN_KEEPALIVE int velaro_lesson_open(const char* folder) {
    if (!g_gallery || g_session || folder == nullptr) return 0;
    auto lesson = std::make_unique<velaro::web::WebLesson>();
    std::string error;
    if (!lesson->open(folder, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 0;
    }
    velaro::web::g_lesson = std::move(lesson);
    velaro::web::listenForContextLoss();
    return 1;
}

// The open lesson as JSON (WebLesson::describe), "null" without one.
EMSCRIPTEN_KEEPALIVE const char* velaro_lesson_describe() {
    using velaro::web::g_json;
    g_json = velaro::web::g_lesson ? velaro::web::g_lesson->describe() : "null";
    return g_json.c_str();
}

// Builds the learner's pair from the files the page wrote; velaro_shader_diagnostics says
// why a build failed. Returns whether the new program is in use.
EMSCRIPTEN_KEEPALIVE int velaro_lesson_build() {
    return velaro::web::g_lesson && velaro::web::g_lesson->build() ? 1 : 0;
}

// View's reference picture, decoded by the page: width x height RGBA bytes at rgba.
EMSCRIPTEN_KEEPALIVE int velaro_lesson_set_reference(int view, const unsigned char* rgba, int width,
                                                     int height) {
    if (!velaro::web::g_lesson || rgba == nullptr) return 0;
    std::string error;
    if (!velaro::web::g_lesson->setReference(view, rgba, width, height, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 0;
    }
    return 1;
}

// Renders and checks one view (from 0): its result as JSON (WebLesson::check). One view a
// call, so that the page knows which view was being drawn if the context is lost.
EMSCRIPTEN_KEEPALIVE const char* velaro_lesson_check(int view) {
    using velaro::web::g_json;
    g_json = velaro::web::g_lesson && g_gallery && !velaro::web::g_contextLost
                 ? velaro::web::g_lesson->check(*g_gallery, view)
                 : "null";
    return g_json.c_str();
}

EMSCRIPTEN_KEEPALIVE int velaro_lesson_shown_count() {
    return static_cast<int>(velaro::LessonShown::kHeatMap) + 1;
}

// How long the flicker shows each picture.
EMSCRIPTEN_KEEPALIVE int velaro_lesson_flicker_period_ms() {
    return velaro::kFlickerPeriodMs;
}

// The words for what a view can be shown as, by its number.
EMSCRIPTEN_KEEPALIVE const char* velaro_lesson_shown_name(int shown) {
    if (shown < 0 || shown >= velaro_lesson_shown_count()) return "";
    return velaro::shownName(static_cast<velaro::LessonShown>(shown));
}

// The view's picture as the window composes it (gallery/LessonPicture.h): shown by its
// number, the slide's divider at column dividerX, the flicker's turn. RGB rows from the
// top, velaro_picture_width x velaro_picture_height; null when there is nothing to show.
EMSCRIPTEN_KEEPALIVE const unsigned char* velaro_lesson_picture(int view, int shown, int dividerX,
                                                                int flickerOnReference) {
    using velaro::web::g_picture;
    g_picture = velaro::Image{};
    const auto* lesson = velaro::web::g_lesson.get();
    if (!lesson || shown < 0 || shown >= velaro_lesson_shown_count()) return nullptr;
    using velaro::web::LessonPicture;
    const velaro::Image* theirs = lesson->picture(view, LessonPicture::kTheirs);
    const velaro::Image* reference = lesson->picture(view, LessonPicture::kReference);
    const velaro::Comparison* comparison = lesson->comparison(view);
    static const velaro::Image kNone;
    static const velaro::Comparison kNoComparison;
    g_picture = velaro::composeLessonPicture(
        static_cast<velaro::LessonShown>(shown), theirs ? *theirs : kNone,
        reference ? *reference : kNone, comparison ? *comparison : kNoComparison, dividerX,
        flickerOnReference != 0);
    return g_picture.rgb.empty() ? nullptr : g_picture.rgb.data();
}

EMSCRIPTEN_KEEPALIVE int velaro_picture_width() {
    return velaro::web::g_picture.width;
}

EMSCRIPTEN_KEEPALIVE int velaro_picture_height() {
    return velaro::web::g_picture.height;
}

// After webglcontextrestored with a lesson open: the gallery anew; the learner's pair is
// not built until velaro_lesson_build, since it may be what stopped the graphics.
EMSCRIPTEN_KEEPALIVE void velaro_lesson_context_restored() {
    if (!velaro::web::g_lesson) return;
    velaro::web::forgetOutlineBuffers();
    auto fresh = std::make_unique<velaro::Gallery>();
    std::swap(g_gallery, fresh);
    velaro::web::dropLostGallery(std::move(fresh));
    {
        const velaro::web::ForgottenNames forgotten;  // the learner's program was the lost one's
        velaro::web::g_lesson->forgetGl();
    }
    velaro::web::g_contextLost = false;
}

// The check's metric on two pictures of width x height RGBA bytes, for the benchmark:
// the score, or -1 for a bad size.
EMSCRIPTEN_KEEPALIVE double velaro_compare(const unsigned char* a, const unsigned char* b,
                                           int width, int height) {
    if (a == nullptr || b == nullptr || width <= 0 || height <= 0 || width > 4096 || height > 4096)
        return -1.0;
    const auto rgb = [width, height](const unsigned char* rgba) {
        velaro::Image image;
        image.width = width;
        image.height = height;
        const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
        image.rgb.resize(pixels * 3);
        for (size_t i = 0; i < pixels; ++i) {
            for (size_t c = 0; c < 3; ++c) image.rgb[i * 3 + c] = rgba[i * 4 + c];
        }
        return image;
    };
    return velaro::compareImages(rgb(a), rgb(b)).score;
}

}  // extern "C"
