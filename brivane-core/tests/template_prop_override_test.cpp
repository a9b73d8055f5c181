/*
 * Checks which property overrides take effect on which kinds of element. Each case builds an
 * element, copies it, applies the expected change to the copy and the override to the original,
 * and then compares both as JSON. An override that names an unknown property, one the kind does
 * not have, or a value that does not read has to leave the element untouched, without any error.
 * Since the whole element is compared, a change to some other field fails the case too.
 */
#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/template/prop_override.hpp"
#include "brivane-core/tests/json_test_support.hpp"
#include "brivane-core/tests/template_test_support.hpp"

namespace brivane::tmpl {
namespace {

using test::kind_of;

// One entry for each kind of element that element_of can build.
enum class Target { Text, Shape, Image, Chart };

// Builds a fresh element for a case. Texts, shapes and images start with contents the cases do not
// use, such as a font size of 40 or a radius of 4, so an override that was applied can be told
// from one that was ignored.
model::Element element_of(Target target) {
    model::Element element = model::Element::make({10, 20, 300, 400, 0}, {});
    // The same key as in the overrides that the test builds.
    element.template_key = "cle";
    switch (target) {
        case Target::Text:
            element.kind = model::KnownElementKind{
                model::TextElement{"Texte", "Inter", 40, model::FontWeight::Regular, {1, 2, 3, 255}, {}}};
            break;
        case Target::Shape:
            // Fill and stroke are both set, so the cases that pass null have something to clear.
            element.kind = model::KnownElementKind{
                model::ShapeElement{model::ShapeKind{}, Color{9, 9, 9, 255}, model::Stroke{{1, 1, 1, 255}, 2}, 4}};
            break;
        case Target::Image:
            element.kind = model::KnownElementKind{model::ImageElement{"photo.png"}};
            break;
        case Target::Chart:
            element.kind = model::KnownElementKind{Box(chart::ChartElement{})};
            break;
    }
    return element;
}

// Gives write access to the kind held by the element, as kind_of is read here as returning a const
// reference. Casting the const away is allowed because the elements passed in are not const
// objects themselves.
template <class Kind>
Kind& edit(model::Element& element) {
    return const_cast<Kind&>(kind_of<Kind>(element));
}

TEST(PropOverride, PropertiesApplyToTheirKindsWithValuesThatRead) {
    using Text = model::TextElement;
    using Shape = model::ShapeElement;
    using Chart = chart::ChartElement;
    struct Case {
        std::string prop;
        std::string value;  // JSON
        Target target;
        std::function<void(model::Element&)> change;  // none: no effect
    };
    // Turns a change to a chart into a change to an element, so it fits the type of Case::change.
    // The inner lambda is captured by value because the result is stored in the table and runs
    // long after this call has returned.
    auto chart_with = [](auto change) { return [change](model::Element& e) { change(edit<Chart>(e)); }; };
    chart::Serie serie;
    serie.label = "S";
    serie.values = {1, 2};
    // Names are matched exactly: "Content" does nothing, and a chart's kind is reached by
    // "chart_kind", not "kind". "corner_radius" works on shapes and charts, while "color" does not
    // reach a shape. Values have to be of the right JSON type, so "64" in quotes is no font size.
    // Numbers bound for a 32-bit float are ignored past about 3.4e38, as 1e39 is. Colours have to
    // be literal here: "$colors.accent" and "#050607" are not looked up or parsed. Null clears a
    // fill or a stroke but is no value for a content.
    const Case cases[] = {
        {"locked", "true", Target::Image, [](model::Element& e) { e.locked = true; }},
        {"locked", R"("true")", Target::Image, {}},
        {"opacity", "0.5", Target::Shape, [](model::Element& e) { e.opacity = 0.5f; }},
        {"opacity", "1", Target::Chart, [](model::Element& e) { e.opacity = 1.0f; }},
        {"opacity", "2", Target::Text, [](model::Element& e) { e.opacity = 2.0f; }},  // not clamped
        {"opacity", "0.25", Target::Text, [](model::Element& e) { e.opacity = 0.25f; }},
        {"opacity", R"("0.5")", Target::Text, {}},
        {"opacity", "1e39", Target::Text, {}},  // beyond a 32-bit float
        {"transform", R"({"x": 1, "y": 2, "w": 3, "h": 4})", Target::Text,
         [](model::Element& e) { e.transform = {1, 2, 3, 4, 0}; }},
        {"transform", "[1, 2, 3, 4, 45]", Target::Chart, [](model::Element& e) { e.transform = {1, 2, 3, 4, 45}; }},
        {"transform", R"({"x": 1, "y": 2, "w": 3})", Target::Text, {}},
        {"content", R"("Nouveau")", Target::Text, [](model::Element& e) { edit<Text>(e).content = "Nouveau"; }},
        {"content", R"("Nouveau")", Target::Shape, {}},
        {"content", "null", Target::Text, {}},
        {"Content", R"("Nouveau")", Target::Text, {}},
        {"font_family", R"("Mono")", Target::Text, [](model::Element& e) { edit<Text>(e).font_family = "Mono"; }},
        {"font_size", "64.5", Target::Text, [](model::Element& e) { edit<Text>(e).font_size = 64.5f; }},
        {"font_size", "1e39", Target::Text, {}},
        {"font_size", R"("64")", Target::Text, {}},
        {"font_size", "64", Target::Chart, {}},
        {"color", R"({"r": 5, "g": 6, "b": 7, "a": 8})", Target::Text,
         [](model::Element& e) { edit<Text>(e).color = {5, 6, 7, 8}; }},
        {"color", "[5, 6, 7, 8]", Target::Text, [](model::Element& e) { edit<Text>(e).color = {5, 6, 7, 8}; }},
        {"color", R"("#050607")", Target::Text, {}},
        {"color", "[5, 6, 7, 8]", Target::Shape, {}},
        {"align", R"("center")", Target::Text, [](model::Element& e) { edit<Text>(e).align = model::TextAlign::Center; }},
        {"align", R"({"right": null})", Target::Text,
         [](model::Element& e) { edit<Text>(e).align = model::TextAlign::Right; }},
        {"align", R"("Center")", Target::Text, {}},
        {"weight", R"("bold")", Target::Text, [](model::Element& e) { edit<Text>(e).weight = model::FontWeight::Bold; }},
        {"weight", "700", Target::Text, {}},
        {"fill", "null", Target::Shape, [](model::Element& e) { edit<Shape>(e).fill.reset(); }},
        {"fill", "[5, 6, 7, 8]", Target::Shape, [](model::Element& e) { edit<Shape>(e).fill = Color{5, 6, 7, 8}; }},
        {"fill", "null", Target::Text, {}},
        {"fill", R"("$colors.accent")", Target::Shape, {}},
        {"stroke", "null", Target::Shape, [](model::Element& e) { edit<Shape>(e).stroke.reset(); }},
        {"stroke", R"({"color": [5, 6, 7, 8], "width": 6})", Target::Shape,
         [](model::Element& e) { edit<Shape>(e).stroke = model::Stroke{{5, 6, 7, 8}, 6}; }},
        {"stroke", "[[5, 6, 7, 8], 6]", Target::Shape,
         [](model::Element& e) { edit<Shape>(e).stroke = model::Stroke{{5, 6, 7, 8}, 6}; }},
        {"stroke", R"({"color": [5, 6, 7, 8]})", Target::Shape, {}},
        {"corner_radius", "12", Target::Shape, [](model::Element& e) { edit<Shape>(e).corner_radius = 12; }},
        {"corner_radius", "12", Target::Chart, chart_with([](Chart& c) { c.corner_radius = 12; })},
        {"corner_radius", "12", Target::Text, {}},
        {"corner_radius", R"("12")", Target::Shape, {}},
        {"asset", R"("logo.png")", Target::Image,
         [](model::Element& e) { edit<model::ImageElement>(e).asset = "logo.png"; }},
        {"asset", R"("logo.png")", Target::Text, {}},
        {"bar_width_ratio", "0.5", Target::Chart, chart_with([](Chart& c) { c.bar_width_ratio = 0.5; })},
        {"inner_ratio", "0.4", Target::Chart, chart_with([](Chart& c) { c.inner_ratio = 0.4; })},
        {"area_opacity", "0.5", Target::Chart, chart_with([](Chart& c) { c.area_opacity = 0.5f; })},
        {"area_opacity", "1e39", Target::Chart, {}},
        {"label_size", "24", Target::Chart, chart_with([](Chart& c) { c.label_size = 24; })},
        {"label_size", "-1e300", Target::Chart, {}},
        {"area", "true", Target::Chart, chart_with([](Chart& c) { c.area = true; })},
        {"area", "1", Target::Chart, {}},
        {"chart_kind", R"("pie")", Target::Chart, chart_with([](Chart& c) { c.kind = chart::ChartKind::Pie; })},
        {"kind", R"("pie")", Target::Chart, {}},
        {"chart_kind", R"("pie")", Target::Shape, {}},
        {"orientation", R"("horizontal")", Target::Chart,
         chart_with([](Chart& c) { c.orientation = chart::Orientation::Horizontal; })},
        {"stacking", R"("stacked")", Target::Chart, chart_with([](Chart& c) { c.stacking = chart::Stacking::Stacked; })},
        {"categories", R"(["a", "b"])", Target::Chart, chart_with([](Chart& c) { c.categories = {"a", "b"}; })},
        {"categories", "[1]", Target::Chart, {}},
        {"series", R"([{"label": "S", "values": [1, 2]}])", Target::Chart,
         chart_with([serie](Chart& c) { c.series = {serie}; })},
        {"series", R"([{"values": [1, 2]}])", Target::Chart, {}},
        {"legend", R"({"visible": false})", Target::Chart, chart_with([](Chart& c) { c.legend.visible = false; })},
        {"axis_x", R"({"title": "Mois"})", Target::Chart, chart_with([](Chart& c) { c.axis_x.title = "Mois"; })},
        {"axis_y", "{}", Target::Chart, chart_with([](Chart& c) { c.axis_y = chart::Axis{}; })},
        {"axis_y", R"({"min": "0"})", Target::Chart, {}},
        {"value_labels", R"({"visible": true, "decimals": 1})", Target::Chart, chart_with([](Chart& c) {
             // The JSON value names only these two settings, so the expected chart keeps the
             // prefix and suffix it was built with.
             c.value_labels.visible = true;
             c.value_labels.decimals = 1;
         })},
        {"value_labels", R"({"decimals": 256})", Target::Chart, {}},
    };
    for (const Case& c : cases) {
        model::Element target = element_of(c.target);
        // Copied before the override runs, so both start from the same state and share the same
        // identifier. The copy needs a chart of its own, or the expected change would reach the
        // target as well and hide an override that did nothing.
        model::Element expected = target;
        // An empty function marks a case without effect, where expected stays equal to the
        // original. Calling it would throw, hence the test.
        if (c.change) c.change(expected);
        apply_prop_override(target, PropOverride{"cle", c.prop, json::JsonBox(test::parsed(c.value))});
        // The JSON text shows the full element when a case fails, and the property and value after
        // it tell which case it was.
        EXPECT_EQ(json::to_compact(target), json::to_compact(expected)) << c.prop << " " << c.value;
    }
}

}  // namespace
}  // namespace brivane::tmpl
