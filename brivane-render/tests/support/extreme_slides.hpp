#pragma once
// Slides of legal content at the far end of what painting must bound, shared by
// the memory tests and the benchmarks: a text box of tens of MiB, and 24 charts
// of 100 000 categories of every kind. Free of GoogleTest.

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

// Twenty-four charts of 100 000 named categories and two series each, in a
// 6 × 4 grid, three of every kind and form: grouped, stacked and horizontal
// bars, lines, lines with markers and value labels, stacked areas, scatter
// points (100 000 a series) and pies.
inline model::Slide slide_of_charts() {
    chart::ChartElement base;
    for (int i = 0; i < 100'000; ++i) base.categories.push_back("Catégorie " + std::to_string(i + 1));
    for (int s = 0; s < 2; ++s) {
        chart::Serie serie;
        serie.label = s == 0 ? "Ventes" : "Coûts";
        for (int i = 0; i < 100'000; ++i) {
            serie.values.push_back(double((i * (s + 3)) % 97 + 1));
            serie.points.push_back({double(i % 1000), double((i * (s + 7)) % 89)});
        }
        base.series.push_back(std::move(serie));
    }
    model::Slide slide = model::Slide::empty(1920, 1080);
    for (int i = 0; i < 24; ++i) {
        chart::ChartElement chart = base;
        switch (i % 8) {
            case 0: chart.kind = chart::ChartKind::Bars; break;
            case 1:
                chart.kind = chart::ChartKind::Bars;
                chart.stacking = chart::Stacking::Stacked;
                break;
            case 2:
                chart.kind = chart::ChartKind::Bars;
                chart.orientation = chart::Orientation::Horizontal;
                break;
            case 3: chart.kind = chart::ChartKind::Lines; break;
            case 4:
                chart.kind = chart::ChartKind::Lines;
                for (chart::Serie& serie : chart.series) serie.points_visible = true;
                chart.value_labels.visible = true;
                break;
            case 5:
                chart.kind = chart::ChartKind::Lines;
                chart.stacking = chart::Stacking::Stacked;
                chart.area = true;
                break;
            case 6: chart.kind = chart::ChartKind::Scatter; break;
            case 7: chart.kind = chart::ChartKind::Pie; break;
        }
        slide.elements.push_back(
            model::Element::make({double(i % 6 * 320), double(i / 6 * 270), 320, 270, 0}, std::move(chart)));
    }
    return slide;
}

}  // namespace brivane::render::test_support
