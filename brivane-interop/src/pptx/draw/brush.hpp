#pragma once
// The fills the deck's shapes cannot hold, resolved: gradients with their stops,
// patterns with their two colours, pictures stretched or tiled; and their pixels
// over a shape's box, which the shape's outline then clips.

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "brivane-core/src/color.hpp"
#include "brivane-interop/src/pptx/read/picture_crop.hpp"

namespace brivane::interop::draw {

struct GradientStop {
    double position = 0;  // 0 to 1 along the gradient
    Color color;

    bool operator==(const GradientStop&) const = default;
};

struct Gradient {
    // Along a line, or out from a focus: in circles, in rectangles (a shape's
    // own outline is taken as its rectangle).
    enum class Kind : std::uint8_t { Linear, Circle, Rectangle };

    Kind kind = Kind::Linear;
    std::vector<GradientStop> stops;  // in order of position
    // Linear: the direction, in degrees clockwise from the x axis, of a square
    // stretched over the box when `scaled`, of the box itself otherwise.
    double angle = 0;
    bool scaled = false;
    // Others: the focus, as shares of the box inset from its left, top, right
    // and bottom edges (0.5 each: its centre). Circles stay round in a box of
    // any shape.
    double left = 0.5;
    double top = 0.5;
    double right = 0.5;
    double bottom = 0.5;

    bool operator==(const Gradient&) const = default;
};

// One of the format's 54 patterns (pattFill's prst): the foreground drawn on the
// background in an 8 × 8 tile.
struct Pattern {
    std::string preset;
    Color foreground;
    Color background;

    bool operator==(const Pattern&) const = default;
};

struct PictureFill {
    std::span<const std::uint8_t> bytes;  // a PNG or JPEG file
    read::SourceRect crop;                // srcRect, the part of the picture shown
    bool tiled = false;
    // Tiled: the tile's scale (sx, sy, ratios) of the picture's own size (its
    // pixels at the density it declares, else 96 to the inch), where the first
    // tile lies in the box (shares of the room it leaves across and down: 0 at
    // the left or top, 0.5 centred, 1 at the right or bottom), and its offset
    // from there (tx, ty, EMU).
    double tile_sx = 1;
    double tile_sy = 1;
    double tile_align_x = 0;
    double tile_align_y = 0;
    double tile_x = 0;
    double tile_y = 0;

    // The same bytes, where they lie, and the same crop and tiling.
    bool operator==(const PictureFill& other) const {
        return bytes.data() == other.bytes.data() && bytes.size() == other.bytes.size() && crop == other.crop &&
               tiled == other.tiled && tile_sx == other.tile_sx && tile_sy == other.tile_sy &&
               tile_align_x == other.tile_align_x && tile_align_y == other.tile_align_y && tile_x == other.tile_x &&
               tile_y == other.tile_y;
    }
};

using Brush = std::variant<Color, Gradient, Pattern, PictureFill>;

// Straight-alpha RGBA pixels of a box `width` × `height` pixels.
struct BrushPixels {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgba;
};

// The gradient over the box: each pixel's colour interpolated between the stops
// around its position, the first and last stops' colours before and after them.
BrushPixels gradient_pixels(const Gradient& gradient, std::uint32_t width, std::uint32_t height);

// The pattern over the box, its tile `cell` pixels square (at least 1).
BrushPixels pattern_pixels(const Pattern& pattern, std::uint32_t width, std::uint32_t height, double cell);

}  // namespace brivane::interop::draw
