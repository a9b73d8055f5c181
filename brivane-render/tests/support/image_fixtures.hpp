#pragma once
// Encoded images made on the spot for decoder tests and benchmarks, with the
// codecs' own encoders: no binary fixtures in the tree.

#include <spng.h>
#include <turbojpeg.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <vector>

namespace brivane::render::test_support {

using Bytes = std::vector<std::uint8_t>;

struct PngLayout {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint8_t color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    std::uint8_t bit_depth = 8;
    bool interlaced = false;
    // Rows as PNG stores them (samples packed below 8 bits, 16-bit ones in host order).
    Bytes samples;
    std::vector<std::array<std::uint8_t, 3>> palette;
    Bytes palette_alpha;                   // tRNS of a palette image
    std::optional<std::uint16_t> key_grey;  // tRNS of a grey image
};

// Empty when the encoder refuses the layout.
inline Bytes encode_png(const PngLayout& layout) {
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{layout.width, layout.height, layout.bit_depth, layout.color_type, 0, 0,
                   std::uint8_t(layout.interlaced ? SPNG_INTERLACE_ADAM7 : SPNG_INTERLACE_NONE)};
    spng_set_ihdr(ctx, &ihdr);
    if (!layout.palette.empty()) {
        spng_plte plte{};
        plte.n_entries = std::uint32_t(layout.palette.size());
        for (std::size_t i = 0; i < layout.palette.size(); ++i) {
            plte.entries[i] = {layout.palette[i][0], layout.palette[i][1], layout.palette[i][2], 255};
        }
        spng_set_plte(ctx, &plte);
    }
    if (!layout.palette_alpha.empty() || layout.key_grey) {
        spng_trns trns{};
        trns.gray = layout.key_grey.value_or(0);
        trns.n_type3_entries = std::uint32_t(layout.palette_alpha.size());
        for (std::size_t i = 0; i < layout.palette_alpha.size(); ++i) trns.type3_alpha[i] = layout.palette_alpha[i];
        spng_set_trns(ctx, &trns);
    }
    Bytes out;
    if (spng_encode_image(ctx, layout.samples.data(), layout.samples.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) == 0) {
        std::size_t size = 0;
        int error = 0;
        auto* png = static_cast<std::uint8_t*>(spng_get_png_buffer(ctx, &size, &error));
        if (png != nullptr) out.assign(png, png + size);
        std::free(png);
    }
    spng_ctx_free(ctx);
    return out;
}

// `pixels` in TurboJPEG's pixel format; empty when the compressor refuses.
inline Bytes encode_jpeg(std::span<const std::uint8_t> pixels, int width, int height, int pixel_format,
                         int subsampling, bool progressive = false, int quality = 95) {
    tjhandle tj = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    Bytes out;
    if (tjCompress2(tj, pixels.data(), width, 0, height, pixel_format, &jpeg, &size, subsampling, quality,
                    progressive ? TJFLAG_PROGRESSIVE : 0) == 0) {
        out.assign(jpeg, jpeg + size);
    }
    tjFree(jpeg);
    tjDestroy(tj);
    return out;
}

// Width × height RGBA8 pixels of one colour.
inline Bytes solid_rgba(std::uint32_t width, std::uint32_t height, std::array<std::uint8_t, 4> rgba) {
    Bytes pixels;
    pixels.reserve(std::size_t(width) * height * 4);
    for (std::size_t i = 0; i < std::size_t(width) * height; ++i) pixels.insert(pixels.end(), rgba.begin(), rgba.end());
    return pixels;
}

// A PNG of the signature and an IHDR chunk (with its CRC) only: what a
// decoder reads first.
inline Bytes png_header_only(std::uint32_t width, std::uint32_t height) {
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(std::uint8_t(v >> shift));
    }
    png.insert(png.end(), {8, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 0, 0, 0});
    std::uint32_t crc = 0xFFFFFFFF;  // over the type and data
    for (std::size_t i = 12; i < png.size(); ++i) {
        crc ^= png[i];
        for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? 0xEDB88320 ^ (crc >> 1) : crc >> 1;
    }
    crc ^= 0xFFFFFFFF;
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(std::uint8_t(crc >> shift));
    return png;
}

inline Bytes read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

}  // namespace brivane::render::test_support
