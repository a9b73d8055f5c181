/*
 * Turns a slide into painter calls: the background first, then the elements from the bottom of the
 * stack up, each dispatched on its kind. One picture plan and one text budget are made per call
 * and serve the whole slide, so what an element may cost depends on the others. Filled and stroked
 * outlines go to the painter unturned together with their frame, while plain lines and placeholder
 * dashes are turned here first.
 */
#include "brivane-render/src/scene/paint_slide.hpp"

#include <cmath>
#include <span>
#include <variant>

#include "brivane-core/src/frame_turn.hpp"
#include "brivane-render/src/chart/paint_chart.hpp"
#include "brivane-render/src/scene/picture_budget.hpp"
#include "brivane-render/src/scene/paint_text.hpp"

namespace brivane::render {
namespace {

// Far larger than any slide: the target's bounds or the caller's clip cut it.
constexpr Rect background_rect{0, 0, 100000, 100000};

constexpr Color placeholder_grey{0x8A, 0x8B, 0x90, 0xFF};
constexpr double placeholder_width = 2;
constexpr double dash_length = 12;
constexpr double dash_gap = 8;

// A line shape with a fill and no stroke is drawn this wide in the fill colour.
constexpr double filled_line_width = 2;

Rect frame_rect(const model::Transform& frame) { return {frame.x, frame.y, frame.w, frame.h}; }

// A shape's colours with the element's opacity applied; the stroke keeps its width.
struct ShapePaint {
    std::optional<ColorWord> fill;
    std::optional<Stroke> stroke;

    // Fades the colours once, here, so the drawing functions that take a ShapePaint need no
    // opacity. A colour the shape lacks stays empty and its step is left out.
    ShapePaint(const model::ShapeElement& shape, float opacity) {
        if (shape.fill) fill = shape.fill->with_opacity(opacity).to_word();
        if (shape.stroke) stroke = Stroke{shape.stroke->width, shape.stroke->color.with_opacity(opacity).to_word()};
    }
};

void paint_outline(std::span<const Point> points, const model::Transform& frame, const ShapePaint& paint,
                   Painter& painter) {
    // The fill goes first so that the stroke's inner half is not covered by it.
    if (paint.fill) painter.fill_polygon(points, frame, *paint.fill);
    if (paint.stroke) painter.stroke_polygon(points, frame, *paint.stroke);
}

// The frame's horizontal centre line, turned by hand: `line` takes no frame.
void paint_line_shape(const model::Transform& frame, const ShapePaint& paint, Painter& painter) {
    // Past this check at least one colour is set, so the fill can be read below whenever the
    // stroke is missing.
    if (!paint.fill && !paint.stroke) return;
    const Stroke stroke = paint.stroke ? *paint.stroke : Stroke{filled_line_width, *paint.fill};
    const double y = frame.y + frame.h / 2;
    // A frame at (10, 20), 100 wide and 40 high, has its line from (10, 40) to (110, 40) before
    // the turn.
    const Point start = turned({frame.x, y}, frame);
    const Point end = turned({frame.x + frame.w, y}, frame);
    painter.line(stroke, start.x, start.y, end.x, end.y);
}

void paint_shape(const model::ShapeElement& shape, const model::Transform& frame, float opacity, Painter& painter) {
    const ShapePaint paint(shape, opacity);
    const Rect rect = frame_rect(frame);
    switch (shape.shape.tag) {
        case model::ShapeKind::Rectangle:
            if (paint.fill) painter.fill_rect(rect, frame, *paint.fill, shape.corner_radius);
            if (paint.stroke) painter.stroke_rect(rect, frame, *paint.stroke, shape.corner_radius);
            return;
        case model::ShapeKind::Ellipse:
            if (paint.fill) painter.fill_ellipse(rect, frame, *paint.fill);
            if (paint.stroke) painter.stroke_ellipse(rect, frame, *paint.stroke);
            return;
        case model::ShapeKind::Line:
            paint_line_shape(frame, paint, painter);
            return;
        case model::ShapeKind::Triangle:
            paint_outline(triangle_points(frame), frame, paint, painter);
            return;
        case model::ShapeKind::Arrow:
            paint_outline(arrow_points(frame), frame, paint, painter);
            return;
        case model::ShapeKind::Star:
            paint_outline(star_points(frame), frame, paint, painter);
            return;
        // Leaves the switch for the placeholder below; the other cases return, so none of them
        // draws both. The placeholder gets the plain opacity because it fades its own grey and
        // uses none of the shape's colours.
        case model::ShapeKind::Other:
            break;
    }
    paint_unknown_placeholder(frame, painter, opacity);
}

// Paints one element by its kind. Only exact kinds are taken, so that a kind
// added to the model does not compile until it is handled here.
struct ElementPainter {
    // References only: the object is built for one element and must not outlive the call that
    // paints it.
    const model::Element& element;
    TextContext& cx;
    Painter& painter;
    TextBudget& text_budget;

    template <class Kind>
    void operator()(const Kind&) const = delete;

    void operator()(const model::TextElement& text) const {
        paint_text_element(cx, text, element.transform, element.opacity, painter, text_budget);
    }
    void operator()(const model::ShapeElement& shape) const {
        paint_shape(shape, element.transform, element.opacity, painter);
    }
    // The image op takes the opacity as the image's alpha, unfaded.
    void operator()(const model::ImageElement& image) const {
        painter.image(frame_rect(element.transform), element.transform, image.asset, element.opacity);
    }
    void operator()(const Box<chart::ChartElement>& chart) const { paint_chart(element, *chart, cx, painter); }
    void operator()(const model::UnknownElementKind&) const {
        paint_unknown_placeholder(element.transform, painter, element.opacity);
    }
};

void paint_element(const model::Element& element, TextContext& cx, Painter& painter, TextBudget& text_budget) {
    const ElementPainter paint{element, cx, painter, text_budget};
    // The kind is a variant whose known side is itself a variant, so the outer level is opened
    // first and only the inner one is visited.
    if (const auto* known = std::get_if<model::KnownElementKind>(&element.kind)) {
        std::visit(paint, *known);
    } else {
        paint(std::get<model::UnknownElementKind>(element.kind));
    }
}

}  // namespace

void paint_slide_skipping(const model::Slide& slide, std::optional<model::ElementId> skip, TextContext& cx,
                          Painter& painter) {
    painter.fill_rect(background_rect, model::Transform{}, slide.background.color.to_word(), 0);
    // Every view cuts the slide at its edges.
    TextBudget text_budget{.visible = {0, 0, slide.size.w, slide.size.h}};
    // Must be complete before the loop: the plan is worked out from the topmost element down,
    // while painting goes the other way.
    const PicturePlan pictures =
        plan_pictures(slide, [&](std::string_view asset) { return painter.image_is_opaque(asset); });
    for (std::size_t i = 0; i < slide.elements.size(); ++i) {
        const model::Element& element = slide.elements[i];
        // The index is the element's place in slide.elements, the same one the plan was filled by.
        // Leaving here also means that a skipped text takes nothing from the text budget.
        if ((skip && element.id == *skip) || pictures.skips(i)) continue;
        paint_element(element, cx, painter, text_budget);
    }
}

void paint_slide(const model::Slide& slide, TextContext& cx, GpuPainter& painter) {
    paint_slide_skipping(slide, std::nullopt, cx, painter);
}

void paint_unknown_placeholder(const model::Transform& frame, Painter& painter, float opacity) {
    const Stroke stroke{placeholder_width, placeholder_grey.with_opacity(opacity).to_word()};
    // The pieces come already turned, as `line` has no frame to turn them by.
    for (const Segment& s : dashed_box_segments(frame)) painter.line(stroke, s.x0, s.y0, s.x1, s.y1);
}

std::vector<Segment> dashed_box_segments(const model::Transform& frame) {
    const double left = frame.x;
    const double top = frame.y;
    const double right = frame.x + frame.w;
    const double bottom = frame.y + frame.h;
    // The first corner is repeated at the end to close the box. With dashes of 12 and gaps of 8, a
    // top edge 100 long has dashes starting 0, 20, 40, 60 and 80 from its left end.
    const Point corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    std::vector<Segment> pieces = dash_segments(corners, dash_length, dash_gap);
    for (Segment& s : pieces) {
        const Point p = turned({s.x0, s.y0}, frame);
        const Point q = turned({s.x1, s.y1}, frame);
        s = {p.x, p.y, q.x, q.y};
    }
    return pieces;
}

std::array<Point, 3> triangle_points(const model::Transform& f) {
    return {{{f.x + f.w / 2, f.y}, {f.x + f.w, f.y + f.h}, {f.x, f.y + f.h}}};
}

std::array<Point, 7> arrow_points(const model::Transform& f) {
    // In a frame at (0, 0), 100 wide and 40 high, the head starts at x = 60, the shaft runs from y
    // = 10 to y = 30 and the tip is at (100, 20).
    const double head = f.x + arrow_head_start * f.w;
    const double top = f.y + (1 - arrow_shaft_share) / 2 * f.h;
    const double bottom = f.y + (1 + arrow_shaft_share) / 2 * f.h;
    // Goes round the outline from the shaft's upper left: along the shaft, out to the head's upper
    // corner, to the tip, and back along the lower side. The order matters, since neighbours are
    // joined.
    return {{{f.x, top}, {head, top}, {head, f.y}, {f.x + f.w, f.y + 0.5 * f.h}, {head, f.y + f.h}, {head, bottom}, {f.x, bottom}}};
}

std::array<Point, 10> star_points(const model::Transform& f) {
    constexpr double step = 0.6283185307179586;    // 36°
    constexpr double start = -1.5707963267948966;  // straight up
    std::array<Point, 10> points;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double angle = double(i) * step + start;
        // Even points are outer and odd ones inner, so ten steps of 36° make one full turn with
        // five tips. In a 100 by 100 frame, point 0 is at (50, 0) and point 5, straight down, at
        // about (50, 69.1).
        const double k = i % 2 == 0 ? 1 : star_inner_ratio;
        // Width and height scale separately, so in a frame that is not square the star is
        // stretched with it.
        points[i] = {f.x + f.w / 2 + std::cos(angle) * (f.w / 2) * k,
                     f.y + f.h / 2 + std::sin(angle) * (f.h / 2) * k};
    }
    return points;
}

ShownMirrors shown_mirrors(model::ShapeKind::Tag kind) {
    using Tag = model::ShapeKind::Tag;
    // The arrow is the same above and below its centre line, the triangle and the star left and
    // right of theirs, so those mirrors are not reported. Kinds not named here, Line and Other
    // among them, report none.
    switch (kind) {
        case Tag::Arrow: return {.across_width = true, .across_height = false};
        case Tag::Triangle:
        case Tag::Star: return {.across_width = false, .across_height = true};
        default: return {};
    }
}

}  // namespace brivane::render
