// Commands on a slide's template binding. Checks come first; a change that the
// template then fails to rebuild from is taken back, so a refused command leaves
// the deck as it was.

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "brivane-core/src/command/apply_each.hpp"
#include "brivane-core/src/command/lookup.hpp"
#include "brivane-core/src/command/regeneration.hpp"
#include "brivane-core/src/template/regenerate.hpp"
#include "brivane-core/src/try.hpp"

namespace brivane::command {
namespace {

using tmpl::Override;
using tmpl::SlotValue;

// Sets `slot` to `value`, or removes it for none; returns what it held, none when
// it had no value. Setting back the result restores the map exactly.
std::optional<SlotValue> exchange_slot(std::map<std::string, SlotValue>& slots, const std::string& slot,
                                       std::optional<SlotValue> value) {
    auto found = slots.find(slot);
    std::optional<SlotValue> previous;
    if (found != slots.end()) {
        previous = std::move(found->second);
        slots.erase(found);
    }
    if (value) slots.emplace(slot, std::move(*value));
    return previous;
}

// Whether `a` aims at what `b` aims at: the same variant and key, and for two
// property overrides the same property. Values do not count.
bool same_target(const Override& a, const Override& b) {
    const auto* prop_a = std::get_if<Override::Prop>(&a.change);
    const auto* prop_b = std::get_if<Override::Prop>(&b.change);
    if (prop_a && prop_b) return prop_a->key == prop_b->key && prop_a->prop == prop_b->prop;
    const auto* delete_a = std::get_if<Override::Delete>(&a.change);
    const auto* delete_b = std::get_if<Override::Delete>(&b.change);
    return delete_a && delete_b && delete_a->key == delete_b->key;
}

using Refusal = std::optional<CommandError>;

// The common course of the commands on the override list of a bound slide: the
// regeneration context, then `change` on a copy of the list (refusing, if it must),
// then the copy in place of the list and regeneration, which puts the old list back
// if it fails.
template <class Change>
Applied change_overrides(model::Deck& deck, const model::SlideId& slide_id, Change change) {
    const RegenContext context = BRIVANE_TRY(regen_context(deck, slide_id));
    model::Slide& slide = deck.slides[context.slide];
    std::vector<Override>& overrides = slide.binding()->overrides;
    std::vector<Override> changed = overrides;
    if (Refusal refusal = change(slide, changed)) return std::unexpected(std::move(*refusal));
    std::vector<Override> previous = BRIVANE_TRY(change_and_regenerate(
        slide, *context.template_, context.theme, [&] { return std::exchange(overrides, std::move(changed)); },
        [&](std::vector<Override> old) { overrides = std::move(old); }));
    return SetOverrides{slide_id, std::move(previous)};
}

}  // namespace

Applied apply_one(const SetSlotValue& command, model::Deck& deck) {
    const RegenContext context = BRIVANE_TRY(regen_context(deck, command.slide));
    model::Slide& slide = deck.slides[context.slide];
    auto& slots = slide.binding()->slots;
    std::optional<SlotValue> previous = BRIVANE_TRY(change_and_regenerate(
        slide, *context.template_, context.theme, [&] { return exchange_slot(slots, command.slot, command.value); },
        [&](std::optional<SlotValue> old) { exchange_slot(slots, command.slot, std::move(old)); }));
    return SetSlotValue{command.slide, command.slot, std::move(previous)};
}

Applied apply_one(const SetOverride& command, model::Deck& deck) {
    return change_overrides(deck, command.slide, [&](const model::Slide&, std::vector<Override>& overrides) {
        auto match =
            std::ranges::find_if(overrides, [&](const Override& o) { return same_target(o, command.override); });
        if (match != overrides.end()) {
            *match = command.override;
        } else {
            overrides.push_back(command.override);
        }
        return Refusal{};
    });
}

Applied apply_one(const SetOverrides& command, model::Deck& deck) {
    return change_overrides(deck, command.slide, [&](const model::Slide&, std::vector<Override>& overrides) {
        overrides = command.overrides;
        return Refusal{};
    });
}

Applied apply_one(const ClearOverrides& command, model::Deck& deck) {
    return change_overrides(deck, command.slide, [&](const model::Slide& slide, std::vector<Override>& overrides) {
        auto element = find_element(slide, command.element);
        if (!element) return Refusal{std::move(element.error())};
        const std::optional<std::string>& key = slide.elements[*element].template_key;
        if (!key) return Refusal{ElementNotLinked{command.element}};
        std::erase_if(overrides, [&](const Override& o) { return o.key() == *key; });
        return Refusal{};
    });
}

Applied apply_one(const DetachTemplate& command, model::Deck& deck) {
    auto index = BRIVANE_TRY(find_slide(deck, command.slide));
    model::Slide& slide = deck.slides[index];
    if (!slide.binding()) return std::unexpected(SlideNotTemplated{command.slide});
    std::vector<model::Element> elements = slide.elements;
    std::optional<tmpl::SlideTemplate> binding = std::exchange(slide.template_, std::nullopt);
    tmpl::detach(slide);
    return RestoreTemplate{command.slide, std::move(elements), std::move(binding)};
}

Applied apply_one(const ApplyTemplate& command, model::Deck& deck) {
    auto t = deck.templates.get(command.pack, command.id);
    if (!t) return std::unexpected(TemplateNotFound{command.pack, command.id});
    auto index = BRIVANE_TRY(find_slide(deck, command.slide));
    const model::Theme theme = deck.theme;
    model::Slide& slide = deck.slides[index];
    std::vector<model::Element> held_elements = slide.elements;
    tmpl::TemplateBinding binding{command.pack, command.id, command.slots, command.overrides};
    std::optional<tmpl::SlideTemplate> held_template = BRIVANE_TRY(change_and_regenerate(
        slide, *t, theme, [&] { return std::exchange(slide.template_, tmpl::SlideTemplate{std::move(binding)}); },
        [&](std::optional<tmpl::SlideTemplate> old) { slide.template_ = std::move(old); }));
    return RestoreTemplate{command.slide, std::move(held_elements), std::move(held_template)};
}

Applied apply_one(const RestoreTemplate& command, model::Deck& deck) {
    auto index = BRIVANE_TRY(find_slide(deck, command.slide));
    model::Slide& slide = deck.slides[index];
    std::vector<model::Element> elements = std::exchange(slide.elements, command.elements);
    std::optional<tmpl::SlideTemplate> binding = std::exchange(slide.template_, command.binding);
    return RestoreTemplate{command.slide, std::move(elements), std::move(binding)};
}

}  // namespace brivane::command
