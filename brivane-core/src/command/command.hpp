#pragma once
// Every change to a deck is a command. Applying one changes the deck in place and
// returns its inverse, a command that undoes exactly that change when applied in
// turn; the undo history keeps inverses and replays them.
//
// A command is a tagged union whose alternative index is its tag. Each alternative
// is a plain record of owned values; slides and elements are named by id and an
// element is always looked up within the slide the command names.

#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "brivane-core/src/color.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/src/model/element.hpp"
#include "brivane-core/src/model/ulid.hpp"
#include "brivane-core/src/template/binding.hpp"

namespace brivane::command {

// Positions count from 0 in a slide's element list (paint order) or in the deck's
// slide list; a position past the end means the end.

struct InsertElement {
    model::SlideId slide;
    model::Element element;
    std::optional<std::uint64_t> index;  // none: on top of the others

    bool operator==(const InsertElement&) const = default;
};

struct RemoveElement {
    model::SlideId slide;
    model::ElementId element;

    bool operator==(const RemoveElement&) const = default;
};

struct MoveElement {
    model::SlideId slide;
    model::ElementId element;
    double dx = 0;
    double dy = 0;

    bool operator==(const MoveElement&) const = default;
};

struct SetTransform {
    model::SlideId slide;
    model::ElementId element;
    model::Transform transform;

    bool operator==(const SetTransform&) const = default;
};

// Replaces what the element shows; its id, frame, opacity, lock and template key stay.
struct SetElementKind {
    model::SlideId slide;
    model::ElementId element;
    model::ElementKind kind;

    bool operator==(const SetElementKind&) const = default;
};

// Takes the element out of the list, then puts it at `index` of what is left.
struct ReorderElement {
    model::SlideId slide;
    model::ElementId element;
    std::uint64_t index = 0;

    bool operator==(const ReorderElement&) const = default;
};

struct SetBackground {
    model::SlideId slide;
    Color color;

    bool operator==(const SetBackground&) const = default;
};

struct InsertSlide {
    model::Slide slide;
    std::uint64_t index = 0;

    bool operator==(const InsertSlide&) const = default;
};

// Removes the last remaining slide too; keeping one is the caller's duty.
struct RemoveSlide {
    model::SlideId slide;

    bool operator==(const RemoveSlide&) const = default;
};

// Takes the slide out of the deck, then puts it at `index` of what is left.
struct MoveSlide {
    model::SlideId slide;
    std::uint64_t index = 0;

    bool operator==(const MoveSlide&) const = default;
};

struct SetNotes {
    model::SlideId slide;
    std::optional<std::string> notes;  // none removes them

    bool operator==(const SetNotes&) const = default;
};

struct SetTitle {
    std::string title;

    bool operator==(const SetTitle&) const = default;
};

// The commands on a slide's template binding. Those that change slot values or
// overrides rebuild the slide's elements from the template in the deck's store; when
// that fails, the change is taken back and the deck is left as it was.

// Sets one slot of the binding, or removes it when `value` is none.
struct SetSlotValue {
    model::SlideId slide;
    std::string slot;
    std::optional<tmpl::SlotValue> value;

    bool operator==(const SetSlotValue&) const = default;
};

// Replaces the first override aimed at the same element (and, for a property, the
// same property) in its place, or appends it.
struct SetOverride {
    model::SlideId slide;
    tmpl::Override override;

    bool operator==(const SetOverride&) const = default;
};

// Replaces the whole override list.
struct SetOverrides {
    model::SlideId slide;
    std::vector<tmpl::Override> overrides;

    bool operator==(const SetOverrides&) const = default;
};

// Drops every override aimed at the element's template key.
struct ClearOverrides {
    model::SlideId slide;
    model::ElementId element;

    bool operator==(const ClearOverrides&) const = default;
};

// Drops the binding; the elements stay, without their template keys.
struct DetachTemplate {
    model::SlideId slide;

    bool operator==(const DetachTemplate&) const = default;
};

// Binds the slide to a template of the deck's store and rebuilds its elements.
struct ApplyTemplate {
    model::SlideId slide;
    std::string pack;
    std::string id;
    std::map<std::string, tmpl::SlotValue> slots;
    std::vector<tmpl::Override> overrides;

    bool operator==(const ApplyTemplate&) const = default;
};

// Puts back a slide's elements and template value as they were, ids included; the
// inverse of binding and detaching.
struct RestoreTemplate {
    model::SlideId slide;
    std::vector<model::Element> elements;
    std::optional<tmpl::SlideTemplate> binding;  // none: no template

    bool operator==(const RestoreTemplate&) const = default;
};

// Sets the element's own opacity; everything else about it stays.
struct SetOpacity {
    model::SlideId slide;
    model::ElementId element;
    float opacity = 1.0f;

    bool operator==(const SetOpacity&) const = default;
};

// Why a command was refused. Only the first two are produced by the commands on
// slides and elements; the others belong to the commands on template bindings.
struct SlideNotFound {
    model::SlideId slide;

    bool operator==(const SlideNotFound&) const = default;
};

// The named slide has no element with that id (it may live on another slide).
struct ElementNotFound {
    model::ElementId element;

    bool operator==(const ElementNotFound&) const = default;
};

// The slide has no usable template binding.
struct SlideNotTemplated {
    model::SlideId slide;

    bool operator==(const SlideNotTemplated&) const = default;
};

// The deck's template store holds no such template.
struct TemplateNotFound {
    std::string pack;
    std::string id;

    bool operator==(const TemplateNotFound&) const = default;
};

// The element was not generated by the slide's template.
struct ElementNotLinked {
    model::ElementId element;

    bool operator==(const ElementNotLinked&) const = default;
};

// Rebuilding the slide from its template failed.
struct RegenerateFailed {
    std::string message;

    bool operator==(const RegenerateFailed&) const = default;
};

using CommandError = std::variant<SlideNotFound, ElementNotFound, SlideNotTemplated, TemplateNotFound,
                                  ElementNotLinked, RegenerateFailed>;

// The alternatives in tag order. New commands are appended, never inserted.
using CommandVariant =
    std::variant<InsertElement, RemoveElement, MoveElement, SetTransform, SetElementKind, ReorderElement,
                 SetBackground, InsertSlide, RemoveSlide, MoveSlide, SetNotes, SetTitle, SetSlotValue, SetOverride,
                 SetOverrides, ClearOverrides, DetachTemplate, ApplyTemplate, RestoreTemplate, SetOpacity>;

struct Command : CommandVariant {
    using CommandVariant::CommandVariant;

    // Changes `deck` as `command` says and returns the inverse. A refused command
    // leaves the deck unchanged: every check comes before any change.
    static std::expected<Command, CommandError> apply(const Command& command, model::Deck& deck);

    bool operator==(const Command&) const = default;
};

// The history moves commands between its stacks; a throwing move would make it copy.
static_assert(std::is_nothrow_move_constructible_v<Command>);

}  // namespace brivane::command
