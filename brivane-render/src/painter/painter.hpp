#pragma once
// The one drawing interface of the program: slides, charts, text, overlays and
// the interface panels all paint through it.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "brivane-core/src/color.hpp"
#include "brivane-core/src/model/element.hpp"
#include "brivane-core/src/plane.hpp"
#include "brivane-render/src/vector/font_ref.hpp"
#include "brivane-render/src/vector/path.hpp"

namespace brivane::render {

// Colours cross the painter as one word: red in the low byte, alpha in the high
// byte, straight alpha (Color::to_word and Color::from_word convert).
using ColorWord = std::uint32_t;

struct Stroke {
    double width = 0;
    ColorWord color = 0;

    bool operator==(const Stroke&) const = default;
};

// A disc, pie or ring slice. Angles in radians: 0 points along +x and, y growing
// downwards, a positive sweep turns clockwise on the screen.
struct Sector {
    double cx = 0;
    double cy = 0;
    double radius = 0;
    double inner_ratio = 0;  // inner radius = radius × inner_ratio
    double start = 0;
    double sweep = 0;
    model::Transform frame;
    ColorWord color = 0;

    bool operator==(const Sector&) const = default;
};

struct GlyphRun {
    FontRef font;
    std::vector<std::int16_t> coords;  // normalized variation coordinates (2.14), one per axis
    std::vector<Glyph> glyphs;         // origins relative to the frame's top-left corner
    float font_size = 0;
    model::Transform frame;
    ColorWord color = 0;
    std::string text;  // the run's characters, UTF-8; never drawn, lets tests find labels

    bool operator==(const GlyphRun&) const = default;
};

// Every shape operation takes the frame of what it belongs to; the frame adds
// only its rotation (degrees, clockwise) about its own centre, nothing when 0.
// Rects are in the current space, not relative to the frame. No operation fails:
// degenerate or non-finite input draws nothing (a clip then hides everything).
// Implementations keep this order: recorded operations are numbered by it.
class Painter {
public:
    virtual ~Painter() = default;

    // The rect normalised, corners rounded by min(|radius|, half the shorter side).
    virtual void fill_rect(const Rect& rect, const model::Transform& frame, ColorWord color, double radius) = 0;
    virtual void stroke_rect(const Rect& rect, const model::Transform& frame, const Stroke& stroke,
                             double radius) = 0;
    // The axis-aligned ellipse inscribed in the rect.
    virtual void fill_ellipse(const Rect& rect, const model::Transform& frame, ColorWord color) = 0;
    virtual void stroke_ellipse(const Rect& rect, const model::Transform& frame, const Stroke& stroke) = 0;
    // The closed polygon through the points (polygon_path).
    virtual void fill_polygon(std::span<const Point> points, const model::Transform& frame, ColorWord color) = 0;
    virtual void stroke_polygon(std::span<const Point> points, const model::Transform& frame,
                                const Stroke& stroke) = 0;
    // Under the current transform alone, no frame.
    virtual void line(const Stroke& stroke, double x0, double y0, double x1, double y1) = 0;
    // The open path through the points; nothing for fewer than 2.
    virtual void polyline(std::span<const Point> points, const model::Transform& frame, const Stroke& stroke) = 0;
    virtual void fill_sector(const Sector& sector) = 0;
    // The named render asset stretched over the rect, with the opacity as alpha.
    virtual void image(const Rect& rect, const model::Transform& frame, std::string_view asset, float opacity) = 0;
    // Whether the named asset, drawn at full opacity, hides all it covers: what
    // lies entirely under it need not be drawn. False when it is not known.
    virtual bool image_is_opaque(std::string_view asset) const = 0;
    // Glyphs placed from the frame's top-left corner and rotated with it.
    virtual void glyph_run(const GlyphRun& run) = 0;
    // A drop shadow: the rect as given (not normalised), no frame.
    virtual void blurred_rect(const Rect& rect, ColorWord color, double radius, double std_dev) = 0;
    // Clips everything up to the matching pop_clip to the rounded rect (as
    // fill_rect), turned with the frame. Always opens a layer: a zero-area or
    // invalid one hides everything.
    virtual void push_clip(const Rect& rect, const model::Transform& frame, double radius) = 0;
    // The same with no frame.
    void push_clip(const Rect& rect, double radius) { push_clip(rect, model::Transform{}, radius); }
    virtual void pop_clip() = 0;
    // Pushes top × translation(tx, ty) × scale: p maps to top(tx + s·px, ty + s·py).
    virtual void push_transform(double tx, double ty, double scale) = 0;
    // Does nothing on an empty stack.
    virtual void pop_transform() = 0;
};

// A move to the first point, a line to each following one, a close; an empty
// list gives an empty path, which draws nothing.
Path polygon_path(std::span<const Point> points);

}  // namespace brivane::render
