#include "brivane-render/src/codec/image_headers.hpp"

#include <algorithm>
#include <array>

#include "brivane-render/src/codec/big_endian.hpp"
#include "brivane-render/src/codec/png_chunks.hpp"

namespace brivane::render {
namespace {

constexpr std::array<std::uint8_t, 8> png_signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<std::uint8_t, 3> jpeg_start{0xFF, 0xD8, 0xFF};

bool starts_with(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// The data of the PNG's first chunk of `type`, walked from the signature up to
// and including the first IDAT, past which no header chunk may come. None when
// there is none there, or when a chunk claims more bytes than the file has.
std::optional<std::span<const std::uint8_t>> png_chunk(std::span<const std::uint8_t> bytes, std::uint32_t type) {
    std::size_t at = png_signature.size();
    while (const std::optional<PngChunk> chunk = next_png_chunk(bytes, at)) {
        if (!chunk->data_whole) return std::nullopt;
        if (chunk->type == type) return chunk->data();
        if (chunk->type == png_chunk_type("IDAT")) return std::nullopt;
    }
    return std::nullopt;
}

struct JpegSegment {
    std::uint8_t marker = 0;
    std::span<const std::uint8_t> payload;  // after the length, cut where the file ends
};

// The JPEG's first segment that `wanted` accepts, walked segment by segment from
// the start of the image up to its first scan.
template <class Wanted>
std::optional<JpegSegment> jpeg_segment(std::span<const std::uint8_t> bytes, Wanted wanted) {
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF) return std::nullopt;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill bytes before a marker
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return std::nullopt;  // the scan, or the end
        const std::size_t length = big_endian(bytes, at + 2, 2);
        if (length < 2) return std::nullopt;
        const std::size_t data = at + 4;
        const JpegSegment segment{marker, bytes.subspan(data, std::min(length - 2, bytes.size() - data))};
        if (wanted(segment)) return segment;
        at = data + length - 2;
    }
    return std::nullopt;
}

bool is_frame(std::uint8_t marker) {
    // SOF0 to SOF15, but DHT, JPG and DAC, which share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<PixelDensity> plausible(double across, double down) {
    const auto fits = [](double value) { return value >= 10 && value <= 10000; };
    if (!fits(across) || !fits(down)) return std::nullopt;
    return PixelDensity{across, down};
}

constexpr double metres_per_inch = 0.0254;
constexpr double centimetres_per_inch = 2.54;

std::optional<PixelDensity> png_density(std::span<const std::uint8_t> bytes) {
    // Pixels per unit across and down, then the unit: 1 for the metre, 0 for an aspect ratio.
    const auto physical = png_chunk(bytes, png_chunk_type("pHYs"));
    if (!physical || physical->size() < 9 || (*physical)[8] != 1) return std::nullopt;
    return plausible(big_endian(*physical, 0, 4) * metres_per_inch, big_endian(*physical, 4, 4) * metres_per_inch);
}

std::optional<PixelDensity> jpeg_density(std::span<const std::uint8_t> bytes) {
    // APP0: "JFIF", a version, the unit (1 inches, 2 centimetres, 0 an aspect ratio), the densities.
    static constexpr std::array<std::uint8_t, 5> jfif = {'J', 'F', 'I', 'F', 0};
    const auto app0 = jpeg_segment(bytes, [](const JpegSegment& s) {
        return s.marker == 0xE0 && s.payload.size() >= 12 && starts_with(s.payload, jfif);
    });
    if (!app0) return std::nullopt;
    const std::span<const std::uint8_t> p = app0->payload;
    const double scale = p[7] == 1 ? 1 : p[7] == 2 ? centimetres_per_inch : 0;
    return plausible(big_endian(p, 8, 2) * scale, big_endian(p, 10, 2) * scale);
}

}  // namespace

bool is_png(std::span<const std::uint8_t> bytes) { return starts_with(bytes, png_signature); }
bool is_jpeg(std::span<const std::uint8_t> bytes) { return starts_with(bytes, jpeg_start); }

std::optional<ImageSize> declared_image_size(std::span<const std::uint8_t> bytes) {
    // The signature, then the IHDR chunk: length, "IHDR", width, height.
    if (is_png(bytes)) {
        if (bytes.size() < 24 || big_endian(bytes, 12, 4) != png_chunk_type("IHDR")) return std::nullopt;
        return ImageSize{big_endian(bytes, 16, 4), big_endian(bytes, 20, 4)};
    }
    if (!is_jpeg(bytes)) return std::nullopt;
    // Precision, then the height and the width.
    const auto frame = jpeg_segment(bytes, [](const JpegSegment& s) { return is_frame(s.marker); });
    if (!frame || frame->payload.size() < 5) return std::nullopt;
    return ImageSize{big_endian(frame->payload, 3, 2), big_endian(frame->payload, 1, 2)};
}

bool declared_opaque(std::span<const std::uint8_t> bytes) {
    if (is_jpeg(bytes)) return true;
    if (!is_png(bytes) || bytes.size() < 26) return false;
    // Grey, truecolour or palette: opaque unless a tRNS chunk, which comes
    // before the first IDAT, gives some colours transparency.
    const std::uint8_t colour_type = bytes[25];
    if (colour_type != 0 && colour_type != 2 && colour_type != 3) return false;
    return !png_chunk(bytes, png_chunk_type("tRNS")) && png_chunk(bytes, png_chunk_type("IDAT"));
}

std::optional<PixelDensity> declared_density(std::span<const std::uint8_t> bytes) {
    if (is_png(bytes)) return png_density(bytes);
    if (is_jpeg(bytes)) return jpeg_density(bytes);
    return std::nullopt;
}

}  // namespace brivane::render
