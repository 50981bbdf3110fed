/*
 * Turns the platform's input and clock into changes of gallery state, and that state into GL
 * drawing and overlay text. Keys go through the control table to perform, or to performInLesson
 * once a lesson is open. Buttons and motion orbit, pan or probe the picture, and tick moves only
 * the shown scene's clock. Every change sets changedSinceFrame, which draw clears; frameWanted
 * combines it with animating so a still window draws nothing. The constructor and rebuild need a
 * current GL context, because both load shader pairs and create the marker and probe objects.
 */
#include "gallery/Session.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>

#include "camera/CameraSteps.h"
#include "gallery/CameraMoves.h"
#include "gallery/Frame.h"
#include "gallery/LessonPicture.h"
#include "gallery/SceneTable.h"
#include "gallery/SceneTime.h"
#include "shading/FrameConventions.h"

namespace velaro {

namespace {

const int kFpsPeriodMs = 5000;        // --fps's report on stdout
const int kFpsFigurePeriodMs = 1000;  // the figure on screen
const float kOrbitDegreesPerPixel = 0.5f;
const int kClickSlop = 2;  // pixels a click's pointer may wander and still be a click
const glm::vec3 kSelectedColor(1.0f, 0.55f, 0.0f);  // the selected part's outline: orange
const float kZoomStep = 0.9f;  // of the distance to the centre, per step of the wheel

// What a key that would move a lesson's picture away from its view says instead.
const char* const kLessonPoseNote = "a lesson's view sets scene, pose and time: ] / [ change it";
const char* const kLessonDrawNote = "a lesson draws filled, with your shaders";

// Names the view for the overlay's title line; the empty string is only reached for a value
// outside the enum.
const char* viewName(ViewMode view) {
    switch (view) {
        case ViewMode::kOutlines:
            return "outlines";
        case ViewMode::kLit:
            return "lit";
        case ViewMode::kNormals:
            return "normals";
    }
    return "";
}

}  // namespace

// For index 2 the count in brackets reads "3/" followed by kSceneCount.
std::string sceneTitle(int scene) {
    return std::string("velaro-gallery: ") + sceneName(scene) + " (" + std::to_string(scene + 1) +
           "/" + std::to_string(kSceneCount) + ")";
}

int stepScene(int scene, int step) {
    // C++'s % keeps the sign of a negative left side, so kSceneCount is added before a second %:
    // with a count of 4, scene 0 and step -1 give -1 % 4 = -1, then 3 % 4 = 3.
    return ((scene + step) % kSceneCount + kSceneCount) % kSceneCount;
}

// clocks starts at 0 for each scene. resize must come before showScene so the lens exists, and
// showScene sets the camera before any seek.
Session::Session(Gallery& gallery_, const Options& options, int nowMs, Platform platform_)
    : gallery(&gallery_),
      platform(platform_),
      sceneHelp(helpLines(platform_, Mode::kScenes)),
      lessonHelp(helpLines(platform_, Mode::kLesson)),
      windowWidth(options.windowWidth),
      windowHeight(options.windowHeight),
      clocks(gallery_.scenes.size(), 0),
      lastTick(nowMs),
      watchThrottle(kWatchPeriodMs, nowMs),
      lastFigure(nowMs) {
    // Stamped before the first load, so that an edit made during it is not missed.
    if (options.watch) watcher = std::make_unique<ShaderWatcher>(gallery->pairs());
    // A lesson draws only with the learner's pair: the gallery's own are not looked for.
    for (ShaderFiles* pair : gallery->pairs()) {
        // Problems from several failing pairs are joined by newlines; overlayLines later shows one
        // line per problem.
        if (options.lesson.empty() && !pair->load())
            message += (message.empty() ? "" : "\n") + pair->problem();
    }
    if (options.fps) fpsReport = std::make_unique<FpsCounter>(kFpsPeriodMs, nowMs);
    setFixedState();
    marker = std::make_unique<LightMarker>();
    partProbe = std::make_unique<PartProbe>();
    resize(windowWidth, windowHeight);
    showScene(options.scene);
    // After showScene, so the seek moves the clock of the scene the options chose.
    if (options.timeGiven) seek(options.timeMs);
}

// A false return leaves the key to the platform: it has no row for this platform, or it is a
// lesson key with no lesson open.
bool Session::key(Key key, int x, int y) {
    const ControlRow* row = rowForKey(key, platform);
    if (!row || (row->mode == Mode::kLesson && !lesson)) return false;
    // Set even when the key only produces a note, since the note changes the overlay.
    changedSinceFrame = true;
    const Action action = actionOf(*row, key);
    if (lesson && row->mode == Mode::kScenes) {
        // The view and pose are the lesson's: say why the key does nothing.
        const bool drawing = action == Action::kOutlinesOrFilled || action == Action::kCycleView;
        note = drawing ? kLessonDrawNote : kLessonPoseNote;
        return true;
    }
    if (lesson) {
        performInLesson(action);
        return true;
    }
    perform(action, x, y);
    return true;
}

// The clock is read once, so steps and jumps count from the time before the seek.
void Session::perform(Action action, int x, int y) {
    const int now = timeMs();
    switch (action) {
        case Action::kNextScene:
            showScene(stepScene(sceneIndex, 1));
            break;
        case Action::kPreviousScene:
            showScene(stepScene(sceneIndex, -1));
            break;
        case Action::kOutlinesOrFilled:
            viewMode = viewMode == ViewMode::kOutlines ? ViewMode::kLit : ViewMode::kOutlines;
            break;
        case Action::kCycleView:
            // Cycles lit, then normals, then outlines, then lit again.
            viewMode = viewMode == ViewMode::kLit       ? ViewMode::kNormals
                       : viewMode == ViewMode::kNormals ? ViewMode::kOutlines
                                                        : ViewMode::kLit;
            break;
        case Action::kReload:
            reload(gallery->pairs());
            break;
        case Action::kFrame:
            frame();
            break;
        case Action::kPause:
            isPaused = !isPaused;
            break;
        case Action::kStepForward:
            isPaused = true;  // a step shows one moment: it holds the clock there
            // seek clamps at 0, so a step back from 0 stays at 0 while still pausing the clock.
            seek(now + kSceneStepMs);
            break;
        case Action::kStepBack:
            isPaused = true;
            seek(now - kSceneStepMs);
            break;
        case Action::kJumpForward:
            seek(now + kJumpMs);
            break;
        case Action::kJumpBack:
            seek(now - kJumpMs);
            break;
        case Action::kBaseUp:
        case Action::kBaseDown:
            // A scene without the joint gets a note instead of a turn.
            turnJoint(Joint::kBase,
                      action == Action::kBaseUp ? kJointStepDegrees : -kJointStepDegrees);
            break;
        case Action::kLowerArmUp:
        case Action::kLowerArmDown:
            turnJoint(Joint::kLowerArm,
                      action == Action::kLowerArmUp ? kJointStepDegrees : -kJointStepDegrees);
            break;
        case Action::kUpperArmUp:
        case Action::kUpperArmDown:
            turnJoint(Joint::kUpperArm,
                      action == Action::kUpperArmUp ? kJointStepDegrees : -kJointStepDegrees);
            break;
        case Action::kCameraRight:
            // Only the eye is passed, so these steps leave the orbit centre where it was.
            applyCameraStep(eye, CameraStep::kRight);
            break;
        case Action::kCameraLeft:
            applyCameraStep(eye, CameraStep::kLeft);
            break;
        case Action::kCameraUp:
            applyCameraStep(eye, CameraStep::kUp);
            break;
        case Action::kCameraDown:
            applyCameraStep(eye, CameraStep::kDown);
            break;
        case Action::kCameraForward:
            applyCameraStep(eye, CameraStep::kForward);
            break;
        case Action::kCameraBack:
            applyCameraStep(eye, CameraStep::kBack);
            break;
        case Action::kCameraTurnLeft:
            applyCameraStep(eye, CameraStep::kTurnLeft);
            break;
        case Action::kCameraTurnRight:
            applyCameraStep(eye, CameraStep::kTurnRight);
            break;
        case Action::kCameraTiltUp:
            applyCameraStep(eye, CameraStep::kTiltUp);
            break;
        case Action::kCameraTiltDown:
            applyCameraStep(eye, CameraStep::kTiltDown);
            break;
        case Action::kCameraRollLeft:
            applyCameraStep(eye, CameraStep::kRollLeft);
            break;
        case Action::kCameraRollRight:
            applyCameraStep(eye, CameraStep::kRollRight);
            break;
        case Action::kScreenshot:
            // Only flagged here; the platform picks it up through takeScreenshotRequest and
            // reports back through screenshotSaved.
            screenshotWanted = true;
            break;
        case Action::kHelp:
            showHelp = !showHelp;
            break;
        case Action::kQuit:
            quit = true;
            break;
        case Action::kPanel:
            showPanel = !showPanel;
            break;
        case Action::kProbe:
            probe(x, y);
            break;
        case Action::kNextView:
        case Action::kPreviousView:
        case Action::kCycleShown:
        case Action::kCheck:
            break;  // a lesson's: the table binds them only with one open
    }
}

// The lesson's own actions clear the note once they have run. The window actions go to perform and
// return before that, so any note stays on screen.
void Session::performInLesson(Action action) {
    switch (action) {
        case Action::kNextView:
        case Action::kPreviousView:
            lesson->stepView(action == Action::kNextView ? 1 : -1);
            break;
        case Action::kCycleShown:
            lesson->cycleShown();
            break;
        case Action::kCheck:
            lesson->checkAll(*gallery);
            break;
        case Action::kReload:
            lesson->reload();
            break;
        case Action::kScreenshot:
        case Action::kHelp:
        case Action::kPanel:
        case Action::kQuit:
            // The coordinates are unused here because probing is not among these actions.
            perform(action, 0, 0);  // the window's as ever
            return;
        default:
            return;  // the scenes' keys: the caller says why they do nothing
    }
    note.clear();
}

// With a lesson open, every button goes to the lesson's divider.
void Session::button(Button button, bool down, int x, int y, bool shift) {
    changedSinceFrame = true;
    if (lesson) {
        lessonButton(button, down, x);
        return;
    }
    // Any release ends the drag, whichever button it was.
    if (!down) {
        drag = Drag::kNone;
        // A press and release in one place is a click: it probes the pixel.
        if (button == Button::kLeft && clickPending) probe(x, y);
        clickPending = false;
        return;
    }
    // The left button alone orbits; shift with the left button, or any other button, pans.
    drag = button == Button::kLeft && !shift ? Drag::kOrbit : Drag::kPan;
    // dragX and dragY follow the pointer for each motion's delta, while pressX and pressY stay put
    // to measure the click slop.
    dragX = pressX = x;
    dragY = pressY = y;
    // Only an orbit press can become a click, so releasing a pan never probes.
    clickPending = drag == Drag::kOrbit;
}

void Session::motion(int x, int y) {
    changedSinceFrame = true;
    if (lesson) {
        if (dividerHeld) lesson->moveDivider(x, windowWidth, windowHeight);
        return;
    }
    if (drag == Drag::kNone) return;
    // Once the pointer wanders more than kClickSlop, for example 3 pixels, the press can no longer
    // be a click, even if the pointer comes back.
    if (std::abs(x - pressX) > kClickSlop || std::abs(y - pressY) > kClickSlop)
        clickPending = false;
    const float dx = static_cast<float>(x - dragX);
    const float dy = static_cast<float>(y - dragY);  // the window's y runs down
    dragX = x;
    dragY = y;
    if (drag == Drag::kOrbit) {
        // The scene turns with the pointer: the eye goes the other way round it.
        orbitCamera(eye, center, -dx * kOrbitDegreesPerPixel, dy * kOrbitDegreesPerPixel);
        return;
    }
    // The point at the centre's depth stays under the pointer.
    const float distance = std::max(glm::length(eye.getPosition() - center), kMinOrbitDistance);
    // This is the view's extent at the centre's depth over the window's shorter side. With
    // distance 10 and a 60-degree fovy, 2 × 10 × tan 30° ≈ 11.55, which over 600 pixels is about
    // 0.019 per pixel.
    const float perPixel = 2.0f * distance * std::tan(glm::radians(kFrameFovy / 2.0f)) /
                           static_cast<float>(std::min(windowWidth, windowHeight));
    panCamera(eye, center, -dx * perPixel, dy * perPixel);
}

void Session::wheel(int steps) {
    changedSinceFrame = true;
    if (lesson) {
        note = kLessonPoseNote;
        return;
    }
    // The factor is kZoomStep raised to the step count: 2 steps give 0.81 and -1 gives about 1.11.
    zoomCamera(eye, center, std::pow(kZoomStep, static_cast<float>(steps)));
}

void Session::resize(int width, int height) {
    // The clamp also keeps motion's pan scale from dividing by zero.
    windowWidth = std::max(width, 1);  // a minimised window may report 0
    windowHeight = std::max(height, 1);
    lens = fittedProjection(windowWidth, windowHeight);
    changedSinceFrame = true;
}

void Session::tick(int nowMs) {
    // The clamp stops a clock that went backwards from rewinding a scene.
    const int elapsed = std::max(nowMs - lastTick, 0);
    lastTick = nowMs;
    if (lesson) {
        // A view's time is the lesson's: no clock moves; the learner's files are watched.
        lesson->tick(nowMs);
        // The turn changes once each kFlickerPeriodMs, and a redraw is asked only at that change
        // while the flicker is shown.
        const int turn = nowMs / kFlickerPeriodMs;
        if (lesson->shown() == LessonShown::kFlicker && turn != flickerTurn)
            changedSinceFrame = true;
        flickerTurn = turn;
        if (watchThrottle.due(nowMs) && lesson->pollFiles()) changedSinceFrame = true;
    } else if (!isPaused && elapsed > 0) {
        // Only the shown scene moves, and only its clock advances with it.
        currentScene().update(static_cast<float>(elapsed));
        clocks[static_cast<size_t>(sceneIndex)] += elapsed;
    }
    // Only the pairs the watcher reports as changed are rebuilt.
    if (watcher && watchThrottle.due(nowMs)) {
        const std::vector<ShaderFiles*> changed = watcher->poll();
        if (!changed.empty()) reload(changed);
    }
    // A still spell is not a slow one: the figure counts from the end of it.
    if (!animating() || nowMs - lastFigure >= kFpsFigurePeriodMs) {
        if (animating())
            fps = static_cast<int>(std::lround(framesSinceFigure * 1000.0 / (nowMs - lastFigure)));
        framesSinceFigure = 0;
        lastFigure = nowMs;
    }
    // Called on every tick; the counter decides when its period has passed.
    if (fpsReport) fpsReport->report(nowMs, stdout);
}

void Session::draw() {
    // Cleared first, so a change made while drawing still wants another frame.
    changedSinceFrame = false;
    ++drawnFrames;
    // A lesson draws its own views and gets no part outline or light marker.
    if (lesson) {
        lesson->draw(*gallery, windowWidth, windowHeight);
        ++framesSinceFigure;
        if (fpsReport) fpsReport->frame();
        return;
    }
    drawPicture();
    // Like the marker, the window's only.
    if (selected >= 0)
        partProbe->outline(currentScene().parts(), selected, lens, eye.computeViewMatrix(),
                           kSelectedColor);
    ++framesSinceFigure;
    if (fpsReport) fpsReport->frame();
}

void Session::drawPicture() {
    // Covers the whole window, because a lesson or the platform may have left another viewport.
    glViewport(0, 0, windowWidth, windowHeight);
    drawFrame(currentScene(), currentShaders().program(), lens, eye,
              viewMode == ViewMode::kOutlines, &tweakValues);
    // The marker is the window's: pictures written offscreen show the scene alone.
    if (tweakValues.markerShown && tweakValues.hasLight() && viewMode != ViewMode::kNormals)
        marker->draw(tweakValues.lightPosition(), lens, eye.computeViewMatrix());
}

const ProbeResult& Session::probe(int x, int y) {
    // Cleared first, so a lesson's answer carries no stale part.
    probed = ProbeResult();
    probed.x = x;
    probed.y = y;
    if (lesson) {
        probed.problem = "a lesson's views are not probed";
        return probed;
    }
    // A picture shown earlier may be gone from the framebuffer (a swap leaves it undefined).
    drawPicture();
    // The probe reads the picture just drawn into the bound framebuffer.
    probed = partProbe->probe(currentScene().parts(), lens, eye.computeViewMatrix(), windowWidth,
                              windowHeight, x, y);
    // An invalid result leaves the selection as it was.
    if (probed.valid) selected = probed.part;
    changedSinceFrame = true;
    return probed;
}

void Session::selectPart(int part) {
    // Any index outside the tree selects nothing: with 5 parts, both 5 and -2 give -1.
    selected = part >= 0 && part < currentScene().parts().size() ? part : -1;
    changedSinceFrame = true;
}

bool Session::animating() const {
    // --fps keeps frames coming even when paused or with a lesson open.
    return fpsReport || (!lesson && !isPaused);
}

bool Session::frameWanted() const {
    return changedSinceFrame || animating();
}

// The method is const but rewrites the mutable overlay, so the returned reference changes on the
// next call.
const std::vector<std::string>& Session::overlayLines() const {
    // Written over the last frame's lines in place: once their buffers have grown to fit, a
    // frame allocates nothing for its text.
    size_t count = 0;
    // Reuses the next kept string, or adds one when every kept string is already in use; count is
    // how many are used so far.
    const auto next = [this, &count]() -> std::string& {
        if (count == overlay.size()) overlay.emplace_back();
        std::string& line = overlay[count++];
        line.clear();
        return line;
    };
    // One buffer serves the title, the time and the fps figure in turn, each formatted just before
    // it is appended.
    char number[32];
    // The figure only while frames follow one another: a still window draws only on change.
    const auto fpsLine = [this](char* text, size_t size) -> const char* {
        if (!animating()) return "drawn on change";
        snprintf(text, size, "%d fps", fps);
        return text;
    };
    if (lesson) {
        // The lesson's own lines stand for the scene's, the clock's and the shaders'.
        for (const std::string& line : lesson->statusLines()) next().append(line);
        next().append(fpsLine(number, sizeof number));
        if (!note.empty()) next().append(note);
        if (!showHelp) {
            next().append("h: help");
        } else {
            // An empty line sets the help apart from the status lines.
            next();
            for (const std::string& line : lessonHelp) next().append(line);
        }
        // Drops any lines left over from a longer earlier frame.
        overlay.resize(count);
        return overlay;
    }
    std::string& title = next();
    snprintf(number, sizeof number, " (%d/%d), ", sceneIndex + 1, kSceneCount);
    // The title reads as the scene name, then " (3/N), ", then the view name, such as "lit".
    title.append(sceneName(sceneIndex)).append(number).append(viewName(viewMode));
    const int ms = timeMs();
    // 12345 ms shows as "time 12.345 s" and 5 ms as "time 0.005 s".
    snprintf(number, sizeof number, "time %d.%03d s", ms / 1000, ms % 1000);
    next().append(number).append(isPaused ? ", paused" : ", running");
    next().append(fpsLine(number, sizeof number));
    if (!note.empty()) next().append(note);
    if (!currentShaders().usable()) next().append("drawing without shaders");
    // Each newline-separated piece of the shader message gets its own line: "a\nb" gives "a" and
    // "b". An empty message adds none, and npos is clamped to size so the last piece ends the
    // loop.
    for (size_t start = 0; start < message.size();) {
        const size_t end = std::min(message.find('\n', start), message.size());
        next().append(message, start, end - start);
        start = end + 1;
    }
    if (!showHelp) {
        next().append("h: help");
    } else {
        next();
        for (const std::string& line : sceneHelp) next().append(line);
    }
    overlay.resize(count);
    return overlay;
}

void Session::openLesson(Lesson opened, std::vector<Image> references,
                         const std::string& shadersDir) {
    // The session takes the lesson and its pictures. The scenes' clocks, camera and selection are
    // left as they were.
    lesson = std::make_unique<LessonMode>(std::move(opened), std::move(references), shadersDir);
    note.clear();
    changedSinceFrame = true;
}

void Session::lessonButton(Button button, bool down, int x) {
    // Non-left buttons only say why they do nothing, and only on press.
    if (button != Button::kLeft) {
        if (down) note = kLessonPoseNote;
        return;
    }
    dividerHeld = down;
    // A press moves the divider at once; motion keeps it moving until the release clears
    // dividerHeld.
    if (down) lesson->moveDivider(x, windowWidth, windowHeight);
}

// Reading the request clears it, so one press yields one screenshot.
bool Session::takeScreenshotRequest() {
    const bool wanted = screenshotWanted;
    screenshotWanted = false;
    return wanted;
}

void Session::screenshotSaved(bool saved, const std::string& path) {
    // The name alone fits the window; the whole path is on stdout.
    const size_t slash = path.rfind('/');
    // "shots/a.png" shows as "a.png"; a path without '/' shows whole.
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    note = (saved ? "saved " : "could not save ") + name;
    changedSinceFrame = true;
}

ShaderFiles& Session::currentShaders() const {
    // The normals view uses the gallery's single normal pair, whatever the scene.
    return viewMode == ViewMode::kNormals ? gallery->normal : gallery->shadersFor(currentScene());
}

void Session::showScene(int scene) {
    // There is no range check: callers keep scene between 0 and kSceneCount - 1. The scene's own
    // clock is kept, so it resumes where it stood.
    sceneIndex = scene;
    selected = -1;  // the part was the last scene's
    probed = ProbeResult();
    note.clear();
    changedSinceFrame = true;
    frame();
}

void Session::frame() {
    frameScene(eye, currentScene());
    center = currentScene().center;
}

void Session::seek(int toMs) {
    // A negative target is clamped to 0; seekScene gets both the old and the new time.
    toMs = std::max(toMs, 0);
    seekScene(currentScene(), timeMs(), toMs);
    clocks[static_cast<size_t>(sceneIndex)] = toMs;
    changedSinceFrame = true;
}

bool Session::setJoint(Joint joint, float degrees) {
    // The scene is turned by the difference: at 30 degrees, asking for 45 turns it by 15. A scene
    // without the joint returns false and marks no change.
    float now = 0.0f;
    if (!currentScene().jointAngle(joint, now)) return false;
    changedSinceFrame = true;
    return currentScene().turnJoint(joint, degrees - now);
}

void Session::turnJoint(Joint joint, float degrees) {
    // The note names the scene, so the message fits whichever scene is shown.
    if (currentScene().turnJoint(joint, degrees)) return;
    note = std::string(sceneName(sceneIndex)) + " has no such joint";
}

bool Session::reload(const std::vector<ShaderFiles*>& pairs) {
    tweakValues.forgetPrograms();  // a new program may take an old one's name
    // The message is rebuilt, one line per pair, covering only the pairs passed in.
    message.clear();
    changedSinceFrame = true;
    bool allBuilt = true;
    for (ShaderFiles* pair : pairs) {
        std::string outcome;
        if (pair->load()) {
            outcome = std::string("reloaded ") + pair->vertexPath + " and " + pair->fragmentPath;
            // Flushed, so a watcher of stdout sees each reload as it happens.
            printf("%s\n", outcome.c_str());
            fflush(stdout);
        } else {
            outcome = pair->problem();  // already on stderr, log and all
            allBuilt = false;
        }
        message += (message.empty() ? "" : "\n") + outcome;
    }
    return allBuilt;
}

void Session::rebuild(Gallery& fresh, int nowMs) {
    // The pointer is replaced first, so the calls below reach the fresh gallery's scenes and
    // pairs.
    gallery = &fresh;
    tweakValues.forgetPrograms();
    marker->abandon();  // its names went with the old context
    marker = std::make_unique<LightMarker>();
    partProbe->abandon();
    partProbe = std::make_unique<PartProbe>();
    // Recreated only with --watch, so it watches the new gallery's pairs.
    if (watcher) watcher = std::make_unique<ShaderWatcher>(gallery->pairs());  // the old ones go
    // Each fresh scene is moved from 0 to the clock its old scene had reached.
    for (size_t i = 0; i < gallery->scenes.size(); ++i)
        seekScene(*gallery->scenes[i], 0, clocks[i]);
    message.clear();
    for (ShaderFiles* pair : gallery->pairs()) {
        // Here the message keeps only the last failing pair's problem.
        if (!pair->load()) message = pair->problem();
    }
    setFixedState();
    // Resetting lastTick keeps the time spent without a context out of the next tick's elapsed
    // time.
    lastTick = nowMs;
    changedSinceFrame = true;
}

}  // namespace velaro
