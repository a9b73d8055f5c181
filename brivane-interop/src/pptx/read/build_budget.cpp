/*
 * Counts what an import builds and stops it at the first limit it would pass. The cost functions
 * turn elements, slides and warnings into a BuildCost, and BuildBudget adds these to a running
 * total as long as the sum fits. A charge that does not fit is recorded as the refusal, and from
 * then on the budget accepts nothing. deck_fits_import runs the same budget over a deck before
 * export.
 */
#include "brivane-interop/src/pptx/read/build_budget.hpp"

#include <algorithm>
#include <utility>
#include <variant>

namespace brivane::interop::read {
namespace {

constexpr std::uint64_t number_bytes = 8;

std::uint64_t data_bytes(const model::TextElement& text) { return text.content.size(); }

std::uint64_t data_bytes(const Box<chart::ChartElement>& chart) {
    std::uint64_t bytes = 0;
    // A series with a 5-byte label, 3 values and 2 points costs 5 + 8 * (3 + 2 * 2) = 61 bytes,
    // since a point holds two numbers.
    for (const std::string& category : chart->categories) bytes += category.size();
    for (const chart::Serie& serie : chart->series) {
        bytes += serie.label.size() + number_bytes * (serie.values.size() + 2 * serie.points.size());
    }
    return bytes;
}

// Overload resolution prefers the exact functions above, so this catches the kinds that carry no
// counted data.
template <class Kind>
std::uint64_t data_bytes(const Kind&) {
    return 0;
}

std::string over(std::string_view what, std::uint64_t limit, std::string_view unit = "") {
    return std::string(what) + ": more than " + std::to_string(limit) + std::string(unit);
}

std::string document_too_large(std::string_view what, std::uint64_t limit) {
    return "document too large: deck.json would " + std::string(what) + " " + std::to_string(limit) + " bytes";
}

BuildCost data_cost(const model::ElementKind& kind) {
    const auto* known = std::get_if<model::KnownElementKind>(&kind);
    // An element of an unknown kind costs no data bytes but still counts as one element.
    const std::uint64_t bytes = known ? std::visit([](const auto& data) { return data_bytes(data); }, *known) : 0;
    return {0, 1, 0, bytes, {}};
}

}  // namespace

BuildCost& BuildCost::operator+=(const BuildCost& other) {
    slides += other.slides;
    elements += other.elements;
    warnings += other.warnings;
    bytes += other.bytes;
    json += other.json;
    return *this;
}

BuildCost element_cost(const model::Element& element) {
    BuildCost cost = data_cost(element.kind);
    cost.json = model::json_cost(element);
    return cost;
}

BuildCost slide_head_cost(const model::Slide& slide) { return {1, 0, 0, 0, model::json_cost_without_elements(slide)}; }

BuildCost slide_cost(const model::Slide& slide) {
    BuildCost cost = slide_head_cost(slide);
    // The head cost leaves the notes' text out of the byte count, so it is added here.
    cost.bytes += slide.notes ? slide.notes->size() : 0;
    for (const model::Element& element : slide.elements) cost += element_cost(element);
    return cost;
}

BuildCost warning_cost(std::string_view context, std::string_view message) {
    return {0, 0, 1, context.size() + message.size(), {}};
}

// The deck's own JSON is entered without a check; if it is already over a limit, the first charge
// reports it.
BuildBudget::BuildBudget(const ImportLimits& limits, const model::Deck& deck) : limits_(limits) {
    taken_.json = model::json_cost_without_slides(deck);
}

std::optional<std::string> BuildBudget::shortfall(const BuildCost& cost) const {
    const model::DocumentLimits& document = limits_.document;
    // The cost is compared with the room left, not added to the total, because an unsigned sum
    // could wrap round. With a limit of 100 and 98 taken, 2 fits and 3 does not. The min keeps the
    // subtraction from going below zero. The three checks that follow work the same way.
    if (cost.slides > document.max_slides - std::min(taken_.slides, document.max_slides)) {
        return over("too many slides", document.max_slides);
    }
    if (cost.elements > document.max_elements - std::min(taken_.elements, document.max_elements)) {
        return over("too many elements", document.max_elements);
    }
    if (cost.warnings > limits_.max_warnings - std::min(taken_.warnings, limits_.max_warnings)) {
        return over("too many warnings", limits_.max_warnings);
    }
    if (cost.bytes > document.max_text_bytes - std::min(taken_.bytes, document.max_text_bytes)) {
        return over("too much text and chart data", document.max_text_bytes, " bytes");
    }
    // The sum is made on a copy, so asking whether a cost fits leaves the total unchanged.
    model::JsonCost json = taken_.json;
    json += cost.json;
    if (json.text_bytes > document.max_json_bytes) return document_too_large("pass", document.max_json_bytes);
    if (json.value_bytes > document.max_json_value_bytes) {
        return document_too_large("take more than", document.max_json_value_bytes) + " once read";
    }
    return std::nullopt;
}

bool BuildBudget::fits(const BuildCost& cost) const { return !refusal_ && !shortfall(cost); }

// Either the whole cost is added or none of it. The first refusal is kept, because later calls
// return before they could replace it.
bool BuildBudget::take(const BuildCost& cost) {
    if (refusal_) return false;
    if (std::optional<std::string> reason = shortfall(cost)) {
        refusal_ = not_a_package(std::move(*reason));
        return false;
    }
    taken_ += cost;
    return true;
}

std::expected<void, PptxError> deck_fits_import(const model::Deck& deck, const ImportLimits& limits) {
    BuildBudget budget(limits, deck);
    for (const model::Slide& slide : deck.slides) {
        // The JSON part of the cost stays empty, so slides are held here to the count and byte
        // limits, and only the deck's own JSON meets the JSON limits.
        BuildCost cost{1, 0, 0, slide.notes ? slide.notes->size() : 0, {}};
        for (const model::Element& element : slide.elements) {
            const auto* known = std::get_if<model::KnownElementKind>(&element.kind);
            const bool chart = known && std::holds_alternative<Box<chart::ChartElement>>(*known);
            cost += chart ? BuildCost{0, 1, 0, 0, {}} : data_cost(element.kind);
        }
        // Each slide is charged as a whole. A false return means a refusal is set, which makes the
        // dereference valid.
        if (!budget.take(cost)) return std::unexpected(*budget.refusal());
    }
    return {};
}

}  // namespace brivane::interop::read
