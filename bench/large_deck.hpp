/*
 * Builds the same content in memory on each call, with no file read and no shared state: texts,
 * figures and image names depend only on the slide number. large_deck asks slide for the numbers 1
 * to 1000, and slide assembles its elements from the text, shape and bar_chart helpers. A single
 * slide can be had without the deck, its number deciding whether it carries a chart. Building is
 * work in itself, so a benchmark should do it before its timed loop.
 */
#pragma once
// The large document the benchmarks work on: 1000 slides of ten elements each,
// every tenth with a chart as well, about 7 MB of indented JSON.

#include <optional>
#include <string>
#include <utility>

#include "brivane-core/src/chart/chart_element.hpp"
#include "brivane-core/src/model/deck.hpp"

namespace brivane::bench {

inline model::TextElement text(std::string content, float size, model::FontWeight weight, model::TextAlign align) {
    model::TextElement text;
    text.content = std::move(content);
    text.font_family = "Inter";
    text.font_size = size;
    text.weight = weight;
    text.color = {24, 27, 41, 255};
    text.align = align;
    return text;
}

// An empty optional, passed as {} by the callers below, leaves the shape without that fill or
// stroke.
inline model::ShapeElement shape(const char* tag, std::optional<Color> fill, std::optional<model::Stroke> stroke) {
    model::ShapeElement shape;
    shape.shape = model::ShapeKind::from_tag(tag);
    shape.fill = fill;
    shape.stroke = stroke;
    return shape;
}

// Three series over six months, with legend and value labels.
inline chart::ChartElement bar_chart(int number) {
    chart::ChartElement bars;
    bars.kind = chart::ChartKind::Bars;
    bars.categories = {"Janvier", "Février", "Mars", "Avril", "Mai", "Juin"};
    for (const char* label : {"Europe", "Amériques", "Asie"}) {
        chart::Serie serie;
        serie.label = label;
        // One value per category, so the bound must follow the six months above. Slide 10 gives 5,
        // 17.25, 29.5 and so on up to 66.25, the same in all three series.
        for (int month = 0; month < 6; ++month) serie.values.push_back(number * 0.5 + month * 12.25);
        bars.series.push_back(std::move(serie));
    }
    // Must come after the loop, which creates the series. The other two keep their default colour,
    // so both cases get written.
    bars.series[0].color = Color{15, 98, 254, 255};
    bars.value_labels = {true, 1, "", " M€"};
    bars.legend.position = chart::LegendPosition::Bottom;
    bars.axis_y.title = "Chiffre d'affaires";
    return bars;
}

// Ten elements: five texts, four shapes and an image, as a typical content slide;
// the image is "assets/graphique-{number}.png". Every tenth slide adds a chart.
inline model::Slide slide(int number) {
    using model::FontWeight;
    using model::TextAlign;
    const std::string n = std::to_string(number);
    model::Slide slide = model::Slide::empty(1920, 1080);
    slide.notes = "Notes de l'orateur pour la diapositive " + n + " : rappeler les chiffres clés.";
    auto& e = slide.elements;
    e.push_back(model::Element::make({0, 0, 1920, 1080, 0}, shape("rectangle", Color{245, 242, 234, 255}, {})));
    e.push_back(model::Element::make({120, 80, 1680, 120, 0},
                                     text("Résultats du trimestre " + n, 64, FontWeight::Bold, TextAlign::Left)));
    e.push_back(model::Element::make({120, 220, 1680, 60, 0},
                                     text("Une croissance régulière sur tous les marchés", 32, FontWeight::Regular,
                                          TextAlign::Left)));
    e.push_back(model::Element::make({120, 320, 800, 520, 0},
                                     text("• Chiffre d'affaires en hausse de 12 %\n• Marge opérationnelle stable\n"
                                          "• Trois nouveaux pays ouverts",
                                          28, FontWeight::Regular, TextAlign::Left)));
    // Only the path is set here: no image file is made for it.
    e.push_back(model::Element::make({1000, 320, 800, 450, 0}, model::ImageElement{"assets/graphique-" + n + ".png"}));
    e.push_back(model::Element::make({1000, 790, 800, 50, 0},
                                     text("Source : rapport interne", 18.5f, FontWeight::Light, TextAlign::Right)));
    model::ShapeElement card = shape("rectangle", Color{255, 255, 255, 255}, model::Stroke{{15, 98, 254, 255}, 2});
    card.corner_radius = 16;
    e.push_back(model::Element::make({120, 880, 520, 120, 0}, card));
    e.push_back(model::Element::make({700, 900, 80, 80, 12.5}, shape("ellipse", Color{15, 98, 254, 255}, {})));
    // The frame has no height, which makes the line horizontal.
    e.push_back(model::Element::make({820, 940, 960, 0, 0}, shape("line", {}, model::Stroke{{24, 27, 41, 128}, 1.5})));
    e.push_back(model::Element::make({1800, 1000, 80, 40, 0}, text(n, 18, FontWeight::Medium, TextAlign::Center)));
    // back() is the page number just added. Moved below the chart's line, this would fade the
    // chart instead on every tenth slide.
    e.back().opacity = 0.8f;
    // The chart takes the frame of the bullet list and, added last, lies over it.
    if (number % 10 == 0) e.push_back(model::Element::make({120, 320, 800, 520, 0}, bar_chart(number)));
    return slide;
}

inline model::Deck large_deck() {
    model::Deck deck = model::Deck::make("Rapport annuel");
    // Drops whatever slides a new deck starts with, so the count is exactly 1000.
    deck.slides.clear();
    // Counting from 1 to 1000 meets 100 multiples of ten, so the deck has 10 100 elements.
    for (int i = 1; i <= 1000; ++i) deck.slides.push_back(slide(i));
    return deck;
}

}  // namespace brivane::bench
