#pragma once
// The look of a slide: its background, then every element in paint order, each
// by its kind. Every view of a slide (window, presentation, thumbnails,
// exports) paints it through these functions.

#include <array>
#include <optional>
#include <vector>

#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/src/plane.hpp"
#include "brivane-render/src/chart/dash_segments.hpp"
#include "brivane-render/src/painter/gpu_painter.hpp"
#include "brivane-render/src/painter/painter.hpp"
#include "brivane-render/src/scene/text_context.hpp"

namespace brivane::render {

// Paints the slide in slide units: the background colour over (0, 0)–(100000,
// 100000), cut by the target's bounds or the caller's clip, then the elements
// first to last, except the one whose id is `skip` (the text being edited,
// which its edit session paints). Element opacity fades every colour but the
// background's; images take it as their alpha. A shape tag or an element kind
// this version does not know is shown as the dashed placeholder box. Nothing is
// reported: a missing image is left out. The slide's text elements share one
// TextBudget: text that cannot show on the slide is not laid out, nor text past
// the budget (paint_text.hpp). Pictures that cannot show, and those under the
// topmost that the slide's PictureBudget affords, are not drawn
// (picture_budget.hpp).
void paint_slide_skipping(const model::Slide& slide, std::optional<model::ElementId> skip, TextContext& cx,
                          Painter& painter);

// paint_slide_skipping without a skip id.
void paint_slide(const model::Slide& slide, TextContext& cx, GpuPainter& painter);

// The grey (#8A8B90) dashed box that stands for what cannot be drawn: the
// pieces of dashed_box_segments as lines 2 units wide, faded by the opacity.
void paint_unknown_placeholder(const model::Transform& frame, Painter& painter, float opacity);

// The frame's outline in dashes 12 long with gaps of 8, edge by edge (top,
// right, bottom from right to left, left from bottom to top), the pattern
// restarting at each corner; an edge of length 0 gives nothing, and an edge
// that would need more than 100000 dashes is one piece. End points are turned
// with the frame.
std::vector<Segment> dashed_box_segments(const model::Transform& frame);

// The proportions of the arrow and the star, which the PowerPoint import and
// export turn into the format's adjustments: the arrow's shaft is this share of
// its height, centred, and its head begins at this share of its width; the
// star's inner points lie at this share of its outer radii.
inline constexpr double arrow_shaft_share = 0.5;
inline constexpr double arrow_head_start = 0.6;
inline constexpr double star_inner_ratio = 0.382;

// Shape outlines in the frame's x, y, w, h, unturned (the painter adds the
// frame's rotation).
// Apex at the top centre, then bottom right, bottom left.
std::array<Point, 3> triangle_points(const model::Transform& frame);
// A block arrow pointing right: shaft from 0.25h to 0.75h, head from 0.6w.
std::array<Point, 7> arrow_points(const model::Transform& frame);
// A five-pointed star from the top centre, clockwise on the screen, inner
// points at 0.382 of the outer radii.
std::array<Point, 10> star_points(const model::Transform& frame);

// The mirrors that change a kind's outline: left for right (across its width)
// for the arrow, upside down (across its height) for the triangle and the star.
// Each other mirror leaves the outline as it is; so do both for the rectangle
// and the ellipse.
struct ShownMirrors {
    bool across_width = false;
    bool across_height = false;
};
ShownMirrors shown_mirrors(model::ShapeKind::Tag kind);

}  // namespace brivane::render
