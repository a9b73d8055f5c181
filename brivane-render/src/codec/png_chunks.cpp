/*
 * Walks a PNG chunk by chunk on its length fields, clamping to the file's end, so a cut-off file
 * gives a partial last chunk.
 */
#include "brivane-render/src/codec/png_chunks.hpp"

#include <algorithm>

#include "brivane-render/src/codec/big_endian.hpp"

namespace brivane::render {

std::optional<PngChunk> next_png_chunk(std::span<const std::uint8_t> bytes, std::size_t& at) {
    constexpr std::size_t length_bytes = 4, type_bytes = 4, checksum_bytes = 4;
    // Guarantees `checked` its four type bytes, which data() skips.
    if (at > bytes.size() || bytes.size() - at < length_bytes + type_bytes) return std::nullopt;
    const std::uint64_t length = big_endian(bytes, at, length_bytes);
    const std::size_t start = at + length_bytes;
    const std::size_t left = bytes.size() - start;
    PngChunk chunk;
    chunk.type = big_endian(bytes, start, type_bytes);
    chunk.data_whole = type_bytes + length <= left;
    chunk.checked = bytes.subspan(start, std::size_t(std::min<std::uint64_t>(type_bytes + length, left)));
    // With 20 bytes left, a length of 13 is whole (17 of them) but has no checksum, which would
    // need 21.
    if (type_bytes + length + checksum_bytes <= left) {
        chunk.checksum = big_endian(bytes, start + type_bytes + std::size_t(length), checksum_bytes);
    }
    at = start + std::size_t(std::min<std::uint64_t>(type_bytes + length + checksum_bytes, left));
    return chunk;
}

}  // namespace brivane::render
