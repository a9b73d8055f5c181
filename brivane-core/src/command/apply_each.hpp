#pragma once
// One function per command alternative. Command::apply dispatches to them by
// overload, so an alternative without its function does not compile.

#include <expected>

#include "brivane-core/src/command/command.hpp"

namespace brivane::command {

using Applied = std::expected<Command, CommandError>;

// Elements (element_commands.cpp).
Applied apply_one(const InsertElement& command, model::Deck& deck);
Applied apply_one(const RemoveElement& command, model::Deck& deck);
Applied apply_one(const MoveElement& command, model::Deck& deck);
Applied apply_one(const SetTransform& command, model::Deck& deck);
Applied apply_one(const SetElementKind& command, model::Deck& deck);
Applied apply_one(const ReorderElement& command, model::Deck& deck);
Applied apply_one(const SetOpacity& command, model::Deck& deck);

// Slides and the deck (slide_commands.cpp).
Applied apply_one(const SetBackground& command, model::Deck& deck);
Applied apply_one(const InsertSlide& command, model::Deck& deck);
Applied apply_one(const RemoveSlide& command, model::Deck& deck);
Applied apply_one(const MoveSlide& command, model::Deck& deck);
Applied apply_one(const SetNotes& command, model::Deck& deck);
Applied apply_one(const SetTitle& command, model::Deck& deck);

// Template bindings (template_commands.cpp).
Applied apply_one(const SetSlotValue& command, model::Deck& deck);
Applied apply_one(const SetOverride& command, model::Deck& deck);
Applied apply_one(const SetOverrides& command, model::Deck& deck);
Applied apply_one(const ClearOverrides& command, model::Deck& deck);
Applied apply_one(const DetachTemplate& command, model::Deck& deck);
Applied apply_one(const ApplyTemplate& command, model::Deck& deck);
Applied apply_one(const RestoreTemplate& command, model::Deck& deck);

}  // namespace brivane::command
