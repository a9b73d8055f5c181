/*
 * Places the slide in the window and keeps that placement usable. stage gives the area left
 * between the interface bands, fit centres the slide in it, and zoom_to and clamp_to_stage then
 * adjust the resulting viewport. Zooming does not keep the slide inside the stage by itself; that
 * is a separate call, which reads the current zoom.
 */
#include "brivane-editor/src/viewport/viewport.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brivane::editor::viewport {
namespace {

// Interface bands, logical points.
constexpr double band_hidden = 24;
constexpr double band_left = 204;
constexpr double band_right = 316;
constexpr double band_top = 90;
constexpr double band_bottom = 64;
constexpr double fit_padding = 30;

// The offset on one axis that keeps `keep` pixels of the slide inside the stage.
double clamp_axis(double offset, double start, double extent, double size, double margin) {
    // No more can be kept visible than the slide or the stage measures, and a negative margin
    // counts as 0.
    const double keep = std::max(std::min({margin, size, extent}), 0.0);
    const double lo = start + keep - size;
    const double hi = start + extent - keep;
    // std::clamp needs lo <= hi. If the bounds cross, their midpoint equals start + (extent -
    // size) / 2, which centres the slide.
    if (lo > hi) return (lo + hi) / 2;
    return std::clamp(offset, lo, hi);
}

}  // namespace

double clamp_zoom(double zoom) {
    // The negated test also catches a zoom that is not a number, which a plain less-than would let
    // through.
    if (!(zoom >= min_zoom)) zoom = min_zoom;
    if (zoom > max_zoom) zoom = max_zoom;
    return zoom;
}

void Viewport::zoom_to(double new_zoom, Point anchor) {
    new_zoom = clamp_zoom(new_zoom);
    if (new_zoom == zoom) return;
    // (anchor - x) / zoom is the slide coordinate under the anchor. With x 100, anchor 300 and
    // zoom going from 1 to 2, x becomes 300 - 200 * 2 = -100. Both axes need the old zoom, so it
    // is assigned last.
    x = anchor.x - (anchor.x - x) / zoom * new_zoom;
    y = anchor.y - (anchor.y - y) / zoom * new_zoom;
    zoom = new_zoom;
}

void Viewport::clamp_to_stage(const Rect& stage, double slide_w, double slide_h, double margin) {
    x = clamp_axis(x, stage.x, stage.w, slide_w * zoom, margin);
    y = clamp_axis(y, stage.y, stage.h, slide_h * zoom, margin);
}

Rect stage(double w, double h, double scale, bool panels_hidden) {
    const double left = (panels_hidden ? band_hidden : band_left) * scale;
    const double right = (panels_hidden ? band_hidden : band_right) * scale;
    const double top = band_top * scale;
    return {left, top, std::max(w - left - right, 1.0), std::max(h - top - band_bottom * scale, 1.0)};
}

Viewport fit(const Rect& stage, double scale, double slide_w, double slide_h) {
    const double padding = 2 * fit_padding * scale;
    // The smaller ratio lets both sides fit: a 1000 × 600 stage at scale 1 and a 1920 × 1080 slide
    // give min(940 / 1920, 540 / 1080), about 0.49. When min_zoom raises the result, the slide can
    // still overflow the stage.
    const double zoom = clamp_zoom(std::min(std::max(stage.w - padding, 1.0) / slide_w,
                                            std::max(stage.h - padding, 1.0) / slide_h));
    return {stage.x + (stage.w - slide_w * zoom) * 0.5, stage.y + (stage.h - slide_h * zoom) * 0.5, zoom};
}

std::uint32_t zoom_percent(double zoom, double scale) {
    const double percent = std::round(zoom / scale * 100);
    // Results that are not a number or not positive end here, and the next line caps large ones,
    // because converting an out-of-range double to an integer is undefined.
    if (!(percent > 0)) return 0;
    return percent >= double(std::numeric_limits<std::uint32_t>::max()) ? std::numeric_limits<std::uint32_t>::max()
                                                                          : std::uint32_t(percent);
}

}  // namespace brivane::editor::viewport
