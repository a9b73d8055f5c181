/*
 * Chooses the PNG or JPEG decoder from the leading bytes and passes it a shrink, a pixel layout
 * and size limits. The public decodes differ in those arguments alone: the whole image is held to
 * the tighter full_decode_limits, the two shrinking ones to picture_limits. Errors from the chosen
 * decoder are returned unchanged.
 */
#include "brivane-render/src/codec/image_codec.hpp"

#include <array>
#include <charconv>

#include "brivane-render/src/codec/box_reduce.hpp"
#include "brivane-render/src/codec/jpeg_decoder.hpp"
#include "brivane-render/src/codec/png_decoder.hpp"

namespace brivane::render {
namespace {

std::expected<DecodedImage, CodecError> decode_by_format(std::span<const std::uint8_t> bytes, const Shrink& shrink,
                                                         PixelLayout layout, ImageLimits limits) {
    if (is_png(bytes)) return decode_png(bytes, shrink, layout, limits);
    if (is_jpeg(bytes)) return decode_jpeg(bytes, shrink, layout, limits);
    return std::unexpected(CodecError{"unsupported image format (neither PNG nor JPEG)"});
}

std::string decimal(std::uint32_t v) {
    std::array<char, 16> buf;
    // A 32-bit number has at most 10 digits, so the buffer suffices; to_chars writes no
    // terminator, and its end pointer bounds the string.
    return {buf.data(), std::to_chars(buf.data(), buf.data() + buf.size(), v).ptr};
}

}  // namespace

std::string image_size_text(std::uint32_t width, std::uint32_t height) { return decimal(width) + "x" + decimal(height); }

std::optional<CodecError> check_image_size(std::uint32_t width, std::uint32_t height, ImageLimits limits) {
    // The product is taken in 64 bits so that it cannot wrap. Under picture_limits, 65535 × 65535
    // passes on its sides but is refused for exceeding 2^30 pixels.
    if (width > limits.max_side || height > limits.max_side || std::uint64_t(width) * height > limits.max_pixels) {
        return CodecError{"image too large (" + image_size_text(width, height) + " px)"};
    }
    return std::nullopt;
}

ImageSize reduced_size(ImageSize full, std::uint32_t reduction) {
    return {reduced_length(full.width, reduction), reduced_length(full.height, reduction)};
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
    // The 1 is a placeholder: once a size is set, decoder_prescale and grid_after_prescale ignore
    // the reduction.
    return decode_by_format(bytes, {1, size}, layout, picture_limits);
}

}  // namespace brivane::render
