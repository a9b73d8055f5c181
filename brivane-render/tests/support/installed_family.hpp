#pragma once
// Whether the system has a face of a family, for tests whose cases depend on
// the fonts tools/setup installs.

#include <fontconfig/fontconfig.h>

namespace brivane::render::test_support {

inline bool installed(const char* family) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    const bool found = fonts != nullptr && fonts->nfont > 0;
    if (fonts != nullptr) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

}  // namespace brivane::render::test_support
