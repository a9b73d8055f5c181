#pragma once
// The .deck document file: a ZIP archive holding deck.json, meta.json, the templates
// the slides are bound to ("templates/{pack}/{id}.json", template_entries.hpp) and
// the document's assets ("assets/…").

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>

#include "brivane-core/src/bundle/asset_store.hpp"
#include "brivane-core/src/bundle/bundle_error.hpp"
#include "brivane-core/src/model/deck.hpp"

namespace brivane::bundle {

// What one opening may read, so that a small crafted file cannot exhaust memory.
// Only stored and deflated entries are read. A JSON entry's value may take at most
// 16 times its text (json/parse.hpp), so deck.json costs at most 1 GiB beyond the
// deck it gives.
struct BundleLimits {
    std::uint64_t max_entries = 100'000;
    std::uint64_t max_entry_bytes = std::uint64_t(512) << 20;
    std::uint64_t max_json_entry_bytes = std::uint64_t(64) << 20;
    // What all the entries read may inflate to, together.
    std::uint64_t max_total_bytes = std::uint64_t(2) << 30;
    // An entry inflating past max_compression_ratio × its compressed size +
    // ratio_allowance_bytes is refused: real images and JSON stay far below, bombs do not.
    std::uint64_t max_compression_ratio = 1000;
    std::uint64_t ratio_allowance_bytes = std::uint64_t(1) << 20;
};

struct DeckBundle {
    model::Deck deck;
    AssetStore assets;
};

// Writes `deck` and `assets` to `path` in one step (io/atomic_write.hpp): on failure the
// file at `path` is as it was and no temporary file is left. deck.json always carries
// the current format version; the caller's deck keeps its own. The templates written
// are those of referenced_templates(deck). `now` is the time meta.json records.
std::expected<void, BundleError> save_deck(const std::filesystem::path& path, const model::Deck& deck,
                                           const AssetStore& assets,
                                           std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

// Reads the bundle at `path`: the deck, its template entries into the deck's store
// and every asset entry, within `limits`; an allocation that fails on the way is an
// Io error (ENOMEM, "out of memory while reading deck.json"), never an exception. Asset names with an empty, "." or ".." segment, a backslash
// or a leading "/" are skipped, and so are template entries whose pack or id is not
// a safe name or whose content is not a template of that id; other entries
// (meta.json included) are ignored.
std::expected<DeckBundle, BundleError> open_deck(const std::filesystem::path& path, const BundleLimits& limits = {});

}  // namespace brivane::bundle
