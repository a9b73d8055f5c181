#pragma once
// The document's assets (images, fonts) by entry name, beside its deck.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace brivane::bundle {

class AssetStore {
public:
    using Bytes = std::vector<std::uint8_t>;

    // The bytes stored under exactly `name`, valid while the store is unchanged.
    std::optional<std::span<const std::uint8_t>> get(const std::string& name) const;
    // Replaces any entry of that name.
    void insert(std::string name, Bytes bytes);

    // Entries in byte-wise name order.
    const std::map<std::string, Bytes>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }

    bool operator==(const AssetStore&) const = default;

private:
    std::map<std::string, Bytes> entries_;
};

}  // namespace brivane::bundle
