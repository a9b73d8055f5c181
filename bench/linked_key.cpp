// While a template-generated element is selected, the inspector asks on every
// painted frame whether it is still linked and how many overrides it has; each
// question instantiates the slide's template afresh.

#include <map>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "brivane-core/src/stdlib.hpp"
#include "brivane-core/src/template/format.hpp"
#include "brivane-editor/src/editor_state.hpp"

namespace {

using namespace brivane;

// A full list of `count` items, each field given a sentence-sized text.
tmpl::SlotValue::List items(int count, std::initializer_list<std::string_view> fields) {
    tmpl::SlotValue::List list;
    for (int i = 1; i <= count; ++i) {
        tmpl::SlotItem item;
        for (std::string_view field : fields) {
            item.emplace(field, std::string(field) + " " + std::to_string(i) + " : ce qui compte à cette étape");
        }
        list.push_back(std::move(item));
    }
    return list;
}

// An editor on a slide made from the standard template `id` with these slot
// values and two overrides, the slide's last generated element selected.
editor::EditorState editor_on(std::string_view id, std::map<std::string, tmpl::SlotValue> slots,
                              const std::string& overridden) {
    editor::EditorState state;
    for (tmpl::Template& t : stdlib::standard_templates()) state.deck.templates.insert(stdlib::standard_pack, std::move(t));
    const model::SlideId slide = state.current().id;
    state.apply(command::ApplyTemplate{
        slide, std::string(stdlib::standard_pack), std::string(id), std::move(slots),
        {tmpl::Override::set(overridden, "opacity", json::JsonBox(json::JsonValue(0.5))),
         tmpl::Override::set("titre", "font_size", json::JsonBox(json::JsonValue(60.0)))}});
    state.selection = {state.current().elements.back().id};
    return state;
}

void inspector_questions(benchmark::State& bench, const editor::EditorState& state) {
    const model::ElementId selected = state.selection.front();
    if (state.element_override_count(selected) != 1) bench.SkipWithError("the selected element is not linked");
    for (auto _ : bench) {
        benchmark::DoNotOptimize(state.linked_key(selected));
        benchmark::DoNotOptimize(state.element_override_count(selected));
    }
}

// Four cards under a title: 18 elements.
void linked_key_cartes(benchmark::State& bench) {
    inspector_questions(bench, editor_on("cartes",
                                         {{"eyebrow", {std::string("Offre")}},
                                          {"titre", {std::string("Quatre cartes")}},
                                          {"cartes", {items(4, {"label", "detail"})}}},
                                         "cartes[3].detail"));
}
BENCHMARK(linked_key_cartes)->Unit(benchmark::kMicrosecond);

// Six steps under a title: 26 elements.
void linked_key_process(benchmark::State& bench) {
    inspector_questions(bench, editor_on("process",
                                         {{"eyebrow", {std::string("Méthode")}},
                                          {"titre", {std::string("Six étapes")}},
                                          {"etapes", {items(6, {"numero", "label", "detail"})}}},
                                         "etapes[5].detail"));
}
BENCHMARK(linked_key_process)->Unit(benchmark::kMicrosecond);

}  // namespace
