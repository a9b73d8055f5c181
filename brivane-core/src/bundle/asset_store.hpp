#pragma once
// The document's assets (images, fonts) by entry name, beside its deck.

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace brivane::bundle {

// An asset's bytes, shared and never changed: what paints a picture holds them
// as they are, without a copy, for as long as it needs them.
class SharedBytes {
public:
    using Bytes = std::vector<std::uint8_t>;

    SharedBytes() : bytes_(std::make_shared<const Bytes>()) {}
    SharedBytes(Bytes bytes) : bytes_(std::make_shared<const Bytes>(std::move(bytes))) {}
    SharedBytes(std::initializer_list<std::uint8_t> bytes) : SharedBytes(Bytes(bytes)) {}
    template <std::input_iterator Iterator>
    SharedBytes(Iterator first, Iterator last) : SharedBytes(Bytes(first, last)) {}

    const std::uint8_t* data() const { return bytes_->data(); }
    std::size_t size() const { return bytes_->size(); }
    bool empty() const { return bytes_->empty(); }
    Bytes::const_iterator begin() const { return bytes_->begin(); }
    Bytes::const_iterator end() const { return bytes_->end(); }
    operator std::span<const std::uint8_t>() const { return *bytes_; }
    const Bytes& operator*() const { return *bytes_; }
    const std::shared_ptr<const Bytes>& shared() const { return bytes_; }

    bool operator==(const SharedBytes& other) const { return *bytes_ == *other.bytes_; }
    bool operator==(const Bytes& other) const { return *bytes_ == other; }

private:
    std::shared_ptr<const Bytes> bytes_;
};

class AssetStore {
public:
    using Bytes = SharedBytes::Bytes;

    // The bytes stored under exactly `name`, valid while the store is unchanged.
    std::optional<std::span<const std::uint8_t>> get(const std::string& name) const;
    // Replaces any entry of that name.
    void insert(std::string name, SharedBytes bytes);

    // Entries in byte-wise name order.
    const std::map<std::string, SharedBytes>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }

    bool operator==(const AssetStore&) const = default;

private:
    std::map<std::string, SharedBytes> entries_;
};

}  // namespace brivane::bundle
