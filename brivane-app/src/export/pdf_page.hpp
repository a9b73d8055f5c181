#pragma once
// One page of an exported PDF: the slide's picture, compressed, and the page's
// size in points.

#include <cstdint>
#include <expected>
#include <span>
#include <vector>

#include "brivane-app/src/export/export_error.hpp"

namespace brivane::app::export_ {

struct PdfPage {
    // Packed 8-bit RGB, rows top to bottom, as one zlib stream (level 6).
    std::vector<std::uint8_t> data;
    std::uint32_t width = 0;  // pixels
    std::uint32_t height = 0;
    double page_width = 0;  // points
    double page_height = 0;

    // `rgba` (width × height pixels of 4 bytes, straight alpha) with its alpha
    // dropped (nothing composited) and compressed. Refused: a buffer of another
    // length ("tampon de pixels invalide : {} octets pour {}x{} px"), then a
    // page side that is not a finite number above 0 ("taille de page invalide
    // : {}x{} pt").
    static std::expected<PdfPage, ExportError> from_rgba(std::vector<std::uint8_t> rgba, std::uint32_t width,
                                                         std::uint32_t height, double page_width, double page_height);
    // The same from pixels whose alpha is already dropped (`rgb`, 3 bytes a
    // pixel), refused in the same way.
    static std::expected<PdfPage, ExportError> from_rgb(std::span<const std::uint8_t> rgb, std::uint32_t width,
                                                        std::uint32_t height, double page_width, double page_height);

    bool operator==(const PdfPage&) const = default;
};

// Turns RGBA pixels into RGB in place: the first three bytes of every four,
// the buffer shrunk to three quarters.
void drop_alpha(std::vector<std::uint8_t>& rgba);
// The same from `rgba` to `rgb`, which may be where `rgba` starts (in place)
// but nowhere else inside it.
void drop_alpha(std::span<const std::uint8_t> rgba, std::uint8_t* rgb);

}  // namespace brivane::app::export_
