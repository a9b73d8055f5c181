#pragma once
// Whether a file can be a bundle, told from its directory alone.

#include <expected>
#include <filesystem>

#include "brivane-core/src/bundle/bundle.hpp"
#include "brivane-core/src/bundle/bundle_error.hpp"

namespace brivane::bundle {

// The first step of open_deck alone: the file at `path` opens as a regular file
// and holds a ZIP archive whose directory is within `limits`. Fails as open_deck
// fails at that step: Io when the file is missing, unreadable or no regular file,
// NotABundle, Malformed when the directory is past the caps. Reads no entry.
std::expected<void, BundleError> check_bundle_file(const std::filesystem::path& path,
                                                   const BundleLimits& limits = {});

}  // namespace brivane::bundle
