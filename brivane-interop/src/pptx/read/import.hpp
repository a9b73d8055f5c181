#pragma once
// The import driver: a .pptx file's bytes into a deck, its media and a report.

#include <cstdint>
#include <expected>
#include <span>

#include "brivane-interop/src/pptx.hpp"
#include "brivane-interop/src/pptx/package/package.hpp"

namespace brivane::interop::read {

// The deck of the package in `bytes`, read under `limits`: 1920 units wide with the
// presentation's aspect ratio, the first master's colours and its theme's fonts,
// the core title, and one slide per entry of the slide list (an empty slide where
// one cannot be read, one empty slide when the list has none). Fails only when the
// package cannot be read, when the presentation part or its relationships are
// missing, not UTF-8, not well-formed or too deep, or when memory runs out
// (NotAPackage "out of memory").
std::expected<PptxImport, PptxError> pptx_to_deck(std::span<const std::uint8_t> bytes,
                                                  const ImportLimits& limits);
std::expected<PptxImport, PptxError> pptx_to_deck(std::span<const std::uint8_t> bytes);

}  // namespace brivane::interop::read
