#pragma once
// Laid-out text: the one layout builder that slide text, chart labels and
// interface text share, and the glyph runs it yields.

#include <pango/pango.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brivane-core/src/model/element.hpp"
#include "brivane-render/src/painter/painter.hpp"
#include "brivane-render/src/scene/text_context.hpp"

namespace brivane::render {

// The numeric weight of a document weight: light 300 to bold 700.
int font_weight_number(model::FontWeight weight);

// What a text is laid out with.
struct LayoutStyle {
    // Tried in order, then the platform's fallback per character; end with a
    // generic family ("sans-serif").
    std::vector<std::string> families;
    // In the caller's units, at most 65535. Not a finite number above 0:
    // nothing is laid out.
    double size = 0;
    int weight = 400;
    // Lines break at word boundaries to fit when above 0 (a longer word stays
    // whole); otherwise only at line breaks in the text. At most 1e6.
    double wrap_width = 0;
    model::TextAlign align = model::TextAlign::Left;
    // Whether lines align within the widest line even when a wrap width is
    // given (interface labels), rather than within the wrap width.
    bool align_in_widest_line = false;
    // Extra space after each character, in the caller's units; 0 sets nothing.
    double letter_spacing = 0;
    // Each glyph's position rounded to whole units, as interface labels want
    // them sharp; slide text keeps the exact positions that scale with zoom.
    bool whole_unit_positions = false;
    // Above 0: lines this many sizes apart whatever the face, each baseline one
    // size below its line's top and the rest of the line under it (a line that a
    // taller fallback face heightens grows above its baseline). 0: the face's
    // own line height.
    double line_pitch = 0;
};

struct LayoutLine {
    double x = 0;         // left edge, after alignment
    double baseline = 0;  // from the layout's top, a whole unit
    double width = 0;

    bool operator==(const LayoutLine&) const = default;
};

struct Underline {
    double position = 0;  // of its top edge, above the baseline (negative below)
    double thickness = 0;
};

// One glyph run: the glyphs of one font and style on one line.
struct LayoutRun {
    // Font, variation, glyphs (relative to the layout's top-left corner, y on
    // the baseline), size and text; frame and colour are left to the painter.
    GlyphRun glyphs;
    double offset = 0;  // left edge of the run
    double baseline = 0;
    double advance = 0;
    std::optional<Underline> underline;  // when the run's style has one
};

struct PangoLayoutRelease {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};

// A laid-out block of text, top-left corner at (0, 0). Lines are aligned by us,
// not by Pango: each starts at max(0, W − its width) × 0, ½ or 1 for left,
// centre and right, W being the wrap width or, without one or when the style
// asks for it, the widest line;
// Pango's own offsets are ignored (it moves overflowing centred lines left and
// swaps sides for right-to-left paragraphs).
struct TextLayout {
    // The engine's layout, for editing and hit testing; null when nothing was
    // laid out.
    std::unique_ptr<PangoLayout, PangoLayoutRelease> pango;
    double size = 0;  // the font size asked for, once clamped
    model::TextAlign align = model::TextAlign::Left;
    bool align_in_widest_line = false;
    bool whole_unit_positions = false;
    double line_pitch = 0;
    std::vector<LayoutLine> lines;
    std::vector<LayoutRun> runs;  // line by line, each line's runs left to right
    double width = 0;             // the widest line
    double height = 0;
};

// Lays the text out in the context. Invalid UTF-8 is shown as U+FFFD.
TextLayout build_layout(TextContext& cx, std::string_view text, const LayoutStyle& style);

// Reads the lines and glyph runs of `layout.pango` again, for instance after
// attributes were added to a range of it. The context must be the one it was
// built in.
void walk_layout(TextContext& cx, TextLayout& layout);

}  // namespace brivane::render
