/*
 * Finds which slide element lies under a point, and computes the frame an element needs to hold
 * its text. The search moves the slide point into each frame's own coordinates, then tests the
 * frame and, failing that, the laid-out text. The resizing functions all come down to resized_to,
 * which returns an altered copy. Nothing here changes the slide: the caller receives an id or a
 * transform to apply.
 */
#include "brivane-editor/src/text_reach.hpp"

#include <algorithm>
#include <ranges>

#include "brivane-core/src/frame_turn.hpp"
#include "brivane-editor/src/kind_field.hpp"
#include "brivane-render/src/scene/paint_text.hpp"

namespace brivane::editor {
namespace {

bool within(Point local, double w, double h) { return 0 <= local.x && local.x <= w && 0 <= local.y && local.y <= h; }

}  // namespace

bool covers(Point local, const model::Transform& frame, const render::TextLayout& text) {
    return within(local, std::max(frame.w, text.width), std::max(frame.h, text.height));
}

std::optional<model::ElementId> element_at(render::TextContext& cx, const model::Slide& slide, Point p) {
    // Elements are stored in paint order, so walking backwards meets the topmost one first.
    for (const model::Element& element : std::views::reverse(slide.elements)) {
        // A locked element is passed over, not treated as a hit, so a press on it reaches whatever
        // lies beneath.
        if (element.locked) continue;
        const model::Transform& frame = element.transform;
        const Point local = to_frame(p, frame);
        if (within(local, frame.w, frame.h)) return element.id;
        // Only a point off the frame needs the text laid out.
        const model::TextElement* text = kind_data<model::TextElement>(element);
        if (text && covers(local, frame, render::layout_text_element(cx, *text, frame))) return element.id;
    }
    return std::nullopt;
}

model::Transform resized_to(const model::Transform& frame, double height, double kept) {
    model::Transform resized = frame;
    resized.h = height;
    if (frame.rotation == 0) {
        // A height going from 40 to 60 with kept 0.5 gives (40 - 60) * 0.5, so y moves up by 10
        // and the middle stays put.
        resized.y += (frame.h - height) * kept;
    } else {
        // The frame turns about its centre: the centre moves along the frame's
        // own axis, by half the change when the top edge stays put.
        const Point centre = FrameTurn::of(frame).place({0, (height - frame.h) * (0.5 - kept)});
        resized.x = centre.x - frame.w / 2;
        resized.y = centre.y - height / 2;
    }
    return resized;
}

model::Transform taller_to(const model::Transform& frame, double height) {
    return height > frame.h ? resized_to(frame, height, 0) : frame;
}

std::optional<model::Transform> frame_fitting_text(render::TextContext& cx, const model::Element& element) {
    const model::TextElement* text = kind_data<model::TextElement>(element);
    if (!text) return std::nullopt;
    const model::Transform& frame = element.transform;
    const double height = render::layout_text_element(cx, *text, frame).height;
    // Written as a negation so that a height that is not a number also gives none.
    if (!(height > frame.h)) return std::nullopt;
    return taller_to(frame, height);
}

}  // namespace brivane::editor
