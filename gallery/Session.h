#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "camera/Camera.h"
#include "gallery/Actions.h"
#include "gallery/FpsCounter.h"
#include "gallery/Gallery.h"
#include "gallery/Image.h"
#include "gallery/Input.h"
#include "gallery/Lesson.h"
#include "gallery/LessonMode.h"
#include "gallery/LightMarker.h"
#include "gallery/Options.h"
#include "gallery/PartProbe.h"
#include "gallery/PartTree.h"
#include "gallery/ShaderWatcher.h"
#include "gallery/Throttle.h"
#include "gallery/Tweaks.h"

namespace velaro {

// "velaro-gallery: NAME (I/COUNT)", I counted from 1.
std::string sceneTitle(int scene);

// The scene after (step 1) or before (step -1) this one, wrapping round.
int stepScene(int scene, int step);

// How the scene is drawn: velaro's outlines, lit and filled, or filled with its normals as
// colours.
enum class ViewMode { kOutlines, kLit, kNormals };

inline constexpr int kWatchPeriodMs = 250;  // at most 4 looks at the shader files a second
inline constexpr float kJointStepDegrees = 5.0f;
inline constexpr int kJumpMs = 1000;

// The gallery's window as state and plain operations, whatever shows it: the platform feeds
// it input in the gallery's own vocabulary (gallery/Input.h) and the time, and asks it to
// draw. It never calls the windowing library; drawing needs the platform's GL context.
class Session {
public:
    // Loads every shader pair, sets the frame's fixed GL state and shows the options' scene
    // at its framing: the platform's GL context must be current. nowMs is the platform's
    // clock, which later ticks continue.
    // The platform decides which rows of the control table apply (gallery/Actions.h).
    Session(Gallery& gallery, const Options& options, int nowMs,
            Platform platform = Platform::kWindow);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Whether the key means something here, so that a platform can leave the others to its
    // own use of them. x and y: the pointer, in the window's pixels.
    bool key(Key key, int x, int y);
    void button(Button button, bool down, int x, int y, bool shift);
    void motion(int x, int y);  // with a button down
    void wheel(int steps);      // positive: towards the centre
    void resize(int width, int height);
    // Moves the clock on by the time since the last tick unless paused, looks at the shader
    // files at most every kWatchPeriodMs with --watch, and counts the frame rate.
    void tick(int nowMs);
    // The scene's frame over the whole window; no text and no swap.
    void draw();
    // Whether a frame now would differ from the last one drawn: the clock runs, something
    // was asked or rebuilt since, a lesson's flicker turns, or --fps wants every frame it can
    // get. A still window draws nothing, so it costs no processor time.
    bool frameWanted() const;
    int framesDrawn() const { return drawnFrames; }

    // The text over the picture, a line each: the scene, the clock, the frame rate, what a key
    // could not do, the last shader message; with the help shown, every key and button too.
    // Valid until the next call.
    const std::vector<std::string>& overlayLines() const;

    // What the platform does for the session.
    bool quitWanted() const { return quit; }
    bool takeScreenshotRequest();  // true once per press of the screenshot key
    // What became of it, said on screen by the file's name: saved, or not (the reason is
    // the platform's to give on stderr).
    void screenshotSaved(bool saved, const std::string& path);
    std::string title() const { return lesson ? lesson->title() : sceneTitle(sceneIndex); }

    // What a page around the picture sets besides the keys: its scene list, view choice,
    // address and shader editors.
    void showScene(int scene);  // 0 to kSceneCount - 1
    void setView(ViewMode view) {
        viewMode = view;
        changedSinceFrame = true;
    }
    // The current scene to toMs from its start (0 at least), as the keys' jumps do.
    void seek(int toMs);
    void setPaused(bool paused) {
        isPaused = paused;
        changedSinceFrame = true;
    }
    // The pair the picture is drawn with now: the scene's, or the normals view's.
    ShaderFiles& currentShaders() const;
    // Builds these pairs again from their files, keeping the last good program of any that
    // fails; the outcome becomes the shader message. Returns whether every pair built.
    bool reload(const std::vector<ShaderFiles*>& pairs);
    // After the GL context was lost: draws from now on with a gallery made anew in the new
    // context, each scene moved on to its clock, every pair built from its files, the
    // time without a context not counted. The old gallery may go once this returns.
    void rebuild(Gallery& fresh, int nowMs);

    // From now on the window is the lesson's: its views drawn with the learner's files in
    // shadersDir, the lesson's keys, and a note for the keys that would move the pose.
    // references[i] is view i's picture, empty where there is none.
    void openLesson(Lesson opened, std::vector<Image> references, const std::string& shadersDir);
    // The open lesson, or null.
    LessonMode* lessonMode() const { return lesson.get(); }

    int scene() const { return sceneIndex; }
    const Camera& camera() const { return eye; }
    glm::vec3 orbitCenter() const { return center; }
    // The eye and the centre it orbits as another session had them: a shared link's view.
    void placeCamera(const Camera& placed, const glm::vec3& orbitCentre) {
        eye = placed;
        center = orbitCentre;
        changedSinceFrame = true;
    }
    const glm::mat4& projection() const { return lens; }
    int width() const { return windowWidth; }
    int height() const { return windowHeight; }
    int timeMs() const { return clocks[static_cast<size_t>(sceneIndex)]; }
    bool paused() const { return isPaused; }
    ViewMode view() const { return viewMode; }
    bool helpShown() const { return showHelp; }
    // Whether the platform shows its panel beside the picture (the window's Tab).
    bool panelShown() const { return showPanel; }
    // The control table's lines for this platform, the lesson's when one is open.
    const std::vector<std::string>& keyHelp() const { return lesson ? lessonHelp : sceneHelp; }
    const std::string& shaderMessage() const { return message; }

    // What the panel shows and changes besides the above.
    const Scene& shownScene() const { return currentScene(); }
    // The joint to this angle in degrees, on top of the scene's motion as a key's turn is;
    // false where the scene has no such joint.
    bool setJoint(Joint joint, float degrees);
    Tweaks& tweaks() { return tweakValues; }
    const Tweaks& tweaks() const { return tweakValues; }
    // Something the picture shows changed outside the session's own operations.
    void markChanged() { changedSinceFrame = true; }

    // What lies under window pixel (x, y), y down, in the scene's picture as it is now (a
    // lesson's views are not probed). The part hit becomes the selected one; the ground
    // selects none. The picture is drawn again into the bound framebuffer first, for its
    // colour: the platform shows it or the next frame.
    const ProbeResult& probe(int x, int y);
    const ProbeResult& lastProbe() const { return probed; }
    // The shown scene's parts as they stand now. The tree only reads the scene; its draw functions
    // reach the scene's shapes, which is why a scene hands it out from a non-const call.
    PartTree parts() const { return const_cast<Scene&>(currentScene()).parts(); }
    // The part of the shown scene's tree outlined over the picture, or -1 for none.
    int selectedPart() const { return selected; }
    void selectPart(int part);  // out of the tree's range: none

private:
    enum class Drag { kNone, kOrbit, kPan };

    Scene& currentScene() { return *gallery->scenes[static_cast<size_t>(sceneIndex)]; }
    const Scene& currentScene() const { return *gallery->scenes[static_cast<size_t>(sceneIndex)]; }
    void frame();
    // The scene's picture as the window shows it, without the selected part's outline.
    void drawPicture();
    void turnJoint(Joint joint, float degrees);
    // What a key's action does, in the scenes or with a lesson open.
    void perform(Action action, int x, int y);
    void performInLesson(Action action);
    void lessonButton(Button button, bool down, int x);
    // Whether frames follow one another by themselves, as against only after a change.
    bool animating() const;

    Gallery* gallery;                      // another after a lost context
    Tweaks tweakValues;                    // the panel's overrides and the learner's uniforms
    std::unique_ptr<LightMarker> marker;   // where the light is, in the window only
    std::unique_ptr<PartProbe> partProbe;  // the pixel probe and the selected part's outline
    ProbeResult probed;                    // the last probe's outcome
    int selected = -1;                     // in the shown scene's tree; -1: none
    Platform platform;
    std::vector<std::string> sceneHelp;  // the control table's lines for this platform
    std::vector<std::string> lessonHelp;
    int sceneIndex = 0;
    ViewMode viewMode = ViewMode::kOutlines;  // as velaro starts
    Camera eye{Camera::kFlyMode};
    glm::vec3 center{0.0f};  // what the mouse orbits and zooms towards
    glm::mat4 lens{1.0f};
    int windowWidth;
    int windowHeight;

    std::vector<int> clocks;  // ms, each scene's simulated time: scenes move only when shown
    bool isPaused = false;
    int lastTick;

    Drag drag = Drag::kNone;
    int dragX = 0;
    int dragY = 0;
    bool clickPending = false;  // the left button went down and has not moved off yet
    int pressX = 0;
    int pressY = 0;

    std::unique_ptr<ShaderWatcher> watcher;  // only with --watch
    Throttle watchThrottle;
    std::unique_ptr<FpsCounter> fpsReport;  // only with --fps
    int framesSinceFigure = 0;              // the figure on screen, once a second while animating
    int lastFigure;
    int fps = 0;

    mutable std::vector<std::string> overlay;  // overlayLines', kept for their buffers
    std::string message;                       // the last reload's outcome
    std::string note;  // what a key could not do in this scene, or a screenshot's outcome
    std::unique_ptr<LessonMode> lesson;  // only with a lesson open
    bool dividerHeld = false;            // the left button is down over a lesson
    int flickerTurn = -1;                // the lesson's flicker's turn at the last tick
    bool showHelp = false;
    bool showPanel = true;
    bool quit = false;
    bool screenshotWanted = false;
    bool changedSinceFrame = true;  // input, a reload or a new picture since the last draw
    int drawnFrames = 0;            // so far
};

}  // namespace velaro
