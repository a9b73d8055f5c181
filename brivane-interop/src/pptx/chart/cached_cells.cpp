#include "brivane-interop/src/pptx/chart/cached_cells.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "brivane-core/src/text/decimal.hpp"
#include "brivane-core/src/text/white_space.hpp"
#include "brivane-core/src/try.hpp"
#include "brivane-interop/src/pptx/read/lookup.hpp"

namespace brivane::interop::read {
namespace {

// An index or a count as written: an optional "+", then ASCII digits. Saturated at
// max_cached_cells while it is read, so that no value, however long, wraps: every
// one past the cap gives the same list.
std::optional<std::size_t> capped_count(std::optional<std::string_view> text) {
    if (!text) return std::nullopt;
    std::string_view digits = *text;
    if (digits.starts_with('+')) digits.remove_prefix(1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    std::size_t value = 0;
    for (const char digit : digits) value = std::min(value * 10 + std::size_t(digit - '0'), max_cached_cells);
    return value;
}

std::optional<std::size_t> point_index(xml::Node point) { return capped_count(attr(point, "idx")); }

// The length of the list the points of `cache` make with the count of `counted`,
// taken from `budget`. Read from the attributes alone, so that nothing is
// allocated before the budget has it.
std::expected<std::size_t, BudgetSpent> charged_length(xml::Node cache, xml::Node counted, CellBudget& budget) {
    std::size_t length = capped_count(attr(child(counted, "ptCount"), "val")).value_or(0);
    for (xml::Node point : cache.children()) {
        if (!xml::is_element(point, "pt")) continue;
        if (const std::optional<std::size_t> index = point_index(point)) {
            length = std::max(length, std::min(*index + 1, max_cached_cells));
        }
    }
    if (!budget.take(length)) return std::unexpected(BudgetSpent{});
    return length;
}

// The cells of `cache`, `length` long, each made from its text by `cell`; a cell
// without a point is made from "". Numbers are made straight from the text, without
// a list of texts in between.
template <class Cell>
auto cells_of(xml::Node cache, std::size_t length, Cell cell) {
    std::vector<std::invoke_result_t<Cell, std::string>> cells(length, cell(std::string()));
    for (xml::Node point : cache.children()) {
        if (!xml::is_element(point, "pt")) continue;
        const std::optional<std::size_t> index = point_index(point);
        if (index && *index < length) cells[*index] = cell(xml::text(child(point, "v")));
    }
    return cells;
}

}  // namespace

bool CellBudget::take(std::uint64_t cells) {
    if (cells > left) return false;
    left -= cells;
    return true;
}

std::expected<std::vector<std::string>, BudgetSpent> indexed_cells(xml::Node cache, CellBudget& budget) {
    return indexed_cells(cache, cache, budget);
}

std::expected<std::vector<std::string>, BudgetSpent> indexed_cells(xml::Node points, xml::Node counted,
                                                                   CellBudget& budget) {
    const std::size_t length = BRIVANE_TRY(charged_length(points, counted, budget));
    return cells_of(points, length, [](std::string text) { return text; });
}

std::expected<std::vector<double>, BudgetSpent> cache_numbers(xml::Node element, CellBudget& budget) {
    xml::Node cache = below(element, "numCache");
    if (!cache) cache = below(element, "numLit");
    if (!cache) return std::vector<double>{};
    const std::size_t length = BRIVANE_TRY(charged_length(cache, cache, budget));
    return cells_of(cache, length, [](const std::string& text) {
        return text::parse_decimal(text::trim_white_space(text)).value_or(0);
    });
}

}  // namespace brivane::interop::read
