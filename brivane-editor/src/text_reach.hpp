#pragma once
// Where a text element's text reaches. Slide text is laid out from the top of
// its frame and wrapped at its width, and nothing clips it: a text taller than
// its frame runs below it, a word wider than it past its right edge. What the
// user sees of an element is what a press looks for, and a frame left shorter
// than its text by a change of that text is grown to hold it.

#include <optional>

#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/src/model/element.hpp"
#include "brivane-core/src/model/ulid.hpp"
#include "brivane-core/src/plane.hpp"
#include "brivane-render/src/scene/text_context.hpp"
#include "brivane-render/src/scene/text_layout.hpp"

namespace brivane::editor {

// Whether `local`, a point in the coordinates of `frame` (origin at its unturned
// top-left corner), lies on the frame or on `text` laid out from that corner;
// edges belong to both.
bool covers(Point local, const model::Transform& frame, const render::TextLayout& text);

// The topmost unlocked element of the slide whose frame, or for a text element
// whose laid-out text, lies under the slide point `p`.
std::optional<model::ElementId> element_at(render::TextContext& cx, const model::Slide& slide, Point p);

// `frame` made `height` tall, the point `kept` of the way down it (0 its top
// edge, 0.5 its middle, 1 its bottom edge) staying where it is (turned frames
// included).
model::Transform resized_to(const model::Transform& frame, double height, double kept);

// `frame` made `height` tall when it is shorter, its top edge kept where it is
// (turned frames included); unchanged otherwise.
model::Transform taller_to(const model::Transform& frame, double height);

// The frame of a text element made as tall as its laid-out text, its top edge
// kept where it is (turned frames included); none when the text fits, and for
// every other kind.
std::optional<model::Transform> frame_fitting_text(render::TextContext& cx, const model::Element& element);

}  // namespace brivane::editor
