#pragma once
// The viewport module: where the current slide sits in the editor window and
// how large it shows. Everything is in window device pixels (logical points ×
// the scale factor s) unless it says slide units. Pure functions: the
// application holds the viewport and calls these with its window's numbers.

#include <cstdint>

#include "brivane-core/src/plane.hpp"

namespace brivane::editor::viewport {

// Device pixels per slide unit, whatever the scale factor.
inline constexpr double min_zoom = 0.1;
inline constexpr double max_zoom = 4.0;
// One zoom-in multiplies by it, one zoom-out divides.
inline constexpr double zoom_step = 1.25;
// Logical points of the slide kept inside the stage when it is pushed aside.
inline constexpr double keep_visible = 48;

// Below min_zoom (or not a number) gives min_zoom, then above max_zoom gives max_zoom.
double clamp_zoom(double zoom);

// The slide's top-left corner in the window and the zoom.
struct Viewport {
    double x = 0;
    double y = 0;
    // Within [min_zoom, max_zoom] after every operation here.
    double zoom = 1;

    Point to_window(Point slide) const { return {x + slide.x * zoom, y + slide.y * zoom}; }
    Point to_slide(Point window) const { return {(window.x - x) / zoom, (window.y - y) / zoom}; }

    // Sets the zoom to clamp_zoom(`new_zoom`), keeping the slide point under
    // `anchor` where it is. A zoom that does not change leaves x and y exactly
    // as they were.
    void zoom_to(double new_zoom, Point anchor);
    // One step in or out about the centre of a w × h window.
    void zoom_in(double w, double h) { zoom_to(zoom * zoom_step, {w * 0.5, h * 0.5}); }
    void zoom_out(double w, double h) { zoom_to(zoom / zoom_step, {w * 0.5, h * 0.5}); }

    // Moves x and y (zoom unchanged) so that, on each axis, at least
    // min(margin, the slide's size on screen, the stage's extent) pixels of
    // the slide stay inside the stage; the slide is centred on an axis where
    // that cannot hold.
    void clamp_to_stage(const Rect& stage, double slide_w, double slide_h, double margin);

    bool operator==(const Viewport&) const = default;
};

// The part of a w × h window the canvas may use, between the bands of the
// interface: 24 s at the left and right with the side panels hidden, else
// 204 s at the left and 316 s at the right; 90 s at the top and 64 s at the
// bottom. Width and height are at least 1.
Rect stage(double w, double h, double scale, bool panels_hidden);

// The slide fitted into the stage less a padding of 30 s on every side (each
// side of what is left at least 1), zoom clamped, and centred in the whole stage.
Viewport fit(const Rect& stage, double scale, double slide_w, double slide_h);

// The zoom as the user reads it: round(zoom / scale × 100) percent, so that
// 100 means one slide unit per logical point.
std::uint32_t zoom_percent(double zoom, double scale);

}  // namespace brivane::editor::viewport
