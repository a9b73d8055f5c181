#pragma once
// What the PowerPoint dialogs show, and how much of a chosen file is read.

#include <cstdint>

#include "brivane-platform/src/dialogs.hpp"

namespace brivane::app::pptx_flows {

// The extension of PowerPoint files, without its dot.
inline constexpr const char* pptx_extension = "pptx";

// The one filter of the import and export dialogs.
inline platform::FileFilter pptx_filter() { return {"Présentation PowerPoint", {pptx_extension}}; }

// The largest file the import reads: what the package reader would inflate in
// all at most; a larger one fails as "file too large" before it is held.
inline constexpr std::uint64_t max_package_file_bytes = std::uint64_t(2) << 30;

}  // namespace brivane::app::pptx_flows
