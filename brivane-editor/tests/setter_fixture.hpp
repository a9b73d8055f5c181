#pragma once
// One slide made from a small template, its elements template-linked or, once
// the slide is detached, free with the same values: the setter tests run every
// case on both.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/tests/template_test_support.hpp"
#include "brivane-editor/src/editor_state.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"

namespace brivane::test {

// A text "titre" (Inter 40, bold, the theme's text colour, left), a rectangle
// "forme" filled with the accent, without stroke or corners, a bar chart "graphe"
// of the data slot "donnees" (category "mois", series "ventes").
inline tmpl::Template setter_template() {
    return make_template(
        R"({"titre": {"type": "text"},
            "donnees": {"type": "data", "category": "mois", "series": ["ventes"], "min": 1, "max": 12}})",
        cat(text_item("titre", "$slots.titre"), R"(,
            {"key": "forme", "transform": {"x": 0, "y": 100, "w": 200, "h": 100},
             "kind": {"type": "shape", "shape": "rectangle", "fill": "$colors.accent", "stroke": null}},
            {"key": "graphe", "transform": {"x": 0, "y": 300, "w": 800, "h": 400},
             "kind": {"type": "chart", "data": "$slots.donnees", "kind": "bars"}})"));
}

// The positions of the generated elements on the slide.
enum Target : std::size_t { Text = 0, Shape = 1, Chart = 2 };
inline const char* const target_keys[] = {"titre", "forme", "graphe"};

// Slide 'S', the only one, bound to setter_template() in the pack "test" with the
// title "Bilan" and two months of sales, and a free text 'f' on top; detached
// when not `linked`. History empty, revision 0, nothing selected.
inline editor::EditorState setter_editor(bool linked) {
    model::Deck deck = model::Deck::make("Réglages");
    deck.templates.insert("test", setter_template());
    deck.slides[0].id = slide_id('S');
    auto apply = [&](command::Command command) {
        EXPECT_TRUE(command::Command::apply(command, deck).has_value()) << "tag " << command.index();
    };
    apply(command::ApplyTemplate{
        slide_id('S'),
        "test",
        "t",
        {{"titre", text_value("Bilan")},
         {"donnees", list_value({{{"mois", "Jan"}, {"ventes", "12"}}, {{"mois", "Fev"}, {"ventes", "15"}}})}},
        {}});
    apply(command::InsertElement{slide_id('S'), text_element(element_id('f'), {0, 900, 100, 50, 0}), {}});
    if (!linked) apply(command::DetachTemplate{slide_id('S')});
    editor::EditorState state;
    state.replace_document(std::move(deck), {}, {});
    state.revision = 0;
    return state;
}

inline model::ElementId target_id(const editor::EditorState& state, Target target) {
    return state.current().elements.at(target).id;
}

// The slide's overrides; none when it has no binding.
inline std::vector<tmpl::Override> slide_overrides(const editor::EditorState& state) {
    const tmpl::TemplateBinding* binding = state.current().binding();
    return binding ? binding->overrides : std::vector<tmpl::Override>{};
}

// An override setting `name` of the element `key` to `value`.
inline tmpl::Override prop(const char* key, const char* name, json::JsonValue value) {
    return tmpl::Override::set(key, name, json::JsonBox(std::move(value)));
}

}  // namespace brivane::test
