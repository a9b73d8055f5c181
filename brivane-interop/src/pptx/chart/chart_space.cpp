#include "brivane-interop/src/pptx/chart/chart_space.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "brivane-core/src/text/decimal.hpp"
#include "brivane-core/src/text/white_space.hpp"
#include "brivane-core/src/try.hpp"
#include "brivane-interop/src/pptx/chart/series.hpp"
#include "brivane-interop/src/pptx/chart/series_look.hpp"
#include "brivane-interop/src/pptx/read/lookup.hpp"

namespace brivane::interop::read {
namespace {

const std::string unreadable = "données de graphique illisibles";

ChartRefused budget_reason(BudgetSpent) { return {unreadable}; }

constexpr std::array<std::string_view, 6> drawn_families = {"barChart", "lineChart",     "areaChart",
                                                            "pieChart", "doughnutChart", "scatterChart"};

// A family's element name, a 3-D family's as the flat one it is drawn as
// ("bar3DChart" as "barChart").
std::string_view flat_family(xml::Node family) {
    std::string_view name = xml::local_name(family.name());
    if (name == "bar3DChart") return "barChart";
    if (name == "line3DChart") return "lineChart";
    if (name == "area3DChart") return "areaChart";
    if (name == "pie3DChart") return "pieChart";
    return name;
}

bool is_family(xml::Node node) {
    const std::string_view name = xml::local_name(node.name());
    return node.type() == pugi::node_element && name.ends_with("Chart");
}

// The plot area's first child of a family this editor draws, 3-D ones as their
// flat family; a null node when none.
xml::Node first_family(xml::Node plot_area) {
    for (xml::Node node : plot_area.children()) {
        if (!is_family(node)) continue;
        if (std::ranges::find(drawn_families, flat_family(node)) != drawn_families.end()) return node;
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

// Whether the chart space counts its date serials from 1904.
bool counts_from_1904(xml::Node root) {
    const std::optional<std::string_view> value = attr(child(root, "date1904"), "val");
    return value == "1" || value == "true";
}

// A scatter chart's series: points paired from the x and y caches up to the shorter.
std::expected<std::vector<chart::Serie>, BudgetSpent> scatter_series(xml::Node family, CellBudget& budget) {
    std::vector<chart::Serie> series;
    for (xml::Node ser : family.children()) {
        if (!xml::is_element(ser, "ser")) continue;
        if (!budget.take(series_cells)) return std::unexpected(BudgetSpent{});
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

// The deck draws a pie's slices one per series, from each one's first value: the
// slices of the format's one series become series of one value, named by their
// categories (by their 1-based place when there are none).
void slices_as_series(chart::ChartElement& chart) {
    if (chart.series.empty()) return;
    chart::Serie whole = std::move(chart.series.front());
    std::vector<chart::Serie> slices;
    slices.reserve(whole.values.size());
    for (std::size_t i = 0; i < whole.values.size(); ++i) {
        chart::Serie slice;
        slice.label = i < chart.categories.size() && !chart.categories[i].empty() ? chart.categories[i]
                                                                                   : std::to_string(i + 1);
        slice.values = {whole.values[i]};
        slices.push_back(std::move(slice));
    }
    chart.series = std::move(slices);
    chart.categories = {std::move(whole.label)};
}

// Whether the category axis runs against the deck's drawing order: the deck draws
// categories left to right and top to bottom, the format's axes run left to right
// and bottom to top unless their orientation is "maxMin".
bool categories_reversed(xml::Node plot_area, const chart::ChartElement& chart) {
    xml::Node axis = child(plot_area, "catAx");
    if (!axis) axis = child(plot_area, "dateAx");
    const bool max_min = attr(child(child(axis, "scaling"), "orientation"), "val") == "maxMin";
    return max_min != (chart.orientation == chart::Orientation::Horizontal);
}

void reverse_categories(chart::ChartElement& chart) {
    std::ranges::reverse(chart.categories);
    const std::size_t count = chart.categories.size();
    for (chart::Serie& serie : chart.series) {
        // Values past the categories have no place on the axis; the first `count` turn round.
        if (serie.values.size() < count) serie.values.resize(count);
        std::reverse(serie.values.begin(), serie.values.begin() + std::ptrdiff_t(count));
    }
}

// The kind, shape and data of `family`, onto the defaults `chart` already holds;
// what could not be carried goes to `losses`.
std::expected<void, BudgetSpent> read_family(xml::Node root, xml::Node plot_area, xml::Node family,
                                             CellBudget& budget, ImportedChart& out) {
    chart::ChartElement& chart = out.chart;
    const std::string_view name = flat_family(family);
    if (name == "scatterChart") {
        chart.kind = chart::ChartKind::Scatter;
        chart.series = BRIVANE_TRY(scatter_series(family, budget));
        return {};
    }
    const bool pie = name == "pieChart" || name == "doughnutChart";
    if (name == "barChart") {
        chart.kind = chart::ChartKind::Bars;
        if (attr(child(family, "barDir"), "val") == "bar") chart.orientation = chart::Orientation::Horizontal;
    } else if (pie) {
        chart.kind = chart::ChartKind::Pie;
        if (name == "doughnutChart") chart.inner_ratio = hole_ratio(family);
    } else {
        chart.kind = chart::ChartKind::Lines;
        if (name == "areaChart") {
            // The format's areas are as opaque as their colours.
            chart.area = true;
            chart.area_opacity = 1.0f;
        }
    }
    if (!pie) {
        chart.stacking = grouping_stacking(family);
        if (attr(child(family, "grouping"), "val") == "percentStacked") {
            out.losses.emplace_back("empilement à 100 % importé comme empilement simple");
        }
    }
    CategorySeries data = BRIVANE_TRY(category_series(family, counts_from_1904(root), budget));
    chart.categories = std::move(data.categories);
    chart.series = std::move(data.series);
    if (data.outer_levels_dropped) {
        out.losses.emplace_back("catégories à plusieurs niveaux : seul le dernier niveau est importé");
    }
    if (pie) {
        if (chart.series.size() > 1) {
            out.losses.emplace_back("secteurs ou anneau : seule la première série est importée");
        }
        // Each slice becomes a series of its own.
        if (!chart.series.empty() && !budget.take(series_cells * chart.series.front().values.size())) {
            return std::unexpected(BudgetSpent{});
        }
        slices_as_series(chart);
    } else if (categories_reversed(plot_area, chart)) {
        reverse_categories(chart);
    }
    return {};
}

// How the chart is drawn, onto its data; what the deck cannot show is one loss.
void read_look(xml::Node root, xml::Node plot_area, xml::Node family, const ChartTheme& theme, ImportedChart& out) {
    chart::ChartElement& chart = out.chart;
    const int style = chart_style(root);
    FormatLosses losses;
    losses.three_d = flat_family(family) != xml::local_name(family.name());
    if (chart.kind == chart::ChartKind::Pie) {
        const std::vector<std::optional<Color>> colors =
            slice_colors(family, child(family, "ser"), chart.series.size(), theme, style, losses);
        for (std::size_t i = 0; i < chart.series.size(); ++i) chart.series[i].color = colors[i];
    } else {
        read_series_looks(family, chart, chart.series, theme, style, losses);
    }
    if (chart.kind == chart::ChartKind::Scatter) scatter_lines_as_lines(family, chart, losses);
    read_chart_frame(root, plot_area, family, theme, chart, losses);
    set_automatic_zero(chart);
    out.title = read_chart_title(root, chart, theme);
    out.area = read_chart_area(child(root, "spPr"), theme, losses);
    if (std::string lost = losses.message(); !lost.empty()) out.losses.push_back(std::move(lost));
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

std::expected<ImportedChart, ChartRefused> from_chart_space(xml::Node root, CellBudget& budget,
                                                            const ChartTheme& theme) {
    const xml::Node plot_area = below(root, "plotArea");
    if (!plot_area) return std::unexpected(ChartRefused{"graphique sans zone de tracé"});
    const xml::Node family = first_family(plot_area);
    if (!family) return std::unexpected(ChartRefused{"famille de graphique non prise en charge"});

    ImportedChart out;
    std::size_t families = 0;
    for (xml::Node node : plot_area.children()) families += is_family(node) ? 1 : 0;
    if (families > 1) out.losses.emplace_back("graphique combiné : seule la première famille est importée");
    BRIVANE_TRY_MAP(read_family(root, plot_area, family, budget, out), budget_reason);
    if (!has_data(out.chart)) return std::unexpected(ChartRefused{"graphique sans données en cache"});
    read_look(root, plot_area, family, theme, out);
    // Side by side, the format's horizontal bars put the first series nearest
    // the axis's start, at the bottom of its band, and list it last in the legend;
    // the deck draws and lists the first at the top.
    chart::ChartElement& chart = out.chart;
    if (chart.orientation == chart::Orientation::Horizontal && chart.stacking == chart::Stacking::None) {
        std::ranges::reverse(chart.series);
    }
    return out;
}

}  // namespace brivane::interop::read
