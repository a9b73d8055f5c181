#pragma once
// The deck of the golden file data/deck.json, built in code.

#include <cstdint>
#include <string>
#include <utility>

#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/json/parse.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/src/template/binding.hpp"

namespace brivane::test {

inline model::TextElement golden_text(std::string content, model::FontWeight weight, model::TextAlign align) {
    model::TextElement text;
    text.content = std::move(content);
    text.font_family = "Inter";
    text.font_size = 48;
    text.weight = weight;
    text.color = {24, 27, 41, 255};
    text.align = align;
    return text;
}

inline model::ShapeElement golden_shape(std::string tag) {
    model::ShapeElement shape;
    shape.shape = model::ShapeKind::from_tag(std::move(tag));
    return shape;
}

// Every kind of element: a text per weight (every alignment among them, one of
// 32-bit size and opacity 0.1, one locked, one with a template key), an image,
// shapes with and without fill and stroke and of an unknown shape, a rotated
// frame, a kind the program does not know and one tagged "Text".
inline void add_golden_elements(model::Slide& slide) {
    using model::FontWeight;
    using model::TextAlign;
    auto& elements = slide.elements;

    model::TextElement small = golden_text("Tiny", FontWeight::Light, TextAlign::Left);
    small.font_size = 0.1f;
    elements.push_back(model::Element::make({120, 80, 1680, 0.5, 0}, small));
    elements.back().opacity = 0.1f;
    elements.push_back(
        model::Element::make({120, 160, 1680, 120, 0}, golden_text("Bonjour", FontWeight::Regular, TextAlign::Center)));
    elements.back().locked = true;
    elements.push_back(
        model::Element::make({120, 300, 800, 60, 0}, golden_text("Sous-titre", FontWeight::Medium, TextAlign::Right)));
    elements.back().template_key = "points[0].texte";
    elements.push_back(model::Element::make({120, 380, 800, 60, 0},
                                            golden_text("Ligne\nsuivante", FontWeight::Semibold, TextAlign::Left)));
    elements.push_back(
        model::Element::make({120, 460, 800, 60, 0}, golden_text("« Fin »", FontWeight::Bold, TextAlign::Right)));

    elements.push_back(model::Element::make({1000, 300, 640, 360, 0}, model::ImageElement{"assets/logo.png"}));

    model::ShapeElement filled = golden_shape("ellipse");
    filled.fill = Color{15, 98, 254, 255};
    filled.stroke = model::Stroke{{24, 27, 41, 128}, 2.5};
    filled.corner_radius = 12;
    elements.push_back(model::Element::make({200, 700, 300, 200, 33.75}, filled));
    elements.push_back(model::Element::make({600, 700, 300, 0, 0}, golden_shape("line")));
    elements.push_back(model::Element::make({1000, 700, 300, 200, 0}, golden_shape("Rectangle")));

    auto held = [](const char* text) { return model::UnknownElementKind{json::JsonBox(json::parse(text).value())}; };
    model::Element video = model::Element::make({1400, 700, 400, 225, 0}, {});
    video.kind = held(R"({"type": "video", "src": "clips/intro \"1\".mp4\t",
                          "poster": {"size": [1920, 1920.0, 1e16], "frames": [], "meta": {}},
                          "chapters": [{"title": "Début", "at": 0.25}, null, true]})");
    elements.push_back(std::move(video));
    model::Element capitalised = model::Element::make({1400, 950, 400, 100, 0}, {});
    capitalised.kind = held(R"({"type": "Text", "content": "not a text kind"})");
    elements.push_back(std::move(capitalised));
}

// A stacked bar chart with categories and two series (one coloured, dashed, with
// markers and a 32-bit opacity), an axis title holding escapes, one axis bound, the
// legend at the bottom and value labels with a non-ASCII suffix; and a scatter
// chart with points and every other field at its default.
inline void add_golden_charts(model::Slide& slide) {
    chart::ChartElement bars;
    bars.kind = chart::ChartKind::Bars;
    bars.stacking = chart::Stacking::Stacked;
    bars.categories = {"T1", "T2", "« T3 »"};
    chart::Serie sales;
    sales.label = "Ventes";
    sales.values = {12.5, 18, 21.25};
    sales.color = Color{15, 98, 254, 255};
    sales.dash = chart::Dash::Dashed;
    sales.points_visible = true;
    sales.opacity = 0.8f;
    chart::Serie costs;
    costs.label = "Coûts";
    costs.values = {-3, 0, 1e16};
    bars.series = {sales, costs};
    bars.bar_width_ratio = 0.55;
    bars.corner_radius = 4;
    bars.area_opacity = 0.3f;
    bars.value_labels = {true, 1, "~", " €"};
    bars.label_size = 14.5f;
    bars.legend.position = chart::LegendPosition::Bottom;
    bars.axis_x.title = "Trimestre \"T\"\t/ \\";
    bars.axis_y.min = 0;
    slide.elements.push_back(model::Element::make({100, 100, 800, 500, 0}, bars));

    chart::ChartElement scatter;
    scatter.kind = chart::ChartKind::Scatter;
    chart::Serie cloud;
    cloud.label = "Mesures";
    cloud.points = {{1, 2}, {-0.5, 1e-7}};
    scatter.series = {cloud};
    slide.elements.push_back(model::Element::make({1000, 100, 800, 500, 0}, scatter));
}

// A binding with slot values of both kinds (an empty item and an empty list among
// them) and both kinds of override: a text, a transform as the editor stores it,
// null, and a deletion.
inline tmpl::SlideTemplate golden_binding() {
    tmpl::TemplateBinding binding;
    binding.pack = "standard";
    binding.id = "graphique";
    binding.slots["titre"] = {"Ventes \"2024\""};
    binding.slots["points"] = {tmpl::SlotValue::List{{{"valeur", "12,5"}, {"label", "T1"}}, {}}};
    binding.slots["vide"] = {tmpl::SlotValue::List{}};
    binding.overrides.push_back(tmpl::Override::set("titre", "content", json::JsonValue("Titre")));
    binding.overrides.push_back(tmpl::Override::set("graphique", "transform",
                                                    json::to_json_value(model::Transform{10, 20, 640.5, 360, 0})));
    binding.overrides.push_back(tmpl::Override::set("legende", "color", json::JsonValue()));
    binding.overrides.push_back({tmpl::DeleteOverride{"points[1].label"}});
    return {binding};
}

// Two slides (one of a fractional size), notes holding every kind of escape, a
// slide without notes, a translucent colour, every kind of element on the first
// slide and charts on the second; the first slide holds a "template" value that is
// no binding (an override marked deleted false), with unsorted keys, and the second
// a binding.
inline model::Deck golden_deck() {
    std::uint64_t n = 0;
    model::ScopedIdSource ids([&] { return model::Ulid{0x018F3A2B1C4D0000ull, ++n}; });
    model::Deck deck = model::Deck::make("Rapport annuel");
    deck.theme.colors.accent = {15, 98, 254, 128};
    model::Slide& first = deck.slides[0];
    first.notes = "Quote \" backslash \\ tab \t line\nfeed \x01 escape \x1b delete \x7f é /";
    first.template_ = tmpl::SlideTemplate{json::parse(R"({"pack": "standard", "id": "titre",
        "slots": {"titre": "Bonjour", "eyebrow": "2024"}, "numbers": [1920, 1920.0, 1e16],
        "overrides": [{"key": "titre", "deleted": false}]})")
                                                  .value()};
    add_golden_elements(first);
    deck.slides.push_back(model::Slide::empty(1280.5, 720.25));
    add_golden_charts(deck.slides.back());
    deck.slides.back().template_ = golden_binding();
    return deck;
}

}  // namespace brivane::test
