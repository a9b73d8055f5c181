/*
 * Turns a file's name into a path that the asset store does not hold yet. The name passes through
 * replacement, trimming and a split at its last dot, then numbered candidates are tried until one
 * is free. The store is only read, so the caller must add the asset before asking for another
 * path.
 */
#include "brivane-app/src/insert/asset_path.hpp"

#include <cstddef>
#include <cstdint>

#include "brivane-core/src/json/utf8.hpp"
#include "brivane-core/src/text/decimal.hpp"

namespace brivane::app::insert {
namespace {

bool is_kept(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_';
}

// The name with every character that could upset a file system, an archive or
// a shell replaced, one "-" per character.
std::string sanitised(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size();) {
        const char c = name[i];
        if (static_cast<unsigned char>(c) < 0x80) {
            out += is_kept(c) ? c : '-';
            ++i;
        } else {
            out += '-';
            // Stepping over the whole sequence makes the two bytes of "é" give one "-".
            i += json::next_utf8_sequence(name.substr(i)).length;
        }
    }
    return out;
}

std::string_view trimmed(std::string_view name) {
    const std::size_t first = name.find_first_not_of("-.");
    if (first == std::string_view::npos) return {};
    return name.substr(first, name.find_last_not_of("-.") - first + 1);
}

}  // namespace

std::string unique_asset_path(const bundle::AssetStore& assets, std::string_view file_name) {
    const std::string safe = sanitised(file_name);
    // This is a view into `safe`, which must outlive it.
    std::string_view name = trimmed(safe);
    if (name.empty()) name = "image";
    // After trimming, a "." is neither first nor last.
    const std::size_t dot = name.rfind('.');
    // Without a dot, npos makes this the whole name and the extension stays empty.
    const std::string_view stem = name.substr(0, dot);
    const std::string_view extension = dot == std::string_view::npos ? std::string_view{} : name.substr(dot);

    std::string candidate = "assets/" + std::string(name);
    // Numbering starts at 2 and stops at the first gap.
    for (std::uint64_t n = 2; assets.get(candidate); ++n) {
        candidate = "assets/" + std::string(stem) + "-" + text::shortest_fixed(double(n)) + std::string(extension);
    }
    return candidate;
}

}  // namespace brivane::app::insert
