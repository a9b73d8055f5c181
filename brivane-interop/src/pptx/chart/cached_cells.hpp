#pragma once
// The cached data of a chart part: the texts and numbers its series carry beside
// the workbook they were made from (numCache, strCache, numLit, strLit), read under a
// per-import budget of cells.
//
// Thirty bytes such as <c:ptCount val="100000"/> ask for 100 000 cells, and a package
// may hold thousands of charts of thousands of series: the budget bounds what the
// whole import allocates for them, however the counts are forged.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "brivane-interop/src/pptx/xml/node.hpp"

namespace brivane::interop::read {

// The most cells one cached list may have, however many its points or count ask for.
inline constexpr std::size_t max_cached_cells = 100'000;

// What a series counts for against the cell budget, beside its cells: its fields
// take about as much of deck.json's value as that many numbers. A pie of 100 000
// slices is 100 000 series of one value.
inline constexpr std::uint64_t series_cells = 20;

// The cells an import may still read from chart caches; shared by every chart of it.
struct CellBudget {
    std::uint64_t left = 0;

    // Takes `cells` from what is left when that many are left; otherwise takes
    // nothing and says no.
    bool take(std::uint64_t cells);
};

// A read that would have passed the budget. What was taken before it stays taken.
struct BudgetSpent {
    bool operator==(const BudgetSpent&) const = default;
};

// The cached cell list of `cache` (a numCache, strCache, numLit or strLit): its
// length is the larger of its ptCount's `val` and one more than the largest `idx`
// of its pt children, capped at max_cached_cells (an idx or a count that is not an
// optional "+" and ASCII digits is ignored, a larger one saturates); each pt puts the
// text of its v at its idx (a later pt replaces an earlier one at the same idx, one
// past the length is dropped); a cell without a pt is "". The length is taken from
// `budget` before the list is allocated; BudgetSpent when it does not fit. A null
// `cache` is an empty list.
std::expected<std::vector<std::string>, BudgetSpent> indexed_cells(xml::Node cache, CellBudget& budget);
// The same with the pt children of `points` and the ptCount of `counted`: a level
// (lvl) of a multi-level cache holds its points while its parent holds the count.
std::expected<std::vector<std::string>, BudgetSpent> indexed_cells(xml::Node points, xml::Node counted,
                                                                   CellBudget& budget);

// The numbers of the first numCache below `element`, else of the first numLit below
// it, else none. Each cell is trimmed of white space and read as a plain decimal; one
// that does not read ("", "1,5", "NaN", "1e400") is 0.
std::expected<std::vector<double>, BudgetSpent> cache_numbers(xml::Node element, CellBudget& budget);

}  // namespace brivane::interop::read
