#pragma once
// Reading what a widget or an icon painted into a recording.

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "brivane-render/src/painter/op.hpp"
#include "brivane-render/tests/support/op_filter.hpp"

namespace brivane::ui::test_support {

using render::test_support::only;

// The op's painter call.
inline std::string call_of(const render::Op& op) {
    static constexpr std::array<const char*, std::variant_size_v<render::Op>> names{
        "fill_rect", "stroke_rect", "fill_ellipse",   "stroke_ellipse", "fill_polygon", "stroke_polygon",
        "line",      "polyline",    "fill_sector",    "image",          "glyph_run",    "blurred_rect",
        "push_clip", "pop_clip",    "push_transform", "pop_transform"};
    return names[op.index()];
}

// The calls in order, repeats counted: "stroke_rect line*4".
inline std::string calls(const std::vector<render::Op>& ops) {
    std::string out;
    for (std::size_t i = 0; i < ops.size();) {
        std::size_t n = 1;
        while (i + n < ops.size() && ops[i + n].index() == ops[i].index()) ++n;
        if (!out.empty()) out += ' ';
        out += call_of(ops[i]);
        if (n > 1) out += '*' + std::to_string(n);
        i += n;
    }
    return out;
}

// The text of every glyph run, joined: what the labels say.
inline std::string text_of(const std::vector<render::Op>& ops) {
    std::string text;
    for (const render::GlyphRun& run : only<render::GlyphRun>(ops)) text += run.text;
    return text;
}

}  // namespace brivane::ui::test_support
