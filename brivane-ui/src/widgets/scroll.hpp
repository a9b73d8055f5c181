#pragma once
// Content that scrolls inside a clip.

#include <algorithm>

#include "brivane-core/src/plane.hpp"
#include "brivane-render/src/painter/painter.hpp"

namespace brivane::ui {

// A scroll offset kept within [0, max(content − view, 0)]; not a number gives 0.
inline double clamped_offset(double offset, double content, double view) {
    if (!(offset > 0)) return 0;
    return std::min(offset, std::max(content - view, 0.0));
}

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

}  // namespace brivane::ui
