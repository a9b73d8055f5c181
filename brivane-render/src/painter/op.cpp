/*
 * Replays a recorded operation by handing its stored fields to the Painter member of the same
 * kind; replaying a list in its recorded order also keeps its pushes and pops matched.
 */
#include "brivane-render/src/painter/op.hpp"

#include "brivane-core/src/overloaded.hpp"

namespace brivane::render {

void apply(const Op& op, Painter& p) {
    // There is one lambda per alternative and no catch-all, so an alternative added to Op without
    // one here does not compile. Arguments are passed by hand because field order can differ from
    // parameter order: PushClip stores the radius before the frame. Point lists arrive as spans
    // over the op's own vectors, valid only while the op lives.
    std::visit(Overloaded{
                   [&](const ops::FillRect& o) { p.fill_rect(o.rect, o.frame, o.color, o.radius); },
                   [&](const ops::StrokeRect& o) { p.stroke_rect(o.rect, o.frame, o.stroke, o.radius); },
                   [&](const ops::FillEllipse& o) { p.fill_ellipse(o.rect, o.frame, o.color); },
                   [&](const ops::StrokeEllipse& o) { p.stroke_ellipse(o.rect, o.frame, o.stroke); },
                   [&](const ops::FillPolygon& o) { p.fill_polygon(o.points, o.frame, o.color); },
                   [&](const ops::StrokePolygon& o) { p.stroke_polygon(o.points, o.frame, o.stroke); },
                   [&](const ops::Line& o) { p.line(o.stroke, o.x0, o.y0, o.x1, o.y1); },
                   [&](const ops::Polyline& o) { p.polyline(o.points, o.frame, o.stroke); },
                   [&](const Sector& o) { p.fill_sector(o); },
                   [&](const ops::Image& o) { p.image(o.rect, o.frame, o.asset, o.opacity); },
                   [&](const GlyphRun& o) { p.glyph_run(o); },
                   [&](const ops::BlurredRect& o) { p.blurred_rect(o.rect, o.color, o.radius, o.std_dev); },
                   [&](const ops::PushClip& o) { p.push_clip(o.rect, o.frame, o.radius); },
                   [&](const ops::PopClip&) { p.pop_clip(); },
                   [&](const ops::PushTransform& o) { p.push_transform(o.tx, o.ty, o.scale); },
                   [&](const ops::PopTransform&) { p.pop_transform(); },
               },
               op);
}

}  // namespace brivane::render
