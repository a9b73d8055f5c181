/*
 * Tests a path's extension and appends the wanted one when that test fails.
 */
#include "brivane-editor/src/file/extension.hpp"

#include <string>

#include "brivane-core/src/text/ascii_case.hpp"

namespace brivane::editor::file {

bool has_extension(const std::filesystem::path& path, std::string_view extension) {
    // With its dot, or empty when the name has none.
    const std::string dotted = path.extension().native();
    // Emptiness is checked first because substr(1) on an empty view throws; "talk." yields ".",
    // leaving "" to compare.
    return !dotted.empty() && text::ascii_lower(std::string_view(dotted).substr(1)) == text::ascii_lower(extension);
}

std::filesystem::path ensure_extension(std::filesystem::path path, std::string_view extension) {
    if (has_extension(path, extension)) return path;
    // += joins without a directory separator, unlike /=.
    path += ".";
    path += extension;
    return path;
}

}  // namespace brivane::editor::file
