#include "brivane-render/src/gpu_backend/render_target.hpp"

#include <algorithm>
#include <climits>
#include <cstring>

#include "brivane-render/src/gpu_backend/huge_pages.hpp"
#include "brivane-render/src/gpu_backend/straight_alpha.hpp"

namespace brivane::render {
namespace {

constexpr std::size_t band_bytes = std::size_t(64) << 10;

// The pixel Cairo itself makes of the colour, so that a filled target holds
// exactly what painting the colour over it would.
std::uint32_t premultiplied_word(Color color) {
    std::uint32_t word = 0;
    cairo_surface_t* pixel = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(&word),
                                                                 CAIRO_FORMAT_ARGB32, 1, 1, 4);
    cairo_t* cr = cairo_create(pixel);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(pixel);
    cairo_surface_destroy(pixel);
    return word;
}

}  // namespace

std::expected<RenderTarget, RenderError> RenderTarget::make(std::uint32_t width, std::uint32_t height) {
    // Sizes past INT_MAX still reach Cairo, which refuses them with its own text.
    const auto side = [](std::uint32_t v) { return int(std::min<std::uint32_t>(v, INT_MAX)); };
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side(width), side(height));
    const cairo_status_t status = cairo_surface_status(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return std::unexpected(RenderError{cairo_status_to_string(status)});
    }
    // Cairo has the pixels zeroed by the allocator, untouched so far.
    advise_huge_pages(cairo_image_surface_get_data(surface),
                      std::size_t(cairo_image_surface_get_stride(surface)) * height);
    return RenderTarget(surface, width, height);
}

std::vector<std::uint8_t> read_rgba(const RenderTarget& target) {
    const std::size_t size = std::size_t(target.width()) * 4 * target.height();
    std::vector<std::uint8_t> rgba;
    rgba.reserve(size);
    advise_huge_pages(rgba.data(), size);
    // The buffer handed out is written once, never cleared first.
    read_rgba_bands(target, [&](std::uint32_t, std::span<const std::uint8_t> rows) {
        rgba.insert(rgba.end(), rows.begin(), rows.end());
    });
    return rgba;
}

void read_rgba_bands(const RenderTarget& target, const RgbaBand& band) {
    cairo_surface_t* surface = target.surface();
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const std::size_t stride = std::size_t(cairo_image_surface_get_stride(surface));
    const std::size_t row_bytes = std::size_t(target.width()) * 4;
    const std::uint32_t height = target.height();
    if (row_bytes == 0 || height == 0) return;
    // Bands small enough to stay in cache between the conversion and the reader.
    const std::uint32_t band_rows = std::uint32_t(std::clamp<std::size_t>(band_bytes / row_bytes, 1, height));
    std::vector<std::uint8_t> rows(row_bytes * band_rows);  // zeros for a surface without pixels
    for (std::uint32_t first = 0; first < height; first += band_rows) {
        const std::uint32_t count = std::min(band_rows, height - first);
        if (data != nullptr) {
            for (std::uint32_t i = 0; i < count; ++i) {
                unpremultiply(data + (first + i) * stride, target.width(), rows.data() + i * row_bytes);
            }
        }
        band(first, {rows.data(), count * row_bytes});
    }
}

void fill_target(RenderTarget& target, Color base) {
    cairo_surface_t* surface = target.surface();
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    if (data == nullptr) return;
    const std::uint32_t word = premultiplied_word(base);
    const std::size_t stride = std::size_t(cairo_image_surface_get_stride(surface));
    const std::size_t size = stride * target.height();
    const bool one_byte = (word & 0xFF) * 0x01010101u == word;
    if (one_byte) {
        std::memset(data, int(word & 0xFF), size);
    } else {
        // Cairo's pixel memory is word-aligned, rows are whole words apart,
        // and the padding of a row may take the colour too.
        std::fill_n(reinterpret_cast<std::uint32_t*>(data), size / 4, word);
    }
    cairo_surface_mark_dirty(surface);
}

}  // namespace brivane::render
