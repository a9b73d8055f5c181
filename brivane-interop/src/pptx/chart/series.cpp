#include "brivane-interop/src/pptx/chart/series.hpp"

#include <utility>

#include "brivane-core/src/try.hpp"
#include "brivane-interop/src/pptx/read/lookup.hpp"

namespace brivane::interop::read {
namespace {

// The category cache below a series' cat, in the order of preference.
xml::Node category_cache(xml::Node cat) {
    for (const char* name : {"strCache", "numCache", "strLit", "numLit"}) {
        if (xml::Node cache = below(cat, name)) return cache;
    }
    return {};
}

}  // namespace

std::string series_label(xml::Node ser, std::size_t index) {
    std::string label = xml::text(below(child(ser, "tx"), "v"));
    if (label.empty()) label = "Série " + std::to_string(index + 1);
    return label;
}

std::expected<CategorySeries, BudgetSpent> category_series(xml::Node family, CellBudget& budget) {
    CategorySeries out;
    for (xml::Node ser : family.children()) {
        if (!xml::is_element(ser, "ser")) continue;
        // A million empty series cost something too.
        if (!budget.take(1)) return std::unexpected(BudgetSpent{});
        const std::size_t index = out.series.size();
        if (out.categories.empty()) {
            out.categories = BRIVANE_TRY(indexed_cells(category_cache(child(ser, "cat")), budget));
        }
        chart::Serie serie;
        serie.label = series_label(ser, index);
        serie.values = BRIVANE_TRY(cache_numbers(child(ser, "val"), budget));
        out.series.push_back(std::move(serie));
    }
    return out;
}

}  // namespace brivane::interop::read
