// A large document's JSON: saving writes it indented, opening parses and reads it,
// and the slide navigator writes one slide compactly on every edit to fingerprint it.

#include <optional>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/json/parse.hpp"
#include "brivane-core/src/model/deck.hpp"

namespace {

using namespace brivane;

model::Element element(model::Transform transform, model::KnownElementKind kind) {
    model::Element element;
    element.id = model::ElementId::make();
    element.transform = transform;
    element.kind = std::move(kind);
    return element;
}

model::TextElement text(std::string content, float size, model::FontWeight weight, model::TextAlign align) {
    model::TextElement text;
    text.content = std::move(content);
    text.font_family = "Inter";
    text.font_size = size;
    text.weight = weight;
    text.color = {24, 27, 41, 255};
    text.align = align;
    return text;
}

model::ShapeElement shape(const char* tag, std::optional<Color> fill, std::optional<model::Stroke> stroke) {
    model::ShapeElement shape;
    shape.shape = model::ShapeKind::from_tag(tag);
    shape.fill = fill;
    shape.stroke = stroke;
    return shape;
}

// Ten elements: five texts, four shapes and an image, as a typical content slide.
model::Slide slide(int number) {
    using model::FontWeight;
    using model::TextAlign;
    const std::string n = std::to_string(number);
    model::Slide slide = model::Slide::empty(1920, 1080);
    slide.notes = "Notes de l'orateur pour la diapositive " + n + " : rappeler les chiffres clés.";
    auto& e = slide.elements;
    e.push_back(element({0, 0, 1920, 1080, 0}, shape("rectangle", Color{245, 242, 234, 255}, {})));
    e.push_back(element({120, 80, 1680, 120, 0},
                        text("Résultats du trimestre " + n, 64, FontWeight::Bold, TextAlign::Left)));
    e.push_back(element({120, 220, 1680, 60, 0},
                        text("Une croissance régulière sur tous les marchés", 32, FontWeight::Regular,
                             TextAlign::Left)));
    e.push_back(element({120, 320, 800, 520, 0},
                        text("• Chiffre d'affaires en hausse de 12 %\n• Marge opérationnelle stable\n"
                             "• Trois nouveaux pays ouverts",
                             28, FontWeight::Regular, TextAlign::Left)));
    e.push_back(element({1000, 320, 800, 450, 0}, model::ImageElement{"assets/graphique-" + n + ".png"}));
    e.push_back(element({1000, 790, 800, 50, 0},
                        text("Source : rapport interne", 18.5f, FontWeight::Light, TextAlign::Right)));
    model::ShapeElement card = shape("rectangle", Color{255, 255, 255, 255}, model::Stroke{{15, 98, 254, 255}, 2});
    card.corner_radius = 16;
    e.push_back(element({120, 880, 520, 120, 0}, card));
    e.push_back(element({700, 900, 80, 80, 12.5}, shape("ellipse", Color{15, 98, 254, 255}, {})));
    e.push_back(element({820, 940, 960, 0, 0}, shape("line", {}, model::Stroke{{24, 27, 41, 128}, 1.5})));
    e.push_back(element({1800, 1000, 80, 40, 0}, text(n, 18, FontWeight::Medium, TextAlign::Center)));
    e.back().opacity = 0.8f;
    return slide;
}

model::Deck large_deck() {
    model::Deck deck = model::Deck::make("Rapport annuel");
    deck.slides.clear();
    for (int i = 1; i <= 1000; ++i) deck.slides.push_back(slide(i));
    return deck;
}

void write_indented(benchmark::State& state) {
    const model::Deck deck = large_deck();
    for (auto _ : state) {
        std::string text;
        json::JsonWriter::indented(text).write(deck);
        benchmark::DoNotOptimize(text.data());
        state.counters["bytes"] = double(text.size());
    }
}
BENCHMARK(write_indented)->Unit(benchmark::kMillisecond);

// The parser alone, for comparison with the typed read below.
void parse_only(benchmark::State& state) {
    const std::string text = json::to_indented(large_deck());
    for (auto _ : state) {
        auto value = json::parse(text);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(parse_only)->Unit(benchmark::kMillisecond);

void parse_and_read(benchmark::State& state) {
    const std::string text = json::to_indented(large_deck());
    for (auto _ : state) {
        auto value = json::parse(text);
        auto deck = model::Deck::deserialize(*value);
        if (!deck) {
            state.SkipWithError(deck.error().message.c_str());
            break;
        }
        benchmark::DoNotOptimize(deck);
    }
}
BENCHMARK(parse_and_read)->Unit(benchmark::kMillisecond);

void compact_slide(benchmark::State& state) {
    const model::Slide one = slide(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(one.serialize_compact());
    }
}
BENCHMARK(compact_slide)->Unit(benchmark::kMicrosecond);

}  // namespace
