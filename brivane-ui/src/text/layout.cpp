/*
 * Turns a label and its style into a render layout, then paints such a layout at a point by giving
 * it an unrotated frame of its own size.
 */
#include "brivane-ui/src/text/layout.hpp"

#include "brivane-core/src/color.hpp"
#include "brivane-render/src/scene/paint_text.hpp"

namespace brivane::ui::text {

render::TextLayout layout(render::TextContext& cx, std::string_view label, const TextStyle& style,
                          std::optional<float> wrap_width, model::TextAlign align) {
    render::LayoutStyle layout_style;
    layout_style.families = {"system-ui", "sans-serif"};
    layout_style.size = style.size;
    layout_style.weight = render::font_weight_number(style.weight);
    layout_style.letter_spacing = style.letter_spacing;
    // 0 stands for no wrap width.
    layout_style.wrap_width = wrap_width.value_or(0);
    layout_style.align = align;
    layout_style.align_in_widest_line = true;
    layout_style.whole_unit_positions = true;
    return render::build_layout(cx, label, layout_style);
}

void paint_at(const render::TextLayout& layout, Point top_left, render::ColorWord color, render::Painter& painter) {
    // The frame is exactly as large as the layout, so a caller that centres by width and height
    // gets the text where it reckoned.
    const model::Transform frame{top_left.x, top_left.y, layout.width, layout.height, 0};
    render::paint_layout(layout, frame, Color::from_word(color), painter);
}

}  // namespace brivane::ui::text
