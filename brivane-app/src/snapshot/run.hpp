#pragma once
// The --ui-snapshot mode's run.

#include <expected>

#include "brivane-app/src/snapshot/args.hpp"
#include "brivane-app/src/snapshot/snapshot_error.hpp"

namespace brivane::app::snapshot {

// Opens the deck (or builds the demonstration deck), prepares the selection
// and then renders the presenter view (clock "05:32") or the editor window
// (prepared by open_window) to a 2896 × 1812 PNG at args.output. Nothing is
// written there before the final render, which writes the file atomically.
// The failure's message otherwise.
std::expected<void, SnapshotError> run(const SnapshotArgs& args);

}  // namespace brivane::app::snapshot
