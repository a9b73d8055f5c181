#pragma once
// A display list of drawing operations, each with its full matrix, that the
// Cairo rasteriser plays onto an image surface.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "brivane-core/src/color.hpp"
#include "brivane-render/src/vector/affine.hpp"
#include "brivane-render/src/vector/font_ref.hpp"
#include "brivane-render/src/vector/path.hpp"

namespace brivane::render {

// The path filled with the non-zero rule.
struct FillOp {
    Path path;
    Affine matrix;
    Color color;

    bool operator==(const FillOp&) const = default;
};

// The path stroked with round joins and caps; the width is in the path's
// space, so it scales with the matrix.
struct StrokeOp {
    Path path;
    Affine matrix;
    double width = 0;
    Color color;

    bool operator==(const StrokeOp&) const = default;
};

// Glyphs filled with one colour, at positions in the matrix's space.
struct GlyphRunOp {
    FontRef font;
    std::vector<std::int16_t> coords;  // normalized variation coordinates, 2.14
    std::vector<Glyph> glyphs;
    float font_size = 0;
    Color color;
    std::string text;  // never drawn
    Affine matrix;

    bool operator==(const GlyphRunOp&) const = default;
};

// Everything up to the matching pop is clipped to the path; an empty path
// clips everything.
struct PushClipOp {
    Path path;
    Affine matrix;

    bool operator==(const PushClipOp&) const = default;
};

struct PopClipOp {
    bool operator==(const PopClipOp&) const = default;
};

using SceneOp = std::variant<FillOp, StrokeOp, GlyphRunOp, PushClipOp, PopClipOp>;

// The adders drop what cannot be drawn (numbers that are not finite, a matrix
// without a finite inverse, a stroke width not above 0); a clip that cannot be
// drawn becomes an empty one, so that pops stay matched.
class Scene {
public:
    void fill(Path path, const Affine& matrix, Color color);
    void stroke(Path path, const Affine& matrix, double width, Color color);
    void glyph_run(GlyphRunOp run);
    void push_clip(Path path, const Affine& matrix);
    void pop_clip();

    // Adds the child's ops, each under `matrix` × its own matrix. Appending can
    // make a matrix singular: the rasteriser checks again.
    void append(const Scene& child, const Affine& matrix);

    const std::vector<SceneOp>& ops() const { return ops_; }
    bool empty() const { return ops_.empty(); }
    void clear() { ops_.clear(); }

private:
    std::vector<SceneOp> ops_;
};

}  // namespace brivane::render
