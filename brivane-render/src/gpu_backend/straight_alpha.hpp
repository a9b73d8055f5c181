#pragma once
// Cairo's premultiplied pixels turned into the straight RGBA8 that read-back
// hands out.

#include <cstddef>
#include <cstdint>

namespace brivane::render {

// `count` premultiplied native-endian 0xAARRGGBB words at `argb` (any
// alignment) become `count` × 4 bytes R, G, B, A at `rgba`. A channel c under
// alpha a becomes round(c × 255 / a), at most 255; under alpha 0 every byte is
// 0. Opaque and transparent stretches only move bytes: the division is a table.
void unpremultiply(const std::uint8_t* argb, std::size_t count, std::uint8_t* rgba);

}  // namespace brivane::render
