#include "brivane-render/src/chart/chart_labels.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "brivane-core/src/text/white_space.hpp"
#include "brivane-render/src/chart/label_spread.hpp"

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

double widest_label(TextContext& cx, std::vector<std::string_view> texts, double size) {
    // The longest of many: enough for the widest as long as no script or font
    // makes a label far wider than its bytes say.
    constexpr std::size_t measured_of_many = 64;
    if (texts.size() > exact_spread_count) {
        const auto longer = [](std::string_view a, std::string_view b) { return a.size() > b.size(); };
        std::ranges::partial_sort(texts, texts.begin() + measured_of_many, longer);
        texts.resize(measured_of_many);
    }
    double width = 0;
    for (const std::string_view text : texts) width = std::max(width, layout_width(cx, text, size));
    return width;
}

std::string fit_label(TextContext& cx, std::string_view text, double size, double max_width) {
    if (layout_width(cx, text, size) <= max_width) return std::string(text);
    // Where each character starts: UTF-8 continuation bytes begin none.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    }
    const auto cut = [&](std::size_t characters) {
        std::string shown(text::trim_white_space(text.substr(0, starts[characters])));
        return shown.append(ellipsis);
    };
    // The text does not fit whole: the longest start that fits is found
    // between none of its characters and all but the last.
    if (starts.empty() || !(layout_width(cx, cut(0), size) <= max_width)) return {};
    std::size_t fits = 0;
    std::size_t fails = starts.size();
    while (fails - fits > 1) {
        const std::size_t middle = fits + (fails - fits) / 2;
        if (layout_width(cx, cut(middle), size) <= max_width) {
            fits = middle;
        } else {
            fails = middle;
        }
    }
    return cut(fits);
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
