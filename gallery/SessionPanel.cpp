/*
 * Builds the session's control panel as plain data and turns the user's edits to that panel back
 * into calls on the session. describePanel gathers groups of Controls from the session, its
 * tweaks, its last probe and its part tree. applyPanelChange does the reverse: it matches a
 * change's id against the same strings and tables the builders used, so an id written in one place
 * must match the other. In lesson mode both functions take a separate, smaller path and ignore
 * every other control.
 */
#include "gallery/SessionPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "gallery/SceneTable.h"
#include "gallery/SceneTime.h"

namespace velaro {

namespace {

// A view's index here is its choice value: describePanel casts ViewMode to an index, and
// applyPanelChange bounds the choice by this array's size before casting back.
const char* const kViewNames[] = {"outlines", "lit", "normals"};  // in ViewMode's order
// Indexed the same way as lesson.shown() cast to int; applyLessonChange cycles through at most
// this many states to reach a choice.
const char* const kShownNames[] = {"yours", "reference", "slide", "flicker", "heat map"};
// The label of both reset buttons, light.reset and material.reset.
const char* const kBackToModel = "back to the model's own values";

// One override of the frame's light or material as a control.
struct TweakControl {
    // The override this control reads through Tweaks::shownValue and writes through Tweaks::set.
    Tweak tweak;
    // The change id that findTweak matches, so it must be unique across both tables.
    const char* id;
    const char* label;
    ControlKind kind;
    // How many leading components of the tweak's value the control shows, from 1 to 3 in these
    // tables.
    int components;
    // Lower end of the control's range; max is the upper end.
    float min;
    float max;
};

// The ranges hold each value the frame or the lights scene sends, with room to go well
// past it: the light within the largest scene's reach, the attenuation factors a few times
// their own.
const TweakControl kLightControls[] = {
    {Tweak::kLightPosition, "light.position", "light position", ControlKind::kSlider, 3, -20.0f,
     20.0f},
    {Tweak::kDirectionalColor, "light.directionalColor", "directional light colour",
     ControlKind::kColor, 3, 0.0f, 1.0f},
    {Tweak::kDirectionalAmbient, "light.directionalAmbient", "directional light ambient",
     ControlKind::kSlider, 1, 0.0f, 1.0f},
    {Tweak::kPointColor, "light.pointColor", "point light colour", ControlKind::kColor, 3, 0.0f,
     1.0f},
    {Tweak::kPointAmbient, "light.pointAmbient", "point light ambient", ControlKind::kSlider, 1,
     0.0f, 1.0f},
    {Tweak::kPointConstant, "light.pointConstant", "constant attenuation", ControlKind::kSlider, 1,
     0.0f, 2.0f},
    {Tweak::kPointLinear, "light.pointLinear", "linear attenuation", ControlKind::kSlider, 1, 0.0f,
     1.0f},
    {Tweak::kPointExponent, "light.pointExponent", "attenuation by distance squared",
     ControlKind::kSlider, 1, 0.0f, 0.2f},
};
// Searched after kLightControls by findTweak; shininess is a whole-number slider from 1 to 128.
const TweakControl kMaterialControls[] = {
    {Tweak::kAmbientColor, "material.ambient", "ambient colour", ControlKind::kColor, 3, 0.0f,
     1.0f},
    {Tweak::kDiffuseColor, "material.diffuse", "diffuse colour", ControlKind::kColor, 3, 0.0f,
     1.0f},
    {Tweak::kSpecularColor, "material.specular", "specular colour", ControlKind::kColor, 3, 0.0f,
     1.0f},
    {Tweak::kShininess, "material.shininess", "shininess", ControlKind::kIntSlider, 1, 1.0f,
     128.0f},
};

// The position in this array is the Joint value: jointsGroup casts i to Joint, and
// applyPanelChange casts the found offset back.
const char* const kJointIds[] = {"joints.base", "joints.lowerArm", "joints.upperArm"};
const char* const kJointLabels[] = {"base (degrees)", "lower arm (degrees)", "upper arm (degrees)"};
// Each joint slider runs from -180 to 180.
const float kJointRange = 180.0f;  // degrees each way

// learnerControl puts this before a uniform's name, and applyTweak strips it again to find the
// uniform.
const char* const kUniformPrefix = "uniform.";

Control choice(const char* id, const char* label, std::vector<std::string> choices, int chosen) {
    Control control;
    control.id = id;
    control.label = label;
    control.kind = ControlKind::kChoice;
    control.choices = std::move(choices);
    control.choice = chosen;
    return control;
}

Control toggle(const char* id, const char* label, bool on) {
    Control control;
    control.id = id;
    control.label = label;
    control.kind = ControlKind::kToggle;
    control.on = on;
    return control;
}

// Copies exactly `components` floats from values, so the caller must point at that many.
Control slider(std::string id, std::string label, ControlKind kind, int components,
               const float* values, float min, float max) {
    Control control;
    control.id = std::move(id);
    control.label = std::move(label);
    control.kind = kind;
    control.components = components;
    std::copy(values, values + components, control.values);
    control.min = min;
    control.max = max;
    return control;
}

Control button(const char* id, const char* label) {
    Control control;
    control.id = id;
    control.label = label;
    control.kind = ControlKind::kButton;
    return control;
}

Control text(const char* id, const char* label, ControlKind kind, std::string shown) {
    Control control;
    control.id = id;
    control.label = label;
    control.kind = kind;
    control.text = std::move(shown);
    return control;
}

// Puts a line break between lines but none at the end; an empty list gives an empty string.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) joined += (joined.empty() ? "" : "\n") + line;
    return joined;
}

// The scene's time within its period, where the slider shows it.
int timeInPeriod(const Session& session) {
    const int period = session.shownScene().periodMs();
    return period > 0 ? session.timeMs() % period : session.timeMs();
}

// The scene choice lists every scene by index, so the chosen value is the session's scene number.
ControlGroup sceneGroup(const Session& session) {
    ControlGroup group{"scene", "Scene", {}};
    std::vector<std::string> names;
    names.reserve(kSceneCount);
    for (int i = 0; i < kSceneCount; ++i) names.emplace_back(sceneName(i));
    group.controls.push_back(choice("scene.scene", "scene", names, session.scene()));
    group.controls.push_back(choice("scene.view", "view",
                                    {std::begin(kViewNames), std::end(kViewNames)},
                                    static_cast<int>(session.view())));
    return group;
}

// Both branches use the id clock.time, but only the periodic one is a slider; applyPanelChange
// refuses clock.time for a still scene.
ControlGroup clockGroup(const Session& session) {
    ControlGroup group{"clock", "Clock", {}};
    const int period = session.shownScene().periodMs();
    if (period > 0) {
        const float at = static_cast<float>(timeInPeriod(session));
        Control time = slider("clock.time", "time (ms)", ControlKind::kSlider, 1, &at, 0.0f,
                              static_cast<float>(period));
        // The hint gives the period, since the slider's position is the time within it.
        time.hint = "the scene repeats after " + std::to_string(period) + " ms";
        group.controls.push_back(time);
    } else {
        group.controls.push_back(text("clock.time", "time", ControlKind::kValue,
                                      std::to_string(session.timeMs()) + " ms, a still scene"));
    }
    group.controls.push_back(toggle("clock.paused", "paused", session.paused()));
    group.controls.push_back(button("clock.stepBack", "step back"));
    group.controls.push_back(button("clock.stepForward", "step forward"));
    group.controls.push_back(button("clock.jumpBack", "1 s back"));
    group.controls.push_back(button("clock.jumpForward", "1 s forward"));
    return group;
}

// Offers only the joints the shown scene reports an angle for; a scene with none yields an empty
// group, which describePanel drops.
ControlGroup jointsGroup(const Session& session) {
    ControlGroup group{"joints", "Joints", {}};
    for (int i = 0; i < 3; ++i) {
        float degrees = 0.0f;
        if (!session.shownScene().jointAngle(static_cast<Joint>(i), degrees)) continue;
        group.controls.push_back(slider(kJointIds[i], kJointLabels[i], ControlKind::kSlider, 1,
                                        &degrees, -kJointRange, kJointRange));
    }
    return group;
}

// The overrides the program drawing now has a uniform for, then the way back.
template <size_t count>
void addTweaks(ControlGroup& group, const Tweaks& tweaks, const TweakControl (&controls)[count]) {
    for (const TweakControl& each : controls) {
        // A tweak the drawing program has no uniform for gets no control, so a stale change to it
        // fails in applyTweak.
        if (!tweaks.present(each.tweak)) continue;
        const glm::vec4 value = tweaks.shownValue(each.tweak);
        Control control =
            slider(each.id, each.label, each.kind, each.components, &value.x, each.min, each.max);
        if (tweaks.overridden(each.tweak)) control.hint = "overrides the model's own value";
        group.controls.push_back(control);
    }
}

ControlGroup lightGroup(const Tweaks& tweaks) {
    ControlGroup group{"light", "Light", {}};
    addTweaks(group, tweaks, kLightControls);
    // The marker toggle alone also makes the group non-empty, so the reset button follows it.
    if (tweaks.hasLight())
        group.controls.push_back(toggle("light.marker", "show the light", tweaks.markerShown));
    if (!group.controls.empty()) group.controls.push_back(button("light.reset", kBackToModel));
    return group;
}

// Same pattern as lightGroup, with a diffuse hint added only where no override hint is already
// set.
ControlGroup materialGroup(const Tweaks& tweaks) {
    ControlGroup group{"material", "Material", {}};
    addTweaks(group, tweaks, kMaterialControls);
    for (Control& control : group.controls) {
        if (control.id == "material.diffuse" && control.hint.empty())
            control.hint = "a model's parts each have their own; set, this one paints them all";
    }
    if (!group.controls.empty()) group.controls.push_back(button("material.reset", kBackToModel));
    return group;
}

// Case-insensitive substring test: "uTintStrength" lowers to "utintstrength", which contains
// "tint", so it counts.
bool namedLikeColour(const std::string& name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* word : {"color", "colour", "tint", "albedo"}) {
        if (lower.find(word) != std::string::npos) return true;
    }
    return false;
}

// A learner's uniform by its type: a toggle, a whole-number slider, a colour for a vec3 or
// vec4 named like one, sliders for other floats; any other type is named but not offered.
Control learnerControl(const LearnerUniform& uniform) {
    const DeclaredUniform& declared = uniform.declared;
    const std::string id = kUniformPrefix + declared.name;
    // Each branch builds its control with an empty id and label; both are filled in once at the
    // end.
    Control control;
    switch (declared.type) {
        case GL_BOOL:
            // A bool uniform is on when its first stored value is non-zero.
            control = toggle("", "", uniform.values[0] != 0.0f);
            break;
        case GL_INT:
            control = slider("", "", ControlKind::kIntSlider, 1, uniform.values, uniform.min,
                             uniform.max);
            break;
        case GL_FLOAT:
        case GL_FLOAT_VEC2:
        case GL_FLOAT_VEC3:
        case GL_FLOAT_VEC4: {
            // Maps each float type to its component count: float 1, vec2 2, vec3 3, vec4 4.
            const int components = declared.type == GL_FLOAT        ? 1
                                   : declared.type == GL_FLOAT_VEC2 ? 2
                                   : declared.type == GL_FLOAT_VEC3 ? 3
                                                                    : 4;
            // A vec3 named "baseColor" becomes a colour control fixed to 0..1; a vec2
            // "colorOffset" stays a slider with the uniform's own range.
            const bool colour = components >= 3 && namedLikeColour(declared.name);
            control =
                colour ? slider("", "", ControlKind::kColor, components, uniform.values, 0.0f, 1.0f)
                       : slider("", "", ControlKind::kSlider, components, uniform.values,
                                uniform.min, uniform.max);
            break;
        }
        default:
            control = text("", "", ControlKind::kValue,
                           std::string(glslTypeName(declared.type)) + ": set in the shader only");
    }
    // Any array, size other than 1, is replaced by read-only text naming the type and length,
    // since the controls hold one value only.
    if (declared.size != 1 && control.kind != ControlKind::kValue) {
        control = text("", "", ControlKind::kValue,
                       std::string(glslTypeName(declared.type)) + "[" +
                           std::to_string(declared.size) + "]: an array, set in the shader only");
    }
    // Set after the switch and the array case, so every kind, text included, carries the prefixed
    // id, the name as label and the type as hint.
    control.id = id;
    control.label = declared.name;
    control.hint = glslTypeName(declared.type);
    return control;
}

// One control per declared learner uniform, in the order Tweaks lists them.
ControlGroup uniformsGroup(const Tweaks& tweaks) {
    ControlGroup group{"uniforms", "Your uniforms", {}};
    for (const LearnerUniform& uniform : tweaks.learnerUniforms())
        group.controls.push_back(learnerControl(uniform));
    return group;
}

// Line number of a file, from 1, or "" when it cannot be read.
std::string sourceLine(const std::string& path, int number) {
    // Reads the file again on each call; a file shorter than `number` lines, an unreadable one or
    // a number below 1 all return "".
    std::ifstream in(path);
    std::string line;
    for (int i = 1; i <= number && std::getline(in, line); ++i) {
        if (i == number) return line;
    }
    return "";
}

// Starts with the session's shader message and appends each diagnostic, so both kinds of message
// appear together.
ControlGroup logGroup(const Session& session) {
    std::string log = session.shaderMessage();
    for (const ShaderDiagnostic& found : session.currentShaders().diagnostics()) {
        std::string where = found.file;
        // A line of 0 or less means no position is known, so the entry shows the file alone and no
        // source line is quoted.
        if (found.line > 0) where += ":" + std::to_string(found.line);
        log += (log.empty() ? "" : "\n") + where + ": " + found.message;
        const std::string line = found.line > 0 ? sourceLine(found.file, found.line) : "";
        if (!line.empty()) log += "\n" + std::to_string(found.line) + " | " + line;
    }
    // Gives the group a placeholder so it is never empty and is always kept.
    if (log.empty()) log = "no shader messages";
    return {"log", "Shader messages", {text("log.messages", "messages", ControlKind::kLog, log)}};
}

std::string vectorText(const glm::vec3& v) {
    // Three fixed decimals per component; the 64 bytes hold three large values with room to spare.
    char text[64];
    snprintf(text, sizeof text, "(%.3f, %.3f, %.3f)", static_cast<double>(v.x),
             static_cast<double>(v.y), static_cast<double>(v.z));
    return text;
}

// The last probed pixel, or how to probe one.
ControlGroup probeGroup(const ProbeResult& probed) {
    ControlGroup group{"probe", "Pixel probe", {}};
    if (!probed.valid) {
        const std::string how =
            probed.problem.empty() ? "click the picture, or press i over it" : probed.problem;
        group.controls.push_back(text("probe.how", "probe", ControlKind::kValue, how));
        return group;
    }
    char where[32];
    snprintf(where, sizeof where, "(%d, %d)", probed.x, probed.y);
    group.controls.push_back(text("probe.pixel", "pixel", ControlKind::kValue, where));
    group.controls.push_back(
        text("probe.part", "part", ControlKind::kValue, probed.hit() ? probed.path : "background"));
    group.controls.push_back(
        text("probe.color", "colour", ControlKind::kValue, vectorText(probed.color)));
    if (!probed.hit()) return group;
    char depth[32];
    snprintf(depth, sizeof depth, "%.5f", static_cast<double>(probed.depth));
    group.controls.push_back(text("probe.depth", "depth", ControlKind::kValue, depth));
    group.controls.push_back(
        text("probe.position", "world position", ControlKind::kValue, vectorText(probed.position)));
    group.controls.push_back(
        text("probe.normal", "world normal", ControlKind::kValue, vectorText(probed.normal)));
    return group;
}

// A part's model matrix, row by row as it is written on paper, and the angles that make it.
std::string partText(const Part& part) {
    std::string shown = "model matrix:";
    for (int row = 0; row < 4; ++row) {
        char line[96];
        // Indexes model[column][row] with the row fixed, so each printed line runs across the four
        // columns, and a translation ends up in the last column of the first three lines.
        snprintf(line, sizeof line, "\n%8.3f %8.3f %8.3f %8.3f",
                 static_cast<double>(part.model[0][row]), static_cast<double>(part.model[1][row]),
                 static_cast<double>(part.model[2][row]), static_cast<double>(part.model[3][row]));
        shown += line;
    }
    for (const JointAngle& joint : part.joints) {
        char angle[32];
        snprintf(angle, sizeof angle, ": %.1f degrees", static_cast<double>(joint.degrees));
        shown += "\n" + joint.name + angle;
    }
    return shown;
}

// The scene's parts, parent before children; the selected one on.
ControlGroup treeGroup(const PartTree& parts, int selected) {
    ControlGroup group{"tree", "Model tree", {}};
    for (int i = 0; i < parts.size(); ++i) {
        Control item;
        // The index after "tree.part." is what applyPanelChange parses back with atoi.
        item.id = "tree.part." + std::to_string(i);
        item.label = parts[i].name;
        item.kind = ControlKind::kTreeItem;
        // The item's nesting level in the tree.
        item.depth = parts.depth(i);
        item.on = i == selected;
        // The part's matrix and joint angles travel as the item's text.
        item.text = partText(parts[i]);
        group.controls.push_back(item);
    }
    return group;
}

ControlGroup helpGroup(const std::vector<std::string>& lines) {
    return {"help", "Keys", {text("help.keys", "keys", ControlKind::kLog, joinLines(lines))}};
}

// Reuses the group ids "scene" and "log", but its control ids begin with "lesson." or are
// log.messages, which only applyLessonChange acts on.
Panel lessonPanel(const LessonMode& lesson, const std::vector<std::string>& help) {
    Panel panel;
    ControlGroup views{"scene", "Lesson", {}};
    std::vector<std::string> names;
    for (int i = 0; i < lesson.viewCount(); ++i) {
        const LessonView& view = lesson.lessonShown().views[static_cast<size_t>(i)];
        // Shown from 1 while the choice value stays 0-based: index 0 reads "view 1: " and the
        // scene's name.
        names.push_back("view " + std::to_string(i + 1) + ": " + sceneName(view.scene));
    }
    views.controls.push_back(choice("lesson.view", "view", names, lesson.view()));
    views.controls.push_back(choice("lesson.shown", "shown",
                                    {std::begin(kShownNames), std::end(kShownNames)},
                                    static_cast<int>(lesson.shown())));
    panel.groups.push_back(views);
    panel.groups.push_back(
        {"log",
         "Checks and builds",
         {text("log.messages", "messages", ControlKind::kLog, joinLines(lesson.statusLines()))}});
    panel.groups.push_back(helpGroup(help));
    return panel;
}

// Takes the group by value so a kept one is moved, not copied, into the panel.
void keepIfAny(Panel& panel, ControlGroup group) {
    if (!group.controls.empty()) panel.groups.push_back(std::move(group));
}

// Components of a tweak's value from a change: a colour keeps the alpha the frame sent.
glm::vec4 tweakValue(const Tweaks& tweaks, Tweak tweak, const PanelChange& change) {
    glm::vec4 value = tweaks.shownValue(tweak);
    // vec4 and vec3 tweaks both take three components, so a colour (0.2, 0.4, 0.6, 1) edited to
    // red 0.9 becomes (0.9, 0.4, 0.6, 1); other types take one.
    const int components = tweakInfo(tweak).type == GL_FLOAT_VEC4   ? 3
                           : tweakInfo(tweak).type == GL_FLOAT_VEC3 ? 3
                                                                    : 1;
    for (int i = 0; i < components; ++i) value[i] = change.values[i];
    return value;
}

// Points into the static tables, so the result stays valid for the whole program.
const TweakControl* findTweak(const std::string& id) {
    for (const TweakControl& each : kLightControls) {
        if (id == each.id) return &each;
    }
    for (const TweakControl& each : kMaterialControls) {
        if (id == each.id) return &each;
    }
    return nullptr;
}

// Returns false for a name no longer declared, such as a change from a panel drawn before a
// rebuild; otherwise whatever setLearner reports.
bool applyLearnerChange(Tweaks& tweaks, const std::string& name, const PanelChange& change) {
    const auto& uniforms = tweaks.learnerUniforms();
    const auto found = std::find_if(uniforms.begin(), uniforms.end(), [&name](const auto& each) {
        return each.declared.name == name;
    });
    if (found == uniforms.end()) return false;
    float values[4];
    // All four floats are passed whatever the type; setLearner receives the full array.
    std::copy(change.values, change.values + 4, values);
    if (found->declared.type == GL_BOOL) values[0] = change.on ? 1.0f : 0.0f;  // a toggle
    return tweaks.setLearner(name, values);
}

// Tries the table ids first, then the resets and the marker, then the uniform prefix; anything
// else is not a tweak and yields false.
bool applyTweak(Session& session, const PanelChange& change) {
    Tweaks& tweaks = session.tweaks();
    const std::string prefix = kUniformPrefix;
    if (const TweakControl* each = findTweak(change.id)) {
        // A tweak the current program lacks is refused rather than stored.
        if (!tweaks.present(each->tweak)) return false;
        tweaks.set(each->tweak, tweakValue(tweaks, each->tweak, change));
    } else if (change.id == "light.reset") {
        tweaks.restore(TweakGroup::kLight);
    } else if (change.id == "material.reset") {
        tweaks.restore(TweakGroup::kMaterial);
    } else if (change.id == "light.marker") {
        tweaks.markerShown = change.on;
    } else if (change.id.compare(0, prefix.size(), prefix) == 0) {
        return applyLearnerChange(tweaks, change.id.substr(prefix.size()), change);
    } else {
        return false;
    }
    return true;
}

bool applyLessonChange(LessonMode& lesson, const PanelChange& change) {
    if (change.id == "lesson.view") {
        // The view moves by a relative step: at view 1, choosing 3 calls stepView(2).
        if (change.choice < 0 || change.choice >= lesson.viewCount()) return false;
        lesson.stepView(change.choice - lesson.view());
        return true;
    }
    if (change.id == "lesson.shown") {
        const int count = static_cast<int>(std::size(kShownNames));
        if (change.choice < 0 || change.choice >= count) return false;
        // The loop is bounded by the count of shown states, so it ends even if cycling never lands
        // on the choice.
        for (int i = 0; i < count && static_cast<int>(lesson.shown()) != change.choice; ++i)
            lesson.cycleShown();
        return true;
    }
    return false;
}

}  // namespace

// In lesson mode the lesson panel replaces all of these. Otherwise scene, clock, probe, log and
// help always appear, while joints, light, material, uniforms and tree appear only when they have
// controls.
Panel describePanel(const Session& session) {
    if (const LessonMode* lesson = session.lessonMode())
        return lessonPanel(*lesson, session.keyHelp());
    Panel panel;
    panel.groups.push_back(sceneGroup(session));
    panel.groups.push_back(clockGroup(session));
    keepIfAny(panel, jointsGroup(session));
    keepIfAny(panel, lightGroup(session.tweaks()));
    keepIfAny(panel, materialGroup(session.tweaks()));
    keepIfAny(panel, uniformsGroup(session.tweaks()));
    panel.groups.push_back(probeGroup(session.lastProbe()));
    keepIfAny(panel, treeGroup(session.parts(), session.selectedPart()));
    panel.groups.push_back(logGroup(session));
    panel.groups.push_back(helpGroup(session.keyHelp()));
    return panel;
}

// A lesson session answers only to lesson controls, and is marked changed only when one applies.
bool applyPanelChange(Session& session, const PanelChange& change) {
    if (LessonMode* lesson = session.lessonMode()) {
        const bool applied = applyLessonChange(*lesson, change);
        if (applied) session.markChanged();
        return applied;
    }
    const std::string& id = change.id;
    // The time is taken once, before any change, so seeks are relative to the moment the user
    // acted on.
    const int now = session.timeMs();
    if (id == "scene.scene") {
        if (change.choice < 0 || change.choice >= kSceneCount) return false;
        session.showScene(change.choice);
    } else if (id == "scene.view") {
        if (change.choice < 0 || change.choice >= static_cast<int>(std::size(kViewNames)))
            return false;
        session.setView(static_cast<ViewMode>(change.choice));
    } else if (id == "clock.time") {
        if (session.shownScene().periodMs() <= 0) return false;
        // Within the period shown, so that the clock stays where the slider says it is.
        session.seek(now - timeInPeriod(session) + static_cast<int>(std::lround(change.values[0])));
    } else if (id == "clock.paused") {
        session.setPaused(change.on);
    } else if (id == "clock.stepBack" || id == "clock.stepForward") {
        session.setPaused(true);  // a step holds the clock at the moment it shows
        session.seek(now + (id == "clock.stepBack" ? -kSceneStepMs : kSceneStepMs));
    } else if (id == "clock.jumpBack" || id == "clock.jumpForward") {
        // Unlike a step, a jump leaves the pause state as it was.
        session.seek(now + (id == "clock.jumpBack" ? -kJumpMs : kJumpMs));
    } else if (id.compare(0, 10, "tree.part.") == 0) {
        // Selecting the selected part again lets it go.
        const int part = std::atoi(id.c_str() + 10);
        // Selecting 2 while 2 is selected passes -1, which clears the selection.
        session.selectPart(part == session.selectedPart() ? -1 : part);
        session.markChanged();
    } else if (id.compare(0, 7, "joints.") == 0) {
        const auto found = std::find(std::begin(kJointIds), std::end(kJointIds), id);
        // An id that starts with "joints." but names no joint is refused.
        if (found == std::end(kJointIds)) return false;
        // Returns setJoint's own result; this branch makes no markChanged call.
        return session.setJoint(static_cast<Joint>(found - std::begin(kJointIds)),
                                change.values[0]);
    } else {
        // Every other id goes to applyTweak; an unknown one ends there with false and leaves the
        // session unmarked.
        if (!applyTweak(session, change)) return false;
        session.markChanged();
    }
    return true;
}

}  // namespace velaro
