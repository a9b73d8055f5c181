#pragma once
// Rebuilding a bound slide from its template, and cutting a slide loose from it.
//
// Regeneration instantiates the template afresh at the slide's size, gives each new
// element the identifier of the first current element with its template key,
// applies the binding's overrides in order, and merges the new elements with the
// current ones: an element the user added (no template key) keeps its place, a
// generated one is replaced where it stands or dropped when its key is no longer
// generated, and a new key goes right after the element its predecessor in the
// template's order became (the first one to the very front).

#include <expected>
#include <variant>

#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/src/template/format.hpp"
#include "brivane-core/src/template/instantiate.hpp"
#include "brivane-core/src/template/prop_override.hpp"

namespace brivane::tmpl {

// Why a slide was not regenerated. No message of its own: the commands word it.
struct RegenerateError {
    // The slide has no template, or a value that does not read as a binding.
    struct NoBinding {
        bool operator==(const NoBinding&) const = default;
    };
    using Instantiate = InstantiateError;

    std::variant<NoBinding, Instantiate> reason;

    bool operator==(const RegenerateError&) const = default;
};

// The slide with its regenerated elements; everything else, the binding with its
// overrides included, as it was. An override that targets no element, does not
// apply to its target's kind or whose value does not read has no effect and stays
// in the binding, so that it applies again when its element comes back.
std::expected<model::Slide, RegenerateError> regenerate(const model::Slide& slide, const Template& t,
                                                        const model::Theme& theme);

// Drops the slide's template value, whatever it holds, and the template key of every
// element; the elements themselves stay as they are.
void detach(model::Slide& slide);

}  // namespace brivane::tmpl
