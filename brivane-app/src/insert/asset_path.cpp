#include "brivane-app/src/insert/asset_path.hpp"

#include <charconv>

#include "brivane-core/src/json/utf8.hpp"

namespace brivane::app::insert {
namespace {

bool kept(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_';
}

std::string safe_name(std::string_view file_name) {
    std::string safe;
    for (std::size_t i = 0; i < file_name.size();) {
        const char c = file_name[i];
        if (static_cast<unsigned char>(c) < 0x80) {
            safe += kept(c) ? c : '-';
            ++i;
            continue;
        }
        safe += '-';
        i += json::next_utf8_sequence(file_name.substr(i)).length;
    }
    const std::size_t first = safe.find_first_not_of("-.");
    if (first == std::string::npos) return "image";
    return safe.substr(first, safe.find_last_not_of("-.") + 1 - first);
}

}  // namespace

std::string unique_asset_path(const bundle::AssetStore& assets, std::string_view file_name) {
    const std::string safe = safe_name(file_name);
    // After trimming, a "." is neither first nor last.
    const std::size_t dot = safe.rfind('.');
    const std::string_view stem = std::string_view(safe).substr(0, dot);
    const std::string_view extension = dot == std::string::npos ? std::string_view() : std::string_view(safe).substr(dot);

    std::string name = "assets/";
    name.append(stem).append(extension);
    for (std::uint64_t n = 2; assets.get(name); ++n) {
        char digits[24];
        name.assign("assets/").append(stem).append("-");
        name.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
        name.append(extension);
    }
    return name;
}

}  // namespace brivane::app::insert
