/*
 * Builds ready-to-insert elements out of a theme, a preset, a chart or an image's size. The
 * builders choose a size and the kind's data, then go through one helper that centres the frame
 * and makes the element. Nothing is added to a deck here; the caller inserts what it gets.
 */
#include "brivane-editor/src/insert/defaults.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "brivane-core/src/box.hpp"

namespace brivane::editor::insert {
namespace {

// Takes the kind by value and moves it on, so the builders hand over their text, shape or chart
// without a copy.
model::Element centred_element(double w, double h, double slide_w, double slide_h, model::KnownElementKind kind) {
    return model::Element::make(centred(w, h, slide_w, slide_h), model::ElementKind{std::move(kind)});
}

chart::Serie serie(std::string label, std::vector<double> values) {
    chart::Serie s;
    s.label = std::move(label);
    s.values = std::move(values);
    return s;
}

// Fills `points`, x and y pairs, where serie fills `values`, which hold one number per category.
chart::Serie scatter_serie(std::string label, std::vector<chart::Point> points) {
    chart::Serie s;
    s.label = std::move(label);
    s.points = std::move(points);
    return s;
}

// A new chart's settings (series styles included) with the preset's kind and data.
chart::ChartElement preset_chart(ChartPreset preset) {
    chart::ChartElement c;
    c.categories = {"T1", "T2", "T3"};
    c.series = {serie("Ventes", {42, 55, 61}), serie("Coûts", {28, 31, 35})};
    switch (preset) {
        // Needs no change: the bar preset is a new chart's settings with the data above.
        case ChartPreset::Bars: break;
        case ChartPreset::StackedBars: c.stacking = chart::Stacking::Stacked; break;
        case ChartPreset::Lines: c.kind = chart::ChartKind::Lines; break;
        case ChartPreset::Areas:
            // An area chart is a line chart with `area` set, just as the donut below is a pie with
            // an inner ratio.
            c.kind = chart::ChartKind::Lines;
            c.area = true;
            break;
        case ChartPreset::Pie: c.kind = chart::ChartKind::Pie; break;
        case ChartPreset::Donut:
            c.kind = chart::ChartKind::Pie;
            c.inner_ratio = 0.5;
            break;
        case ChartPreset::Scatter:
            c.kind = chart::ChartKind::Scatter;
            // Replaces both series set above. The y values are the same numbers, now with x
            // running from 1 to 3; the categories stay in place.
            c.series = {scatter_serie("Série A", {{1, 42}, {2, 55}, {3, 61}}),
                        scatter_serie("Série B", {{1, 28}, {2, 31}, {3, 35}})};
            break;
    }
    return c;
}

}  // namespace

// A 960 × 540 frame on a 1920 × 1080 slide lands at (480, 270). A frame larger than the slide gets
// a negative corner and sticks out equally on both sides.
model::Transform centred(double w, double h, double slide_w, double slide_h) {
    return {(slide_w - w) / 2, (slide_h - h) / 2, w, h, 0};
}

model::Element default_text_element(const model::Theme& theme, double slide_w, double slide_h) {
    model::TextElement text{
        .content = "Texte",
        .font_family = theme.fonts.body,
        .font_size = 32,
        .weight = model::FontWeight::Regular,
        .color = theme.colors.text,
        .align = model::TextAlign::Left,
    };
    return centred_element(420, 44.8, slide_w, slide_h, std::move(text));
}

model::Element default_shape_element(model::ShapeKind kind, const model::Theme& theme, double slide_w,
                                     double slide_h) {
    // The tag is read before `kind` is moved into the element; after the move it could no longer
    // be relied on.
    if (kind.tag == model::ShapeKind::Line) {
        model::ShapeElement line{std::move(kind), std::nullopt, model::Stroke{theme.colors.text, 3}, 0};
        return centred_element(480, 24, slide_w, slide_h, std::move(line));
    }
    model::ShapeElement shape{std::move(kind), theme.colors.surface, std::nullopt, 0};
    return centred_element(480, 270, slide_w, slide_h, std::move(shape));
}

model::Element default_chart_element_preset(ChartPreset preset, double slide_w, double slide_h) {
    return centred_element(960, 540, slide_w, slide_h, Box<chart::ChartElement>(preset_chart(preset)));
}

model::Element chart_element(chart::ChartElement chart, double slide_w, double slide_h) {
    return centred_element(1200, 675, slide_w, slide_h, Box<chart::ChartElement>(std::move(chart)));
}

model::Element image_element(std::string asset, std::uint32_t px_w, std::uint32_t px_h, double slide_w,
                             double slide_h) {
    // Counting 0 as 1 keeps the divisions below from dividing by zero.
    const double w0 = std::max(px_w, 1u);
    const double h0 = std::max(px_h, 1u);
    // The tighter side decides, and 1.0 prevents enlarging. On a 1920 × 1080 slide, 4000 × 3000
    // pixels give min(0.48, 0.36, 1) = 0.36, so 1440 × 1080; 400 × 300 keeps its size.
    const double s = std::min({slide_w / w0, slide_h / h0, 1.0});
    return centred_element(w0 * s, h0 * s, slide_w, slide_h, model::ImageElement{std::move(asset)});
}

}  // namespace brivane::editor::insert
