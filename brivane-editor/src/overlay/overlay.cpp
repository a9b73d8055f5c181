/*
 * Works out the selection marks in window pixels and paints them, keeping no state between calls.
 * screen_frame brings an element's frame from the slide to the window, and the layout, hit test
 * and painting all start from such a frame. handle_at finds the handles the user sees only if it
 * gets the same frame and scale that paint_selection used.
 */
#include "brivane-editor/src/overlay/overlay.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "brivane-core/src/frame_turn.hpp"
#include "brivane-ui/src/widgets/palette.hpp"

namespace brivane::editor::overlay {
namespace {

using geometry::Handle;

// The point `distance` beyond `p` on the line from `centre` through it; none
// when the two coincide and there is no line.
std::optional<Point> beyond(Point centre, Point p, double distance) {
    const double d = std::hypot(p.x - centre.x, p.y - centre.y);
    // Written as a negation so that a NaN distance gives none as well.
    if (!(d > 0)) return std::nullopt;
    const double k = distance / d;
    // With the centre at (0, 0), p at (0, -50) and distance 24, k is 0.48 and the result (0, -74).
    return Point{p.x + (p.x - centre.x) * k, p.y + (p.y - centre.y) * k};
}

// The upright square (or circle's box) of side `side` centred on `p`.
Rect square_at(Point p, double side) { return {p.x - side / 2, p.y - side / 2, side, side}; }

// Searches by handle, so the layout's order does not matter here. paint_selection instead indexes
// by the enum's value, which needs TopLeft to sit at that position.
std::optional<Point> point_of(const HandleLayout& layout, Handle handle) {
    auto found = std::ranges::find(layout, handle, &HandleLayout::value_type::second);
    if (found == layout.end()) return std::nullopt;
    return found->first;
}

// One selected element as the overlay marks it.
struct Marked {
    model::Transform frame;
    bool dot = false;
};

// Handles stay upright whatever the element's rotation: they are grips, not
// part of the element.
void paint_handles(render::Painter& painter, const HandleLayout& layout, double s) {
    const render::Stroke thin{s, ui::palette::accent};
    const std::optional<Point> top = point_of(layout, Handle::Top);
    for (const auto& [p, handle] : layout) {
        const Rect box = square_at(p, handle_size * s);
        if (handle == Handle::Rotate) {
            // Drawn before the circle, whose white fill then covers the end of the stem.
            if (top) painter.line(thin, top->x, top->y, p.x, p.y);
            painter.fill_ellipse(box, {}, ui::palette::white);
            painter.stroke_ellipse(box, {}, thin);
        } else {
            painter.fill_rect(box, {}, ui::palette::white, 0);
            painter.stroke_rect(box, {}, thin, 0);
        }
    }
}

}  // namespace

model::Transform screen_frame(const model::Transform& element, const viewport::Viewport& view) {
    const Point corner = view.to_window({element.x, element.y});
    // Only the corner goes through to_window; lengths take the zoom alone, so a width of 200 at
    // zoom 0.5 becomes 100.
    return {corner.x, corner.y, element.w * view.zoom, element.h * view.zoom, element.rotation};
}

HandleLayout handle_layout(const model::Transform& frame, double s) {
    HandleLayout layout = geometry::handles(frame);
    const Point centre = FrameTurn::of(frame).centre;
    // Falling back to the centre makes beyond return none, which leaves the rotation handle where
    // geometry::handles put it.
    const Point top = point_of(layout, Handle::Top).value_or(centre);
    if (std::optional<Point> rotation = beyond(centre, top, rotation_stem * s)) {
        for (auto& [p, handle] : layout) {
            if (handle == Handle::Rotate) p = *rotation;
        }
    }
    return layout;
}

std::optional<Handle> handle_at(const model::Transform& frame, Point pointer, double s) {
    // The radius of 6 takes in the whole painted square: with a side of 8, its corners lie about
    // 5.7 from its centre.
    const double radius = handle_hit_radius * s;
    std::optional<Handle> nearest;
    double nearest_distance = 0;
    for (const auto& [p, handle] : handle_layout(frame, s)) {
        const double d = std::hypot(p.x - pointer.x, p.y - pointer.y);
        // The first handle in reach must pass without a comparison, since nearest_distance starts
        // at 0 and no distance is below that.
        if (d <= radius && (!nearest || d < nearest_distance)) {
            nearest = handle;
            nearest_distance = d;
        }
    }
    return nearest;
}

void paint_selection(const model::Slide& slide, std::span<const model::ElementId> selection,
                     const viewport::Viewport& view, bool show_dots, render::Painter& painter, double s) {
    std::vector<Marked> marked;
    for (const model::ElementId& id : selection) {
        auto element = std::ranges::find(slide.elements, id, &model::Element::id);
        if (element == slide.elements.end()) continue;
        marked.push_back({screen_frame(element->transform, view), show_dots && element->template_key.has_value()});
    }

    const render::Stroke outline{outline_width * s, ui::palette::accent};
    // The rectangle is given unturned, with the frame beside it for the rotation; dots and handles
    // pass an empty turn instead.
    for (const Marked& m : marked) painter.stroke_rect({m.frame.x, m.frame.y, m.frame.w, m.frame.h}, m.frame, outline, 0);

    for (const Marked& m : marked) {
        if (!m.dot) continue;
        // Beside the turned top-left corner, away from the element.
        const Point corner = geometry::handles(m.frame)[std::size_t(Handle::TopLeft)].first;
        // For an unturned 60 by 80 frame at scale 1 the corner is 50 from the centre, so the dot's
        // centre lies 7.2 further left and 9.6 further up. A frame without size has no such line,
        // and its dot sits on the corner.
        const Point at = beyond(FrameTurn::of(m.frame).centre, corner, template_dot_distance * s).value_or(corner);
        painter.fill_ellipse(square_at(at, template_dot_size * s), {}, ui::palette::accent);
    }

    // Counts the elements found, not the ids given: two ids of which one is not on the slide still
    // show handles.
    if (marked.size() == 1) paint_handles(painter, handle_layout(marked.front().frame, s), s);
}

}  // namespace brivane::editor::overlay
