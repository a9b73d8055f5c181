#pragma once
// Bytes compressed as one zlib stream (RFC 1950), the form of a PNG's image
// data and of a PDF stream under /FlateDecode.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <span>

#include "brivane-render/src/codec/codec_error.hpp"

namespace brivane::render {

struct ZlibStream {
    std::unique_ptr<std::uint8_t[]> bytes;  // holds at least `size` bytes
    std::size_t size = 0;

    std::span<const std::uint8_t> view() const { return {bytes.get(), size}; }
};

// `data` compressed by libdeflate at `level` (1 to 12; 6 is zlib's default).
// Fails only when memory runs out: "out of memory".
std::expected<ZlibStream, CodecError> zlib_compress(std::span<const std::uint8_t> data, int level);

}  // namespace brivane::render
