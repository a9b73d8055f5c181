#pragma once
// The chart's legend: which series it names, the zone it takes from the plot
// and the rows painted in that zone.

#include <string>
#include <vector>

#include "brivane-core/src/chart/chart_element.hpp"
#include "brivane-core/src/color.hpp"
#include "brivane-core/src/plane.hpp"
#include "brivane-render/src/chart/chart_paint.hpp"
#include "brivane-render/src/scene/text_context.hpp"

namespace brivane::render {

struct LegendEntry {
    std::string label;
    Color color;  // no opacity applied

    bool operator==(const LegendEntry&) const = default;
};

// One entry per series, in order, when the legend is visible and there are at
// least two series; none otherwise.
std::vector<LegendEntry> legend_entries(const chart::ChartElement& chart);

// Takes the legend's zone off the plot: a row along its bottom at most a third
// of its height, or a column on its right at most a third of its width. Sizes
// stay at least 1.
Rect split_legend_zone(Rect& plot, const std::vector<LegendEntry>& entries, const chart::ChartElement& chart,
                       TextContext& cx);

// A swatch and the label of each entry, stacked and centred vertically in a
// right zone, side by side along a bottom one, all within the zone: labels too
// long are cut with "…" (along a bottom row, the longest first, down to the
// same length), and when a right zone lacks height for every row, its last row
// that fits says "…" alone in place of those left out.
void paint_legend_rows(const Rect& zone, const std::vector<LegendEntry>& entries, chart::LegendPosition position,
                       const ChartPaint& paint);

}  // namespace brivane::render
