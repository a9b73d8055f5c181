#pragma once
// The modifier keys the key tests hold, shared so that they are written once.

#include "brivane-platform/src/keys.hpp"

namespace brivane::app {

inline constexpr platform::Modifiers none{};
inline constexpr platform::Modifiers shift{.shift = true};
inline constexpr platform::Modifiers control{.control = true};
inline constexpr platform::Modifiers command{.command = true};
inline constexpr platform::Modifiers option{.option = true};
inline constexpr platform::Modifiers command_option{.option = true, .command = true};

}  // namespace brivane::app
