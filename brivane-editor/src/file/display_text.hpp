#pragma once
// File paths as text: paths keep the bytes the system gave them, and only the
// names shown to the user or built into other texts are turned into UTF-8.

#include <filesystem>
#include <string>

namespace brivane::editor::file {

// The path's bytes as UTF-8, each ill-formed sequence replaced by U+FFFD, so that
// a file name in any encoding can still be shown.
std::string display_text(const std::filesystem::path& path);

}  // namespace brivane::editor::file
