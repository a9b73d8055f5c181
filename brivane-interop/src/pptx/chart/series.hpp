#pragma once
// The series of a bar, line, area, pie or doughnut chart family (barChart,
// lineChart, areaChart, pieChart, doughnutChart) and the categories they share:
// only their cached data travels; every series is drawn with the deck's defaults.

#include <cstddef>
#include <expected>
#include <string>
#include <vector>

#include "brivane-core/src/chart/serie.hpp"
#include "brivane-interop/src/pptx/chart/cached_cells.hpp"
#include "brivane-interop/src/pptx/xml/node.hpp"

namespace brivane::interop::read {

struct CategorySeries {
    std::vector<std::string> categories;
    std::vector<chart::Serie> series;
    // The categories came from a cache of several levels, of which only the
    // innermost (the labels next to the axis) travels.
    bool outer_levels_dropped = false;
};

// The label of the series `ser`, the `index`th (from 0) of its family: the text of
// the first v below its child tx; "Série {}" with index + 1 when there is no tx, no v
// or the v's text is empty.
std::string series_label(xml::Node ser, std::size_t index);

// One series per ser child of `family`, in order: its label, and the numbers
// (cache_numbers) of its child val as its values. The categories are the cells of the
// first series whose child cat holds, below it, a multi-level cache (its first lvl,
// the innermost level), else a strCache, else a numCache (its serial numbers written
// as dates when its formatCode shows dates, counted from 1904 when `date1904`), else a
// strLit, else a numLit, and gives a list that is not empty. Each ser costs one cell
// of `budget` besides its lists; BudgetSpent when the budget runs out.
std::expected<CategorySeries, BudgetSpent> category_series(xml::Node family, bool date1904, CellBudget& budget);

}  // namespace brivane::interop::read
