#include "brivane-render/src/codec/png_decoder.hpp"

#include <libdeflate.h>
#include <spng.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "brivane-core/src/out_of_memory.hpp"
#include "brivane-render/src/codec/box_reduce.hpp"
#include "brivane-render/src/codec/png_chunks.hpp"

namespace brivane::render {
namespace {

// Text and other ancillary chunks are kept in memory by the decoder: bound them.
constexpr std::size_t max_chunk_bytes = std::size_t(4) << 20;
constexpr std::size_t max_chunk_cache_bytes = std::size_t(32) << 20;

struct ContextDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};

CodecError png_out_of_memory() { return CodecError{"out of memory while reading the PNG image"}; }

CodecError png_error(int code) {
    if (code == SPNG_EMEM) return png_out_of_memory();
    return {std::string("invalid PNG: ") + spng_strerror(code)};
}

// Whether every pixel chunk (IDAT) of the file is whole with its checksum right:
// the chunks before them were read by the decoder, and what follows them holds no
// pixel.
bool pixel_chunks_whole(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t signature = 8;
    bool seen = false;
    std::size_t at = signature;
    while (const std::optional<PngChunk> chunk = next_png_chunk(bytes, at)) {
        const bool pixels = chunk->type == png_chunk_type("IDAT");
        if (!pixels && seen) return true;
        if (!chunk->checksum) return false;
        if (pixels) {
            if (libdeflate_crc32(0, chunk->checked.data(), chunk->checked.size()) != *chunk->checksum) return false;
            seen = true;
        }
    }
    return seen;
}

// Deflate packs at most about 1032 bytes into one: pixel data that would need
// more from the file than this is a lie of its header.
constexpr std::uint64_t max_inflate_ratio = 1032;

// The bytes of the filtered rows a non-interlaced image inflates to: one filter
// byte and the packed pixels per row. An interlaced image takes more.
std::uint64_t inflated_bytes(const spng_ihdr& ihdr) {
    unsigned channels = 1;
    switch (ihdr.color_type) {
        case SPNG_COLOR_TYPE_TRUECOLOR: channels = 3; break;
        case SPNG_COLOR_TYPE_GRAYSCALE_ALPHA: channels = 2; break;
        case SPNG_COLOR_TYPE_TRUECOLOR_ALPHA: channels = 4; break;
        default: break;
    }
    const std::uint64_t row_bits = std::uint64_t(ihdr.width) * channels * ihdr.bit_depth;
    return std::uint64_t(ihdr.height) * (1 + (row_bits + 7) / 8);
}

// Every row, in order, handed to the reducer as it is inflated.
std::expected<void, CodecError> decode_rows(spng_ctx* c, const spng_ihdr& ihdr, AreaReducer& reducer) {
    if (int e = spng_decode_image(c, nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE)) {
        return std::unexpected(png_error(e));
    }
    std::vector<std::uint8_t> row(std::size_t(ihdr.width) * 4);
    for (;;) {
        const int e = spng_decode_row(c, row.data(), row.size());
        if (e != 0 && e != SPNG_EOI) return std::unexpected(png_error(e));
        reducer.add_row(row);
        if (e == SPNG_EOI) return {};
    }
}

// The whole image first, for interlaced files, then its rows to the reducer.
std::expected<void, CodecError> decode_whole(spng_ctx* c, const spng_ihdr& ihdr, AreaReducer& reducer) {
    if (auto too_large = check_image_size(ihdr.width, ihdr.height, full_decode_limits)) {
        return std::unexpected(*too_large);
    }
    std::size_t size = 0;
    if (int e = spng_decoded_image_size(c, SPNG_FMT_RGBA8, &size)) return std::unexpected(png_error(e));
    std::vector<std::uint8_t> whole(size);
    if (int e = spng_decode_image(c, whole.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) {
        return std::unexpected(png_error(e));
    }
    const std::size_t stride = std::size_t(ihdr.width) * 4;
    for (std::size_t y = 0; y < ihdr.height; ++y) reducer.add_row(std::span(whole).subspan(y * stride, stride));
    return {};
}

std::expected<DecodedImage, CodecError> decode(std::span<const std::uint8_t> bytes, const Shrink& shrink,
                                               PixelLayout layout, ImageLimits limits) {
    std::unique_ptr<spng_ctx, ContextDeleter> ctx(spng_ctx_new(0));
    if (!ctx) return std::unexpected(png_out_of_memory());
    spng_ctx* c = ctx.get();
    spng_set_chunk_limits(c, max_chunk_bytes, max_chunk_cache_bytes);
    if (int e = spng_set_png_buffer(c, bytes.data(), bytes.size())) return std::unexpected(png_error(e));

    // The header alone gives the size, so that a huge image is refused by size
    // (with its numbers) before anything else is read or allocated.
    spng_ihdr ihdr{};
    if (int e = spng_get_ihdr(c, &ihdr)) return std::unexpected(png_error(e));
    if (auto too_large = check_image_size(ihdr.width, ihdr.height, limits)) return std::unexpected(*too_large);
    if (inflated_bytes(ihdr) > max_inflate_ratio * bytes.size()) {
        return std::unexpected(CodecError{"invalid PNG: far too little data for its size (" +
                                          image_size_text(ihdr.width, ihdr.height) + " px)"});
    }

    const ImageSize full{ihdr.width, ihdr.height};
    const AreaGrid grid = grid_after_prescale(shrink, full, 1);
    DecodedImage image{grid.out.width, grid.out.height, {}};
    image.rgba.resize(std::size_t(image.width) * image.height * 4);
    AreaReducer reducer(full, grid, layout, image.rgba);
    // No SPNG_DECODE_GAMMA: stored values are kept as they are.
    if (auto decoded = ihdr.interlace_method == SPNG_INTERLACE_NONE ? decode_rows(c, ihdr, reducer)
                                                                    : decode_whole(c, ihdr, reducer);
        !decoded) {
        return std::unexpected(std::move(decoded.error()));
    }
    // The decoder stops once the pixels are inflated, before the checksum of
    // the last pixel chunk: read on to the end marker, so that a damaged or
    // cut-off file is refused. Other readers show a file whose end marker is
    // missing or damaged after whole pixel data, and so does this one.
    if (int e = spng_decode_chunks(c); e && !pixel_chunks_whole(bytes)) return std::unexpected(png_error(e));
    return image;
}

}  // namespace

std::expected<DecodedImage, CodecError> decode_png(std::span<const std::uint8_t> bytes, const Shrink& shrink,
                                                    PixelLayout layout, ImageLimits limits) {
    return or_out_of_memory([&] { return decode(bytes, shrink, layout, limits); }, png_out_of_memory);
}

}  // namespace brivane::render
