/*
 * Draws a slide's thumbnail with its shadows, outline, ring and number. Both public methods go
 * through paint_cell and differ only in the callback that produces the slide: one paints the model
 * live, the other replays a recording. The callback draws in slide units, and paint_cell sets up
 * the clip and transform around it.
 */
#include "brivane-ui/src/widgets/thumbnail_cell.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "brivane-core/src/text/decimal.hpp"
#include "brivane-render/src/scene/paint_slide.hpp"
#include "brivane-ui/src/text/layout.hpp"
#include "brivane-ui/src/widgets/box.hpp"
#include "brivane-ui/src/widgets/outline.hpp"
#include "brivane-ui/src/widgets/palette.hpp"

namespace brivane::ui {
namespace {

constexpr double cell_radius = 4;
constexpr double near_shadow_drop = 1;
constexpr double near_shadow_deviation = 1;
constexpr render::ColorWord near_shadow = palette::rgba(0x1A18120D);
constexpr double far_shadow_drop = 6;
constexpr double far_shadow_deviation = 8;
constexpr render::ColorWord far_shadow = palette::rgba(0x1A181214);
constexpr double ring_radius = 7;
constexpr TextStyle number_style{9, 0.5f, model::FontWeight::Medium};
constexpr double number_gap = 5;

// What the cell draws around the slide, the slide drawn by `slide` at slide
// units under the cell's placement.
template <class PaintSlide>
void paint_cell(const ThumbnailCell& cell, render::Painter& painter, double scale, render::TextContext& cx,
                double slide_width, double slide_height, PaintSlide slide) {
    const Rect& r = cell.rect;
    const double corner = cell_radius * scale;
    painter.blurred_rect(moved_down(r, near_shadow_drop * scale), near_shadow, corner, near_shadow_deviation * scale);
    painter.blurred_rect(moved_down(r, far_shadow_drop * scale), far_shadow, corner, far_shadow_deviation * scale);

    // A slide of no size (the reader allows it) has no scale to fit.
    const double fit = std::min(r.w / slide_width, r.h / slide_height);
    // The sizes are tested as well as the ratio: with only the width at 0, std::min still returns
    // the finite height ratio, and a negative size gives a finite negative scale.
    if (slide_width > 0 && slide_height > 0 && std::isfinite(fit)) {
        // The clip is pushed before the transform because r and corner are in pixels, not slide
        // units; the pops run in reverse order.
        painter.push_clip(r, corner);
        // A 960 × 720 slide in a 160 × 90 cell gets min(0.167, 0.125) = 0.125, so it covers 120 ×
        // 90 and leaves 40 pixels free at the right.
        painter.push_transform(r.x, r.y, fit);
        slide(painter);
        painter.pop_transform();
        painter.pop_clip();
    }

    // Comes after the clip is popped: the outline lies over the slide, and the ring and number
    // fall outside the cell, where the clip would hide them.
    painter.stroke_rect(r, {}, {hairline_width * scale, palette::hairline}, corner);
    if (cell.current) {
        painter.stroke_rect(grown(r, selection_ring_offset * scale), {},
                            {selection_ring_width * scale, palette::accent}, ring_radius * scale);
    }
    const render::TextLayout number =
        text::layout(cx, brivane::text::shortest_fixed(double(cell.number)), number_style.at_scale(scale));
    text::paint_at(number, {r.x + (r.w - number.width) / 2, r.y + r.h + number_gap * scale},
                   cell.current ? palette::accent : palette::muted, painter);
}

}  // namespace

void ThumbnailCell::paint(render::Painter& painter, double scale, render::TextContext& cx,
                          const model::Slide& slide) const {
    // The nullopt means that no part of the slide is skipped.
    paint_cell(*this, painter, scale, cx, slide.size.w, slide.size.h,
               [&](render::Painter& p) { render::paint_slide_skipping(slide, std::nullopt, cx, p); });
}

void ThumbnailCell::paint_with(render::Painter& painter, double scale, render::TextContext& cx,
                               const render::Recording& slide, double slide_width, double slide_height) const {
    paint_cell(*this, painter, scale, cx, slide_width, slide_height,
               [&](render::Painter& p) { render::replay(slide, p); });
}

}  // namespace brivane::ui
