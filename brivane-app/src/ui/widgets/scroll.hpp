#pragma once
// Content that scrolls inside a clip.

#include "brivane-core/src/plane.hpp"
#include "brivane-render/src/painter/painter.hpp"

namespace brivane::app::ui {

// Paints `content(painter)` clipped to the rounded rect and moved up by the
// scroll offset: push_clip, push_transform (0, −offset, 1), the content,
// pop_transform, pop_clip. The content is painted as if unscrolled; what it
// draws outside the clip does not show.
template <class Content>
void with_scroll(render::Painter& painter, const Rect& clip, double radius, double offset, Content&& content) {
    painter.push_clip(clip, radius);
    painter.push_transform(0, -offset, 1);
    content(painter);
    painter.pop_transform();
    painter.pop_clip();
}

}  // namespace brivane::app::ui
