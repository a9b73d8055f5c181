/*
 * Gathers what a bound slide is rebuilt from and swaps in the rebuilt elements. Taking the context
 * only reads the deck; regeneration works from the slide as it stands, so a changed binding must
 * be in place before regenerate_into is called.
 */
#include "brivane-core/src/command/regeneration.hpp"

#include <string>
#include <utility>

#include "brivane-core/src/command/lookup.hpp"
#include "brivane-core/src/overloaded.hpp"
#include "brivane-core/src/template/regenerate.hpp"
#include "brivane-core/src/try.hpp"

namespace brivane::command {
namespace {

std::string message(const tmpl::RegenerateError& error) {
    return std::visit(Overloaded{
                          [](const tmpl::RegenerateError::NoBinding&) -> std::string {
                              return "the slide has no interpretable template binding";
                          },
                          [](const tmpl::RegenerateError::Instantiate& failure) { return failure.display(); },
                      },
                      error.reason);
}

}  // namespace

std::expected<RegenContext, CommandError> regen_context(const model::Deck& deck, const model::SlideId& slide) {
    auto index = BRIVANE_TRY(find_slide(deck, slide));
    const tmpl::TemplateBinding* binding = deck.slides[index].binding();
    if (!binding) return std::unexpected(SlideNotTemplated{slide});
    auto t = deck.templates.get(binding->pack, binding->id);
    if (!t) return std::unexpected(TemplateNotFound{binding->pack, binding->id});
    // The slide is given as a position, which holds only while the deck's slide list keeps its
    // order.
    return RegenContext{index, std::move(t), deck.theme};
}

std::expected<void, CommandError> regenerate_into(model::Slide& slide, const tmpl::Template& t,
                                                  const model::Theme& theme) {
    auto regenerated =
        BRIVANE_TRY_MAP(tmpl::regenerate(slide, t, theme),
                        [](const tmpl::RegenerateError& error) { return RegenerateFailed{message(error)}; });
    // An error has already returned by now, so the old list is given up only for a complete new
    // one. References to the former elements are invalid afterwards.
    slide.elements = std::move(regenerated.elements);
    return {};
}

}  // namespace brivane::command
