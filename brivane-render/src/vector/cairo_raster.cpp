/*
 * Replays a scene's ops in order on one Cairo context. rasterize saves the context, sets the
 * drawing defaults and sends each op to the matching overload of a single Raster. Fills, strokes
 * and clips pass through place, which asks fit_to_target how the path may reach Cairo and loads
 * it; glyphs, images and blurs go to their own drawing functions. Since the ops share the context,
 * one that changes the fill rule, dash or cap puts it back.
 */
#include "brivane-render/src/vector/cairo_raster.hpp"

#include <cmath>
#include <cstddef>

#include "brivane-render/src/vector/blur.hpp"
#include "brivane-render/src/vector/device_fit.hpp"
#include "brivane-render/src/vector/glyphs.hpp"
#include "brivane-render/src/vector/image_raster.hpp"

namespace brivane::render {
namespace {

// Cairo draws every dash, however many: a pattern that would cut its path into
// more pieces than this is drawn solid.
constexpr double most_dashes = 100000;

// Lengths and dashes are both in the path's units, so the matrix plays no part. A length of 300000
// with dashes 1 and 2 gives 100000 periods, which still passes. A zero period gives infinity or
// NaN, fails the comparison and leaves the stroke solid; Cairo would go into an error state on
// all-zero dashes.
bool few_dashes(const StrokeOp& op) {
    // Along the control points, never shorter than the path.
    double length = 0;
    const std::vector<Point>& points = op.path.points();
    for (std::size_t i = 1; i < points.size(); ++i) {
        length += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    }
    double period = 0;
    for (double part : op.dash) period += part;
    return length / period <= most_dashes;
}

class Raster {
public:
    Raster(cairo_t* cr, double width, double height, PictureDecode decode)
        : cr_(cr), width_(width), height_(height), levels_(decode) {}

    void operator()(const FillOp& op) {
        if (!place(op.path, op.matrix, 0)) return;
        set_color(op.color);
        set_rule(op.rule);
        cairo_fill(cr_);
        set_rule(FillRule::NonZero);
    }

    void operator()(const StrokeOp& op) {
        if (!place(op.path, op.matrix, op.width)) return;
        set_color(op.color);
        // In the path's units: a box comes back only for width 0, so any wider stroke has the op's
        // matrix set when Cairo strokes it.
        cairo_set_line_width(cr_, op.width);
        if (op.dash.empty() || !few_dashes(op)) {
            cairo_stroke(cr_);
            return;
        }
        cairo_set_dash(cr_, op.dash.data(), int(op.dash.size()), 0);
        // Round caps would lengthen each dash by half the width at both ends: at width 4 they
        // would close a gap of 4.
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
        cairo_stroke(cr_);
        cairo_set_dash(cr_, nullptr, 0, 0);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    }

    void operator()(const GlyphRunOp& op) { draw_glyph_run(cr_, op, width_, height_); }

    void operator()(const PushClipOp& op) {
        // Saved and counted even when the path turns out undrawable, so that the matching pop
        // finds its own save.
        cairo_save(cr_);
        ++open_clips_;
        // With no path left to clip to, Cairo clips everything.
        if (!place(op.path, op.matrix, 0)) cairo_new_path(cr_);
        set_rule(op.rule);
        cairo_clip(cr_);
        set_rule(FillRule::NonZero);
    }

    void operator()(const PopClipOp&) {
        // A stray pop would otherwise undo the save made in rasterize and lose the defaults set
        // after it.
        if (open_clips_ == 0) return;
        cairo_restore(cr_);
        --open_clips_;
    }

    void operator()(const ImageOp& op) { draw_image(cr_, op, width_, height_, levels_); }
    void drop_level() { levels_.drop(); }

    void operator()(const BlurOp& op) { draw_blurred_rect(cr_, op, width_, height_, BlurMaskCache::shared()); }

    void close_open_clips() {
        for (; open_clips_ > 0; --open_clips_) cairo_restore(cr_);
    }

private:
    // Every other drawing (glyph outlines included) fills by the non-zero rule.
    void set_rule(FillRule rule) {
        cairo_set_fill_rule(cr_, rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    }

    // Sets the context's path (and matrix) for the op; false when it draws nothing.
    bool place(const Path& path, const Affine& m, double stroke_width) {
        const DeviceFit fit = fit_to_target(path, m, stroke_width, width_, height_);
        cairo_new_path(cr_);
        switch (fit.kind) {
        case DeviceFit::Kind::Skip:
            return false;
        case DeviceFit::Kind::AsBox:
            // The box is already in device pixels, so the op's matrix must not apply again.
            cairo_identity_matrix(cr_);
            cairo_rectangle(cr_, fit.x0, fit.y0, fit.x1 - fit.x0, fit.y1 - fit.y0);
            return true;
        case DeviceFit::Kind::AsPath:
            break;
        }
        cairo_matrix_t matrix;
        cairo_matrix_init(&matrix, m.a, m.b, m.c, m.d, m.e, m.f);
        // Set before any point is added, because Cairo transforms points as they enter the path.
        cairo_set_matrix(cr_, &matrix);
        const auto& points = path.points();
        // The next unread point. Move and Line use one, Cubic three and Close none, so Move, Line,
        // Cubic, Close reads points 0, 1 and 2 to 4.
        std::size_t i = 0;
        for (Verb verb : path.verbs()) {
            switch (verb) {
            case Verb::Move:
                cairo_move_to(cr_, points[i].x, points[i].y);
                i += 1;
                break;
            case Verb::Line:
                cairo_line_to(cr_, points[i].x, points[i].y);
                i += 1;
                break;
            case Verb::Cubic:
                cairo_curve_to(cr_, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, points[i + 2].x,
                               points[i + 2].y);
                i += 3;
                break;
            case Verb::Close:
                cairo_close_path(cr_);
                break;
            }
        }
        return true;
    }

    // Straight alpha: Cairo premultiplies. No colour-space conversion.
    void set_color(Color c) { cairo_set_source_rgba(cr_, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0); }

    cairo_t* cr_;
    double width_;
    double height_;
    LastLevel levels_;
    // Saves made by clips and not yet restored.
    std::size_t open_clips_ = 0;
};

}  // namespace

void rasterize(cairo_t* cr, const Scene& scene, double width, double height, PictureDecode decode) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_miter_limit(cr, 4);
    Raster raster(cr, width, height, decode);
    for (const SceneOp& op : scene.ops()) {
        // Image ops in a row share the held level; any other op between them, even a clip, lets it
        // go.
        if (!std::holds_alternative<ImageOp>(op)) raster.drop_level();
        std::visit(raster, op);
    }
    // Must come before the last restore, which would otherwise match a clip's save instead of the
    // one made above.
    raster.close_open_clips();
    cairo_restore(cr);
}

}  // namespace brivane::render
