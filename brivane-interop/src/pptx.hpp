#pragma once
// The PowerPoint interchange as the application calls it: a .pptx file's bytes into
// a deck, a deck into a .pptx file's bytes. Both work on bytes only (the caller
// reads and writes the files), keep no state between calls, run on any thread,
// never write to standard error and never throw.

#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "brivane-core/src/bundle/asset_store.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-interop/src/pptx_error.hpp"
#include "brivane-interop/src/report.hpp"

namespace brivane::interop {

// A text box which only the editor's text layout can measure: one the file
// grows to fit its text (spAutoFit), one it sets in the middle or at the bottom
// of its box (placed by an estimate of its height), or whose text is
// highlighted. The slide and the element, by their places in the deck, the
// element drawn under the text, which grows with it, and the rectangle of its
// highlight, which is fitted round its laid-out lines.
struct GrowingText {
    std::size_t slide = 0;
    std::size_t text = 0;
    std::optional<std::size_t> shape;
    bool grows = true;
    std::optional<std::size_t> highlight;
    // Where the text of a box that does not grow sits: 0 at the top, where the
    // import put it; 0.5 or 1: the frame takes its text's height, its middle or
    // its bottom edge kept.
    double anchor = 0;

    bool operator==(const GrowingText&) const = default;
};

// What an import gives the caller, who owns it from then on.
struct PptxImport {
    // Never without slides. Its title is the package's own, trimmed, or empty:
    // naming it after the file is the caller's business.
    model::Deck deck;
    // The media the import extracted, named under "assets/media/".
    bundle::AssetStore assets;
    InteropReport report;
    // The caller grows these frames to their texts, as the editor grows its own,
    // and fits the highlights round them.
    std::vector<GrowingText> growing;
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

// What the editor's fonts and text layout know of the deck's texts that the
// format cannot say by itself; the export writes the texts with it so that other
// readers draw them as the editor does. Without it the export keeps to the
// format: weights as regular or bold, unwrapped texts without a width.
struct TextFacts {
    // A family and a weight that the format's bold flag cannot carry (light,
    // medium, semibold) → the family name that reaches the installed faces of
    // that weight alone ("Inter" and semibold → "Inter Semi Bold").
    std::map<std::pair<std::string, model::FontWeight>, std::string> named_faces;
    // A text element laid out without wrapping (its width not above 0) → the
    // width of its widest line, in slide units.
    std::map<model::ElementId, double> unwrapped_widths;
};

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

// The .pptx file of `deck`, its `assets`, its rendered charts and what the editor
// knows of its texts. Fails only with CannotWrite, when the XML or the ZIP archive
// cannot be written (memory running out included: "out of memory while writing the
// package"), or when pptx_to_deck would refuse the package ("would not import again:
// too many entries: 100013"); the warnings collected until then are dropped.
std::expected<PptxExport, PptxError> deck_to_pptx(const model::Deck& deck, const bundle::AssetStore& assets,
                                                  const ChartRenders& charts, const TextFacts& texts = {});

}  // namespace brivane::interop
