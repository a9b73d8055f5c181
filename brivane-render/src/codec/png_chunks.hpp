#pragma once
// The chunks of a PNG file read in order from its bytes, without decoding any.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace brivane::render {

// A chunk type as its four letters read big-endian ("IDAT").
constexpr std::uint32_t png_chunk_type(const char (&name)[5]) {
    return std::uint32_t(std::uint8_t(name[0])) << 24 | std::uint32_t(std::uint8_t(name[1])) << 16 |
           std::uint32_t(std::uint8_t(name[2])) << 8 | std::uint32_t(std::uint8_t(name[3]));
}

struct PngChunk {
    std::uint32_t type = 0;
    // The type's four bytes then the data: what the checksum covers. Cut where
    // the file ends.
    std::span<const std::uint8_t> checked;
    // Whether the data is all in the file (its checksum may still be cut).
    bool data_whole = false;
    // None when the file ends before it.
    std::optional<std::uint32_t> checksum;

    std::span<const std::uint8_t> data() const { return checked.subspan(4); }
};

// The chunk whose length begins at byte `at` of the file, `at` moved past its
// checksum; none when fewer than the 8 bytes of a chunk's length and type are
// left. The first chunk begins after the 8-byte signature.
std::optional<PngChunk> next_png_chunk(std::span<const std::uint8_t> bytes, std::size_t& at);

}  // namespace brivane::render
