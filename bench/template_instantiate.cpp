// While a template-generated element is selected, the editor instantiates the
// slide's template on every painted frame; the template commands regenerate the
// slide after every edit of its slot values or overrides.

#include <map>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "brivane-core/src/library.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/src/stdlib.hpp"
#include "brivane-core/src/template/instantiate.hpp"
#include "brivane-core/src/template/regenerate.hpp"

namespace {

using namespace brivane;

// The built-in "process": a row of numbered steps under a title, two texts, then
// four elements per step.
tmpl::Template process() { return *library::TemplateLibrary{}.find(stdlib::standard_pack, "process"); }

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
