/*
 * Builds the series of a category chart and the categories they share from the cells cached in the
 * part. category_series walks the family once: each ser is charged to the budget, may supply the
 * categories if none were found yet, then gives its label and values. Running out of budget
 * anywhere ends the walk with an error, and the series read so far are discarded.
 */
#include "brivane-interop/src/pptx/chart/series.hpp"

#include <utility>

#include "brivane-core/src/try.hpp"
#include "brivane-interop/src/pptx/chart/date_format.hpp"
#include "brivane-interop/src/pptx/read/lookup.hpp"

namespace brivane::interop::read {
namespace {

// The category cache below a series' cat, in the order of preference.
xml::Node category_cache(xml::Node cat) {
    for (const char* name : {"multiLvlStrCache", "strCache", "numCache", "strLit", "numLit"}) {
        if (xml::Node cache = below(cat, name)) return cache;
    }
    return {};
}

// The cells of a category cache as the axis shows them.
std::expected<std::vector<std::string>, BudgetSpent> category_cells(xml::Node cache, bool date1904,
                                                                    bool& outer_levels_dropped, CellBudget& budget) {
    if (xml::is_element(cache, "multiLvlStrCache")) {
        std::size_t levels = 0;
        for (xml::Node level : cache.children()) levels += xml::is_element(level, "lvl") ? 1 : 0;
        // A single level loses nothing; from two levels up, the outer ones are left behind.
        outer_levels_dropped = levels > 1;
        return indexed_cells(child(cache, "lvl"), cache, budget);
    }
    std::vector<std::string> cells = BRIVANE_TRY(indexed_cells(cache, budget));
    const std::string format = xml::text(child(cache, "formatCode"));
    if (xml::is_element(cache, "numCache") && is_date_format(format)) {
        for (std::string& cell : cells) {
            // A cell that cannot be written as a date, such as "n/a", keeps its cached text.
            if (std::optional<std::string> date = format_date_serial(cell, format, date1904)) cell = std::move(*date);
        }
    }
    return cells;
}

}  // namespace

std::string series_label(xml::Node ser, std::size_t index) {
    std::string label = xml::text(below(child(ser, "tx"), "v"));
    // The index counts from 0, the name from 1: an unnamed third series is "Série 3".
    if (label.empty()) label = "Série " + std::to_string(index + 1);
    return label;
}

std::expected<CategorySeries, BudgetSpent> category_series(xml::Node family, bool date1904, CellBudget& budget) {
    CategorySeries out;
    for (xml::Node ser : family.children()) {
        if (!xml::is_element(ser, "ser")) continue;
        // A million empty series cost something too.
        if (!budget.take(series_cells)) return std::unexpected(BudgetSpent{});
        const std::size_t index = out.series.size();
        // An empty list leaves the question open, so the next ser is tried; once a list has cells,
        // later cats are not read.
        if (out.categories.empty()) {
            out.categories = BRIVANE_TRY(
                category_cells(category_cache(child(ser, "cat")), date1904, out.outer_levels_dropped, budget));
        }
        chart::Serie serie;
        serie.label = series_label(ser, index);
        serie.values = BRIVANE_TRY(cache_numbers(child(ser, "val"), budget));
        out.series.push_back(std::move(serie));
    }
    return out;
}

}  // namespace brivane::interop::read
