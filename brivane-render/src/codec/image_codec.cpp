#include "brivane-render/src/codec/image_codec.hpp"

#include <algorithm>
#include <array>
#include <charconv>

#include "brivane-render/src/codec/box_reduce.hpp"
#include "brivane-render/src/codec/jpeg_decoder.hpp"
#include "brivane-render/src/codec/png_decoder.hpp"

namespace brivane::render {
namespace {

bool starts_with(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

std::uint32_t big_endian(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) value = value << 8 | bytes[at + i];
    return value;
}

constexpr std::array<std::uint8_t, 8> png_signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<std::uint8_t, 3> jpeg_start{0xFF, 0xD8, 0xFF};

// The JPEG's first start-of-frame segment (SOF0 to SOF15 but DHT, JPG and DAC),
// walked segment by segment from the start of the image.
std::optional<ImageSize> jpeg_frame_size(std::span<const std::uint8_t> bytes) {
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF) return std::nullopt;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill bytes before a marker
            ++at;
            continue;
        }
        const std::size_t length = big_endian(bytes, at + 2, 2);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || at + 9 > bytes.size()) return std::nullopt;
            return ImageSize{big_endian(bytes, at + 7, 2), big_endian(bytes, at + 5, 2)};
        }
        if (marker == 0xDA || length < 2) return std::nullopt;  // scan data before any frame
        at += 2 + length;
    }
    return std::nullopt;
}

std::expected<DecodedImage, CodecError> decode_by_format(std::span<const std::uint8_t> bytes, const Shrink& shrink,
                                                         PixelLayout layout, ImageLimits limits) {
    if (starts_with(bytes, png_signature)) return decode_png(bytes, shrink, layout, limits);
    if (starts_with(bytes, jpeg_start)) return decode_jpeg(bytes, shrink, layout, limits);
    return std::unexpected(CodecError{"unsupported image format (neither PNG nor JPEG)"});
}

std::string decimal(std::uint32_t v) {
    std::array<char, 16> buf;
    return {buf.data(), std::to_chars(buf.data(), buf.data() + buf.size(), v).ptr};
}

}  // namespace

std::string image_size_text(std::uint32_t width, std::uint32_t height) { return decimal(width) + "x" + decimal(height); }

std::optional<CodecError> check_image_size(std::uint32_t width, std::uint32_t height, ImageLimits limits) {
    if (width > limits.max_side || height > limits.max_side || std::uint64_t(width) * height > limits.max_pixels) {
        return CodecError{"image too large (" + image_size_text(width, height) + " px)"};
    }
    return std::nullopt;
}

ImageSize reduced_size(ImageSize full, std::uint32_t reduction) {
    return {reduced_length(full.width, reduction), reduced_length(full.height, reduction)};
}

std::optional<ImageSize> declared_image_size(std::span<const std::uint8_t> bytes) {
    // The signature, then the IHDR chunk: length, "IHDR", width, height.
    if (starts_with(bytes, png_signature)) {
        if (bytes.size() < 24 || big_endian(bytes, 12, 4) != 0x49484452) return std::nullopt;
        return ImageSize{big_endian(bytes, 16, 4), big_endian(bytes, 20, 4)};
    }
    if (starts_with(bytes, jpeg_start)) return jpeg_frame_size(bytes);
    return std::nullopt;
}

bool declared_opaque(std::span<const std::uint8_t> bytes) {
    if (starts_with(bytes, jpeg_start)) return true;
    if (!starts_with(bytes, png_signature) || bytes.size() < 26) return false;
    // Grey, truecolour or palette: opaque unless a tRNS chunk, which comes
    // before the first IDAT, gives some colours transparency.
    const std::uint8_t colour_type = bytes[25];
    if (colour_type != 0 && colour_type != 2 && colour_type != 3) return false;
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        const std::uint32_t type = big_endian(bytes, at + 4, 4);
        if (type == 0x74524E53) return false;  // tRNS
        if (type == 0x49444154) return true;   // IDAT
        at += 12 + std::size_t(big_endian(bytes, at, 4));
    }
    return false;
}

std::expected<DecodedImage, CodecError> decode_image(std::span<const std::uint8_t> bytes) {
    return decode_by_format(bytes, {}, PixelLayout::rgba, full_decode_limits);
}

std::expected<DecodedImage, CodecError> decode_reduced(std::span<const std::uint8_t> bytes, std::uint32_t reduction,
                                                       PixelLayout layout) {
    return decode_by_format(bytes, {reduction, std::nullopt}, layout, picture_limits);
}

std::expected<DecodedImage, CodecError> decode_to_size(std::span<const std::uint8_t> bytes, ImageSize size,
                                                       PixelLayout layout) {
    return decode_by_format(bytes, {1, size}, layout, picture_limits);
}

}  // namespace brivane::render
