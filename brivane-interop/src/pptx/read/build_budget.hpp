#pragma once
// What one import may build, charged before it is built. A package of a few
// kilobytes can list one slide part a hundred thousand times, or give a layout
// thousands of shapes that each of thousands of slides shows: its parts are
// small, what they make is not. Every real file stays far inside the budget.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "brivane-core/src/model/deck.hpp"
#include "brivane-interop/src/pptx/package/package.hpp"
#include "brivane-interop/src/pptx_error.hpp"

namespace brivane::interop::read {

// What something built takes from the budget: elements, warnings, and the bytes of
// their text and chart data (a number 8 bytes, a scatter point 16).
struct BuildCost {
    std::uint64_t elements = 0;
    std::uint64_t warnings = 0;
    std::uint64_t bytes = 0;

    BuildCost& operator+=(const BuildCost& other);
};

// One element of that kind: a text's content, a chart's category and series names
// and its numbers; nothing more for shapes, pictures and kinds of other versions.
BuildCost element_cost(const model::ElementKind& kind);
BuildCost element_cost(const model::KnownElementKind& kind);
// A slide's elements and notes.
BuildCost slide_cost(const model::Slide& slide);
// One warning: its context and message.
BuildCost warning_cost(std::string_view context, std::string_view message);

class BuildBudget {
public:
    explicit BuildBudget(const ImportLimits& limits);

    // Takes `cost` when all of it fits; otherwise takes nothing, and the budget is
    // spent from then on: the import ends with refusal().
    bool take(const BuildCost& cost);
    // NotAPackage "too many elements: more than 1000000", "too many warnings: more
    // than 1000000", "too much text and chart data: more than 268435456 bytes", for
    // the first limit a charge did not fit; none while every charge fitted.
    const std::optional<PptxError>& refusal() const { return refusal_; }

private:
    ImportLimits limits_;
    BuildCost left_;
    std::optional<PptxError> refusal_;
};

// Whether the import of `deck` as the export writes it would fit `limits`: its
// elements, texts and notes (charts go out as pictures, without their data). The
// import's refusal otherwise.
std::expected<void, PptxError> deck_fits_import(const model::Deck& deck, const ImportLimits& limits);

}  // namespace brivane::interop::read
