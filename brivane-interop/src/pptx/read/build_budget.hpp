#pragma once
// What one import may build, charged before it is built. A package of a few
// kilobytes can list one slide part a hundred thousand times, or give a layout
// thousands of shapes that each of thousands of slides shows: its parts are
// small, what they make is not. Every real file stays far inside the budget.
// The budget is the document's (model::DocumentLimits): whatever an import
// makes, the save writes and an opening reads again.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/src/model/document_limits.hpp"
#include "brivane-interop/src/pptx/package/package.hpp"
#include "brivane-interop/src/pptx_error.hpp"

namespace brivane::interop::read {

// What something built takes from the budget: slides, elements and warnings, the
// bytes of their text and chart data (a number 8 bytes, a scatter point 16), and
// what they add to deck.json once the document is saved.
struct BuildCost {
    std::uint64_t slides = 0;
    std::uint64_t elements = 0;
    std::uint64_t warnings = 0;
    std::uint64_t bytes = 0;
    model::JsonCost json;

    BuildCost& operator+=(const BuildCost& other);
};

// One element: a text's content, a chart's category and series names and its
// numbers; nothing more for shapes, pictures and kinds of other versions; and its
// place in deck.json.
BuildCost element_cost(const model::Element& element);
// A slide with its elements and notes.
BuildCost slide_cost(const model::Slide& slide);
// A slide without its elements, its notes' text aside: what the slide adds to
// deck.json once its elements and notes are taken.
BuildCost slide_head_cost(const model::Slide& slide);
// One warning: its context and message.
BuildCost warning_cost(std::string_view context, std::string_view message);

class BuildBudget {
public:
    // Starts with what the deck itself, without slides, adds to deck.json taken.
    BuildBudget(const ImportLimits& limits, const model::Deck& deck);

    // Takes `cost` when all of it fits; otherwise takes nothing, and the budget is
    // spent from then on: the import ends with refusal().
    bool take(const BuildCost& cost);
    // Whether `cost` would fit, taking nothing.
    bool fits(const BuildCost& cost) const;
    // NotAPackage "too many slides: more than 100000", "too many elements: more
    // than 1000000", "too many warnings: more than 1000000", "too much text and
    // chart data: more than 268435456 bytes", "document too large: deck.json would
    // pass 335544320 bytes" (or "… would take more than 738197504 bytes once read"),
    // for the first limit a charge did not fit; none while every charge fitted.
    const std::optional<PptxError>& refusal() const { return refusal_; }

private:
    // Why `cost` does not fit; none when it does.
    std::optional<std::string> shortfall(const BuildCost& cost) const;

    ImportLimits limits_;
    BuildCost taken_;
    std::optional<PptxError> refusal_;
};

// Whether the import of `deck` as the export writes it would fit `limits`: its
// elements, texts and notes (charts go out as pictures, without their data). The
// import's refusal otherwise.
std::expected<void, PptxError> deck_fits_import(const model::Deck& deck, const ImportLimits& limits);

}  // namespace brivane::interop::read
