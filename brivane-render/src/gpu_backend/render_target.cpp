#include "brivane-render/src/gpu_backend/render_target.hpp"

#include <algorithm>
#include <climits>
#include <cstring>

#include "brivane-render/src/gpu_backend/huge_pages.hpp"

namespace brivane::render {

std::expected<RenderTarget, std::string> RenderTarget::make(std::uint32_t width, std::uint32_t height) {
    // Sizes past INT_MAX still reach Cairo, which refuses them with its own text.
    const auto side = [](std::uint32_t v) { return int(std::min<std::uint32_t>(v, INT_MAX)); };
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side(width), side(height));
    const cairo_status_t status = cairo_surface_status(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return std::unexpected(std::string(cairo_status_to_string(status)));
    }
    // Cairo has the pixels zeroed by the allocator, untouched so far.
    advise_huge_pages(cairo_image_surface_get_data(surface),
                      std::size_t(cairo_image_surface_get_stride(surface)) * height);
    return RenderTarget(surface, width, height);
}

std::vector<std::uint8_t> read_rgba(const RenderTarget& target) {
    cairo_surface_t* surface = target.surface();
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const std::size_t stride = std::size_t(cairo_image_surface_get_stride(surface));
    const std::size_t width = target.width();
    const std::size_t height = target.height();
    std::vector<std::uint8_t> rgba;
    rgba.reserve(width * height * 4);
    advise_huge_pages(rgba.data(), width * height * 4);
    rgba.resize(width * height * 4);
    if (data == nullptr) return rgba;  // a surface without pixels
    std::uint8_t* out = rgba.data();
    for (std::size_t y = 0; y < height; ++y) {
        const unsigned char* row = data + y * stride;
        for (std::size_t x = 0; x < width; ++x, out += 4) {
            std::uint32_t p;
            std::memcpy(&p, row + x * 4, 4);
            const std::uint32_t a = p >> 24;
            if (a == 0) continue;  // the buffer starts zeroed
            std::uint32_t r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
            if (a != 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            out[0] = std::uint8_t(r);
            out[1] = std::uint8_t(g);
            out[2] = std::uint8_t(b);
            out[3] = std::uint8_t(a);
        }
    }
    return rgba;
}

}  // namespace brivane::render
