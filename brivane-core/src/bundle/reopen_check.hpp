#pragma once
// Whatever a save writes opens again: a bundle that open_deck would refuse is not
// written. Judged without reading anything back, from deck.json's text and from
// the directory of the archive built, each against the limits open_deck applies.

#include <cstdint>
#include <expected>
#include <span>
#include <string_view>

#include "brivane-core/src/bundle/bundle.hpp"
#include "brivane-core/src/bundle/bundle_error.hpp"

namespace brivane::bundle {

// Whether open_deck would take this deck.json: Malformed "would not open again:
// deck.json: entry too large", "… deck.json: too many JSON values" (or nested too
// deep) otherwise.
std::expected<void, BundleError> deck_json_reopens(std::string_view text, const BundleLimits& limits);

// Whether open_deck would take the entries of this archive, written by the save:
// their number, each one's size and compression ratio, the templates' and the
// whole read's totals, in the order open_deck reads them. Malformed "would not
// open again: " with what open_deck would say ("bundle has too many entries",
// "assets/a.png: entry too large", "bundle too large", "templates too large") when
// it would not.
std::expected<void, BundleError> archive_reopens(std::span<const std::uint8_t> archive, const BundleLimits& limits);

}  // namespace brivane::bundle
