#pragma once
// A shape the deck cannot hold drawn into a picture of itself by the program's
// own renderer: its traced outlines filled with its resolved fill (the non-zero
// rule between paths, the even-odd rule within each, as other readers fill
// them) and stroked with its outline, flipped as its frame says, on a
// transparent ground, as a PNG file. An open outline ends in its heads.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "brivane-core/src/color.hpp"
#include "brivane-interop/src/pptx/draw/brush.hpp"
#include "brivane-interop/src/pptx/draw/geometry.hpp"
#include "brivane-interop/src/pptx/draw/line_ends.hpp"
#include "brivane-render/src/headless/headless_renderer.hpp"

namespace brivane::interop::draw {

struct Outline {
    Color color;
    double width = 0;          // in the shape's units; 0 draws the thinnest visible line
    std::vector<double> dash;  // lengths drawn and left in turn, in widths of the line; empty: solid
    // The marks at the start and the end of the first open path it strokes.
    LineEnd head;
    LineEnd tail;
};

struct ShapeDrawing {
    std::vector<TracedPath> paths;  // in the shape's units, from its top-left corner
    double width = 0;               // the shape's box, in the same units
    double height = 0;
    std::optional<Brush> fill;
    std::optional<Outline> outline;
    bool flip_h = false;
    bool flip_v = false;
    // A pixel round the shape for its edge, which is smoothed; a background
    // fills its page to the edges.
    bool bleed = true;
};

// The size a drawing is drawn at: its scale, lowered so that neither side
// passes the largest allowed, and how far the picture reaches past the shape's
// box on each side, in the shape's units (the outline's half width or the reach
// of its line ends, and a pixel for its edge when it bleeds).
struct DrawnSize {
    double pixels_per_unit = 0;
    double margin = 0;
    std::uint32_t pixel_width = 0;
    std::uint32_t pixel_height = 0;

    std::uint64_t pixels() const { return std::uint64_t(pixel_width) * pixel_height; }
};

// The size of `drawing` at `pixels_per_unit`, no side over `max_side` pixels,
// known before it is drawn. Fails when there is nothing to draw (no path, or
// neither fill nor outline) or no finite size to draw at.
std::expected<DrawnSize, std::string> drawn_size(const ShapeDrawing& drawing, double pixels_per_unit,
                                                 std::uint32_t max_side);

// What tells a drawing apart from every other: its numbers, colours, paths and
// picture, as bytes. Equal drawings draw equal pictures.
std::string drawing_key(const ShapeDrawing& drawing);

// Renders shapes one after another, keeping its render target between them.
class ShapeArtist {
public:
    // The drawing at `size` (drawn_size) as a PNG file. Fails with the
    // renderer's or the encoder's message.
    std::expected<std::vector<std::uint8_t>, std::string> draw(const ShapeDrawing& drawing, const DrawnSize& size);

private:
    std::optional<render::HeadlessRenderer> renderer_;
};

}  // namespace brivane::interop::draw
