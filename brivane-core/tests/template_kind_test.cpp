/*
 * Checks how the kinds of template elements are read from JSON and written back. Most cases go
 * through kind_rewritten, which reads a text and writes it again, so a single string comparison
 * covers both the values read and the form they are written in. Objects and arrays are both
 * accepted as input, but the output is an object with its keys in a fixed order. The other tests
 * look at the parsed values themselves: chart defaults, the forms of a colour reference and the
 * copying of charts.
 */
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/template/kind.hpp"
#include "brivane-core/tests/json_test_support.hpp"

namespace brivane::tmpl {
namespace {

using test::outcome;
using test::parsed;

// The kind read from `text`, written again in the compact form.
std::string kind_rewritten(std::string_view text) {
    auto kind = TemplateKind::deserialize(parsed(text));
    // A failed read becomes a string as well, so it shows up in the comparison as a mismatch that
    // carries the reason.
    if (!kind) return "refused: " + kind.error().message;
    return json::to_compact(*kind);
}

// Only type, data and kind are given here; the other twelve keys are filled in with defaults. The
// defaults of the axes differ: axis_y shows its grid and axis_x does not.
TEST(TemplateKindJson, MinimalChartIsWrittenWithAllFifteenKeys) {
    EXPECT_EQ(kind_rewritten(R"({"type": "chart", "data": "$slots.donnees", "kind": "bars"})"),
              R"({"type":"chart","data":"$slots.donnees","kind":"bars","orientation":"vertical","stacking":"none",)"
              R"("bar_width_ratio":0.7,"corner_radius":0.0,"inner_ratio":0.0,"area":false,"area_opacity":0.25,)"
              R"("value_labels":{"visible":false,"decimals":0,"prefix":"","suffix":""},"label_size":18.0,)"
              R"("legend":{"visible":true,"position":"right"},"axis_x":{"visible":true,"grid":false},)"
              R"("axis_y":{"visible":true,"grid":true}})");
    // Trailing settings of the array form take the same defaults.
    EXPECT_EQ(kind_rewritten(R"(["chart", "$slots.donnees", "bars"])"),
              kind_rewritten(R"({"type": "chart", "data": "$slots.donnees", "kind": "bars"})"));
    // The array form goes by position, here up to bar_width_ratio in sixth place. The nine
    // settings after it fall back to their defaults, each axis to its own.
    auto pie = TemplateKind::deserialize(parsed(R"(["chart", "$slots.d", "pie", "horizontal", "stacked", 0.5])"));
    ASSERT_TRUE(pie.has_value());
    // Refers into pie, which has to stay alive and unchanged during the checks below.
    const TemplateChart& chart = *std::get<TemplateKind::Chart>(pie->value);
    EXPECT_EQ(chart.kind, chart::ChartKind::Pie);
    EXPECT_EQ(chart.orientation, chart::Orientation::Horizontal);
    EXPECT_EQ(chart.bar_width_ratio, 0.5);
    EXPECT_EQ(chart.label_size, 18.0f);
    EXPECT_TRUE(chart.axis_y.grid);
    EXPECT_FALSE(chart.axis_x.grid);
}

// The written form does not depend on the input: keys may come in any order, and a weight of
// "bold" or {"bold": null} is written as "bold". Shape names keep their case, so "Rectangle" is
// not turned into "rectangle". A font size of 0.1 has to stay 0.1; widened to a double first, the
// float would print as 0.10000000149011612.
TEST(TemplateKindJson, WrittenBack) {
    struct Case {
        const char* text;
        const char* written;
    };
    const Case cases[] = {
        // Fill and stroke absent are written as null, the corner radius always.
        {R"({"type": "shape", "shape": "rectangle"})",
         R"({"type":"shape","shape":"rectangle","fill":null,"stroke":null,"corner_radius":0.0})"},
        {R"(["shape", "Rectangle", null, null])",
         R"({"type":"shape","shape":"Rectangle","fill":null,"stroke":null,"corner_radius":0.0})"},
        // Both colour forms are written as the object; any string is a token.
        {R"({"type": "shape", "shape": "star", "fill": [15, 98, 254, 255], "stroke": ["#FF0000", 2]})",
         R"({"type":"shape","shape":"star","fill":{"r":15,"g":98,"b":254,"a":255},)"
         R"("stroke":{"color":"#FF0000","width":2.0},"corner_radius":0.0})"},
        {R"({"type": "shape", "shape": "star", "fill": {"a": 255, "b": 254, "g": 98, "r": 15}, "corner_radius": 3})",
         R"({"type":"shape","shape":"star","fill":{"r":15,"g":98,"b":254,"a":255},"stroke":null,"corner_radius":3.0})"},
        // The array form of a text is its object form; a key a text does not have is dropped.
        {R"(["text", "$slots.titre", "$fonts.display", 128, "bold", "$colors.text", "left"])",
         R"({"type":"text","content":"$slots.titre","font_family":"$fonts.display","font_size":128.0,)"
         R"("weight":"bold","color":"$colors.text","align":"left"})"},
        {R"({"align": "left", "color": "$colors.text", "content": "$slots.titre", "font_family": "$fonts.display",
             "font_size": 128, "type": "text", "weight": {"bold": null}, "shadow": {"x": 1}})",
         R"({"type":"text","content":"$slots.titre","font_family":"$fonts.display","font_size":128.0,)"
         R"("weight":"bold","color":"$colors.text","align":"left"})"},
        // A 32-bit size keeps its own shortest digits.
        {R"({"type": "text", "content": "a", "font_family": "Inter", "font_size": 0.1, "weight": "light",
             "color": {"r": 1, "g": 2, "b": 3, "a": 4}, "align": "center"})",
         R"({"type":"text","content":"a","font_family":"Inter","font_size":0.1,"weight":"light",)"
         R"("color":{"r":1,"g":2,"b":3,"a":4},"align":"center"})"},
        {R"(["image", "$slots.photo"])", R"({"type":"image","asset":"$slots.photo"})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kind_rewritten(c.text), c.written) << c.text;
    }
}

// A string is kept as a token without a check of its contents, and an array or object has to be a
// complete colour.
TEST(TemplateKindJson, ColorRefShapesInOrder) {
    EXPECT_EQ(ColorRef::deserialize(parsed(R"("$colors.accent")")), (ColorRef{"$colors.accent"}));
    EXPECT_EQ(ColorRef::deserialize(parsed(R"("#FF0000")")), (ColorRef{"#FF0000"}));
    EXPECT_EQ(ColorRef::deserialize(parsed("[15, 98, 254, 255]")), (ColorRef{Color{15, 98, 254, 255}}));
    // The near misses are a missing component, 256, which is one above the range, and 255.0, which
    // is not written as an integer. Each gives the same general message, with no hint of which
    // component was wrong.
    for (const char* text : {"null", "7", "true", "[15, 98, 254]", "[15, 98, 254, 256]", R"({"r": 1, "g": 2, "b": 3})",
                             "[15, 98, 254, 255.0]"}) {
        EXPECT_EQ(outcome(ColorRef::deserialize(parsed(text))), "data did not match any variant of untagged enum ColorRef")
            << text;
    }
}

// The chart sits behind a box, yet it has to behave as a plain value: copying the kind copies the
// chart, and equality compares the charts and not their addresses. If the box were shared, the
// change made through copy would also reach read.
TEST(TemplateKindJson, ChartsAreBoxedValues) {
    auto read = TemplateKind::deserialize(parsed(R"({"type": "chart", "data": "$slots.d", "kind": "lines"})"));
    ASSERT_TRUE(read.has_value());
    TemplateKind copy = *read;
    EXPECT_EQ(copy, *read);
    std::get<TemplateKind::Chart>(copy.value)->area = true;
    EXPECT_NE(copy, *read);
    EXPECT_FALSE(std::get<TemplateKind::Chart>(read->value)->area);
}

}  // namespace
}  // namespace brivane::tmpl
