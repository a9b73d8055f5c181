#pragma once
// A text's family and weight as the format carries them: a typeface and a bold
// flag, where readers know a family by name and draw it regular or bold.

#include <string>
#include <string_view>

#include "brivane-core/src/model/element.hpp"
#include "brivane-interop/src/pptx.hpp"

namespace brivane::interop::write {

struct RunFace {
    // The family, or the name of the installed face of its weight; valid while
    // the text and the facts live.
    std::string_view typeface;
    bool bold = false;
    // False when the weight gave way to the nearest of regular and bold.
    bool weight_kept = true;

    bool operator==(const RunFace&) const = default;
};

// Regular is the family, bold the family in bold. Light, medium and semibold are
// the named face the facts give for the family and weight, not bold; without one,
// the nearest of regular (light, medium) and bold (semibold), not kept.
RunFace run_face(const model::TextElement& text, const TextFacts& facts);

// The warning about a weight that was not kept: "graisse Medium introuvable parmi
// les polices installées de \"IBM Plex Mono\", exportée en Regular".
std::string unkept_weight_message(const model::TextElement& text, const RunFace& face);

}  // namespace brivane::interop::write
