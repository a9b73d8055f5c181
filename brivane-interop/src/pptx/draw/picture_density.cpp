/*
 * Finds the pixels per inch a picture states by walking its header segments, without decoding the
 * image. The first bytes choose the PNG or the JPEG walk; anything else has no density. Both walks
 * check each stated length against the bytes left before reading or skipping, and pass their
 * figures, turned into inches, through one range check.
 */
#include "brivane-interop/src/pptx/draw/picture_density.hpp"

#include <algorithm>
#include <array>

namespace brivane::interop::draw {
namespace {

constexpr double metres_per_inch = 0.0254;
constexpr double centimetres_per_inch = 2.54;

std::uint32_t big_endian(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t count) {
    std::uint32_t out = 0;
    for (std::size_t i = 0; i < count; ++i) out = out << 8 | bytes[at + i];
    return out;
}

// Both axes must fit or neither is kept. The zero scale of a JPEG without a physical unit is
// turned away here too.
std::optional<PixelDensity> plausible(double across, double down) {
    const auto fits = [](double value) { return value >= 10 && value <= 10000; };
    if (!fits(across) || !fits(down)) return std::nullopt;
    return PixelDensity{across, down};
}

// Chunks from the signature on, until the image data.
std::optional<PixelDensity> png_density(std::span<const std::uint8_t> bytes) {
    std::size_t at = 8;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t length = big_endian(bytes, at, 4);
        const std::span<const std::uint8_t> type = bytes.subspan(at + 4, 4);
        const std::size_t data = at + 8;
        // The loop condition keeps `data` within the file, so the subtraction cannot wrap.
        if (length > bytes.size() - data) return std::nullopt;
        const auto named = [&](const char* name) { return std::equal(type.begin(), type.end(), name); };
        if (named("IDAT")) return std::nullopt;
        // Pixels per unit across and down, then the unit: 1 for the metre, 0 for an aspect ratio.
        if (named("pHYs") && length >= 9 && bytes[data + 8] == 1) {
            // 3780 to the metre gives 3780 × 0.0254 = 96.012 to the inch.
            return plausible(big_endian(bytes, data, 4) * metres_per_inch, big_endian(bytes, data + 4, 4) * metres_per_inch);
        }
        // The 4 steps over the checksum that follows a chunk's data.
        at = data + length + 4;
    }
    return std::nullopt;
}

// Markers from the start of image on, until the scan.
std::optional<PixelDensity> jpeg_density(std::span<const std::uint8_t> bytes) {
    static constexpr std::array<std::uint8_t, 5> jfif = {'J', 'F', 'I', 'F', 0};
    std::size_t at = 2;
    while (at + 4 <= bytes.size() && bytes[at] == 0xFF) {
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xDA || marker == 0xD9) return std::nullopt;
        const std::size_t length = big_endian(bytes, at + 2, 2);
        const std::size_t data = at + 4;
        // A JPEG segment's length counts its own two bytes, so under 2 is malformed and would wrap
        // `length - 2`.
        if (length < 2 || length - 2 > bytes.size() - data) return std::nullopt;
        // APP0: "JFIF", a version, the unit (1 inches, 2 centimetres, 0 an aspect ratio), the densities.
        if (marker == 0xE0 && length - 2 >= 12 && std::equal(jfif.begin(), jfif.end(), bytes.begin() + std::ptrdiff_t(data))) {
            const std::uint8_t unit = bytes[data + 7];
            // Any other unit scales to 0, which `plausible` refuses.
            const double scale = unit == 1 ? 1 : unit == 2 ? centimetres_per_inch : 0;
            return plausible(big_endian(bytes, data + 8, 2) * scale, big_endian(bytes, data + 10, 2) * scale);
        }
        at = data + length - 2;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PixelDensity> declared_density(std::span<const std::uint8_t> bytes) {
    static constexpr std::array<std::uint8_t, 8> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= png.size() && std::equal(png.begin(), png.end(), bytes.begin())) return png_density(bytes);
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) return jpeg_density(bytes);
    return std::nullopt;
}

}  // namespace brivane::interop::draw
