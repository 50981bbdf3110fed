#pragma once

#include <string>
#include <vector>

namespace velaro {

// The gallery's panel as data: what the session offers to look at and change, in groups of
// controls. Each platform draws the same description its own way (a widget toolkit on the
// desktop, HTML in the page) and hands back what the user changed as a PanelChange; no
// platform keeps a list of controls of its own.

enum class ControlKind {
    kChoice,     // one of choices; value: choice
    kToggle,     // on / off; value: on
    kSlider,     // components floats in [min, max]; value: values
    kIntSlider,  // whole numbers in [min, max]; value: values[0]
    kColor,      // components (3 or 4) in [0, 1]; value: values
    kButton,     // pressed, no value
    kValue,      // read only: text
    kLog,        // read only, scrolled and wrapped: text, lines apart by '\n'
    kTreeItem,   // one row of a tree at depth (0 the root), selectable: on when selected;
                 // text what it shows when opened (e.g. a part's matrix)
};

struct Control {
    std::string id;     // stable across frames and rebuilds, e.g. "light.position"
    std::string label;  // what the user reads beside it
    ControlKind kind = ControlKind::kValue;
    std::vector<std::string> choices;  // kChoice
    int choice = 0;
    bool on = false;     // kToggle
    int components = 1;  // kSlider, kColor: 1 to 4
    float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float min = 0.0f;  // kSlider, kIntSlider
    float max = 1.0f;
    std::string text;  // kValue, kLog; a kButton's caption is its label
    std::string hint;  // a tooltip, or empty
    int depth = 0;     // kTreeItem
};

struct ControlGroup {
    std::string id;     // stable, e.g. "light"
    std::string title;  // e.g. "Light and material"
    std::vector<Control> controls;
};

struct Panel {
    std::vector<ControlGroup> groups;
};

// What the user did to one control: its id and new value (only the fields of its kind mean
// anything; a button's press carries none).
struct PanelChange {
    std::string id;
    int choice = 0;
    bool on = false;
    float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace velaro
