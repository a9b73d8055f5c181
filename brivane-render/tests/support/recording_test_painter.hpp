/*
 * Stands in for a real painter by turning each call into a value that a test can inspect
 * afterwards. Nothing is drawn, checked or combined: arguments are stored as received, and pushes
 * and pops go into the same list as the shapes, so their nesting can be read from the order.
 */
#pragma once
// A painter for tests: it appends every call to a list of ops.

#include <utility>
#include <vector>

#include "brivane-render/src/painter/op.hpp"

namespace brivane::render::test_support {

class RecordingTestPainter final : public Painter {
public:
    // Nothing here clears the list, so a painter used twice holds the earlier ops in front of the
    // later ones.
    std::vector<Op> recorded;

    void fill_rect(const Rect& rect, const model::Transform& frame, ColorWord color, double radius) override {
        recorded.emplace_back(ops::FillRect{rect, frame, color, radius});
    }
    void stroke_rect(const Rect& rect, const model::Transform& frame, const Stroke& stroke, double radius) override {
        recorded.emplace_back(ops::StrokeRect{rect, frame, stroke, radius});
    }
    void fill_ellipse(const Rect& rect, const model::Transform& frame, ColorWord color) override {
        recorded.emplace_back(ops::FillEllipse{rect, frame, color});
    }
    void stroke_ellipse(const Rect& rect, const model::Transform& frame, const Stroke& stroke) override {
        recorded.emplace_back(ops::StrokeEllipse{rect, frame, stroke});
    }
    void fill_polygon(std::span<const Point> points, const model::Transform& frame, ColorWord color) override {
        // Takes the whole range of points; an empty span still records an op, with no points.
        recorded.emplace_back(ops::FillPolygon{{points.begin(), points.end()}, frame, color});
    }
    void stroke_polygon(std::span<const Point> points, const model::Transform& frame, const Stroke& stroke) override {
        recorded.emplace_back(ops::StrokePolygon{{points.begin(), points.end()}, frame, stroke});
    }
    void line(const Stroke& stroke, double x0, double y0, double x1, double y1) override {
        recorded.emplace_back(ops::Line{stroke, x0, y0, x1, y1});
    }
    void polyline(std::span<const Point> points, const model::Transform& frame, const Stroke& stroke) override {
        recorded.emplace_back(ops::Polyline{{points.begin(), points.end()}, frame, stroke});
    }
    // Sector goes in without a wrapper from ops, so a test looks it up by that type.
    void fill_sector(const Sector& sector) override { recorded.emplace_back(sector); }
    void image(const Rect& rect, const model::Transform& frame, std::string_view asset, float opacity) override {
        // The name is copied into a string because the view is good only while the caller's
        // characters live.
        recorded.emplace_back(ops::Image{rect, frame, std::string(asset), opacity});
    }
    void glyph_run(const GlyphRun& run) override { recorded.emplace_back(run); }
    void blurred_rect(const Rect& rect, ColorWord color, double radius, double std_dev) override {
        recorded.emplace_back(ops::BlurredRect{rect, color, radius, std_dev});
    }
    void push_clip(const Rect& rect, double radius) override { recorded.emplace_back(ops::PushClip{rect, radius}); }
    // Recorded even when no clip is open, so an unpaired pop shows in the list.
    void pop_clip() override { recorded.emplace_back(ops::PopClip{}); }
    void push_transform(double tx, double ty, double scale) override {
        // Later ops are not adjusted: after a push of (10, 20) at scale 2, a line from (0, 0) is
        // still recorded from (0, 0).
        recorded.emplace_back(ops::PushTransform{tx, ty, scale});
    }
    void pop_transform() override { recorded.emplace_back(ops::PopTransform{}); }
};

}  // namespace brivane::render::test_support
