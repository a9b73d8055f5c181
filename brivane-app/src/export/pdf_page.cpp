/*
 * Turns the raw pixels of one slide into a page ready to be placed in a PDF: zlib-compressed RGB
 * with its size in pixels and in points. RGBA input is checked, stripped of its alpha in place and
 * passed on to from_rgb, so both entries share the same page-size check and compression. A refused
 * input or a failed compression comes back as an ExportError and no page is made.
 */
#include "brivane-app/src/export/pdf_page.hpp"

#include <cmath>
#include <cstddef>

#include "brivane-app/src/error_text.hpp"
#include "brivane-app/src/export/slide_pixels.hpp"
#include "brivane-core/src/text/decimal.hpp"
#include "brivane-core/src/try.hpp"
#include "brivane-render/src/codec/zlib_stream.hpp"

namespace brivane::app::export_ {
namespace {

// zlib's default level: what the PDF readers' inflate expects to see, at a
// size and speed that suit page pictures.
constexpr int compression_level = 6;

// Infinity is above zero, so the finite test is needed to refuse it; NaN fails too.
bool valid_side(double points) { return std::isfinite(points) && points > 0; }

// In 64 bits: 16384 × 16384 × 4 already needs 31 of them.
std::uint64_t pixel_bytes(std::uint32_t width, std::uint32_t height, std::uint64_t channels) {
    // The width is widened before the first multiplication, so no step is done in 32 bits.
    return std::uint64_t(width) * height * channels;
}

ExportError invalid_buffer(std::size_t bytes, std::uint32_t width, std::uint32_t height) {
    return {"tampon de pixels invalide : " + decimal(bytes) + " octets pour " + decimal(width) + "x" +
            decimal(height) + " px"};
}

}  // namespace

std::expected<PdfPage, ExportError> PdfPage::from_rgba(std::vector<std::uint8_t> rgba, std::uint32_t width,
                                                       std::uint32_t height, double page_width,
                                                       double page_height) {
    // Checked before the alpha goes, so the message gives the byte count the caller passed and
    // drop_alpha gets whole pixels.
    if (rgba.size() != pixel_bytes(width, height, 4)) return std::unexpected(invalid_buffer(rgba.size(), width, height));
    drop_alpha(rgba);
    return from_rgb(rgba, width, height, page_width, page_height);
}

std::expected<PdfPage, ExportError> PdfPage::from_rgb(std::span<const std::uint8_t> rgb, std::uint32_t width,
                                                      std::uint32_t height, double page_width, double page_height) {
    // The size must match exactly: 1920 × 1080 needs 6220800 bytes, and a longer buffer is refused
    // like a shorter one.
    if (rgb.size() != pixel_bytes(width, height, 3)) return std::unexpected(invalid_buffer(rgb.size(), width, height));
    if (!valid_side(page_width) || !valid_side(page_height)) {
        return std::unexpected(ExportError{"taille de page invalide : " + text::shortest_fixed(page_width) + "x" +
                                           text::shortest_fixed(page_height) + " pt"});
    }
    const render::ZlibStream stream =
        BRIVANE_TRY_MAP(render::zlib_compress(rgb, compression_level), as_error<ExportError>);
    // A view into the stream, so the page copies the bytes out before the stream is destroyed on
    // return.
    const std::span<const std::uint8_t> compressed = stream.view();
    return PdfPage{{compressed.begin(), compressed.end()}, width, height, page_width, page_height};
}

// The same buffer is source and destination, and is shortened only after the pass: two pixels go
// from 8 bytes to 6.
void drop_alpha(std::vector<std::uint8_t>& rgba) {
    drop_alpha(rgba, rgba.data());
    rgba.resize(rgba.size() / 4 * 3);
}

// The destination needs room for three bytes per pixel. It may be a separate buffer or start where
// the source does; bytes after the last whole pixel are ignored.
void drop_alpha(std::span<const std::uint8_t> rgba, std::uint8_t* rgb) {
    const std::size_t pixels = rgba.size() / 4;
    const std::uint8_t* in = rgba.data();
    // Each pixel moves down to a place at or before its own, so one pass
    // forward never overwrites bytes it has still to read.
    for (std::size_t i = 0; i < pixels; ++i) {
        // In place, pixel 2 is read from bytes 8 to 10 and written to 6 to 8. Byte 8 is
        // overwritten last, after its red was read, so the three copies must keep this order.
        rgb[3 * i] = in[4 * i];
        rgb[3 * i + 1] = in[4 * i + 1];
        rgb[3 * i + 2] = in[4 * i + 2];
    }
}

}  // namespace brivane::app::export_
