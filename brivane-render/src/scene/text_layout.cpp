#include "brivane-render/src/scene/text_layout.hpp"

#include <hb.h>
#include <pango/pangofc-font.h>

#include <algorithm>
#include <cmath>

namespace brivane::render {
namespace {

// Pango counts in integer units of 1/1024: keep widths well inside them.
constexpr double largest_width = 1e6;
// FreeType opens no font above 65535 pixels per em, and layout sizes are its
// pixels.
constexpr double largest_size = 65535;

double units(int pango_units) { return double(pango_units) / PANGO_SCALE; }

// A pitch a line can be given: 0 for none. Ten sizes apart is far more than any
// text asks, and keeps the line height within Pango's integer units.
double line_pitch_of(double pitch) { return std::isfinite(pitch) && pitch > 0 ? std::min(pitch, 10.0) : 0; }

std::string family_list(const std::vector<std::string>& families) {
    std::string list;
    for (const std::string& family : families) {
        if (family.empty()) continue;
        if (!list.empty()) list += ',';
        list += family;
    }
    return list;
}

double align_factor(model::TextAlign align) {
    switch (align) {
    case model::TextAlign::Left:
        return 0;
    case model::TextAlign::Center:
        return 0.5;
    case model::TextAlign::Right:
        return 1;
    }
    return 0;
}

PangoLayout* new_layout(TextContext& cx, std::string_view text, const LayoutStyle& style, double size) {
    PangoLayout* layout = pango_layout_new(cx.pango());
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, family_list(style.families).c_str());
    // An absolute size is in our units; set_size would go through 96 dpi.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_font_description_set_weight(font, PangoWeight(std::clamp(style.weight, 100, 1000)));
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    // Pango counts the spacing in integer units of 1/1024 too.
    const double spacing =
        std::isfinite(style.letter_spacing) ? std::clamp(style.letter_spacing, -largest_size, largest_size) : 0;
    const double pitch = line_pitch_of(style.line_pitch) * size;
    if (spacing != 0 || pitch > 0) {
        PangoAttrList* attributes = pango_attr_list_new();
        if (spacing != 0) {
            pango_attr_list_insert(attributes, pango_attr_letter_spacing_new(int(std::lround(spacing * PANGO_SCALE))));
        }
        // Pango spreads the difference from the face's own height evenly above and
        // below; walk_layout moves the baseline to where the pitch wants it.
        if (pitch > 0) {
            pango_attr_list_insert(attributes, pango_attr_line_height_new_absolute(int(std::lround(pitch * PANGO_SCALE))));
        }
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
    }

    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    const double wrap = std::min(style.wrap_width, largest_width);
    pango_layout_set_width(layout, wrap > 0 ? int(std::lround(wrap * PANGO_SCALE)) : -1);

    if (g_utf8_validate(text.data(), gssize(text.size()), nullptr)) {
        pango_layout_set_text(layout, text.data(), int(text.size()));
    } else {
        gchar* valid = g_utf8_make_valid(text.data(), gssize(text.size()));
        pango_layout_set_text(layout, valid, -1);
        g_free(valid);
    }
    return layout;
}

// The run's font file, face index and variation.
void set_font(TextContext& cx, PangoFont* font, GlyphRun& run) {
    if (font == nullptr || !PANGO_IS_FC_FONT(font)) return;
    FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(font));
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch) return;
    if (FcPatternGetInteger(pattern, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    // The low 16 bits name the face, the high bits a named instance, whose
    // variation the coordinates carry.
    run.font.data = cx.font_bytes(reinterpret_cast<const char*>(file));
    run.font.index = std::uint32_t(index);
    if (hb_font_t* shaping = pango_font_get_hb_font(font)) {
        unsigned int count = 0;
        const int* coords = hb_font_get_var_coords_normalized(shaping, &count);
        run.coords.assign(coords, coords + count);
    }
}

std::optional<Underline> underline_of(const PangoItem* item) {
    for (const GSList* a = item->analysis.extra_attrs; a != nullptr; a = a->next) {
        const auto* attr = static_cast<const PangoAttribute*>(a->data);
        if (attr->klass->type != PANGO_ATTR_UNDERLINE) continue;
        if (reinterpret_cast<const PangoAttrInt*>(attr)->value == PANGO_UNDERLINE_NONE) return std::nullopt;
        PangoFontMetrics* metrics = pango_font_get_metrics(item->analysis.font, item->analysis.language);
        const Underline line{units(pango_font_metrics_get_underline_position(metrics)),
                             units(pango_font_metrics_get_underline_thickness(metrics))};
        pango_font_metrics_unref(metrics);
        return line;
    }
    return std::nullopt;
}

LayoutRun walk_run(TextContext& cx, const PangoGlyphItem& item, const char* text, double x, double baseline,
                   double size, bool whole_units) {
    LayoutRun run;
    run.offset = x;
    run.baseline = baseline;
    run.underline = underline_of(item.item);
    GlyphRun& glyphs = run.glyphs;
    set_font(cx, item.item->analysis.font, glyphs);
    // Pango reports a bitmap font's strike size: the size asked for is the one drawn.
    glyphs.font_size = float(size);
    glyphs.text.assign(text + item.item->offset, std::size_t(item.item->length));
    const PangoGlyphString& string = *item.glyphs;
    int pen = 0;
    for (int i = 0; i < string.num_glyphs; ++i) {
        const PangoGlyphInfo& info = string.glyphs[i];
        if (info.glyph != PANGO_GLYPH_EMPTY) {
            Glyph g;
            // A character no font has: the font's own missing-glyph shape.
            g.id = (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0 ? 0 : info.glyph;
            g.x = float(x + units(pen + info.geometry.x_offset));
            g.y = float(baseline + units(info.geometry.y_offset));
            if (whole_units) {
                // Each glyph's own place is rounded: rounding advances (the
                // layout engine's option) adds up their errors, and small
                // labels show holes between letters.
                g.x = std::round(g.x);
                g.y = std::round(g.y);
            }
            glyphs.glyphs.push_back(g);
        }
        pen += info.geometry.width;
    }
    run.advance = units(pen);
    return run;
}

}  // namespace

int font_weight_number(model::FontWeight weight) {
    switch (weight) {
    case model::FontWeight::Light:
        return 300;
    case model::FontWeight::Regular:
        return 400;
    case model::FontWeight::Medium:
        return 500;
    case model::FontWeight::Semibold:
        return 600;
    case model::FontWeight::Bold:
        return 700;
    }
    return 400;
}

TextLayout build_layout(TextContext& cx, std::string_view text, const LayoutStyle& style) {
    TextLayout out;
    if (!(style.size > 0) || !std::isfinite(style.size)) return out;
    out.size = std::min(style.size, largest_size);
    out.align = style.align;
    out.align_in_widest_line = style.align_in_widest_line;
    out.whole_unit_positions = style.whole_unit_positions;
    out.line_pitch = line_pitch_of(style.line_pitch);
    out.pango.reset(new_layout(cx, text, style, out.size));
    walk_layout(cx, out);
    return out;
}

void walk_layout(TextContext& cx, TextLayout& layout) {
    layout.lines.clear();
    layout.runs.clear();
    layout.width = 0;
    layout.height = 0;
    PangoLayout* pango = layout.pango.get();
    if (pango == nullptr) return;

    // Under a pitch, what of it lies below the baseline.
    const double below = std::max(0.0, layout.line_pitch - 1) * layout.size;
    std::vector<PangoLayoutLine*> lines;
    PangoLayoutIter* iter = pango_layout_get_iter(pango);
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        lines.push_back(pango_layout_iter_get_line_readonly(iter));
        const double baseline = layout.line_pitch > 0 ? units(logical.y + logical.height) - below
                                                      : units(pango_layout_iter_get_baseline(iter));
        // Lines sit on whole units.
        layout.lines.push_back({0, std::round(baseline), units(logical.width)});
        layout.width = std::max(layout.width, units(logical.width));
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);

    PangoRectangle logical;
    pango_layout_get_extents(pango, nullptr, &logical);
    layout.height = units(logical.height);

    const int wrap = pango_layout_get_width(pango);  // -1: none
    const double box = wrap >= 0 && !layout.align_in_widest_line ? units(wrap) : layout.width;
    const double factor = align_factor(layout.align);
    const char* chars = pango_layout_get_text(pango);
    const bool whole_units = layout.whole_unit_positions;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        LayoutLine& line = layout.lines[i];
        line.x = std::max(0.0, box - line.width) * factor;
        double x = line.x;
        for (const GSList* r = lines[i]->runs; r != nullptr; r = r->next) {
            const auto& item = *static_cast<const PangoGlyphItem*>(r->data);
            layout.runs.push_back(walk_run(cx, item, chars, x, line.baseline, layout.size, whole_units));
            x += layout.runs.back().advance;
        }
    }
}

}  // namespace brivane::render
