/*
 * Builds the theme from the deck's colours and fonts, followed by a format scheme that takes
 * nothing from the deck. theme_part cleans the theme's name once and passes it to both schemes,
 * which write it as given, while font names are cleaned where they are written.
 */
#include "brivane-interop/src/pptx/write/theme_part.hpp"

#include "brivane-interop/src/pptx/write/color.hpp"
#include "brivane-interop/src/pptx/write/constants.hpp"
#include "brivane-interop/src/pptx/write/xml_safe.hpp"

namespace brivane::interop::write {
namespace {

void colour_slot(xml::Writer& w, std::string_view slot, Color color) {
    w.start(slot);
    w.empty("a:srgbClr", {{"val", hex_rgb(color)}});
    w.end();
}

// The schema requires all three of a:latin, a:ea and a:cs in this order, so the last two are
// written even though empty.
void typefaces(xml::Writer& w, std::string_view role, std::string_view latin) {
    w.start(role);
    w.empty("a:latin", {{"typeface", xml_safe(latin).view()}});
    w.empty("a:ea", {{"typeface", ""}});
    w.empty("a:cs", {{"typeface", ""}});
    w.end();
}

// phClr stands for the colour supplied by whatever shape refers to the style, so these entries fix
// no colour of their own.
void placeholder_colour_fill(xml::Writer& w) {
    w.start("a:solidFill");
    w.empty("a:schemeClr", {{"val", "phClr"}});
    w.end();
}

// Three entries in each style list, the least a reader of the format accepts.
void format_scheme(xml::Writer& w) {
    w.start("a:fmtScheme", {{"name", "Office"}});
    w.start("a:fillStyleLst");
    for (int i = 0; i < 3; ++i) placeholder_colour_fill(w);
    w.end();
    w.start("a:lnStyleLst");
    for (int i = 0; i < 3; ++i) {
        // 9525 EMU at 12700 per point is a line of 0.75 points.
        w.start("a:ln", {{"w", "9525"}});
        placeholder_colour_fill(w);
        w.end();
    }
    w.end();
    w.start("a:effectStyleLst");
    for (int i = 0; i < 3; ++i) {
        w.start("a:effectStyle");
        w.empty("a:effectLst");
        w.end();
    }
    w.end();
    w.start("a:bgFillStyleLst");
    for (int i = 0; i < 3; ++i) placeholder_colour_fill(w);
    w.end();
    w.end();
}

}  // namespace

void clr_scheme(xml::Writer& w, const model::ThemeColors& colors, std::string_view name) {
    w.start("a:clrScheme", {{"name", name}});
    // The schema fixes the order of the twelve slots. The dark and light names do not constrain
    // the values: a theme with pale text on a dark background puts the pale colour in dk1 and dk2.
    colour_slot(w, "a:dk1", colors.text);
    colour_slot(w, "a:lt1", colors.background);
    colour_slot(w, "a:dk2", colors.text);
    colour_slot(w, "a:lt2", colors.surface);
    for (std::string_view slot : {"a:accent1", "a:accent2", "a:accent3", "a:accent4", "a:accent5", "a:accent6",
                                  "a:hlink", "a:folHlink"}) {
        colour_slot(w, slot, colors.accent);
    }
    w.end();
}

void font_scheme(xml::Writer& w, const model::ThemeFonts& fonts, std::string_view name) {
    w.start("a:fontScheme", {{"name", name}});
    typefaces(w, "a:majorFont", fonts.display);
    typefaces(w, "a:minorFont", fonts.body);
    w.end();
}

std::string theme_part(const model::Theme& theme) {
    const SafeText name = xml_safe(theme.name);
    xml::Writer w;
    w.decl();
    w.start("a:theme", {{"xmlns:a", ns::drawingml}, {"name", name.view()}});
    w.start("a:themeElements");
    clr_scheme(w, theme.colors, name.view());
    font_scheme(w, theme.fonts, name.view());
    format_scheme(w);
    w.end();
    w.end();
    return std::move(w).take();
}

}  // namespace brivane::interop::write
