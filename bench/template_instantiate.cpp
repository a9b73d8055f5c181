// While a template-generated element is selected, the editor instantiates the
// slide's template on every painted frame; the template commands regenerate the
// slide after every edit of its slot values or overrides.

#include <map>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/src/template/instantiate.hpp"
#include "brivane-core/src/template/regenerate.hpp"

namespace {

using namespace brivane;

// A row of numbered steps under a title: two texts, then four elements per step.
constexpr const char* process_template = R"({
  "format_version": "0.2.0", "id": "process", "name": "Process",
  "size": {"w": 1920.0, "h": 1080.0},
  "slots": {
    "eyebrow": {"type": "text"},
    "titre": {"type": "text", "required": true},
    "etapes": {"type": "list", "min": 2, "max": 6, "item": {
      "numero": {"type": "text", "required": true}, "label": {"type": "text", "required": true},
      "detail": {"type": "text"}}}},
  "elements": [
    {"key": "eyebrow", "transform": {"x": 160.0, "y": 128.0, "w": 1600.0, "h": 36.0},
     "kind": {"type": "text", "content": "$slots.eyebrow", "font_family": "$fonts.mono", "font_size": 24.0,
              "weight": "medium", "color": "$colors.accent", "align": "left"}},
    {"key": "titre", "transform": {"x": 160.0, "y": 184.0, "w": 1600.0, "h": 150.0},
     "kind": {"type": "text", "content": "$slots.titre", "font_family": "$fonts.display", "font_size": 72.0,
              "weight": "bold", "color": "$colors.text", "align": "left"}},
    {"repeat": {"slot": "etapes", "zone": {"x": 160.0, "y": 430.0, "w": 1600.0, "h": 500.0},
                "direction": "row", "gap": 48.0, "elements": [
      {"key": "numero", "transform": {"x": 0.0, "y": 0.0, "w": "fill", "h": 84.0},
       "kind": {"type": "text", "content": "$item.numero", "font_family": "$fonts.mono", "font_size": 64.0,
                "weight": "medium", "color": "$colors.accent", "align": "left"}},
      {"key": "filet", "transform": {"x": 0.0, "y": 108.0, "w": "fill", "h": 2.0}, "opacity": 0.18,
       "kind": {"type": "shape", "shape": "rectangle", "fill": "$colors.text", "stroke": null}},
      {"key": "label", "transform": {"x": 0.0, "y": 136.0, "w": "fill", "h": 76.0},
       "kind": {"type": "text", "content": "$item.label", "font_family": "$fonts.display", "font_size": 32.0,
                "weight": "semibold", "color": "$colors.text", "align": "left"}},
      {"key": "detail", "transform": {"x": 0.0, "y": 224.0, "w": "fill", "h": 240.0}, "opacity": 0.72,
       "kind": {"type": "text", "content": "$item.detail", "font_family": "$fonts.body", "font_size": 24.0,
                "weight": "regular", "color": "$colors.text", "align": "left"}}]}}]})";

tmpl::Template process() { return *tmpl::Template::from_json(process_template); }

std::map<std::string, tmpl::SlotValue> six_steps() {
    tmpl::SlotValue::List steps;
    for (char n = '1'; n <= '6'; ++n) {
        steps.push_back({{"numero", std::string("0") + n},
                         {"label", std::string("Étape ") + n},
                         {"detail", "Ce qui se passe à cette étape, en une ou deux phrases."}});
    }
    return {{"eyebrow", {std::string("Méthode")}}, {"titre", {std::string("Six étapes")}}, {"etapes", {steps}}};
}

// 26 elements.
void instantiate_process(benchmark::State& state) {
    const tmpl::Template t = process();
    const auto slots = six_steps();
    const model::Theme theme = model::Theme::default_theme();
    auto elements = tmpl::instantiate(t, slots, theme, {1920, 1080});
    if (!elements || elements->size() != 26) state.SkipWithError("the template does not give 26 elements");
    for (auto _ : state) {
        benchmark::DoNotOptimize(tmpl::instantiate(t, slots, theme, {1920, 1080}));
    }
}
BENCHMARK(instantiate_process)->Unit(benchmark::kMicrosecond);

// A slide made from the template with two overrides and an element of the user's.
void regenerate_process(benchmark::State& state) {
    const tmpl::Template t = process();
    const model::Theme theme = model::Theme::default_theme();
    model::Slide slide = model::Slide::empty(1920, 1080);
    slide.template_ = tmpl::SlideTemplate{tmpl::TemplateBinding{
        "standard", "process", six_steps(),
        {tmpl::Override::set("etapes[2].label", "content", json::JsonBox(json::JsonValue("Mien"))),
         tmpl::Override::set("titre", "opacity", json::JsonBox(json::JsonValue(0.5)))}}};
    slide = *tmpl::regenerate(slide, t, theme);
    slide.elements.insert(slide.elements.begin() + 10, slide.elements[3]);
    slide.elements[10].template_key.reset();
    for (auto _ : state) {
        benchmark::DoNotOptimize(tmpl::regenerate(slide, t, theme));
    }
}
BENCHMARK(regenerate_process)->Unit(benchmark::kMicrosecond);

}  // namespace
