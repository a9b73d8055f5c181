#pragma once
// One painter call in recorded form. A recording keeps these and replays them
// into another painter, so they carry everything the call needs: point lists,
// asset names and glyph lists are owned, font bytes shared.

#include <string>
#include <variant>
#include <vector>

#include "brivane-render/src/painter/painter.hpp"

namespace brivane::render {
namespace ops {

struct FillRect {
    Rect rect;
    model::Transform frame;
    ColorWord color = 0;
    double radius = 0;

    bool operator==(const FillRect&) const = default;
};

struct StrokeRect {
    Rect rect;
    model::Transform frame;
    Stroke stroke;
    double radius = 0;

    bool operator==(const StrokeRect&) const = default;
};

struct FillEllipse {
    Rect rect;
    model::Transform frame;
    ColorWord color = 0;

    bool operator==(const FillEllipse&) const = default;
};

struct StrokeEllipse {
    Rect rect;
    model::Transform frame;
    Stroke stroke;

    bool operator==(const StrokeEllipse&) const = default;
};

struct FillPolygon {
    std::vector<Point> points;
    model::Transform frame;
    ColorWord color = 0;

    bool operator==(const FillPolygon&) const = default;
};

struct StrokePolygon {
    std::vector<Point> points;
    model::Transform frame;
    Stroke stroke;

    bool operator==(const StrokePolygon&) const = default;
};

struct Line {
    Stroke stroke;
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;

    bool operator==(const Line&) const = default;
};

struct Polyline {
    std::vector<Point> points;
    model::Transform frame;
    Stroke stroke;

    bool operator==(const Polyline&) const = default;
};

struct Image {
    Rect rect;
    model::Transform frame;
    std::string asset;
    float opacity = 0;

    bool operator==(const Image&) const = default;
};

struct BlurredRect {
    Rect rect;
    ColorWord color = 0;
    double radius = 0;
    double std_dev = 0;

    bool operator==(const BlurredRect&) const = default;
};

struct PushClip {
    Rect rect;
    double radius = 0;
    model::Transform frame;

    bool operator==(const PushClip&) const = default;
};

struct PopClip {
    bool operator==(const PopClip&) const = default;
};

struct PushTransform {
    double tx = 0;
    double ty = 0;
    double scale = 0;

    bool operator==(const PushTransform&) const = default;
};

struct PopTransform {
    bool operator==(const PopTransform&) const = default;
};

}  // namespace ops

// The alternative's index is the operation's number in the Painter's order;
// fill_sector and glyph_run carry their argument records as they are.
using Op = std::variant<ops::FillRect, ops::StrokeRect, ops::FillEllipse, ops::StrokeEllipse, ops::FillPolygon,
                        ops::StrokePolygon, ops::Line, ops::Polyline, Sector, ops::Image, GlyphRun,
                        ops::BlurredRect, ops::PushClip, ops::PopClip, ops::PushTransform, ops::PopTransform>;

// Makes the one painter call the op records. Call it qualified, render::apply:
// unqualified, the variant brings std::apply into the lookup.
void apply(const Op& op, Painter& painter);

}  // namespace brivane::render
