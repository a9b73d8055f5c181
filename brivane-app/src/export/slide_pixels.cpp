/*
 * Works out a slide's exported size in pixels and refuses one that cannot be rendered, with a
 * message for the user. It also holds the number formatting and the slide prefix that export
 * messages share.
 */
#include "brivane-app/src/export/slide_pixels.hpp"

#include "brivane-core/src/text/decimal.hpp"
#include "brivane-render/src/headless/headless_renderer.hpp"

namespace brivane::app::export_ {

std::expected<SlidePixels, ExportError> slide_pixels(const model::Slide& slide, std::uint32_t max_side) {
    const SlidePixels pixels{render::pixel_length(slide.size.w * export_scale),
                             render::pixel_length(slide.size.h * export_scale)};
    const std::string size = decimal(pixels.width) + "x" + decimal(pixels.height) + " px";
    // Tested after scaling and rounding: a side of 0.2 becomes 0.4, then 0, so the message gives
    // the slide's own size as well.
    if (pixels.width == 0 || pixels.height == 0) {
        return std::unexpected(ExportError{"taille non exportable : " + size + " (slide de " +
                                           text::shortest_fixed(slide.size.w) + "x" +
                                           text::shortest_fixed(slide.size.h) + " pt)"});
    }
    // A side of exactly `max_side` passes.
    if (pixels.width > max_side || pixels.height > max_side) {
        return std::unexpected(
            ExportError{size + " dépasse la limite de texture du GPU (" + decimal(max_side) + " px par côté)"});
    }
    return pixels;
}

// Callers holding an index from 0 add 1 first, as render_slides does.
ExportError slide_failure(std::size_t number, const ExportError& error) {
    return {"slide " + decimal(number) + " : " + error.message};
}

// Exact: counts and sizes stay far below 2^53.
std::string decimal(std::uint64_t value) { return text::shortest_fixed(double(value)); }

}  // namespace brivane::app::export_
