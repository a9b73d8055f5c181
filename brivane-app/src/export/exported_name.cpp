/*
 * Makes file names by shortening and cleaning the stem only, the suffix being added untouched so
 * that the extension survives.
 */
#include "brivane-app/src/export/exported_name.hpp"

#include <algorithm>

#include "brivane-app/src/export/slide_pixels.hpp"
#include "brivane-core/src/json/utf8.hpp"

namespace brivane::app::export_ {
namespace {

constexpr std::size_t max_name_bytes = 255;

}  // namespace

std::string exported_name(std::string_view stem, std::string_view suffix) {
    // ".pdf" leaves 251 bytes for the stem. A suffix over 255 bytes counts as 255, so the
    // subtraction cannot wrap.
    std::string name(json::utf8_prefix(stem, max_name_bytes - std::min(suffix.size(), max_name_bytes)));
    std::ranges::replace(name, '/', '-');
    std::ranges::replace(name, '\0', '-');
    return name + std::string(suffix);
}

std::string png_file_name(std::string_view stem, std::size_t number) {
    const std::string digits = decimal(number);
    // Slide 7 gives "-slide-07.png", slide 100 "-slide-100.png".
    return exported_name(stem, "-slide-" + std::string(digits.size() < 2 ? "0" : "") + digits + ".png");
}

}  // namespace brivane::app::export_
