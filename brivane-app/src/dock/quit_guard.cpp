/*
 * Moves the given proxy into the shared slot, from inside the slot's own accessor.
 */
#include "brivane-app/src/dock/dock.hpp"

#include <utility>

namespace brivane::app::dock {

void install_quit_guard(platform::LoopProxy proxy) {
    PROXY.with([&](std::optional<platform::LoopProxy>& stored) { stored = std::move(proxy); });
}

}  // namespace brivane::app::dock
