/*
 * Builds a displayable string from a path's native bytes, repairing ill-formed UTF-8; the path
 * stays unchanged.
 */
#include "brivane-editor/src/file/display_text.hpp"

#include "brivane-core/src/json/utf8.hpp"

namespace brivane::editor::file {

std::string display_text(const std::filesystem::path& path) {
    std::string text;
    json::append_repaired_utf8(text, path.native());
    return text;
}

}  // namespace brivane::editor::file
