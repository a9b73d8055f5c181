/*
 * Turns painter calls into scene operations at once: a shape call builds a path, works out its
 * matrix, unpacks the colour word and hands all three to the scene. The only state that changes
 * here is the stack of transforms. An operation reads its top when it is called, so a push or pop
 * affects what is drawn later and nothing already encoded. Clip layers go to the scene, not onto
 * that stack.
 */
#include "brivane-render/src/painter/gpu_painter.hpp"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace brivane::render {
namespace {

bool finite(std::initializer_list<double> values) {
    for (double v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

bool finite(const Rect& r) { return finite({r.x, r.y, r.w, r.h}); }

}  // namespace

// The turn stands to the right of the top, so points are turned in the current space first and
// then carried through the stack. Without rotation the top is used unchanged.
Affine GpuPainter::framed(const model::Transform& frame) const {
    if (frame.rotation == 0) return top();
    return top() * Affine::turning(FrameTurn::of(frame));
}

void GpuPainter::stroke(Path path, const Affine& matrix, const Stroke& stroke) {
    // Negative widths draw nothing, like a width of 0; the scene drops both.
    scene_.stroke(std::move(path), matrix, stroke.width, Color::from_word(stroke.color));
}

void GpuPainter::fill_rect(const Rect& rect, const model::Transform& frame, ColorWord color, double radius) {
    if (!finite(rect) || !std::isfinite(radius)) return;
    scene_.fill(Path::rounded_rect(rect, radius), framed(frame), Color::from_word(color));
}

void GpuPainter::stroke_rect(const Rect& rect, const model::Transform& frame, const Stroke& s, double radius) {
    if (!finite(rect) || !std::isfinite(radius)) return;
    stroke(Path::rounded_rect(rect, radius), framed(frame), s);
}

void GpuPainter::fill_ellipse(const Rect& rect, const model::Transform& frame, ColorWord color) {
    if (!finite(rect)) return;
    scene_.fill(Path::ellipse(rect), framed(frame), Color::from_word(color));
}

void GpuPainter::stroke_ellipse(const Rect& rect, const model::Transform& frame, const Stroke& s) {
    if (!finite(rect)) return;
    stroke(Path::ellipse(rect), framed(frame), s);
}

void GpuPainter::fill_polygon(std::span<const Point> points, const model::Transform& frame, ColorWord color) {
    scene_.fill(polygon_path(points), framed(frame), Color::from_word(color));
}

void GpuPainter::stroke_polygon(std::span<const Point> points, const model::Transform& frame, const Stroke& s) {
    stroke(polygon_path(points), framed(frame), s);
}

void GpuPainter::line(const Stroke& s, double x0, double y0, double x1, double y1) {
    const Point ends[] = {{x0, y0}, {x1, y1}};
    stroke(Path::polyline(ends), top(), s);
}

void GpuPainter::polyline(std::span<const Point> points, const model::Transform& frame, const Stroke& s) {
    if (points.size() < 2) return;
    stroke(Path::polyline(points), framed(frame), s);
}

void GpuPainter::fill_sector(const Sector& s) {
    if (!finite({s.cx, s.cy, s.radius, s.inner_ratio, s.start, s.sweep})) return;
    scene_.fill(Path::ring_slice({s.cx, s.cy}, s.radius, s.inner_ratio, s.start, s.sweep), framed(s.frame),
                Color::from_word(s.color));
}

void GpuPainter::image(const Rect& rect, const model::Transform& frame, std::string_view asset, float opacity) {
    // Written as !(w > 0) so that NaN is refused along with zero and negative sizes.
    if (!(rect.w > 0) || !(rect.h > 0) || !finite(rect)) return;
    std::shared_ptr<const RenderImage> image = assets_.get(asset);
    // The image's sides are divisors in the scale below, so neither may be 0.
    if (!image || image->width() == 0 || image->height() == 0) return;
    // Each axis scaled on its own: the image fills the rect exactly.
    const Affine placement =
        Affine::translate(rect.x, rect.y) * Affine::scale(rect.w / image->width(), rect.h / image->height());
    // Matrices apply from right to left. A 200 × 100 image in a 100 × 100 rect at (50, 20) is
    // scaled by 0.5 and 1, its far corner lands on (150, 120), and only then does the frame turn
    // it.
    scene_.image(std::move(image), framed(frame) * placement, opacity);
}

bool GpuPainter::image_is_opaque(std::string_view asset) const {
    const std::shared_ptr<const RenderImage> image = assets_.get(asset);
    return image && image->opaque();
}

void GpuPainter::glyph_run(const GlyphRun& run) {
    // A glyph origin of (3, 4) in a frame at (10, 20) moves to (13, 24) before the rotation, so
    // the run turns as one piece with its frame.
    const Affine matrix = framed(run.frame) * Affine::translate(run.frame.x, run.frame.y);
    scene_.glyph_run(
        GlyphRunOp{run.font, run.coords, run.glyphs, run.font_size, Color::from_word(run.color), run.text, matrix});
}

void GpuPainter::blurred_rect(const Rect& rect, ColorWord color, double radius, double std_dev) {
    if (!finite(rect) || !finite({radius, std_dev})) return;
    scene_.blurred_rect(rect, radius, std_dev, top(), Color::from_word(color));
}

void GpuPainter::push_clip(const Rect& rect, const model::Transform& frame, double radius) {
    // Bad numbers still open a layer: the scene turns it into one that hides everything.
    Path shape = finite(rect) && std::isfinite(radius) ? Path::rounded_rect(rect, radius) : Path{};
    // Pushed even when the shape is empty, so that the caller's pop_clip closes this layer and not
    // the one around it.
    scene_.push_clip(std::move(shape), framed(frame));
}

void GpuPainter::pop_clip() { scene_.pop_clip(); }

void GpuPainter::push_transform(double tx, double ty, double scale) {
    // Each entry holds the whole product, so a pop needs no inverse. If the top maps (x, y) to (10
    // + 2x, 20 + 2y), pushing (5, 5, 3) gives (20 + 6x, 30 + 6y).
    transforms_.push_back(top() * Affine::translate(tx, ty) * Affine::scale(scale));
}

void GpuPainter::pop_transform() {
    if (!transforms_.empty()) transforms_.pop_back();
}

}  // namespace brivane::render
