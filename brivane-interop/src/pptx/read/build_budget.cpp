#include "brivane-interop/src/pptx/read/build_budget.hpp"

#include <utility>
#include <variant>

namespace brivane::interop::read {
namespace {

constexpr std::uint64_t number_bytes = 8;

std::uint64_t data_bytes(const model::TextElement& text) { return text.content.size(); }

std::uint64_t data_bytes(const Box<chart::ChartElement>& chart) {
    std::uint64_t bytes = 0;
    for (const std::string& category : chart->categories) bytes += category.size();
    for (const chart::Serie& serie : chart->series) {
        bytes += serie.label.size() + number_bytes * (serie.values.size() + 2 * serie.points.size());
    }
    return bytes;
}

template <class Kind>
std::uint64_t data_bytes(const Kind&) {
    return 0;
}

std::string over(std::string_view what, std::uint64_t limit, std::string_view unit = "") {
    return std::string(what) + ": more than " + std::to_string(limit) + std::string(unit);
}

}  // namespace

BuildCost& BuildCost::operator+=(const BuildCost& other) {
    elements += other.elements;
    warnings += other.warnings;
    bytes += other.bytes;
    return *this;
}

BuildCost element_cost(const model::KnownElementKind& kind) {
    return {1, 0, std::visit([](const auto& data) { return data_bytes(data); }, kind)};
}

BuildCost element_cost(const model::ElementKind& kind) {
    if (const auto* known = std::get_if<model::KnownElementKind>(&kind)) return element_cost(*known);
    return {1, 0, 0};
}

BuildCost slide_cost(const model::Slide& slide) {
    BuildCost cost{0, 0, slide.notes ? slide.notes->size() : 0};
    for (const model::Element& element : slide.elements) cost += element_cost(element.kind);
    return cost;
}

BuildCost warning_cost(std::string_view context, std::string_view message) {
    return {0, 1, context.size() + message.size()};
}

BuildBudget::BuildBudget(const ImportLimits& limits)
    : limits_(limits), left_{limits.max_elements, limits.max_warnings, limits.max_content_bytes} {}

bool BuildBudget::take(const BuildCost& cost) {
    if (refusal_) return false;
    std::optional<std::string> reason;
    if (cost.elements > left_.elements) reason = over("too many elements", limits_.max_elements);
    if (!reason && cost.warnings > left_.warnings) reason = over("too many warnings", limits_.max_warnings);
    if (!reason && cost.bytes > left_.bytes) {
        reason = over("too much text and chart data", limits_.max_content_bytes, " bytes");
    }
    if (reason) {
        refusal_ = not_a_package(std::move(*reason));
        return false;
    }
    left_.elements -= cost.elements;
    left_.warnings -= cost.warnings;
    left_.bytes -= cost.bytes;
    return true;
}

std::expected<void, PptxError> deck_fits_import(const model::Deck& deck, const ImportLimits& limits) {
    BuildBudget budget(limits);
    for (const model::Slide& slide : deck.slides) {
        BuildCost cost{0, 0, slide.notes ? slide.notes->size() : 0};
        for (const model::Element& element : slide.elements) {
            const auto* known = std::get_if<model::KnownElementKind>(&element.kind);
            const bool chart = known && std::holds_alternative<Box<chart::ChartElement>>(*known);
            cost += chart ? BuildCost{1, 0, 0} : element_cost(element.kind);
        }
        if (!budget.take(cost)) return std::unexpected(*budget.refusal());
    }
    return {};
}

}  // namespace brivane::interop::read
