#include "platform/desktop/PanelWindow.h"

#include <GL/freeglut.h>
#include <imgui.h>
#include <imgui_impl_glut.h>
#include <imgui_impl_opengl3.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace velaro {

namespace {

const float kMargin = 4.0f;  // between the panel and the window's edges
// Pixels. Short of the middle of the window, where the picture's drags and clicks start.
const float kWidestPanel = 240.0f;
const float kNarrowestPanel = 160.0f;
const float kWindowShare = 0.45f;
const float kLogHeight = 120.0f;
const int kMostRadioChoices = 3;  // more choices than these go in a list that drops down

// Enough digits to read a value at the scale of its slider's range.
const char* sliderFormat(const Control& control) {
    const float span = std::fabs(control.max - control.min);
    return span >= 100.0f ? "%.0f" : span >= 10.0f ? "%.1f" : "%.2f";
}

PanelChange changeOf(const Control& control) {
    PanelChange change;
    change.id = control.id;
    change.choice = control.choice;
    change.on = control.on;
    std::copy(std::begin(control.values), std::end(control.values), std::begin(change.values));
    return change;
}

bool sameControl(const Control& a, const Control& b) {
    return a.id == b.id && a.label == b.label && a.kind == b.kind && a.choices == b.choices &&
           a.choice == b.choice && a.on == b.on && a.components == b.components &&
           std::equal(std::begin(a.values), std::end(a.values), std::begin(b.values)) &&
           a.min == b.min && a.max == b.max && a.text == b.text && a.hint == b.hint &&
           a.depth == b.depth;
}

bool samePanel(const Panel& a, const Panel& b) {
    return std::equal(a.groups.begin(), a.groups.end(), b.groups.begin(), b.groups.end(),
                      [](const ControlGroup& x, const ControlGroup& y) {
                          return x.id == y.id && x.title == y.title &&
                                 std::equal(x.controls.begin(), x.controls.end(),
                                            y.controls.begin(), y.controls.end(), sameControl);
                      });
}

void hintFor(const Control& control) {
    if (!control.hint.empty() && ImGui::IsItemHovered()) {
        ImGui::SetTooltip("%s", control.hint.c_str());
    }
}

}  // namespace

PanelWindow::PanelWindow() {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini in the folder the gallery was started from
    io.LogFilename = nullptr;
    ImGui::StyleColorsLight();  // dark text on light ground, as the picture's white ground
    ImGui_ImplGLUT_Init();
    // Tab shows and hides the panel: it must not also move ImGui's focus to a slider and
    // open it for typing.
    io.KeyMap[ImGuiKey_Tab] = -1;
    // GLSL 1.30 runs on any context the gallery opens (3.0 and up, compatibility or not).
    ImGui_ImplOpenGL3_Init("#version 130");
}

PanelWindow::~PanelWindow() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGLUT_Shutdown();
    ImGui::DestroyContext();
}

void PanelWindow::setShown(bool show) {
    isShown = show;
    if (!show) {
        laidOut = false;
        picture.forget();
        pressHeld = false;
        popupOpen = false;
    }
}

bool PanelWindow::takesPress(int x, int y) const {
    if (!isShown) return false;
    if (popupOpen) return true;  // a click anywhere closes the open list
    const auto px = static_cast<float>(x);
    const auto py = static_cast<float>(y);
    return px >= area[0] && py >= area[1] && px < area[0] + area[2] && py < area[1] + area[3];
}

bool PanelWindow::takeButton(bool down, int x, int y) {
    if (down) {
        if (pressHeld || !takesPress(x, y)) return pressHeld;
        pressHeld = true;
        return true;
    }
    const bool held = pressHeld;
    pressHeld = false;
    return held;
}

bool PanelWindow::takesKeys() const {
    return isShown && ImGui::GetIO().WantTextInput;
}

std::vector<PanelChange> PanelWindow::draw(const Panel& panel,
                                           const std::vector<std::string>& status, int width,
                                           int height) {
    changes.clear();
    olderPicture = false;
    if (!isShown) return changes;
    const int now = glutGet(GLUT_ELAPSED_TIME);
    if (!drawnAnew(panel, status, width, height, now)) {
        picture.show();
        return changes;
    }
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    ImGui_ImplOpenGL3_NewFrame();
    // A window that fits its contents is measured, not shown, in the frame it appears:
    // that frame is laid out and dropped, so that the panel shows from its first draw.
    for (int pass = laidOut ? 1 : 0; pass < 2; ++pass) {
        ImGui_ImplGLUT_NewFrame();
        drawWindow(panel, status, width, height);
        ImGui::Render();
    }
    laidOut = true;
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    drawnPanel = panel;
    drawnStatus = status;
    drawnSize[0] = width;
    drawnSize[1] = height;
    drawnAtMs = now;
    // An open list reaches past the panel's box: drawn anew until it closes.
    if (popupOpen) {
        picture.forget();
    } else {
        const auto left = static_cast<int>(std::floor(area[0]));
        const auto top = static_cast<int>(std::floor(area[1]));
        picture.keep(left, top, static_cast<int>(std::ceil(area[0] + area[2])) - left,
                     static_cast<int>(std::ceil(area[1] + area[3])) - top, height);
    }
    return changes;
}

// Whether the widgets are drawn, or the picture of their last drawing shown; the latter
// only when it shows what there is to show, or showed it no longer than kRefreshMs ago.
bool PanelWindow::drawnAnew(const Panel& panel, const std::vector<std::string>& status, int width,
                            int height, int nowMs) {
    if (!picture.held() || popupOpen || nowMs - lastInputMs < kLiveAfterInputMs) return true;
    if (width != drawnSize[0] || height != drawnSize[1]) return true;
    if (status == drawnStatus && samePanel(panel, drawnPanel)) return false;
    if (nowMs - drawnAtMs >= kRefreshMs) return true;
    olderPicture = true;
    return false;
}

void PanelWindow::drawWindow(const Panel& panel, const std::vector<std::string>& status, int width,
                             int height) {
    const float panelWidth =
        std::min(kWidestPanel, std::max(kNarrowestPanel, kWindowShare * static_cast<float>(width)));
    const float tallest = std::max(60.0f, static_cast<float>(height) - 2.0f * kMargin);
    ImGui::SetNextWindowPos(ImVec2(kMargin, kMargin), ImGuiCond_Always);
    ImGui::SetNextWindowSizeConstraints(ImVec2(panelWidth, 0.0f), ImVec2(panelWidth, tallest));
    ImGui::Begin("Panel (Tab hides it)###panel", nullptr,
                 ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings);
    const ImVec2 at = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    area[0] = at.x;
    area[1] = at.y;
    area[2] = size.x;
    area[3] = size.y;
    ImGui::PushItemWidth(-0.45f * panelWidth);  // the labels' room on the right
    ImGui::PushTextWrapPos(0.0f);
    for (const std::string& line : status) ImGui::TextUnformatted(line.c_str());
    ImGui::PopTextWrapPos();
    for (const ControlGroup& group : panel.groups) drawGroup(group);
    ImGui::PopItemWidth();
    popupOpen = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
    ImGui::End();
}

void PanelWindow::drawGroup(const ControlGroup& group) {
    // Open at first, but for the long lists of keys; the user's choice is kept afterwards.
    const ImGuiTreeNodeFlags flags = group.id == "help" ? 0 : ImGuiTreeNodeFlags_DefaultOpen;
    const std::string header = group.title + "###" + group.id;
    if (!ImGui::CollapsingHeader(header.c_str(), flags)) return;
    ImGui::PushID(group.id.c_str());
    for (size_t i = 0; i < group.controls.size();) {
        if (group.controls[i].kind == ControlKind::kTreeItem) {
            drawTree(group.controls, i);
            continue;
        }
        drawControl(group.controls[i]);
        ++i;
    }
    ImGui::PopID();
}

void PanelWindow::drawControl(const Control& control) {
    ImGui::PushID(control.id.c_str());
    switch (control.kind) {
        case ControlKind::kChoice: {
            const int count = static_cast<int>(control.choices.size());
            const auto choose = [this, &control](int chosen) {
                PanelChange change = changeOf(control);
                change.choice = chosen;
                changes.push_back(change);
            };
            if (count <= kMostRadioChoices) {
                ImGui::TextUnformatted(control.label.c_str());
                for (int i = 0; i < count; ++i) {
                    ImGui::SameLine();
                    ImGui::PushID(i);
                    if (ImGui::RadioButton(control.choices[static_cast<size_t>(i)].c_str(),
                                           control.choice == i) &&
                        control.choice != i)
                        choose(i);
                    ImGui::PopID();
                }
            } else {
                const bool valid = control.choice >= 0 && control.choice < count;
                const char* preview =
                    valid ? control.choices[static_cast<size_t>(control.choice)].c_str() : "";
                if (ImGui::BeginCombo(control.label.c_str(), preview)) {
                    for (int i = 0; i < count; ++i) {
                        ImGui::PushID(i);
                        if (ImGui::Selectable(control.choices[static_cast<size_t>(i)].c_str(),
                                              control.choice == i) &&
                            control.choice != i)
                            choose(i);
                        ImGui::PopID();
                    }
                    ImGui::EndCombo();
                }
            }
            break;
        }
        case ControlKind::kToggle: {
            bool on = control.on;
            if (ImGui::Checkbox(control.label.c_str(), &on)) {
                PanelChange change = changeOf(control);
                change.on = on;
                changes.push_back(change);
            }
            break;
        }
        case ControlKind::kSlider: {
            float values[4];
            std::copy(std::begin(control.values), std::end(control.values), values);
            const int components = std::clamp(control.components, 1, 4);
            if (ImGui::SliderScalarN(control.label.c_str(), ImGuiDataType_Float, values, components,
                                     &control.min, &control.max, sliderFormat(control))) {
                PanelChange change = changeOf(control);
                std::copy(values, values + 4, change.values);
                changes.push_back(change);
            }
            break;
        }
        case ControlKind::kIntSlider: {
            int value = static_cast<int>(std::lround(control.values[0]));
            if (ImGui::SliderInt(control.label.c_str(), &value,
                                 static_cast<int>(std::lround(control.min)),
                                 static_cast<int>(std::lround(control.max)))) {
                PanelChange change = changeOf(control);
                change.values[0] = static_cast<float>(value);
                changes.push_back(change);
            }
            break;
        }
        case ControlKind::kColor: {
            float values[4];
            std::copy(std::begin(control.values), std::end(control.values), values);
            const bool changed = control.components >= 4
                                     ? ImGui::ColorEdit4(control.label.c_str(), values)
                                     : ImGui::ColorEdit3(control.label.c_str(), values);
            if (changed) {
                PanelChange change = changeOf(control);
                std::copy(values, values + 4, change.values);
                changes.push_back(change);
            }
            break;
        }
        case ControlKind::kButton:
            if (ImGui::Button(control.label.c_str())) changes.push_back(changeOf(control));
            break;
        case ControlKind::kValue:
            ImGui::PushTextWrapPos(0.0f);
            ImGui::Text("%s: %s", control.label.c_str(), control.text.c_str());
            ImGui::PopTextWrapPos();
            break;
        case ControlKind::kLog: {
            if (!control.label.empty()) ImGui::TextUnformatted(control.label.c_str());
            ImGui::BeginChild("log", ImVec2(0.0f, kLogHeight), true);
            ImGui::PushTextWrapPos(0.0f);
            ImGui::TextUnformatted(control.text.c_str());
            ImGui::PopTextWrapPos();
            // A new message is shown from its end, where the failing line is named.
            ImGuiStorage* storage = ImGui::GetStateStorage();
            const ImGuiID shownSize = ImGui::GetID("shown size");
            const int size = static_cast<int>(control.text.size());
            if (storage->GetInt(shownSize, -1) != size) {
                storage->SetInt(shownSize, size);
                ImGui::SetScrollHereY(1.0f);
            }
            ImGui::EndChild();
            break;
        }
        case ControlKind::kTreeItem:
            break;  // drawn by drawTree, with its neighbours
    }
    hintFor(control);
    ImGui::PopID();
}

// The rows of a tree from index on, each at its depth: a row's children are shown only
// while it is open, and an open row shows its text under it.
void PanelWindow::drawTree(const std::vector<Control>& controls, size_t& index) {
    const float step = ImGui::GetStyle().IndentSpacing;
    int hiddenBelow = INT_MAX;  // rows deeper than a closed row are not shown
    for (; index < controls.size() && controls[index].kind == ControlKind::kTreeItem; ++index) {
        const Control& row = controls[index];
        if (row.depth > hiddenBelow) continue;
        hiddenBelow = INT_MAX;
        const float indent = step * static_cast<float>(std::max(row.depth, 0));
        if (indent > 0.0f) ImGui::Indent(indent);
        ImGui::PushID(row.id.c_str());
        ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow |
                                   ImGuiTreeNodeFlags_NoTreePushOnOpen |
                                   ImGuiTreeNodeFlags_SpanAvailWidth;
        if (row.on) flags |= ImGuiTreeNodeFlags_Selected;
        const bool open = ImGui::TreeNodeEx("row", flags, "%s", row.label.c_str());
        if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen() && !row.on) {
            PanelChange change = changeOf(row);
            change.on = true;
            changes.push_back(change);
        }
        hintFor(row);
        if (open) {
            ImGui::Indent(step);
            ImGui::PushTextWrapPos(0.0f);
            ImGui::TextUnformatted(row.text.c_str());
            ImGui::PopTextWrapPos();
            ImGui::Unindent(step);
        } else {
            hiddenBelow = row.depth;
        }
        ImGui::PopID();
        if (indent > 0.0f) ImGui::Unindent(indent);
    }
}

}  // namespace velaro
