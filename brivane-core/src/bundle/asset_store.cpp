/*
 * Finds and stores assets in a map by exact name; a lookup returns a view into the stored bytes,
 * not a copy.
 */
#include "brivane-core/src/bundle/asset_store.hpp"

namespace brivane::bundle {

std::optional<std::span<const std::uint8_t>> AssetStore::get(const std::string& name) const {
    auto it = entries_.find(name);
    if (it == entries_.end()) return std::nullopt;
    return std::span<const std::uint8_t>(it->second);
}

void AssetStore::insert(std::string name, SharedBytes bytes) {
    entries_.insert_or_assign(std::move(name), std::move(bytes));
}

}  // namespace brivane::bundle
