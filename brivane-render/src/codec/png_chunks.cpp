#include "brivane-render/src/codec/png_chunks.hpp"

#include <algorithm>

namespace brivane::render {
namespace {

std::uint32_t big_endian(const std::uint8_t* at) {
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | at[3];
}

}  // namespace

std::optional<PngChunk> next_png_chunk(std::span<const std::uint8_t> bytes, std::size_t& at) {
    constexpr std::size_t length_bytes = 4, type_bytes = 4, checksum_bytes = 4;
    if (at > bytes.size() || bytes.size() - at < length_bytes + type_bytes) return std::nullopt;
    const std::uint64_t length = big_endian(&bytes[at]);
    const std::size_t start = at + length_bytes;
    const std::size_t left = bytes.size() - start;
    PngChunk chunk;
    chunk.type = big_endian(&bytes[start]);
    chunk.data_whole = type_bytes + length <= left;
    chunk.checked = bytes.subspan(start, std::size_t(std::min<std::uint64_t>(type_bytes + length, left)));
    if (type_bytes + length + checksum_bytes <= left) chunk.checksum = big_endian(&bytes[start + type_bytes + length]);
    at = start + std::size_t(std::min<std::uint64_t>(type_bytes + length + checksum_bytes, left));
    return chunk;
}

}  // namespace brivane::render
