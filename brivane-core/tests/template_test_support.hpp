#pragma once
// Templates written as JSON texts, decks bound to templates, and the built-in
// templates to compare with, shared by the template tests.

#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "brivane-core/src/box.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/src/model/element.hpp"
#include "brivane-core/src/stdlib.hpp"
#include "brivane-core/src/template/binding.hpp"
#include "brivane-core/src/template/format.hpp"

namespace brivane::test {

// The texts one after the other.
template <class... Texts>
std::string cat(const Texts&... texts) {
    std::string out;
    (out.append(std::string_view(texts)), ...);
    return out;
}

// A template "t" of the given size, slots and elements (JSON texts; the elements
// without the brackets of their array).
inline tmpl::Template make_template(std::string_view slots, std::string_view elements,
                                   std::string_view size = R"({"w": 1920, "h": 1080})") {
    std::string text = cat(R"({"format_version": "0.3.0", "id": "t", "name": "T", "size": )", size, R"(, "slots": )",
                           slots, R"(, "elements": [)", elements, "]}");
    auto parsed = tmpl::Template::from_json(text);
    EXPECT_TRUE(parsed.has_value()) << text << "\n" << (parsed ? "" : parsed.error().debug());
    return parsed ? *parsed : tmpl::Template{};
}

// A text slot, a zone of two texts per item of a list slot, a chart of a data slot
// and a last text.
inline const std::string fixture_slots = R"({
    "titre": {"type": "text"},
    "points": {"type": "list", "min": 1, "max": 6, "item": {"title": {"type": "text"}, "body": {"type": "text"}}},
    "donnees": {"type": "data", "category": "mois", "series": ["ventes", "couts"], "min": 1, "max": 20}})";

// A text item 100 × 50 at the origin.
inline std::string text_item(std::string_view key, std::string_view content) {
    return cat(R"({"key": ")", key, R"(", "transform": {"x": 0, "y": 0, "w": 100, "h": 50},
                  "kind": {"type": "text", "content": ")", content, R"(", "font_family": "Inter", "font_size": 40,
                           "weight": "bold", "color": "$colors.text", "align": "left"}})");
}

inline const std::string fixture_elements = cat(
    text_item("titre", "$slots.titre"), R"(,
    {"repeat": {"slot": "points", "zone": {"x": 0, "y": 200, "w": 1920, "h": 600}, "direction": "row", "gap": 40,
                "elements": [)",
    text_item("title", "$item.title"), ",", text_item("body", "$item.body"), R"(]}},
    {"key": "graph", "transform": {"x": 0, "y": 800, "w": 1920, "h": 280},
     "kind": {"type": "chart", "data": "$slots.donnees", "kind": "bars"}},
    )",
    text_item("pied", "Bas de page"));

inline const tmpl::Template& fixture() {
    static const tmpl::Template t = make_template(fixture_slots, fixture_elements);
    return t;
}

using SlotValues = std::map<std::string, tmpl::SlotValue>;

inline tmpl::SlotValue text_value(std::string text) { return {std::move(text)}; }
inline tmpl::SlotValue list_value(std::vector<tmpl::SlotItem> items) { return {std::move(items)}; }

// The template key of each element; "-" for an element without one.
inline std::vector<std::string> keys(const std::vector<model::Element>& elements) {
    std::vector<std::string> out;
    for (const model::Element& element : elements) out.push_back(element.template_key.value_or("-"));
    return out;
}

// The element's kind data; the test fails when it is of another kind.
template <class Kind>
const Kind& kind_of(const model::Element& element) {
    const auto& known = std::get<model::KnownElementKind>(element.kind);
    if constexpr (std::is_same_v<Kind, chart::ChartElement>) {
        return *std::get<Box<chart::ChartElement>>(known);
    } else {
        return std::get<Kind>(known);
    }
}

// The text of a text element.
inline const std::string& content(const model::Element& element) {
    return kind_of<model::TextElement>(element).content;
}

// The built-in template `id`.
inline tmpl::Template builtin_template(std::string_view id) {
    for (tmpl::Template& t : stdlib::standard_templates()) {
        if (t.id == id) return std::move(t);
    }
    ADD_FAILURE() << "no built-in template " << id;
    return {};
}

// A deck of one slide bound to each (pack, id), in order, and an empty store.
inline model::Deck deck_bound_to(const std::vector<std::pair<std::string, std::string>>& pairs) {
    model::Deck deck = model::Deck::make("Essai");
    deck.slides.clear();
    for (const auto& [pack, id] : pairs) {
        model::Slide slide = model::Slide::empty(1920, 1080);
        slide.template_ = tmpl::SlideTemplate{tmpl::TemplateBinding{pack, id, {}, {}}};
        deck.slides.push_back(std::move(slide));
    }
    return deck;
}

// A slide whose template value is not a binding.
inline model::Slide slide_with_unknown_template() {
    model::Slide slide = model::Slide::empty(1920, 1080);
    slide.template_ = tmpl::SlideTemplate{json::JsonBox(json::JsonValue{{"pack", "standard"}, {"id", 3}})};
    return slide;
}

}  // namespace brivane::test
