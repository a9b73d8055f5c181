#include "brivane-render/src/codec/png_encoder.hpp"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "brivane-core/src/try.hpp"
#include "brivane-render/src/codec/zlib_stream.hpp"
#include "brivane-render/src/gpu_backend/huge_pages.hpp"

namespace brivane::render {
namespace {

// Chosen with bench_render_slide's encode case on the test deck's 3840 × 2160
// frames: every row "up" (its difference from the row above, which turns the
// flat areas and vertical gradients of slides into runs of zeros) and
// libdeflate at level 2 encode a frame about ten times faster than the adaptive
// filters of libspng at zlib's default level, in files of about the same size.
constexpr int compression_level = 2;
constexpr std::uint8_t filter_up = 2;

// IDAT chunks of at most this many bytes, as encoders commonly write them.
constexpr std::size_t max_chunk = std::size_t(1) << 20;
// The largest width and height, and chunk length, a PNG can state.
constexpr std::uint64_t png_max = 0x7FFFFFFF;

constexpr std::array<std::uint8_t, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

void put_chunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data, std::size_t size) {
    put_u32(out, std::uint32_t(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size > 0) out.insert(out.end(), data, data + size);
    put_u32(out, std::uint32_t(libdeflate_crc32(0, out.data() + start, out.size() - start)));
}

// The bytes of one row of `width` pixels, when `size` is exactly what
// `height` rows of that many bytes and `extra` more take and both sides are
// within what a PNG can state.
std::expected<std::size_t, CodecError> checked_row(std::size_t size, std::uint32_t width, std::uint32_t height,
                                                   PngPixels format, std::uint64_t extra) {
    const std::uint64_t channels = format == PngPixels::Rgba8 ? 4 : 3;
    const std::uint64_t row = width * channels;
    std::uint64_t expected = 0;
    if (__builtin_mul_overflow(row + extra, std::uint64_t(height), &expected) || expected != size) {
        return std::unexpected(CodecError{"pixel buffer did not match dimensions"});
    }
    if (width == 0 || height == 0 || width > png_max || height > png_max) {
        return std::unexpected(CodecError{"a PNG image is 1 to 2147483647 pixels wide and high"});
    }
    return std::size_t(row);
}

}  // namespace

std::expected<std::vector<std::uint8_t>, CodecError> encode_png(std::span<const std::uint8_t> pixels,
                                                                std::uint32_t width, std::uint32_t height,
                                                                PngPixels format) {
    const std::size_t row = BRIVANE_TRY(checked_row(pixels.size(), width, height, format, 0));

    // Memory written once in full: never cleared first, and in huge pages,
    // since a frame's worth of fresh small pages costs more than the
    // compression.
    const std::size_t filtered_size = (row + 1) * height;
    const auto filtered = huge_page_buffer(filtered_size);
    for (std::size_t y = 0; y < height; ++y) {
        filter_png_row(pixels.subspan(y * row, row), y == 0 ? nullptr : pixels.data() + (y - 1) * row,
                       filtered.get() + y * (row + 1));
    }
    return encode_filtered_png({filtered.get(), filtered_size}, width, height, format);
}

void filter_png_row(std::span<const std::uint8_t> row, const std::uint8_t* above, std::uint8_t* out) {
    out[0] = filter_up;
    if (above == nullptr) {
        std::memcpy(out + 1, row.data(), row.size());
    } else {
        for (std::size_t i = 0; i < row.size(); ++i) out[1 + i] = std::uint8_t(row[i] - above[i]);
    }
}

std::expected<std::vector<std::uint8_t>, CodecError> encode_filtered_png(std::span<const std::uint8_t> filtered,
                                                                         std::uint32_t width, std::uint32_t height,
                                                                         PngPixels format) {
    BRIVANE_TRY(checked_row(filtered.size(), width, height, format, 1));
    auto stream = BRIVANE_TRY(zlib_compress(filtered, compression_level));
    const std::size_t stream_size = stream.size;

    std::vector<std::uint8_t> png(signature.begin(), signature.end());
    png.reserve(stream_size + stream_size / max_chunk * 12 + 64);
    std::array<std::uint8_t, 13> header{};
    for (int i = 0; i < 4; ++i) {
        header[std::size_t(i)] = std::uint8_t(width >> (24 - 8 * i));
        header[std::size_t(4 + i)] = std::uint8_t(height >> (24 - 8 * i));
    }
    header[8] = 8;                                   // bits per channel
    header[9] = format == PngPixels::Rgba8 ? 6 : 2;  // truecolour with or without alpha
    // Compression, filter method and interlacing all 0: deflate, the five
    // filters, no interlace.
    put_chunk(png, "IHDR", header.data(), header.size());
    for (std::size_t at = 0; at < stream_size; at += max_chunk) {
        put_chunk(png, "IDAT", stream.bytes.get() + at, std::min(max_chunk, stream_size - at));
    }
    put_chunk(png, "IEND", nullptr, 0);
    return png;
}

}  // namespace brivane::render
