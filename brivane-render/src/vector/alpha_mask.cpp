/*
 * Sizes coverage masks with Cairo's own row stride and wraps their bytes, uncopied, as surfaces.
 */
#include "brivane-render/src/vector/alpha_mask.hpp"

namespace brivane::render {

AlphaMask AlphaMask::make(int width, int height) {
    AlphaMask mask;
    mask.reshape(width, height);
    return mask;
}

void AlphaMask::reshape(int new_width, int new_height) {
    width = new_width;
    height = new_height;
    stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, width);
    // Only bytes added by growth are zeroed, so a fresh mask starts clear while a reused one may
    // hold old values.
    alpha.resize(std::size_t(stride) * std::size_t(height));
}

SurfacePtr a8_surface(const AlphaMask& mask) {
    SurfacePtr surface(cairo_image_surface_create_for_data(const_cast<std::uint8_t*>(mask.alpha.data()),
                                                           CAIRO_FORMAT_A8, mask.width, mask.height, mask.stride));
    // Cairo reports failure through an error surface, not a null pointer.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return surface;
}

}  // namespace brivane::render
