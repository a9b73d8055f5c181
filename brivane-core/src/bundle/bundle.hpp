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
#include "brivane-core/src/model/document_limits.hpp"

namespace brivane::bundle {

// What one opening may read, so that a small crafted file cannot exhaust memory:
// beyond the bytes of the assets it holds, opening a bundle takes at most about
// 1 GiB (deck.json's text, then its parsed value beside the deck read from it).
// Only stored and deflated entries are read, and no two entries may share bytes.
// A save refuses to write what these limits would refuse to open.
struct BundleLimits {
    // deck.json's text and what its parsed value may take, besides its bound of 16
    // times the text (json/parse.hpp): the deck read from it may keep a copy of as
    // much (the JSON of element kinds and template fields it does not know, kept
    // verbatim). Those two, not the number of slides, bound a document.
    model::DocumentLimits document{};
    std::uint64_t max_entries = 100'000;
    // Of any other entry read, templates and assets.
    std::uint64_t max_entry_bytes = std::uint64_t(512) << 20;
    // The template entries together: a template is a few kilobytes, and each is kept.
    std::uint64_t max_template_bytes = std::uint64_t(16) << 20;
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
// A bundle that open_deck would refuse under `limits` is not written: Malformed
// "would not open again: {what open_deck would say}" (reopen_check.hpp).
std::expected<void, BundleError> save_deck(const std::filesystem::path& path, const model::Deck& deck,
                                           const AssetStore& assets,
                                           std::chrono::system_clock::time_point now = std::chrono::system_clock::now(),
                                           const BundleLimits& limits = {});

// Reads the bundle at `path`: the deck, its template entries into the deck's store
// and every asset entry, within `limits`; an allocation that fails on the way is an
// Io error (ENOMEM, "out of memory while reading deck.json"), never an exception. Asset names with an empty, "." or ".." segment, a backslash
// or a leading "/" are skipped, and so are template entries whose pack or id is not
// a safe name or whose content is not a template of that id; other entries
// (meta.json included) are ignored.
std::expected<DeckBundle, BundleError> open_deck(const std::filesystem::path& path, const BundleLimits& limits = {});

}  // namespace brivane::bundle
