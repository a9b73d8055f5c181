#include "brivane-render/src/codec/image_codec.hpp"

#include <algorithm>
#include <array>
#include <charconv>

#include "brivane-render/src/codec/jpeg_decoder.hpp"
#include "brivane-render/src/codec/png_decoder.hpp"

namespace brivane::render {
namespace {

bool starts_with(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

std::string decimal(std::uint32_t v) {
    std::array<char, 16> buf;
    return {buf.data(), std::to_chars(buf.data(), buf.data() + buf.size(), v).ptr};
}

}  // namespace

std::string image_size_text(std::uint32_t width, std::uint32_t height) { return decimal(width) + "x" + decimal(height); }

std::optional<CodecError> check_image_size(std::uint32_t width, std::uint32_t height, std::uint64_t max_pixels) {
    const std::uint64_t pixels = std::uint64_t(width) * height;
    if (width > max_image_side || height > max_image_side || pixels > max_image_pixels) {
        return CodecError{"image too large (" + image_size_text(width, height) + " px)"};
    }
    if (pixels > max_pixels) {
        return CodecError{"over the document's budget of decoded pixels (" + image_size_text(width, height) + " px)"};
    }
    return std::nullopt;
}

std::expected<DecodedImage, CodecError> decode_image(std::span<const std::uint8_t> bytes, std::uint64_t max_pixels) {
    static constexpr std::array<std::uint8_t, 8> png_signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static constexpr std::array<std::uint8_t, 3> jpeg_start{0xFF, 0xD8, 0xFF};
    if (starts_with(bytes, png_signature)) return decode_png(bytes, max_pixels);
    if (starts_with(bytes, jpeg_start)) return decode_jpeg(bytes, max_pixels);
    return std::unexpected(CodecError{"unsupported image format (neither PNG nor JPEG)"});
}

}  // namespace brivane::render
