/*
 * Turns painter calls into a list of op values and plays that list back into any painter. Each
 * Recording method packs its arguments into one op and appends it to ops, without checking or
 * merging anything, so an empty shape or an unmatched pop is kept too. Since a Recording is itself
 * a Painter, replaying into a second one appends the same calls there.
 */
#include "brivane-render/src/painter/recording.hpp"

#include <string>

namespace brivane::render {

void Recording::fill_rect(const Rect& rect, const model::Transform& frame, ColorWord color, double radius) {
    ops.emplace_back(ops::FillRect{rect, frame, color, radius});
}

void Recording::stroke_rect(const Rect& rect, const model::Transform& frame, const Stroke& stroke, double radius) {
    ops.emplace_back(ops::StrokeRect{rect, frame, stroke, radius});
}

void Recording::fill_ellipse(const Rect& rect, const model::Transform& frame, ColorWord color) {
    ops.emplace_back(ops::FillEllipse{rect, frame, color});
}

void Recording::stroke_ellipse(const Rect& rect, const model::Transform& frame, const Stroke& stroke) {
    ops.emplace_back(ops::StrokeEllipse{rect, frame, stroke});
}

// The inner braces build the op's own point list from the iterator pair, because the span may
// point at memory that is gone by the time of the replay.
void Recording::fill_polygon(std::span<const Point> points, const model::Transform& frame, ColorWord color) {
    ops.emplace_back(ops::FillPolygon{{points.begin(), points.end()}, frame, color});
}

void Recording::stroke_polygon(std::span<const Point> points, const model::Transform& frame, const Stroke& stroke) {
    ops.emplace_back(ops::StrokePolygon{{points.begin(), points.end()}, frame, stroke});
}

void Recording::line(const Stroke& stroke, double x0, double y0, double x1, double y1) {
    ops.emplace_back(ops::Line{stroke, x0, y0, x1, y1});
}

void Recording::polyline(std::span<const Point> points, const model::Transform& frame, const Stroke& stroke) {
    ops.emplace_back(ops::Polyline{{points.begin(), points.end()}, frame, stroke});
}

// A Sector is already an op type, so it goes in without a wrapper, as a GlyphRun does.
void Recording::fill_sector(const Sector& sector) { ops.emplace_back(sector); }

void Recording::image(const Rect& rect, const model::Transform& frame, std::string_view asset, float opacity) {
    ops.emplace_back(ops::Image{rect, frame, std::string(asset), opacity});
}

void Recording::glyph_run(const GlyphRun& run) { ops.emplace_back(run); }

void Recording::blurred_rect(const Rect& rect, ColorWord color, double radius, double std_dev) {
    ops.emplace_back(ops::BlurredRect{rect, color, radius, std_dev});
}

// The op's fields run rect, radius, frame, unlike the parameters; the braces fill them by
// position, so the order here must follow the struct.
void Recording::push_clip(const Rect& rect, const model::Transform& frame, double radius) {
    ops.emplace_back(ops::PushClip{rect, radius, frame});
}

void Recording::pop_clip() { ops.emplace_back(ops::PopClip{}); }

void Recording::push_transform(double tx, double ty, double scale) {
    ops.emplace_back(ops::PushTransform{tx, ty, scale});
}

void Recording::pop_transform() { ops.emplace_back(ops::PopTransform{}); }

// The painter must not be the recording being replayed: appending to ops while this loop walks it
// would invalidate the iterators.
void replay(const Recording& recording, Painter& painter) {
    for (const Op& op : recording.ops) apply(op, painter);
}

}  // namespace brivane::render
