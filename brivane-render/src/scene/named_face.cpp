// The names under which a font's weights other than regular and bold are known
// to programs that choose a font by family and bold flag only.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

}  // namespace

std::optional<std::string> TextContext::named_face(std::string_view family, int weight) const {
    const double fc_weight = FcWeightFromOpenTypeDouble(double(weight));
    const ListedFonts faces = fonts_named(config_.get(), std::string(family), fc_weight);
    if (!faces || faces->nfont == 0) return std::nullopt;
    // The family itself first, then every other name its faces of that weight
    // carry, in the fonts' own order.
    std::vector<std::string> candidates{std::string(family)};
    for (int i = 0; i < faces->nfont; ++i) {
        FcChar8* name = nullptr;
        for (int n = 0; FcPatternGetString(faces->fonts[i], FC_FAMILY, n, &name) == FcResultMatch; ++n) {
            const std::string text(reinterpret_cast<const char*>(name));
            if (std::ranges::find(candidates, text) == candidates.end()) candidates.push_back(text);
        }
    }
    for (const std::string& candidate : candidates) {
        const ListedFonts all = fonts_named(config_.get(), candidate, std::nullopt);
        if (!all || all->nfont == 0) continue;
        const bool alone = std::all_of(all->fonts, all->fonts + all->nfont,
                                       [&](FcPattern* font) { return single_weight(font) == fc_weight; });
        if (alone) return candidate;
    }
    return std::nullopt;
}

}  // namespace brivane::render
