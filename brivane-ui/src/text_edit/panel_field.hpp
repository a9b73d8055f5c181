#pragma once
// The panels' editable fields (speaker notes, the colour hex text, the font
// filter): one style, and one way to paint a one-line field in its box.

#include <string>

#include "brivane-core/src/plane.hpp"
#include "brivane-render/src/painter/painter.hpp"
#include "brivane-render/src/scene/text_context.hpp"
#include "brivane-ui/src/text_edit/text_edit_session.hpp"

namespace brivane::ui::text_edit {

// A field over `text` in the interface family at 12 points × scale, regular,
// ink, left-aligned, lines wrapped at `wrap_width` pixels, editing no element.
TextEditSession panel_field(render::TextContext& cx, std::string text, double wrap_width, double scale);

// Paints a one-line field's text, selection and caret (1 point wide when
// `caret_visible`) inside `box`, clipped to it with its corner radius: 10
// points in from its left and right, a line of "Ag" at 12 points, medium,
// centred in its height.
void paint_field_line(TextEditSession& field, render::Painter& painter, render::TextContext& cx, const Rect& box,
                      double radius, bool caret_visible, double scale);

}  // namespace brivane::ui::text_edit
