#pragma once
// The size of a slide's picture in the PDF and PNG exports, and the checks
// both make before rendering a slide.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>

#include "brivane-app/src/export/export_error.hpp"
#include "brivane-core/src/model/deck.hpp"

namespace brivane::app::export_ {

// Pixels per slide unit of exported pictures.
inline constexpr double export_scale = 2.0;

struct SlidePixels {
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    bool operator==(const SlidePixels&) const = default;
};

// The slide's size × 2, each side rounded half away from zero (negative and
// NaN give 0, values past the range the largest). Refused, with the message
// that says why: a side of 0 ("taille non exportable : 0x200 px (slide de
// 0.2x100 pt)"), then a side above `max_side` ("{}x{} px dépasse la limite de
// texture du GPU ({} px par côté)").
std::expected<SlidePixels, ExportError> slide_pixels(const model::Slide& slide, std::uint32_t max_side);

// "slide {number} : {message}": a failure of slide `number` (from 1).
ExportError slide_failure(std::size_t number, const ExportError& error);

// A count or a size as decimal text.
std::string decimal(std::uint64_t value);

}  // namespace brivane::app::export_
