#include "brivane-app/src/file/display_text.hpp"

#include "brivane-core/src/json/utf8.hpp"

namespace brivane::app::file {

std::string display_text(const std::filesystem::path& path) {
    std::string text;
    json::append_repaired_utf8(text, path.native());
    return text;
}

}  // namespace brivane::app::file
