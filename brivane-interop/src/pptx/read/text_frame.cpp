// Where a text box sits in its shape: the deck lays text out from the top of its
// frame and wraps it at the frame's width, so the format's insets, anchoring and
// unwrapped lines become the frame itself.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "brivane-interop/src/pptx/read/importer.hpp"

namespace brivane::interop::read {
namespace {

// The format's insets when a text frame names none: 0.1 inch left and right, 0.05
// inch top and bottom.
constexpr std::int64_t default_side_inset = 91440;
constexpr std::int64_t default_end_inset = 45720;

// Estimates in em, the text not being laid out here: a line of sans-serif text
// advances about half an em per character; a line is about 1.2 em high. An
// unwrapped line gets room for 0.75 em per character, so that a wider font than
// the author's does not break it.
constexpr double average_advance = 0.5;
constexpr double line_height = 1.2;
constexpr double unwrapped_advance = 0.75;

}  // namespace

model::Transform Importer::text_frame(const model::Transform& frame, const TextBox& box) const {
    const BodyStyle& body = box.body;
    const double left = slide_units(body.left.value_or(default_side_inset));
    const double right = slide_units(body.right.value_or(default_side_inset));
    const double top = slide_units(body.top.value_or(default_end_inset));
    const double bottom = slide_units(body.bottom.value_or(default_end_inset));
    // Insets wider than the frame leave it as it is.
    model::Transform inner = frame;
    if (frame.w - left - right > 0) {
        inner.x += left;
        inner.w -= left + right;
    }
    if (frame.h - top - bottom > 0) {
        inner.y += top;
        inner.h -= top + bottom;
    }

    const double em = double(box.text.font_size);
    const bool wraps = body.wrap.value_or(true);
    if (!wraps) {
        const std::size_t longest = std::ranges::max(box.line_lengths);
        const double needed = double(longest) * unwrapped_advance * em;
        if (needed > inner.w) {
            const double grown = needed - inner.w;
            if (box.text.align == model::TextAlign::Center) inner.x -= grown / 2;
            if (box.text.align == model::TextAlign::Right) inner.x -= grown;
            inner.w = needed;
        }
    }

    const TextAnchor anchor = body.anchor.value_or(TextAnchor::Top);
    if (anchor != TextAnchor::Top) {
        double lines = 0;
        for (const std::size_t length : box.line_lengths) {
            const double width = double(length) * average_advance * em;
            lines += wraps && inner.w > 0 ? std::max(1.0, std::ceil(width / inner.w)) : 1.0;
        }
        const double height = lines * line_height * em;
        inner.y += anchor == TextAnchor::Center ? (inner.h - height) / 2 : inner.h - height;
        inner.h = height;
    }

    // The inner frame was found in the unturned shape: its centre turns with the
    // shape about the shape's centre.
    if (frame.rotation == 0) return inner;
    const double angle = frame.rotation * std::numbers::pi / 180;
    const double dx = inner.x + inner.w / 2 - (frame.x + frame.w / 2);
    const double dy = inner.y + inner.h / 2 - (frame.y + frame.h / 2);
    const double cx = frame.x + frame.w / 2 + dx * std::cos(angle) - dy * std::sin(angle);
    const double cy = frame.y + frame.h / 2 + dx * std::sin(angle) + dy * std::cos(angle);
    inner.x = cx - inner.w / 2;
    inner.y = cy - inner.h / 2;
    return inner;
}

}  // namespace brivane::interop::read
