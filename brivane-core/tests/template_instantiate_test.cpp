/*
 * Checks what instantiate makes of a template, slot values, a theme and a slide size. Most tests
 * parse a template from JSON, pass it through made, and compare the keys, frames or kind fields of
 * the returned elements. The expected results cover layout in repeated zones, scaling, key order,
 * chart data and theme lookups. Two kinds of failure are kept apart: a template with findings is
 * refused as a whole with an error, while an item that lacks its value or overflows is left out
 * and the rest are still returned.
 */
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/src/template/instantiate.hpp"
#include "brivane-core/tests/template_test_support.hpp"

namespace brivane::tmpl {
namespace {

using test::cat;
using test::fixture;
using test::fixture_slots;
using test::keys;
using test::kind_of;
using test::list_value;
using test::make_template;
using test::SlotValues;
using test::text_item;
using test::text_value;

// Runs instantiate and unwraps the result. An error is recorded with its text but does not stop
// the test, and the caller gets an empty vector. Callers therefore check the size or use at()
// before they read elements by index. The default slide of 1920 by 1080 leaves template units
// unscaled.
std::vector<model::Element> made(const Template& t, const SlotValues& values, model::Size size = {1920, 1080},
                                 const model::Theme& theme = model::Theme::default_theme()) {
    auto elements = instantiate(t, values, theme, size);
    EXPECT_TRUE(elements.has_value()) << (elements ? "" : elements.error().display());
    return elements ? *elements : std::vector<model::Element>{};
}

// Frames as their JSON text, which shows every number to the last bit.
std::vector<std::string> frames(const std::vector<model::Element>& elements) {
    std::vector<std::string> out;
    for (const model::Element& element : elements) out.push_back(json::to_compact(element.transform));
    return out;
}

// Writes an expected frame through the same JSON writer that frames() uses, so the two compare as
// text. As no rounding is forgiven, the expected numbers have to be computed to the very same
// double as the layout gives.
std::string frame(double x, double y, double w, double h, double rotation = 0) {
    return json::to_compact(model::Transform{x, y, w, h, rotation});
}

// The n items have no fields at all. That is enough for the zone test, whose only repeated element
// is a shape that refers to no field.
SlotValues items(std::size_t n) { return {{"points", list_value(std::vector<SlotItem>(n))}}; }

// A list slot that asks for 1 to 9 items. The zone test also passes 0 items, below that minimum,
// and expects an empty result, not an error.
const std::string points_slot = R"({"points": {"type": "list", "min": 1, "max": 9, "item": {}}})";

TEST(TemplateInstantiate, ZonesLayOutOneCellPerItem) {
    // Three cells share what the two gaps leave: (1720 - 2 * 40) / 3 is about 546.67. The second
    // cell starts at 100 + 546.67 + 40 = 686.67 and its item, 20 further in, at 706.67. "fill"
    // takes the x offset off both sides, hence cw - 40, or 1720 - 40 = 1680 when a single cell
    // spans the zone.
    const double cw = (1720.0 - 80) / 3;
    const double ch = (600.0 - 80) / 3;
    // Two gaps of 1000 exceed the zone of 1720, so each cell is -280 / 3, about -93.33 wide.
    // "fill" then gives about -133.33, and the second item still lands at 100 + 906.67 + 20 =
    // 1026.67.
    const double negative = (1720.0 - 2 * 1000) / 3;
    struct Case {
        std::string direction;
        std::string gap;
        std::size_t items;
        std::vector<std::string> frames;
    };
    // An item at (20, 10) in every cell, "fill" wide and 50 high.
    const Case cases[] = {
        {"row", "40", 3, {frame(120, 210, cw - 40, 50), frame(100 + (cw + 40) + 20, 210, cw - 40, 50),
                        frame(100 + 2 * (cw + 40) + 20, 210, cw - 40, 50)}},
        {"column", "40", 3, {frame(120, 210, 1680, 50), frame(120, 200 + (ch + 40) + 10, 1680, 50),
                           frame(120, 200 + 2 * (ch + 40) + 10, 1680, 50)}},
        {"row", "40", 1, {frame(120, 210, 1680, 50)}},
        {"row", "40", 0, {}},
        // Gaps wider than the zone: cells of negative width, used as they are.
        {"row", "1000", 3, {frame(120, 210, negative - 40, 50), frame(100 + (negative + 1000) + 20, 210, negative - 40, 50),
                          frame(100 + 2 * (negative + 1000) + 20, 210, negative - 40, 50)}},
    };
    for (const Case& c : cases) {
        // The direction is spliced in between quotes and the gap without them, so the gap reads as
        // a JSON number.
        Template t = make_template(
            points_slot,
            cat(R"({"repeat": {"slot": "points", "zone": {"x": 100, "y": 200, "w": 1720, "h": 600}, "direction": ")",
                c.direction, R"(", "gap": )", c.gap, R"(, "elements": [
                    {"key": "box", "transform": {"x": 20, "y": 10, "w": "fill", "h": 50},
                     "kind": {"type": "shape", "shape": "rectangle"}}]}})"));
        EXPECT_EQ(frames(made(t, items(c.items))), c.frames) << c.direction << " over " << c.items;
    }
}

// A text of size 48 and a shape with a stroke of 3 and a corner radius of 12, both
// at (300, 150, 600, 90) turned by 30 degrees.
const std::string scaled_items = R"(
    {"key": "texte", "transform": {"x": 300, "y": 150, "w": 600, "h": 90, "rotation": 30},
     "kind": {"type": "text", "content": "Bonjour", "font_family": "Inter", "font_size": 48, "weight": "bold",
              "color": [1, 2, 3, 255], "align": "center"}},
    {"key": "forme", "transform": {"x": 300, "y": 150, "w": 600, "h": 90, "rotation": 30},
     "kind": {"type": "shape", "shape": "rectangle", "stroke": {"color": [1, 2, 3, 255], "width": 3},
              "corner_radius": 12}})";

// The slide size divided by the template size of 1920 by 1080 gives one scale per axis. At 1280 by
// 720 both are 2/3, so x goes from 300 to 200 and the font from 48 to 32. At 1920 by 540 the
// scales are 1 and 0.5, so y goes from 150 to 75 while the font stays at 48.
TEST(TemplateInstantiate, ScalesTemplateUnitsToTheSlide) {
    struct Case {
        model::Size slide;
        model::Transform frame;
        float font_size;
        double stroke;
        double radius;
    };
    const Case cases[] = {
        {{1280, 720}, {200, 100, 400, 60, 30}, 32, 2, 8},
        // Only the horizontal scale applies to font sizes, strokes and radii.
        {{1920, 540}, {300, 75, 600, 45, 30}, 48, 3, 12},
    };
    for (const Case& c : cases) {
        auto elements = made(make_template("{}", scaled_items), {}, c.slide);
        // Stops the test here if an item is missing, since the checks below index the text as
        // element 0 and the shape as element 1.
        ASSERT_EQ(elements.size(), 2u);
        for (const model::Element& element : elements) {
            // A scale such as 2/3 has no exact double, so the scaled numbers are compared with a
            // tolerance of a few last digits. The rotation is not scaled and has to match exactly.
            EXPECT_DOUBLE_EQ(element.transform.x, c.frame.x);
            EXPECT_DOUBLE_EQ(element.transform.y, c.frame.y);
            EXPECT_DOUBLE_EQ(element.transform.w, c.frame.w);
            EXPECT_DOUBLE_EQ(element.transform.h, c.frame.h);
            EXPECT_EQ(element.transform.rotation, 30);
        }
        EXPECT_EQ(kind_of<model::TextElement>(elements[0]).font_size, c.font_size);
        const auto& shape = kind_of<model::ShapeElement>(elements[1]);
        EXPECT_DOUBLE_EQ(shape.stroke->width, c.stroke);
        EXPECT_DOUBLE_EQ(shape.corner_radius, c.radius);
    }
}

// An element made by a zone gets the slot name, the item index from 0 and its own key, as in
// "points[1].body". Every element of one item comes before the next item begins. Elements outside
// a zone keep their plain key and their place in the template.
TEST(TemplateInstantiate, KeysComeItemByItemInTemplateOrder) {
    SlotValues values{{"titre", text_value("Titre")},
                      {"points", list_value({{{"title", "A"}, {"body", "a"}}, {{"title", "B"}, {"body", "b"}}})},
                      {"donnees", list_value({})}};
    auto elements = made(fixture(), values);
    EXPECT_EQ(keys(elements), (std::vector<std::string>{"titre", "points[0].title", "points[0].body",
                                                        "points[1].title", "points[1].body", "graph", "pied"}));
    std::vector<std::string> contents;
    // Only the first five elements are texts made from slots; the sixth is the chart, which must
    // not be read as a TextElement.
    for (std::size_t i = 0; i < 5; ++i) contents.push_back(kind_of<model::TextElement>(elements[i]).content);
    EXPECT_EQ(contents, (std::vector<std::string>{"Titre", "A", "a", "B", "b"}));
}

// A reference to a slot with no value, or with a value of the wrong type, drops just the element
// that holds it; "pied" survives every case. An item lacking a field loses one element and still
// uses up its index, so the item after it stays points[2]. An empty text counts as a value, so
// "titre" is kept.
TEST(TemplateInstantiate, ReferencesWithoutValueYieldNoElement) {
    const SlotItem both{{"title", "A"}, {"body", "a"}};
    struct Case {
        std::string what;
        SlotValues values;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"no values at all", {}, {"pied"}},
        {"a list where a text is needed",
         {{"titre", list_value({})}, {"donnees", text_value("12")}},
         {"pied"}},
        {"a zone over a text", {{"points", text_value("A")}}, {"pied"}},
        {"an item lacking a field",
         {{"points", list_value({both, {{"title", "B"}}, both})}},
         {"points[0].title", "points[0].body", "points[1].title", "points[2].title", "points[2].body", "pied"}},
        // A zone over an empty list yields nothing; a chart yields an empty chart.
        {"empty lists",
         {{"titre", text_value("")}, {"points", list_value({})}, {"donnees", list_value({})}},
         {"titre", "graph", "pied"}},
    };
    for (const Case& c : cases) EXPECT_EQ(keys(made(fixture(), c.values)), c.keys) << c.what;
}

// Each row adds one category and one value to every series, which keeps them all the same length.
// A missing cell becomes "" in the categories and 0 in a series: the second row has no "mois" and
// no "couts", and so gives "" and 0. The column "autre" belongs to no series and is ignored.
TEST(TemplateInstantiate, ChartsTakeTheirDataFromRows) {
    SlotValues values{{"donnees", list_value({{{"mois", "jan"}, {"ventes", "3"}, {"couts", "1"}},
                                              {{"ventes", "4"}},
                                              {{"mois", "mar"}, {"couts", "2.5"}, {"autre", "9"}}})}};
    auto elements = made(fixture(), values);
    ASSERT_EQ(keys(elements), (std::vector<std::string>{"graph", "pied"}));
    const auto& chart = kind_of<chart::ChartElement>(elements[0]);
    EXPECT_EQ(chart.categories, (std::vector<std::string>{"jan", "", "mar"}));
    ASSERT_EQ(chart.series.size(), 2u);
    chart::Serie ventes;
    ventes.label = "ventes";
    ventes.values = {3, 4, 0};
    chart::Serie couts;
    couts.label = "couts";
    couts.values = {1, 0, 2.5};
    EXPECT_EQ(chart.series, (std::vector<chart::Serie>{ventes, couts}));

    // No rows: no categories, every series without values.
    elements = made(fixture(), {{"donnees", list_value({})}});
    // The assignment above destroyed the elements that `chart` refers into, so that reference must
    // not be used from here on.
    const auto& empty = kind_of<chart::ChartElement>(elements[0]);
    EXPECT_TRUE(empty.categories.empty());
    // Only the values are cleared. The labels stay, because a chart without rows still has to list
    // its series.
    ventes.values.clear();
    couts.values.clear();
    EXPECT_EQ(empty.series, (std::vector<chart::Serie>{ventes, couts}));
}

// The slide is half the template size, which would turn a radius of 6 into 3 and a label size of
// 20 into 10 if charts were scaled as shapes and texts are. The frame is the only part of a chart
// that depends on the slide size.
TEST(TemplateInstantiate, ChartSettingsAreCopiedUnscaled) {
    Template t = make_template(fixture_slots, R"({"key": "graph", "transform": {"x": 0, "y": 0, "w": 960, "h": 540},
        "kind": {"type": "chart", "data": "$slots.donnees", "kind": "lines", "orientation": "horizontal",
                 "stacking": "stacked", "bar_width_ratio": 0.5, "corner_radius": 6, "inner_ratio": 0.3, "area": true,
                 "area_opacity": 0.4, "value_labels": {"visible": true, "decimals": 1, "suffix": " %"},
                 "label_size": 20, "legend": {"visible": false}, "axis_x": {"title": "Mois"},
                 "axis_y": {"min": 0}}})");
    auto elements = made(t, {{"donnees", list_value({})}}, {960, 540});
    const auto& chart = kind_of<chart::ChartElement>(elements.at(0));
    // Refers to the chart settings as parsed, inside t, so t has to outlive the checks. Comparing
    // with them shows that the copy is faithful without repeating each literal.
    const auto& source = *std::get<TemplateKind::Chart>(std::get<TemplateElement::Item>(t.elements[0].value).kind.value);
    EXPECT_EQ(chart.kind, source.kind);
    EXPECT_EQ(chart.orientation, source.orientation);
    EXPECT_EQ(chart.stacking, source.stacking);
    EXPECT_EQ(chart.bar_width_ratio, source.bar_width_ratio);
    EXPECT_EQ(chart.corner_radius, 6);
    EXPECT_EQ(chart.inner_ratio, source.inner_ratio);
    EXPECT_EQ(chart.area, source.area);
    EXPECT_EQ(chart.area_opacity, source.area_opacity);
    EXPECT_EQ(chart.value_labels, source.value_labels);
    EXPECT_EQ(chart.label_size, 20);
    EXPECT_EQ(chart.legend, source.legend);
    EXPECT_EQ(chart.axis_x, source.axis_x);
    EXPECT_EQ(chart.axis_y, source.axis_y);
}

TEST(TemplateInstantiate, DataCellsReadAsNumbersOrZero) {
    struct Cell {
        std::string text;
        double value;
    };
    const Cell cells[] = {
        {"12.5", 12.5}, {" 7 ", 7},   {"\u00A07\u2003", 7}, {"1,5", 0}, {"", 0},      {"+.5", 0.5}, {"5.", 5},
        {".", 0},       {"-", 0},     {"1e3", 1000},        {"1E+3", 1000}, {"1e", 0}, {"5%", 0},  {"1 000", 0},
        {"0x10", 0},    {"inf", 0},   {"-Infinity", 0},     {"NaN", 0}, {"1e400", 0}, {"-2.5e-1", -0.25},
    };
    SlotValue::List rows;
    std::vector<double> expected;
    for (const Cell& cell : cells) {
        rows.push_back({{"ventes", cell.text}});
        expected.push_back(cell.value);
    }
    // This row lacks the column altogether, which has to give the same 0 as an unreadable cell.
    rows.push_back({{"mois", "sans valeur"}});
    expected.push_back(0);

    auto elements = made(fixture(), {{"donnees", list_value(rows)}});
    const auto& values = kind_of<chart::ChartElement>(elements.at(0)).series.at(0).values;
    ASSERT_EQ(values.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The last value has no entry in cells, so the index is tested before the message reads
        // cells[i].
        EXPECT_EQ(values[i], expected[i]) << (i < std::size(cells) ? cells[i].text : "a row without the column");
    }
}

TEST(TemplateInstantiate, ThemeReferencesAndLiterals) {
    Template t = make_template("{}", R"(
        {"key": "display", "transform": [0, 0, 10, 10], "kind": ["text", "a", "$fonts.display", 10, "bold", "$colors.accent", "left"]},
        {"key": "body", "transform": [0, 0, 10, 10], "kind": ["text", "Total: $5", "$fonts.body", 10, "bold", "$colors.background", "left"]},
        {"key": "mono", "transform": [0, 0, 10, 10], "kind": ["text", "b", "$fonts.mono", 10, "bold", "$colors.surface", "left"]},
        {"key": "literal", "transform": [0, 0, 10, 10], "kind": ["text", "c", "Inter Tight", 10, "bold", [9, 8, 7, 6], "left"]},
        {"key": "shape", "transform": [0, 0, 10, 10], "kind": {"type": "shape", "shape": "hexagone", "fill": "$colors.text",
                                                               "stroke": {"color": "$colors.accent", "width": 2}}},
        {"key": "image", "transform": [0, 0, 10, 10], "opacity": 0.5, "locked": true,
         "kind": {"type": "image", "asset": "$slots.photo"}})");
    model::Theme theme = model::Theme::default_theme();
    // Every font and colour gets its own value, so a lookup that picks the wrong entry shows up.
    // The expected values are read back through the named fields of the theme.
    theme.fonts = {"Display", "Body", "Mono"};
    theme.colors = {{1, 1, 1, 255}, {2, 2, 2, 255}, {3, 3, 3, 255}, {4, 4, 4, 255}};
    auto elements = made(t, {}, {1920, 1080}, theme);
    ASSERT_EQ(elements.size(), 6u);
    struct Text {
        std::string content;
        std::string font;
        Color color;
    };
    // In the same order as the first four template items, which the loop below relies on. A dollar
    // sign alone makes no reference: "Total: $5" comes through as written, as do a plain font name
    // and a colour given in numbers.
    const Text texts[] = {{"a", theme.fonts.display, theme.colors.accent},
                          {"Total: $5", theme.fonts.body, theme.colors.background},
                          {"b", theme.fonts.mono, theme.colors.surface},
                          {"c", "Inter Tight", {9, 8, 7, 6}}};
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        const auto& text = kind_of<model::TextElement>(elements[i]);
        EXPECT_EQ(text.content, texts[i].content);
        EXPECT_EQ(text.font_family, texts[i].font);
        EXPECT_EQ(text.color, texts[i].color);
    }
    const auto& shape = kind_of<model::ShapeElement>(elements[4]);
    EXPECT_EQ(shape.shape.tag_text(), "hexagone");
    EXPECT_EQ(shape.fill, theme.colors.text);
    EXPECT_EQ(shape.stroke, (model::Stroke{theme.colors.accent, 2}));
    // The asset is passed on as written, even though it looks like a slot reference. No value is
    // given for "photo", yet the element exists, unlike a text whose slot has no value.
    EXPECT_EQ(kind_of<model::ImageElement>(elements[5]).asset, "$slots.photo");
    EXPECT_EQ(elements[5].opacity, 0.5f);
    EXPECT_TRUE(elements[5].locked);
    EXPECT_FALSE(elements[4].locked);
}

// Identifiers must differ between the two calls and also within one call, where the inner loop
// compares each pair once. Everything else has to be equal.
TEST(TemplateInstantiate, TwoCallsDifferOnlyInIdentifiers) {
    SlotValues values{{"titre", text_value("Titre")},
                      {"points", list_value({{{"title", "A"}, {"body", "a"}}})},
                      {"donnees", list_value({{{"mois", "jan"}, {"ventes", "3"}}})}};
    auto first = made(fixture(), values);
    auto second = made(fixture(), values);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_NE(first[i].id, second[i].id);
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(first[i].id, first[j].id);
        // Done after the identifiers were compared. It removes the one allowed difference, so the
        // equality below covers every other field.
        second[i].id = first[i].id;
    }
    EXPECT_EQ(first, second);
}

TEST(TemplateInstantiate, TemplatesWithFindingsAreRefused) {
    struct Case {
        Template t;
        std::string message;
    };
    // The first template has two findings, and the message joins them with "; ", the slot's before
    // the duplicate key's. The second has a width of 0, by which no scale could be computed.
    const Case cases[] = {
        {make_template(R"({"d": {"type": "data", "category": "c", "series": [], "min": 1, "max": 1}})",
                       cat(text_item("value", "a"), ",", text_item("value", "b"))),
         R"(template "t" is invalid: data slot "d": at least one serie column is required; )"
         R"(duplicate template key "value")"},
        {make_template("{}", text_item("a", "a"), R"({"w": 0, "h": 1080})"),
         R"(template "t" is invalid: template size must be positive and finite (got 0 × 1080))"},
    };
    for (const Case& c : cases) {
        // Calls instantiate directly, because made would report the expected error as a test
        // failure.
        auto elements = instantiate(c.t, {}, model::Theme::default_theme(), {1920, 1080});
        ASSERT_FALSE(elements.has_value());
        EXPECT_EQ(elements.error().template_id, "t");
        // The error carries the same findings, in the same order, as validate() returns for the
        // template.
        EXPECT_EQ(elements.error().findings, c.t.validate());
        EXPECT_EQ(elements.error().display(), c.message);
    }
}

// A template a hair wide scales x by about 1.9e303: what overflows is left out, so
// that no element holds a number that is not finite.
TEST(TemplateInstantiate, ItemsWhoseNumbersOverflowYieldNoElement) {
    // "far", "wide", "stroke" and "radius" multiply 1e6 by 1.92e303, past the double limit of
    // about 1.8e308. The text fails on a smaller limit: 40 * 1.92e303 is a finite double, but a
    // font size is a 32-bit float, which ends near 3.4e38.
    Template t = make_template("{}", R"(
        {"key": "small", "transform": [0, 0, 1, 10], "kind": {"type": "shape", "shape": "rectangle"}},
        {"key": "far", "transform": [1e6, 0, 1, 10], "kind": {"type": "shape", "shape": "rectangle"}},
        {"key": "wide", "transform": [0, 0, 1e6, 10], "kind": {"type": "shape", "shape": "rectangle"}},
        {"key": "text", "transform": [0, 0, 1, 10], "kind": ["text", "a", "Inter", 40, "bold", [0, 0, 0, 255], "left"]},
        {"key": "stroke", "transform": [0, 0, 1, 10],
         "kind": {"type": "shape", "shape": "rectangle", "stroke": {"color": [0, 0, 0, 255], "width": 1e6}}},
        {"key": "radius", "transform": [0, 0, 1, 10],
         "kind": {"type": "shape", "shape": "rectangle", "corner_radius": 1e6}})",
                               R"({"w": 1e-300, "h": 1080})");
    // A width of 1e-300 is still positive and finite, so the template is accepted, and the
    // overflow is only met item by item.
    EXPECT_TRUE(t.validate().empty());
    auto elements = made(t, {});
    EXPECT_EQ(keys(elements), (std::vector<std::string>{"small"}));
    EXPECT_DOUBLE_EQ(elements.at(0).transform.w, 1.92e303);
}

}  // namespace
}  // namespace brivane::tmpl
