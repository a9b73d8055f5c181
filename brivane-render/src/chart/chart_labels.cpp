#include "brivane-render/src/chart/chart_labels.hpp"

#include <cmath>
#include <string>

namespace brivane::render {

TextLayout label_layout(TextContext& cx, std::string_view text, double size) {
    LayoutStyle style;
    style.families = {"sans-serif"};
    style.size = size;
    return build_layout(cx, text, style);
}

double layout_width(TextContext& cx, std::string_view text, double size) {
    return label_layout(cx, text, size).width;
}

void paint_layout_at(const TextLayout& layout, const model::Transform& frame, Color color, Painter& painter,
                     double x, double y) {
    // Glyph runs are placed from the frame's corner: the shift lands the
    // layout's corner on (x, y).
    const double dx = x - frame.x;
    const double dy = y - frame.y;
    const ColorWord word = color.to_word();
    for (const LayoutRun& run : layout.runs) {
        GlyphRun glyphs = run.glyphs;
        bool placed = true;
        for (Glyph& g : glyphs.glyphs) {
            g.x = float(g.x + dx);
            g.y = float(g.y + dy);
            placed = placed && std::isfinite(g.x) && std::isfinite(g.y);
        }
        // Glyph positions are floats: a run pushed beyond their range by an
        // absurd label size would lie far outside any page anyway.
        if (!placed) continue;
        glyphs.frame = frame;
        glyphs.color = word;
        painter.glyph_run(glyphs);
    }
}

}  // namespace brivane::render
