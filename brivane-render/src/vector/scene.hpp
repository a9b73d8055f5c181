#pragma once
// A display list of drawing operations, each with its full matrix, that the
// Cairo rasteriser plays onto an image surface.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "brivane-core/src/color.hpp"
#include "brivane-render/src/vector/affine.hpp"
#include "brivane-render/src/vector/font_ref.hpp"
#include "brivane-render/src/vector/path.hpp"

namespace brivane::render {

class RenderImage;

// Which points a path with several outlines fills: those it winds around (the
// painter's shapes), or those inside an odd number of its outlines (drawn
// geometries, whose inner outlines are holes whichever way they turn).
enum class FillRule : std::uint8_t { NonZero, EvenOdd };

// The path filled by its rule.
struct FillOp {
    Path path;
    Affine matrix;
    Color color;
    FillRule rule = FillRule::NonZero;

    bool operator==(const FillOp&) const = default;
};

// The path stroked with round joins and caps; the width is in the path's
// space, so it scales with the matrix. A dash pattern (lengths drawn and left,
// in turn, in the same space) gives flat caps, so that each dash is as long as
// its pattern says; empty, the line is solid.
struct StrokeOp {
    Path path;
    Affine matrix;
    double width = 0;
    Color color;
    std::vector<double> dash;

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

// Everything up to the matching pop is clipped to the path, filled by its
// rule; an empty path clips everything.
struct PushClipOp {
    Path path;
    Affine matrix;
    FillRule rule = FillRule::NonZero;

    bool operator==(const PushClipOp&) const = default;
};

struct PopClipOp {
    bool operator==(const PopClipOp&) const = default;
};

// The image painted over the rect (0, 0, its width, its height) with the
// alpha; the scene keeps the image alive.
struct ImageOp {
    std::shared_ptr<const RenderImage> image;
    float alpha = 1;
    Affine matrix;

    bool operator==(const ImageOp&) const = default;
};

// The rounded rect filled with the colour and blurred by a Gaussian of
// standard deviation std_dev (in the rect's space, so it scales with the
// matrix). The rect is normalised, the radius clamped as Path::rounded_rect
// does, std_dev above 0.
struct BlurOp {
    Rect rect;
    double radius = 0;
    double std_dev = 0;
    Color color;
    Affine matrix;

    bool operator==(const BlurOp&) const = default;
};

using SceneOp = std::variant<FillOp, StrokeOp, GlyphRunOp, PushClipOp, PopClipOp, ImageOp, BlurOp>;

// The adders drop what cannot be drawn (numbers that are not finite, a matrix
// without a finite inverse, a stroke width not above 0); a clip that cannot be
// drawn becomes an empty one, so that pops stay matched. A dash pattern with a
// length that is negative or not finite, or with nothing drawn, is solid.
class Scene {
public:
    void fill(Path path, const Affine& matrix, Color color, FillRule rule = FillRule::NonZero);
    void stroke(Path path, const Affine& matrix, double width, Color color, std::vector<double> dash = {});
    void glyph_run(GlyphRunOp run);
    void push_clip(Path path, const Affine& matrix, FillRule rule = FillRule::NonZero);
    void pop_clip();
    // Drops images without pixels and alphas that are not finite; the alpha is
    // clamped to [0, 1].
    void image(std::shared_ptr<const RenderImage> image, const Affine& matrix, float alpha);
    // The rect is normalised and the radius clamped here; a std_dev not above 0
    // gives the sharp rounded rect.
    void blurred_rect(const Rect& rect, double radius, double std_dev, const Affine& matrix, Color color);

    // Adds the child's ops, each under `matrix` × its own matrix. Appending can
    // make a matrix singular: the rasteriser checks again.
    void append(const Scene& child, const Affine& matrix);
    // The same, taking the child's ops over instead of copying them.
    void append(Scene&& child, const Affine& matrix);

    const std::vector<SceneOp>& ops() const { return ops_; }
    bool empty() const { return ops_.empty(); }
    void clear() { ops_.clear(); }

private:
    std::vector<SceneOp> ops_;
};

}  // namespace brivane::render
