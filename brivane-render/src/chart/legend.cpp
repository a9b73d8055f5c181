#include "brivane-render/src/chart/legend.hpp"

#include <algorithm>

#include "brivane-render/src/chart/chart_colors.hpp"
#include "brivane-render/src/chart/chart_shape.hpp"

namespace brivane::render {
namespace {

constexpr double swatch_size = 14;
constexpr double swatch_radius = 3;
constexpr double swatch_gap = 8;      // between a swatch and its label
constexpr double entry_gap = 20;      // between a label and the next swatch
constexpr double zone_padding = 8;    // before the first swatch
constexpr double right_padding = 24;  // a right zone's width beyond its widest entry
constexpr double plot_gap = 12;       // between the plot and the zone
constexpr double row_padding = 8;

// A row is as tall as the larger of the label size and a swatch, and padded.
double row_height(double label_size) { return std::max(label_size, swatch_size) + row_padding; }

}  // namespace

std::vector<LegendEntry> legend_entries(const chart::ChartElement& chart) {
    std::vector<LegendEntry> entries;
    if (!chart.legend.visible || chart.series.size() < 2) return entries;
    for (std::size_t i = 0; i < chart.series.size(); ++i) {
        entries.push_back({chart.series[i].label, series_base_color(chart.series[i], i)});
    }
    return entries;
}

Rect split_legend_zone(Rect& plot, const std::vector<LegendEntry>& entries, const chart::ChartElement& chart,
                       TextContext& cx) {
    const double fs = label_size(chart);
    if (chart.legend.position == chart::LegendPosition::Bottom) {
        const double r = row_height(fs);
        const Rect zone{plot.x, plot.y + plot.h - r, plot.w, r};
        plot.h = std::max(plot.h - r - plot_gap, 1.0);
        return zone;
    }
    double widest = 0;
    for (const LegendEntry& entry : entries) widest = std::max(widest, layout_width(cx, entry.label, fs));
    const double width = std::min(widest + swatch_size + right_padding, plot.w / 2);
    const Rect zone{plot.x + plot.w - width, plot.y, width, plot.h};
    plot.w = std::max(plot.w - width - plot_gap, 1.0);
    return zone;
}

void paint_legend_rows(const Rect& zone, const std::vector<LegendEntry>& entries, chart::LegendPosition position,
                       const ChartPaint& paint) {
    const double r = row_height(paint.label_size);
    const bool right = position == chart::LegendPosition::Right;
    double x = zone.x + zone_padding;
    double y = right ? zone.y + std::max(zone.h - r * double(entries.size()), 0.0) / 2 : zone.y;
    for (const LegendEntry& entry : entries) {
        const Rect swatch{x, y + (r - swatch_size) / 2, swatch_size, swatch_size};
        paint.painter.fill_rect(swatch, paint.frame, paint.faded(entry.color), swatch_radius);
        const TextLayout label = paint.label(entry.label);
        const double label_x = x + swatch_size + swatch_gap;
        paint.paint_label(label, label_x, y + (r - label.height) / 2);
        if (right) {
            y += r;
        } else {
            x = label_x + label.width + entry_gap;
        }
    }
}

}  // namespace brivane::render
