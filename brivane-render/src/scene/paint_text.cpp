#include "brivane-render/src/scene/paint_text.hpp"

namespace brivane::render {

void paint_layout(const TextLayout& layout, const model::Transform& frame, Color color, Painter& painter) {
    const ColorWord word = color.to_word();
    for (const LayoutRun& run : layout.runs) {
        GlyphRun glyphs = run.glyphs;
        glyphs.frame = frame;
        glyphs.color = word;
        painter.glyph_run(glyphs);
        if (run.underline) {
            const Rect bar{frame.x + run.offset, frame.y + run.baseline - run.underline->position, run.advance,
                           run.underline->thickness};
            painter.fill_rect(bar, frame, word, 0);
        }
    }
}

LayoutStyle text_element_style(const model::TextElement& text, double wrap_width) {
    LayoutStyle style;
    style.families = {text.font_family, "sans-serif"};
    style.size = text.font_size;
    style.weight = font_weight_number(text.weight);
    style.wrap_width = wrap_width;
    style.align = text.align;
    return style;
}

TextLayout layout_text_element(TextContext& cx, const model::TextElement& text, const model::Transform& frame) {
    return build_layout(cx, text.content, text_element_style(text, frame.w));
}

void paint_text_element(TextContext& cx, const model::TextElement& text, const model::Transform& frame,
                        float opacity, Painter& painter) {
    const TextLayout layout = layout_text_element(cx, text, frame);
    paint_layout(layout, frame, text.color.with_opacity(opacity), painter);
}

}  // namespace brivane::render
