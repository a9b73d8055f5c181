#pragma once
// A painter that draws nothing: every call appends one op, which replay() plays
// into another painter later, as often as wanted. What is expensive to paint and
// cheap to keep (a slide's thumbnail, a panel's content) is painted once into a
// recording and replayed every frame.

#include <span>
#include <string_view>
#include <vector>

#include "brivane-render/src/painter/op.hpp"

namespace brivane::render {

// The recording keeps no transform stack, clip state or bounds: transform and clip
// calls are recorded as ops like the others. Borrowed arguments (point lists, asset
// names, glyph lists) are copied, so a recording outlives what it was painted
// from; a glyph run's font data is shared, and stays alive with the recording.
class Recording final : public Painter {
public:
    // In the order of the calls.
    std::vector<Op> ops;

    void fill_rect(const Rect& rect, const model::Transform& frame, ColorWord color, double radius) override;
    void stroke_rect(const Rect& rect, const model::Transform& frame, const Stroke& stroke, double radius) override;
    void fill_ellipse(const Rect& rect, const model::Transform& frame, ColorWord color) override;
    void stroke_ellipse(const Rect& rect, const model::Transform& frame, const Stroke& stroke) override;
    void fill_polygon(std::span<const Point> points, const model::Transform& frame, ColorWord color) override;
    void stroke_polygon(std::span<const Point> points, const model::Transform& frame, const Stroke& stroke) override;
    void line(const Stroke& stroke, double x0, double y0, double x1, double y1) override;
    void polyline(std::span<const Point> points, const model::Transform& frame, const Stroke& stroke) override;
    void fill_sector(const Sector& sector) override;
    void image(const Rect& rect, const model::Transform& frame, std::string_view asset, float opacity) override;
    // A recording holds no images: none is known to be opaque.
    bool image_is_opaque(std::string_view) const override { return false; }
    void glyph_run(const GlyphRun& run) override;
    void blurred_rect(const Rect& rect, ColorWord color, double radius, double std_dev) override;
    using Painter::push_clip;
    void push_clip(const Rect& rect, const model::Transform& frame, double radius) override;
    void pop_clip() override;
    void push_transform(double tx, double ty, double scale) override;
    void pop_transform() override;
};

// Makes the recorded calls on `painter`, first to last, with their arguments
// unchanged and nothing of its own: no offset, clip or balancing of pushes and
// pops. A caller that wants the recording placed elsewhere brackets the replay
// with its own push_transform and push_clip. The recording is left as it was.
void replay(const Recording& recording, Painter& painter);

}  // namespace brivane::render
