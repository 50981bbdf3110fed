/*
 * Builds a Panel with one group holding a control of every kind plus one empty group, writes it
 * with web::panelJson and parses the text back with parseJson, so every kind name, field and
 * escaped string is checked after a full round trip. The control helper derives each label from
 * its id, so a single loop can check every label. The member helper reports a missing key without
 * stopping the test.
 */
#include "platform/web/PageJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/desktop/JsonValue.h"

namespace {

using velaro::ControlKind;
using velaro::JsonValue;

// The label is always "the " plus the id, so the loop over all controls can check each label
// against its own id without a second table.
velaro::Control control(const char* id, ControlKind kind) {
    velaro::Control c;
    c.id = id;
    c.label = std::string("the ") + id;
    c.kind = kind;
    return c;
}

// A missing key is a non-fatal failure, and the function then returns a default JsonValue held in
// a function-local static. Chained lookups such as member(member(...)) therefore keep running on
// an empty value instead of dereferencing null.
const JsonValue& member(const JsonValue& object, const char* key) {
    static const JsonValue kMissing;
    const JsonValue* found = object.find(key);
    EXPECT_NE(found, nullptr) << key;
    return found ? *found : kMissing;
}

// The page's panel description, read back by a strict JSON parser: every kind by its name
// with the fields it uses; text with quotes, backslashes and control characters comes back
// byte for byte; a value JSON cannot hold is 0.
TEST(PagePanelJson, EachKindReadsBackWithItsFields) {
    velaro::Control choice = control("scene.view", ControlKind::kChoice);
    // The second choice has both an inner quote and a trailing backslash, so the writer must
    // escape each one, and the backslash must not swallow the string's closing quote.
    choice.choices = {"outlines", "say \"lit\"\\"};
    choice.choice = 1;
    velaro::Control toggle = control("clock.paused", ControlKind::kToggle);
    toggle.on = true;
    velaro::Control slider = control("light.position", ControlKind::kSlider);
    slider.components = 3;
    slider.values[0] = 1.5f;
    // NaN and negative infinity have no JSON number form; the checks below expect both to come
    // back as 0.
    slider.values[1] = std::numeric_limits<float>::quiet_NaN();
    slider.values[2] = -std::numeric_limits<float>::infinity();
    slider.min = -20.0f;
    slider.max = 20.0f;
    velaro::Control whole = control("uniform.steps", ControlKind::kIntSlider);
    whole.components = 4;  // a whole number is one value, whatever components says
    whole.values[0] = 7.0f;
    velaro::Control colour = control("material.diffuse", ControlKind::kColor);
    colour.components = 4;
    colour.values[3] = 0.25f;
    colour.hint = "over every part";
    velaro::Control log = control("log.messages", ControlKind::kLog);
    // The tab, the newline and the control byte 0x01 each need escaping inside a JSON string; the
    // text must come back byte for byte.
    log.text = "line 3:\terror\n\x01end";
    velaro::Control row = control("tree.arm", ControlKind::kTreeItem);
    row.depth = 2;
    row.text = "1 0 0 0";

    velaro::Panel panel;
    panel.groups.push_back(
        {"all",
         "All \"kinds\"",
         {choice, toggle, slider, whole, colour, control("light.reset", ControlKind::kButton),
          control("clock.time", ControlKind::kValue), log, row}});
    // An empty group must still write a controls array, which parses as present and empty rather
    // than missing.
    panel.groups.push_back({"empty", "Nothing", {}});

    JsonValue root;
    std::string error;
    // This is fatal because every later lookup reads from root.
    ASSERT_TRUE(velaro::parseJson(velaro::web::panelJson(panel), root, error)) << error;
    const JsonValue& groups = member(root, "groups");
    ASSERT_EQ(groups.items.size(), 2u);
    EXPECT_EQ(member(groups.items[0], "title").text, "All \"kinds\"");
    EXPECT_TRUE(member(groups.items[1], "controls").items.empty());
    const std::vector<JsonValue>& c = member(groups.items[0], "controls").items;
    ASSERT_EQ(c.size(), 9u);

    // These are the expected kind names, in the same order the controls were pushed into the first
    // group.
    const char* kinds[] = {"choice", "toggle", "slider", "intSlider", "color",
                           "button", "value",  "log",    "treeItem"};
    for (size_t i = 0; i < c.size(); ++i) {
        EXPECT_EQ(member(c[i], "kind").text, kinds[i]);
        EXPECT_EQ(member(c[i], "label").text, "the " + member(c[i], "id").text);
    }
    EXPECT_EQ(member(c[0], "choices").items.at(1).text, "say \"lit\"\\");
    EXPECT_EQ(member(c[0], "choice").number, 1.0);
    EXPECT_TRUE(member(c[1], "on").boolean);

    const std::vector<JsonValue>& position = member(c[2], "values").items;
    ASSERT_EQ(position.size(), 3u);
    EXPECT_EQ(position[0].number, 1.5);
    EXPECT_EQ(position[1].number, 0.0);
    EXPECT_EQ(position[2].number, 0.0);
    EXPECT_EQ(member(c[2], "min").number, -20.0);
    EXPECT_EQ(member(c[2], "max").number, 20.0);
    // The int slider was given components = 4, yet exactly one value must come out.
    EXPECT_EQ(member(c[3], "values").items.size(), 1u);
    EXPECT_EQ(member(c[3], "values").items.at(0).number, 7.0);
    EXPECT_EQ(member(c[4], "values").items.size(), 4u);
    EXPECT_EQ(member(c[4], "values").items.at(3).number, 0.25);
    EXPECT_EQ(member(c[4], "hint").text, "over every part");
    EXPECT_EQ(member(c[7], "text").text, "line 3:\terror\n\x01end");
    EXPECT_EQ(member(c[8], "depth").number, 2.0);
    EXPECT_EQ(member(c[8], "text").text, "1 0 0 0");
}

}  // namespace
