#pragma once
// How a bundle's entries are read, shared by open_deck and by the save, which
// makes sure that what it writes opens again.

#include <expected>
#include <filesystem>
#include <string_view>

#include "brivane-core/src/bundle/bundle.hpp"
#include "brivane-core/src/bundle/bundle_error.hpp"
#include "brivane-core/src/json/json_error.hpp"
#include "brivane-core/src/zip/archive_reader.hpp"

namespace brivane::bundle {

zip::ReadLimits zip_limits(const BundleLimits& limits);

// The file at `path` opened as the archive of a bundle within `limits`; its
// failure in a document's words (bundle_error).
std::expected<zip::ArchiveReader, BundleError> open_archive(const std::filesystem::path& path,
                                                            const BundleLimits& limits);

// The failure of the ZIP reader in a document's words: NotABundle, Malformed
// ("assets/a.png: compression ratio too high", "bundle too large"), Io.
BundleError bundle_error(zip::ReadError error);

// Io with ENOMEM: "out of memory while reading {what}".
BundleError out_of_memory(std::string_view what);

// A failure to read deck.json as JSON: Io when memory ran out, else Malformed
// "deck.json: {the reader's message}".
BundleError deck_json_error(const json::JsonError& error);

// Whether the entry is read as an asset: a name beginning "assets/", not ending
// "/", without an empty, "." or ".." segment, a backslash or a leading "/".
bool is_asset_entry(std::string_view name);

}  // namespace brivane::bundle
