#pragma once
// The elements the editor inserts: a text box, shapes, an image and charts,
// each centred on a slide of the given size, with a fresh id, rotation 0,
// opacity 1, unlocked and linked to no template item.

#include <array>
#include <cstdint>
#include <string>

#include "brivane-core/src/chart/chart_element.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/src/model/element.hpp"

namespace brivane::editor::insert {

// The chart menu's choices, in its order.
enum class ChartPreset : std::uint8_t { Bars, StackedBars, Lines, Areas, Pie, Donut, Scatter };
inline constexpr std::array<ChartPreset, 7> chart_presets = {
    ChartPreset::Bars, ChartPreset::StackedBars, ChartPreset::Lines,  ChartPreset::Areas,
    ChartPreset::Pie,  ChartPreset::Donut,       ChartPreset::Scatter,
};

// A w × h frame centred on a slide_w × slide_h slide, not turned.
model::Transform centred(double w, double h, double slide_w, double slide_h);

// 420 × 44.8 (1.4 times its size 32): "Texte" in the theme's body font,
// regular, left-aligned, in the theme's text colour.
model::Element default_text_element(const model::Theme& theme, double slide_w, double slide_h);

// A line is 480 × 24, unfilled, stroked 3 wide in the theme's text colour; any
// other kind 480 × 270, filled with the theme's surface colour, unstroked.
// Square corners.
model::Element default_shape_element(model::ShapeKind kind, const model::Theme& theme, double slide_w,
                                     double slide_h);

// 960 × 540: the preset's chart over three quarters T1 to T3, with the series
// "Ventes" and "Coûts" (for Scatter, the points of "Série A" and "Série B"),
// every other setting a new chart's.
model::Element default_chart_element_preset(ChartPreset preset, double slide_w, double slide_h);

// 1200 × 675, holding `chart` as given.
model::Element chart_element(chart::ChartElement chart, double slide_w, double slide_h);

// An image of px_w × px_h pixels (0 counts as 1) showing `asset`: one slide unit
// per pixel, scaled down with its aspect kept when larger than the slide, never up.
model::Element image_element(std::string asset, std::uint32_t px_w, std::uint32_t px_h, double slide_w,
                             double slide_h);

}  // namespace brivane::editor::insert
