/*
 * Hands a command to the apply_one overload for the alternative it holds, and returns that
 * function's inverse or error.
 */
#include "brivane-core/src/command/command.hpp"

#include "brivane-core/src/command/apply_each.hpp"

namespace brivane::command {

std::expected<Command, CommandError> Command::apply(const Command& command, model::Deck& deck) {
    return std::visit([&deck](const auto& alternative) { return apply_one(alternative, deck); }, command);
}

}  // namespace brivane::command
