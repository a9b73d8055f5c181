#pragma once
// "ppt/theme/theme1.xml": the deck theme's colours and fonts, with the plainest
// format scheme a reader accepts.

#include <string>
#include <string_view>

#include "brivane-core/src/model/deck.hpp"
#include "brivane-interop/src/pptx/xml/writer.hpp"

namespace brivane::interop::write {

// `a:theme` named after the theme, holding `a:themeElements`: clr_scheme,
// font_scheme, then a format scheme "Office" of three plain entries per list.
std::string theme_part(const model::Theme& theme);

// `a:clrScheme` named `name` (already safe for XML): dk1 text, lt1 background, dk2
// text, lt2 surface, accent1 to accent6, hlink and folHlink all accent, each an opaque
// `a:srgbClr` (the alpha is not written).
void clr_scheme(xml::Writer& w, const model::ThemeColors& colors, std::string_view name);

// `a:fontScheme` named `name`: the display font as the major Latin typeface, the body
// font as the minor one, with empty East Asian and complex-script typefaces. The
// mono font has no place in it.
void font_scheme(xml::Writer& w, const model::ThemeFonts& fonts, std::string_view name);

}  // namespace brivane::interop::write
