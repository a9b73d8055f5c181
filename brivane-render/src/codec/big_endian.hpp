#pragma once
// Unsigned numbers stored most significant byte first, as image formats store
// their lengths and sizes.

#include <cstddef>
#include <cstdint>
#include <span>

namespace brivane::render {

// The number in the `count` bytes (1 to 4) of `bytes` from `at`, which the
// caller has checked are there.
inline std::uint32_t big_endian(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) value = value << 8 | bytes[at + i];
    return value;
}

}  // namespace brivane::render
