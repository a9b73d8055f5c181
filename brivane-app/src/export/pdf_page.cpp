#include "brivane-app/src/export/pdf_page.hpp"

#include <cmath>
#include <cstddef>

#include "brivane-app/src/export/slide_pixels.hpp"
#include "brivane-core/src/text/decimal.hpp"
#include "brivane-render/src/codec/zlib_stream.hpp"

namespace brivane::app::export_ {
namespace {

// zlib's default level: what the PDF readers' inflate expects to see, at a
// size and speed that suit page pictures.
constexpr int compression_level = 6;

bool valid_side(double points) { return std::isfinite(points) && points > 0; }

}  // namespace

std::expected<PdfPage, std::string> PdfPage::from_rgba(std::vector<std::uint8_t> rgba, std::uint32_t width,
                                                       std::uint32_t height, double page_width,
                                                       double page_height) {
    // In 64 bits: 16384 × 16384 × 4 already needs 31 of them.
    if (rgba.size() != std::uint64_t(width) * height * 4) {
        return std::unexpected("tampon de pixels invalide : " + decimal(rgba.size()) + " octets pour " +
                               decimal(width) + "x" + decimal(height) + " px");
    }
    if (!valid_side(page_width) || !valid_side(page_height)) {
        return std::unexpected("taille de page invalide : " + text::shortest_fixed(page_width) + "x" +
                               text::shortest_fixed(page_height) + " pt");
    }
    drop_alpha(rgba);
    auto stream = render::zlib_compress(rgba, compression_level);
    if (!stream) return std::unexpected(stream.error());
    const std::span<const std::uint8_t> compressed = stream->view();
    return PdfPage{{compressed.begin(), compressed.end()}, width, height, page_width, page_height};
}

void drop_alpha(std::vector<std::uint8_t>& rgba) {
    const std::size_t pixels = rgba.size() / 4;
    std::uint8_t* bytes = rgba.data();
    // Each pixel moves down to a place at or before its own, so one pass
    // forward never overwrites bytes it has still to read.
    for (std::size_t i = 0; i < pixels; ++i) {
        bytes[3 * i] = bytes[4 * i];
        bytes[3 * i + 1] = bytes[4 * i + 1];
        bytes[3 * i + 2] = bytes[4 * i + 2];
    }
    rgba.resize(pixels * 3);
}

}  // namespace brivane::app::export_
