// The canvas gestures: pressing, dragging and releasing the pointer over the
// slide, Escape and the arrow-key nudge.

#include <algorithm>
#include <utility>
#include <variant>

#include "brivane-core/src/overloaded.hpp"
#include "brivane-editor/src/editor_state.hpp"
#include "brivane-editor/src/overlay/overlay.hpp"
#include "brivane-editor/src/text_reach.hpp"

namespace brivane::editor {
namespace {

// Logical points on screen within which a move snaps.
constexpr double snap_distance = 8;
// Shift turns in steps of this many degrees.
constexpr double rotation_step = 15;

// The element a gesture holds and its frame at the press.
struct Grip {
    model::ElementId element;
    model::Transform start;
};

std::optional<Grip> grip_of(const Drag& drag) {
    return std::visit(Overloaded{
                          [](const Drag::None&) -> std::optional<Grip> { return std::nullopt; },
                          [](const auto& gesture) -> std::optional<Grip> { return Grip{gesture.element, gesture.start}; },
                      },
                      drag.gesture);
}

}  // namespace

void EditorState::pointer_down(render::TextContext& cx, const viewport::Viewport& view, bool shift, double x, double y,
                               double scale) {
    slide_list_focus = false;
    // A press while a gesture runs means its release never arrived (a dialog or
    // another window took the pointer): end it as the release would, so that a
    // template-generated element gets its override rather than a plain move the
    // next regeneration would drop.
    pointer_up();
    if (text_edit) return;

    // Handles first, even where another element lies on top: they are painted
    // above everything.
    if (selection.size() == 1) {
        if (auto index = index_on_current(selection.front())) {
            const model::Element& element = current().elements[*index];
            const model::Transform frame = overlay::screen_frame(element.transform, view);
            if (auto handle = overlay::handle_at(frame, {x, y}, scale)) {
                history.begin_transaction();
                if (*handle == geometry::Handle::Rotate) {
                    drag = {Drag::Rotate{element.transform, element.id}};
                } else {
                    drag = {Drag::Resize{*handle, element.transform, element.id}};
                }
                return;
            }
        }
    }

    const Point p = view.to_slide({x, y});
    const std::optional<model::ElementId> hit = element_at(cx, current(), p);
    if (!hit) {
        if (!shift) selection.clear();
        return;
    }
    if (shift) {
        if (std::erase(selection, *hit) == 0) selection.push_back(*hit);
        return;
    }
    selection = {*hit};
    const model::Transform& start = current().elements[*index_on_current(*hit)].transform;
    history.begin_transaction();
    drag = {Drag::Move{*hit, start.x - p.x, start.y - p.y, start}};
}

void EditorState::pointer_move(const viewport::Viewport& view, bool shift, double x, double y, double scale) {
    const Point p = view.to_slide({x, y});
    // Resizing and rotating work from the frame at the press, so the result
    // depends on where the pointer is, not on the way it took.
    const auto set_transform = [&](const model::ElementId& element, const model::Transform& transform) {
        auto index = index_on_current(element);
        if (index && current().elements[*index].transform == transform) return;
        apply(command::SetTransform{current().id, element, transform});
    };
    std::visit(Overloaded{
                   [](const Drag::None&) {},
                   [&](const Drag::Move& move) {
                       auto index = index_on_current(move.element);
                       if (!index) return;
                       const model::Transform now = current().elements[*index].transform;
                       model::Transform candidate = now;
                       candidate.x = p.x + move.grab_dx;
                       candidate.y = p.y + move.grab_dy;
                       geometry::SnapResult snapped =
                           geometry::snap_move(current(), move.element, candidate, snap_distance * scale / view.zoom);
                       guides = std::move(snapped.guides);
                       const double dx = snapped.transform.x - now.x;
                       const double dy = snapped.transform.y - now.y;
                       if (dx == 0 && dy == 0) return;
                       apply(command::MoveElement{current().id, move.element, dx, dy});
                   },
                   [&](const Drag::Resize& resize) {
                       set_transform(resize.element, geometry::resize(resize.start, resize.handle, shift, p));
                   },
                   [&](const Drag::Rotate& rotate) {
                       const std::optional<double> step = shift ? std::optional(rotation_step) : std::nullopt;
                       set_transform(rotate.element, geometry::rotate(rotate.start, p, step));
                   },
               },
               drag.gesture);
}

void EditorState::pointer_up() {
    const std::optional<Grip> grip = grip_of(std::exchange(drag, Drag{}));
    if (!grip) return;
    guides.clear();
    const std::optional<std::size_t> index = index_on_current(grip->element);

    std::optional<std::string> key = linked_key(grip->element);
    if (!key) {
        // A gesture back where it began leaves no step: the deck is as before,
        // while the summed moves' inverse would only match it up to rounding.
        if (index && current().elements[*index].transform == grip->start) {
            history.transaction = history::NoTransaction{};
        } else {
            history.commit();
        }
        return;
    }

    // A generated element is put back, then given its new frame as an override,
    // so that regenerating the slide keeps it. Only a linked element is on the
    // slide here.
    const model::Transform moved = current().elements[*index].transform;
    (void)history.cancel_transaction(deck);
    ++revision;
    const std::optional<std::size_t> back = index_on_current(grip->element);
    if (!back || current().elements[*back].transform != moved) set_transform_override(std::move(*key), moved);
}

void EditorState::escape(render::TextContext& cx) {
    // Escape leaves the text as typed, as a press outside the box does: the
    // edit may hold a paragraph that nothing else would bring back.
    if (text_edit) return commit_text_edit(cx);
    if (!drag.is_none()) {
        drag = {};
        guides.clear();
        (void)history.cancel_transaction(deck);
        ++revision;
        return;
    }
    selection.clear();
}

void EditorState::nudge(double dx, double dy) {
    if (!is_idle()) return;
    for (const model::ElementId& id : selection) {
        auto index = index_on_current(id);
        if (!index) continue;
        if (std::optional<std::string> key = linked_key(id)) {
            model::Transform moved = current().elements[*index].transform;
            moved.x += dx;
            moved.y += dy;
            set_transform_override(std::move(*key), moved);
        } else {
            apply(command::MoveElement{current().id, id, dx, dy});
        }
    }
}

}  // namespace brivane::editor
