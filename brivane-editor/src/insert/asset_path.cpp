/*
 * Makes a file name safe, trims it, then tries numbered variants against the store until one is
 * free. Nothing is reserved: the caller has to insert under the path before asking for another.
 */
#include "brivane-editor/src/insert/asset_path.hpp"

#include <cstddef>
#include <cstdint>

#include "brivane-core/src/text/decimal.hpp"
#include "brivane-core/src/text/plain_name.hpp"

namespace brivane::editor::insert {
namespace {

std::string_view trimmed(std::string_view name) {
    const std::size_t first = name.find_first_not_of("-.");
    if (first == std::string_view::npos) return {};
    return name.substr(first, name.find_last_not_of("-.") - first + 1);
}

}  // namespace

std::string unique_asset_path(const bundle::AssetStore& assets, std::string_view file_name) {
    const std::string safe = text::plain_name(file_name);
    // A view into `safe`, as are the stem and extension below, so `safe` has to outlive them.
    std::string_view name = trimmed(safe);
    if (name.empty()) name = "image";
    // After trimming, a "." is neither first nor last.
    const std::size_t dot = name.rfind('.');
    // Without a dot, `dot` is npos and the stem is the whole name.
    const std::string_view stem = name.substr(0, dot);
    const std::string_view extension = dot == std::string_view::npos ? std::string_view{} : name.substr(dot);

    std::string candidate = "assets/" + std::string(name);
    for (std::uint64_t n = 2; assets.get(candidate); ++n) {
        candidate = "assets/" + std::string(stem) + "-" + text::shortest_fixed(double(n)) + std::string(extension);
    }
    return candidate;
}

}  // namespace brivane::editor::insert
