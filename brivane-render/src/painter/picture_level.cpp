/*
 * Wraps decoded pixels in a Cairo surface and works out how far a picture is reduced for drawing.
 * Reductions are powers of two, a larger one meaning fewer pixels.
 */
#include "brivane-render/src/painter/picture_level.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

namespace brivane::render {

PictureLevel::PictureLevel(std::uint32_t width, std::uint32_t height, std::vector<std::uint8_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {}

std::shared_ptr<const PictureLevel> PictureLevel::make(DecodedImage argb) {
    std::uint64_t expected = 0;
    // Four bytes per pixel must match the buffer exactly. The width is held to INT_MAX / 4 because
    // the row stride, width × 4, is passed to Cairo as an int.
    if (__builtin_mul_overflow(std::uint64_t(argb.width) * argb.height, 4, &expected) || argb.rgba.size() != expected ||
        argb.width == 0 || argb.height == 0 || argb.width > INT_MAX / 4 || argb.height > INT_MAX) {
        return nullptr;
    }
    std::shared_ptr<PictureLevel> level(new PictureLevel(argb.width, argb.height, std::move(argb.rgba)));
    // The surface borrows the level's buffer without copying it, so the pixels must stay in place
    // until the destructor has released the surface.
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(level->pixels_.data(), CAIRO_FORMAT_ARGB32, int(level->width_),
                                            int(level->height_), int(level->width_) * 4);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    level->surface_ = surface;
    return level;
}

PictureLevel::~PictureLevel() {
    if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

ImageSize capped_level_size(ImageSize size) {
    const double side = std::max(size.width, size.height);
    const double pixels = double(size.width) * size.height;
    // The square root is there because scaling both sides by s changes the pixel count by s²: four
    // times the allowed pixels halve each side.
    const double scale = std::min({1.0, max_level_side / side, std::sqrt(max_level_pixels / pixels)});
    if (!(scale < 1)) return size;
    return {std::max<std::uint32_t>(std::uint32_t(size.width * scale), 1),
            std::max<std::uint32_t>(std::uint32_t(size.height * scale), 1)};
}

std::uint32_t reduction_for(ImageSize full, double device_width, double device_height) {
    // For a 4000 × 3000 picture shown at 900 × 700, 2 leaves 2000 × 1500 and 4 leaves 1000 × 750,
    // but 8 would leave 500 × 375, so this loop stops at 4.
    std::uint32_t reduction = 1;
    // Halving once more must keep at least the device's pixels on both axes, and
    // a pixel on the longer side.
    while (std::max(full.width, full.height) >= 2 * std::uint64_t(reduction) &&
           double(full.width) / (2.0 * reduction) >= device_width &&
           double(full.height) / (2.0 * reduction) >= device_height) {
        reduction *= 2;
    }
    // The level limits win over sharpness, so the reduction may grow past what the device asked
    // for. The bound of 2^30 keeps the doubling within 32 bits.
    for (;;) {
        const ImageSize level = reduced_size(full, reduction);
        if ((level.width <= max_level_side && level.height <= max_level_side &&
             std::uint64_t(level.width) * level.height <= max_level_pixels) ||
            reduction >= (std::uint32_t(1) << 30)) {
            return reduction;
        }
        reduction *= 2;
    }
}

std::uint32_t preview_reduction(ImageSize full) {
    const std::uint32_t side = std::max(full.width, full.height);
    // Doubles while the longer side keeps at least preview_side pixels: a side five times that
    // long gives 4.
    std::uint32_t reduction = 1;
    while (side / (2 * std::uint64_t(reduction)) >= preview_side) reduction *= 2;
    return reduction;
}

}  // namespace brivane::render
