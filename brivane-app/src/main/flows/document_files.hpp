#pragma once
// What the file dialogs of the document flows show.

#include "brivane-platform/src/dialogs.hpp"

namespace brivane::app {

// The extension of document files, without its dot.
inline constexpr const char* deck_extension = "deck";

// The one filter of the open and save dialogs.
inline platform::FileFilter deck_filter() { return {"Présentation Brivane", {deck_extension}}; }

}  // namespace brivane::app
