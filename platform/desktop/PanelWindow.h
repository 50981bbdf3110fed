#pragma once

#include <string>
#include <vector>

#include "gallery/Panel.h"
#include "platform/desktop/PanelPicture.h"

namespace velaro {

// The gallery's panel in the window, drawn with Dear ImGui over the top left of the
// picture after the picture itself (and after a screenshot of it), so that no picture the
// gallery saves carries it. It owns ImGui's context and the OpenGL 3 backend's GL objects
// (its shader program, buffers and font texture), made in the constructor and deleted in
// the destructor: the window's GL context must be current for both. The input reaches
// ImGui through the GLUT backend's callback functions, which the shell calls from its own.
class PanelWindow {
public:
    PanelWindow();
    ~PanelWindow();
    PanelWindow(const PanelWindow&) = delete;
    PanelWindow& operator=(const PanelWindow&) = delete;

    bool shown() const { return isShown; }
    void setShown(bool show);

    // One frame of the panel over a window of width x height: the status lines at the top,
    // then each group of the description under a header. Returns what the user changed in
    // this frame (nothing while hidden). Leaves the GL state as it found it.
    //
    // Its widgets are drawn anew only after input, when the description changed (at most
    // every kRefreshMs while it changes every frame, as a running clock's does), or when a
    // list is open; otherwise the picture of the last drawing is put back.
    std::vector<PanelChange> draw(const Panel& panel, const std::vector<std::string>& status,
                                  int width, int height);
    // Whether the last draw showed an older picture of a changed description: another
    // frame within kRefreshMs shows the new one.
    bool showsOlderPicture() const { return olderPicture; }
    // The user did something ImGui was told of: the next frames draw the widgets anew.
    void inputCame(int nowMs) { lastInputMs = nowMs; }

    static constexpr int kRefreshMs = 100;
    static constexpr int kLiveAfterInputMs = 500;

    // Whether a press of the mouse at (x, y) (window pixels, from the top) is the panel's:
    // over its window as last drawn, or anywhere while one of its lists is open. From a
    // press the panel took to its release, the moves and the release are the panel's too.
    bool takesPress(int x, int y) const;
    // Call with every button event; returns whether it is the panel's, not the picture's.
    bool takeButton(bool down, int x, int y);
    bool holdsPointer() const { return pressHeld; }
    // Whether a key is the panel's: it is editing a value typed into a slider.
    bool takesKeys() const;

private:
    void drawWindow(const Panel& panel, const std::vector<std::string>& status, int width,
                    int height);
    void drawGroup(const ControlGroup& group);
    void drawControl(const Control& control);
    void drawTree(const std::vector<Control>& controls, size_t& index);

    bool drawnAnew(const Panel& panel, const std::vector<std::string>& status, int width,
                   int height, int nowMs);

    bool isShown = true;
    bool laidOut = false;    // drawn last time: ImGui has measured the panel
    bool pressHeld = false;  // a press that began over the panel, until its release
    // The panel's window and any list it opened, as last drawn: x, y, width, height.
    float area[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bool popupOpen = false;
    std::vector<PanelChange> changes;  // this frame's
    PanelPicture picture;              // of the last drawing of the widgets
    Panel drawnPanel;                  // what that drawing showed, and when
    std::vector<std::string> drawnStatus;
    int drawnSize[2] = {0, 0};
    int drawnAtMs = 0;
    int lastInputMs = -kLiveAfterInputMs;
    bool olderPicture = false;
};

}  // namespace velaro
