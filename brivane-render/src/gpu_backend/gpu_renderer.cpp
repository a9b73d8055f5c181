/*
 * Clears the target to the base colour, draws the scene over it through a short-lived Cairo
 * context, and reports Cairo's error status as a RenderError.
 */
#include "brivane-render/src/gpu_backend/gpu_renderer.hpp"

#include <memory>

#include "brivane-render/src/vector/cairo_raster.hpp"

namespace brivane::render {

std::expected<void, RenderError> GpuRenderer::render(const Scene& scene, RenderTarget& target, Color base) {
    fill_target(target, base);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(target.surface()), cairo_destroy);
    cairo_t* c = cr.get();
    if (cairo_status(c) == CAIRO_STATUS_SUCCESS) rasterize(c, scene, target.width(), target.height(), decode_);
    // A Cairo context keeps its first error, so this one reading covers both its creation and the
    // drawing.
    const cairo_status_t status = cairo_status(c);
    cairo_surface_flush(target.surface());
    if (status != CAIRO_STATUS_SUCCESS) {
        return std::unexpected(RenderError{std::string("rendering to the target failed: ") + cairo_status_to_string(status)});
    }
    return {};
}

}  // namespace brivane::render
