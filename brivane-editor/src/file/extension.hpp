#pragma once
// File name extensions, compared the way users type them: in any ASCII letter
// case, whatever the locale.

#include <filesystem>
#include <string_view>

namespace brivane::editor::file {

// Whether the path's extension (after the last "." of its file name, a leading
// dot excepted) is `extension`, given without its dot, in any ASCII letter case.
// A path without extension has none, not the empty one.
bool has_extension(const std::filesystem::path& path, std::string_view extension);

// The path unchanged when it has `extension` (has_extension); otherwise the
// path with "." and `extension` appended to its whole file name: "notes.txt"
// gives "notes.txt.deck", "talk." gives "talk..deck", ".deck" gives
// ".deck.deck", "Talk.DECK" stays.
std::filesystem::path ensure_extension(std::filesystem::path path, std::string_view extension);

}  // namespace brivane::editor::file
