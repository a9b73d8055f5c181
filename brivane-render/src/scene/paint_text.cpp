#include "brivane-render/src/scene/paint_text.hpp"

#include <algorithm>
#include <limits>
#include <string_view>

#include "brivane-core/src/frame_turn.hpp"

namespace brivane::render {
namespace {

// The longest start of `text` no longer than `length` bytes that ends between
// two characters.
std::size_t utf8_floor(std::string_view text, std::size_t length) {
    while (length > 0 && length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    return length;
}

}  // namespace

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
    // Single spacing as the presentation format's readers space it: 1.2 sizes
    // from line to line in any face, where the faces' own heights run from 1.0
    // (Carlito) to 1.36 (Noto Sans) sizes.
    constexpr double slide_line_pitch = 1.2;
    LayoutStyle style;
    style.families = {text.font_family, "sans-serif"};
    style.size = text.font_size;
    style.weight = font_weight_number(text.weight);
    style.wrap_width = wrap_width;
    style.align = text.align;
    style.line_pitch = slide_line_pitch;
    return style;
}

TextLayout layout_text_element(TextContext& cx, const model::TextElement& text, const model::Transform& frame,
                               TextBudget& budget) {
    const LayoutStyle style = text_element_style(text, frame.w);
    const std::string_view content = text.content;
    // How far below the frame's top a line's baseline may lie and its glyphs still
    // show: the visible rect's lowest corner in the frame's own axes, and room for
    // glyphs reaching twice the font size above their baseline.
    double reach = -std::numeric_limits<double>::infinity();
    const Rect& v = budget.visible;
    for (const Point corner : {Point{v.x, v.y}, Point{v.x + v.w, v.y}, Point{v.x, v.y + v.h}, Point{v.x + v.w, v.y + v.h}}) {
        reach = std::max(reach, to_frame(corner, frame).y);
    }
    reach += 2 * double(text.font_size);

    for (std::size_t stretch = TextBudget::first_stretch_bytes;; stretch *= 4) {
        const std::size_t limit = std::min({stretch, content.size(), budget.bytes_left});
        const std::size_t length = utf8_floor(content, limit);
        TextLayout layout = build_layout(cx, content.substr(0, length), style);
        if (!layout.pango) return layout;  // a size that lays nothing out costs nothing
        // The last line of a cut stretch may yet change; the one before it is
        // final, and every line after it lies lower.
        const std::size_t lines = layout.lines.size();
        const bool past_view = lines >= 2 && layout.lines[lines - 2].baseline > reach;
        if (length == content.size() || limit == budget.bytes_left || past_view) {
            budget.bytes_left -= length;
            return layout;
        }
    }
}

TextLayout layout_text_element(TextContext& cx, const model::TextElement& text, const model::Transform& frame) {
    // Far wider than any frame can reach: no line ever lies past it.
    constexpr double everywhere = 1e12;
    TextBudget alone{.visible = {-everywhere, -everywhere, 2 * everywhere, 2 * everywhere}};
    return layout_text_element(cx, text, frame, alone);
}

void paint_text_element(TextContext& cx, const model::TextElement& text, const model::Transform& frame,
                        float opacity, Painter& painter, TextBudget& budget) {
    const TextLayout layout = layout_text_element(cx, text, frame, budget);
    paint_layout(layout, frame, text.color.with_opacity(opacity), painter);
}

}  // namespace brivane::render
