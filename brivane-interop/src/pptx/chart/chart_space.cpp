#include "brivane-interop/src/pptx/chart/chart_space.hpp"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "brivane-core/src/text/decimal.hpp"
#include "brivane-core/src/text/white_space.hpp"
#include "brivane-core/src/try.hpp"
#include "brivane-interop/src/pptx/chart/series.hpp"
#include "brivane-interop/src/pptx/read/lookup.hpp"

namespace brivane::interop::read {
namespace {

const std::string unreadable = "données de graphique illisibles";

std::string budget_reason(BudgetSpent) { return unreadable; }

// The plot area's first child of a family this editor draws; a null node when none.
xml::Node first_family(xml::Node plot_area) {
    for (xml::Node node : plot_area.children()) {
        for (const char* name : {"barChart", "lineChart", "pieChart", "doughnutChart", "scatterChart"}) {
            if (xml::is_element(node, name)) return node;
        }
    }
    return {};
}

// The hole of a doughnut as a ratio of its radius: holeSize's val in percent, 50
// when it is missing or does not read, kept within [0, 0.95] so a ring stays visible.
double hole_ratio(xml::Node doughnut) {
    const std::optional<std::string_view> value = attr(child(doughnut, "holeSize"), "val");
    const std::optional<double> percent = value ? text::parse_decimal(text::trim_white_space(*value)) : std::nullopt;
    return std::clamp(percent.value_or(50) / 100, 0.0, 0.95);
}

// A scatter chart's series: points paired from the x and y caches up to the shorter.
std::expected<std::vector<chart::Serie>, BudgetSpent> scatter_series(xml::Node family, CellBudget& budget) {
    std::vector<chart::Serie> series;
    for (xml::Node ser : family.children()) {
        if (!xml::is_element(ser, "ser")) continue;
        if (!budget.take(1)) return std::unexpected(BudgetSpent{});
        chart::Serie serie;
        serie.label = series_label(ser, series.size());
        const std::vector<double> xs = BRIVANE_TRY(cache_numbers(child(ser, "xVal"), budget));
        const std::vector<double> ys = BRIVANE_TRY(cache_numbers(child(ser, "yVal"), budget));
        const std::size_t count = std::min(xs.size(), ys.size());
        serie.points.reserve(count);
        for (std::size_t k = 0; k < count; ++k) serie.points.push_back({xs[k], ys[k]});
        series.push_back(std::move(serie));
    }
    return series;
}

// The kind, shape and data of `family`, onto the defaults `chart` already holds.
std::expected<void, BudgetSpent> read_family(xml::Node family, CellBudget& budget, chart::ChartElement& chart) {
    if (xml::is_element(family, "scatterChart")) {
        chart.kind = chart::ChartKind::Scatter;
        chart.series = BRIVANE_TRY(scatter_series(family, budget));
        return {};
    }
    if (xml::is_element(family, "barChart")) {
        chart.kind = chart::ChartKind::Bars;
        if (attr(child(family, "barDir"), "val") == "bar") chart.orientation = chart::Orientation::Horizontal;
        chart.stacking = grouping_stacking(family);
    } else if (xml::is_element(family, "lineChart")) {
        chart.kind = chart::ChartKind::Lines;
        chart.stacking = grouping_stacking(family);
    } else {
        chart.kind = chart::ChartKind::Pie;
        if (xml::is_element(family, "doughnutChart")) chart.inner_ratio = hole_ratio(family);
    }
    CategorySeries data = BRIVANE_TRY(category_series(family, budget));
    chart.categories = std::move(data.categories);
    chart.series = std::move(data.series);
    return {};
}

bool has_data(const chart::ChartElement& chart) {
    return std::ranges::any_of(
        chart.series, [](const chart::Serie& serie) { return !serie.values.empty() || !serie.points.empty(); });
}

}  // namespace

chart::Stacking grouping_stacking(xml::Node family) {
    const std::optional<std::string_view> grouping = attr(child(family, "grouping"), "val");
    return grouping == "stacked" || grouping == "percentStacked" ? chart::Stacking::Stacked : chart::Stacking::None;
}

std::expected<chart::ChartElement, std::string> from_chart_space(xml::Node root, CellBudget& budget) {
    const xml::Node plot_area = below(root, "plotArea");
    if (!plot_area) return std::unexpected("graphique sans zone de tracé");
    const xml::Node family = first_family(plot_area);
    if (!family) return std::unexpected("famille de graphique non prise en charge");

    chart::ChartElement chart;
    BRIVANE_TRY_MAP(read_family(family, budget, chart), budget_reason);
    if (!has_data(chart)) return std::unexpected("graphique sans données en cache");
    return chart;
}

}  // namespace brivane::interop::read
