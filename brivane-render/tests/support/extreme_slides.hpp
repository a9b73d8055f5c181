#pragma once
// Slides of legal content at the far end of what painting must bound, shared by
// the memory tests and the benchmarks: a text box of tens of MiB, and 24 charts
// of 100 000 categories. Free of GoogleTest.

#include <cstddef>
#include <string>

#include "brivane-core/src/chart/chart_element.hpp"
#include "brivane-core/src/model/deck.hpp"

namespace brivane::render::test_support {

// `bytes` of French prose in one paragraph.
inline std::string long_prose(std::size_t bytes) {
    const std::string sentence = "Le chiffre d'affaires progresse dans toutes les régions depuis trois trimestres. ";
    std::string text;
    text.reserve(bytes);
    while (text.size() + sentence.size() <= bytes) text += sentence;
    return text;
}

// One text box over most of a 1920 × 1080 slide.
inline model::Slide slide_of_text(std::string content, float font_size) {
    model::Slide slide = model::Slide::empty(1920, 1080);
    model::TextElement text;
    text.content = std::move(content);
    text.font_family = "Inter";
    text.font_size = font_size;
    text.color = {24, 27, 41, 255};
    slide.elements.push_back(model::Element::make({120, 120, 1680, 840, 0}, std::move(text)));
    return slide;
}

// Twenty-four bar charts of 100 000 named categories each, in a 6 × 4 grid.
inline model::Slide slide_of_charts() {
    chart::ChartElement bars;
    bars.kind = chart::ChartKind::Bars;
    chart::Serie serie;
    serie.label = "Ventes";
    for (int i = 0; i < 100'000; ++i) {
        bars.categories.push_back("Catégorie " + std::to_string(i + 1));
        serie.values.push_back(double(i % 97));
    }
    bars.series.push_back(std::move(serie));
    model::Slide slide = model::Slide::empty(1920, 1080);
    for (int i = 0; i < 24; ++i) {
        slide.elements.push_back(model::Element::make({double(i % 6 * 320), double(i / 6 * 270), 320, 270, 0}, bars));
    }
    return slide;
}

}  // namespace brivane::render::test_support
