// The names under which a font's weights other than regular and bold are known
// to programs that choose a font by family and bold flag only.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brivane-core/src/text/ascii_case.hpp"
#include "brivane-render/src/scene/text_context.hpp"

namespace brivane::render {
namespace {

struct FontSetRelease {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
using ListedFonts = std::unique_ptr<FcFontSet, FontSetRelease>;

// The fonts of `config` whose families include `family` (fontconfig compares
// names without regard to case or spaces), with their families and weights; at
// `fc_weight` only when it is given.
ListedFonts fonts_named(FcConfig* config, const std::string& family, std::optional<double> fc_weight) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (fc_weight) FcPatternAddDouble(pattern, FC_WEIGHT, *fc_weight);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_WEIGHT, nullptr);
    ListedFonts fonts(FcFontList(config, pattern, objects));
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return fonts;
}

// A font's weight when it has exactly one (a variable font has a range).
std::optional<double> single_weight(FcPattern* font) {
    FcValue value;
    if (FcPatternGet(font, FC_WEIGHT, 0, &value) != FcResultMatch) return std::nullopt;
    if (value.type == FcTypeInteger) return double(value.u.i);
    if (value.type == FcTypeDouble) return value.u.d;
    return std::nullopt;
}

// Adds the families `font` carries that `names` lacks, in the font's own order.
void add_families(FcPattern* font, std::vector<std::string>& names) {
    FcChar8* name = nullptr;
    for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
        const std::string text(reinterpret_cast<const char*>(name));
        if (std::ranges::find(names, text) == names.end()) names.push_back(text);
    }
}

// Whether fontconfig takes the two names for one: it compares them without
// regard to ASCII case or spaces.
bool same_family_name(std::string_view a, std::string_view b) {
    const auto folded = [](std::string_view name) {
        std::string spaceless;
        std::ranges::copy_if(name, std::back_inserter(spaceless), [](char c) { return c != ' '; });
        return text::ascii_lower(spaceless);
    };
    return folded(a) == folded(b);
}

}  // namespace

std::optional<std::string> TextContext::named_face(std::string_view family, int weight) const {
    const double fc_weight = FcWeightFromOpenTypeDouble(double(weight));
    const ListedFonts faces = fonts_named(config_.get(), std::string(family), fc_weight);
    if (!faces || faces->nfont == 0) return std::nullopt;
    // The family itself first, then every other name its faces of that weight
    // carry, in the fonts' own order.
    std::vector<std::string> candidates{std::string(family)};
    for (int i = 0; i < faces->nfont; ++i) add_families(faces->fonts[i], candidates);
    for (const std::string& candidate : candidates) {
        const ListedFonts all = fonts_named(config_.get(), candidate, std::nullopt);
        if (!all || all->nfont == 0) continue;
        const bool alone = std::all_of(all->fonts, all->fonts + all->nfont,
                                       [&](FcPattern* font) { return single_weight(font) == fc_weight; });
        if (alone) return candidate;
    }
    return std::nullopt;
}

std::optional<FamilyWeight> TextContext::family_of_named_face(std::string_view name) const {
    const std::string named(name);
    const ListedFonts faces = fonts_named(config_.get(), named, std::nullopt);
    if (!faces || faces->nfont == 0) return std::nullopt;
    // The name's faces have one weight, and carry the families it may be a
    // weight of.
    const std::optional<double> fc_weight = single_weight(faces->fonts[0]);
    std::vector<std::string> families;
    for (int i = 0; i < faces->nfont; ++i) {
        if (!fc_weight || single_weight(faces->fonts[i]) != fc_weight) return std::nullopt;
        add_families(faces->fonts[i], families);
    }
    const int weight = int(std::lround(FcWeightToOpenTypeDouble(*fc_weight)));
    for (const std::string& family : families) {
        if (same_family_name(family, named)) continue;
        const std::optional<std::string> face = named_face(family, weight);
        if (face && same_family_name(*face, named)) return FamilyWeight{family, weight};
    }
    return std::nullopt;
}

}  // namespace brivane::render
