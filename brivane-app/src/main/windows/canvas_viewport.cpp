// The application's viewport operations: the pure ones of the viewport module
// over the main window's numbers and the current slide.

#include <cmath>

#include "brivane-app/src/main/windows/windows.hpp"

namespace brivane::app {

platform::PixelSize Windows::surface_size() const {
    // Stands in for the missing window, so no side is ever 0.
    if (!main_) return {1, 1};
    return {main_->target.width(), main_->target.height()};
}

Rect Windows::stage() const {
    const platform::PixelSize size = surface_size();
    return editor::viewport::stage(size.width, size.height, scale(), chrome.panels_hidden);
}

void Windows::refit_viewport() {
    const model::Size& slide = editor.current().size;
    // Replaces the whole viewport, so earlier panning and zooming are lost; of the operations here
    // only this one can create a viewport where there was none.
    viewport = editor::viewport::fit(stage(), scale(), slide.w, slide.h);
}

void Windows::clamp_viewport() {
    if (!viewport) return;
    const model::Size& slide = editor.current().size;
    // The margin is in logical points and the stage in device pixels, hence the factor: 48 points
    // at scale 2 are 96 pixels.
    viewport->clamp_to_stage(stage(), slide.w, slide.h, editor::viewport::keep_visible * scale());
}

void Windows::pan_viewport(double dx, double dy) {
    // Tested before the sums, because a NaN once added to x or y would survive every later pan.
    if (!viewport || !std::isfinite(dx) || !std::isfinite(dy)) return;
    viewport->x += dx;
    viewport->y += dy;
    clamp_viewport();
}

void Windows::zoom_step(bool in) {
    if (viewport) {
        const platform::PixelSize size = surface_size();
        if (in) {
            viewport->zoom_in(size.width, size.height);
        } else {
            viewport->zoom_out(size.width, size.height);
        }
    }
    clamp_viewport();
}

void Windows::zoom_viewport_around(double factor, double px, double py) {
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(std::isfinite(factor) && factor > 0) || !std::isfinite(px) || !std::isfinite(py)) return;
    if (viewport) viewport->zoom_to(viewport->zoom * factor, {px, py});
    clamp_viewport();
}

}  // namespace brivane::app
