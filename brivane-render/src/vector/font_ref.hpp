#pragma once
// What identifies a font face and places its glyphs.

#include <cstdint>
#include <memory>
#include <vector>

namespace brivane::render {

// The bytes of a font file, shared and never changed, and the face within it.
// Two references are equal when they share the same bytes.
struct FontRef {
    std::shared_ptr<const std::vector<std::uint8_t>> data;
    std::uint32_t index = 0;

    bool operator==(const FontRef&) const = default;
};

// A glyph id and its origin on the baseline.
struct Glyph {
    std::uint32_t id = 0;
    float x = 0;
    float y = 0;

    bool operator==(const Glyph&) const = default;
};

}  // namespace brivane::render
