#pragma once
// Rebuilding a bound slide inside a command: the inputs taken from the deck, and
// the slide's element list replaced by the result.

#include <cstddef>
#include <expected>
#include <memory>
#include <type_traits>
#include <utility>

#include "brivane-core/src/command/command.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/src/template/format.hpp"

namespace brivane::command {

// What rebuilding one bound slide needs. The template is the store's own, which
// never changes once stored, and the theme a copy, so that the deck may change
// while they are in use.
struct RegenContext {
    std::size_t slide;  // the slide's position in the deck
    std::shared_ptr<const tmpl::Template> template_;
    model::Theme theme;
};

// Checks, in this order: the slide (SlideNotFound), its binding (SlideNotTemplated,
// also for a value that does not read as a binding), the binding's template in the
// deck's store (TemplateNotFound with the binding's pack and id).
std::expected<RegenContext, CommandError> regen_context(const model::Deck& deck, const model::SlideId& slide);

// Replaces the slide's elements by those regenerated from `t`; nothing else of the
// slide changes. On failure the slide is untouched and the error is RegenerateFailed.
std::expected<void, CommandError> regenerate_into(model::Slide& slide, const tmpl::Template& t,
                                                  const model::Theme& theme);

// The course of every change to what a bound slide is built from (its slot values,
// its overrides, its template): `change()` alters the slide's binding and returns
// what it replaced, then the slide is regenerated from `t`. When regeneration fails,
// `put_back` is given that old value to restore; the elements were not touched, so
// the slide is as it was, and the error is returned. Otherwise the old value, for
// the inverse command.
template <class Change, class PutBack>
auto change_and_regenerate(model::Slide& slide, const tmpl::Template& t, const model::Theme& theme,
                           Change change, PutBack put_back)
    -> std::expected<std::invoke_result_t<Change&>, CommandError> {
    auto old = change();
    if (auto done = regenerate_into(slide, t, theme); !done) {
        put_back(std::move(old));
        return std::unexpected(std::move(done.error()));
    }
    return old;
}

}  // namespace brivane::command
