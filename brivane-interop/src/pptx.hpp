#pragma once
// The PowerPoint interchange as the application calls it: a .pptx file's bytes into
// a deck, a deck into a .pptx file's bytes. Both work on bytes only (the caller
// reads and writes the files), keep no state between calls, run on any thread,
// never write to standard error and never throw.

#include <cstdint>
#include <expected>
#include <map>
#include <span>
#include <vector>

#include "brivane-core/src/bundle/asset_store.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-interop/src/pptx_error.hpp"
#include "brivane-interop/src/report.hpp"

namespace brivane::interop {

// What an import gives the caller, who owns it from then on.
struct PptxImport {
    // Never without slides. Its title is the package's own, trimmed, or empty:
    // naming it after the file is the caller's business.
    model::Deck deck;
    // The media the import extracted, named under "assets/media/".
    bundle::AssetStore assets;
    InteropReport report;
};

// One chart element rendered for the export, at 2 pixels per slide unit.
struct ChartRender {
    std::vector<std::uint8_t> png;  // the bytes of a PNG file; all the export reads
    std::uint32_t width = 0;        // pixels
    std::uint32_t height = 0;

    bool operator==(const ChartRender&) const = default;
};
// One entry per chart element that could be rendered; a chart element without one
// is left out of the export with a warning.
using ChartRenders = std::map<model::ElementId, ChartRender>;

struct PptxExport {
    std::vector<std::uint8_t> bytes;  // the complete .pptx file
    InteropReport report;
};

// The deck of the .pptx file held in `bytes`. Fails only when the package cannot be
// read at all: not a ZIP archive (NotAPackage), no content types or presentation
// part (MissingPart), a presentation part or its relationships that are not UTF-8,
// not well-formed or nested too deep (Malformed). Every other defect is a warning.
// On failure nothing partial is returned.
std::expected<PptxImport, PptxError> pptx_to_deck(std::span<const std::uint8_t> bytes);

// The .pptx file of `deck`, its `assets` and its rendered charts. Fails only with
// CannotWrite, when the XML or the ZIP archive cannot be written; the warnings
// collected until then are dropped.
std::expected<PptxExport, PptxError> deck_to_pptx(const model::Deck& deck, const bundle::AssetStore& assets,
                                                  const ChartRenders& charts);

}  // namespace brivane::interop
