#include "brivane-render/src/chart/legend.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "brivane-render/src/chart/chart_colors.hpp"
#include "brivane-render/src/chart/chart_labels.hpp"
#include "brivane-render/src/chart/chart_shape.hpp"

namespace brivane::render {
namespace {

constexpr double swatch_size = 14;
constexpr double swatch_radius = 3;
constexpr double swatch_gap = 8;      // between a swatch and its label
constexpr double entry_gap = 20;      // between a label and the next swatch
constexpr double zone_padding = 8;    // before the first swatch
constexpr double label_offset = zone_padding + swatch_size + swatch_gap;  // from a zone's left edge
constexpr double right_padding = 8;  // a right zone's room after its widest label
constexpr double plot_gap = 12;      // between the plot and the zone
constexpr double row_padding = 8;
// The zone takes at most this part of the plot's width (right) or height
// (bottom): a third.
constexpr double max_share_parts = 3;

// A row is as tall as the larger of the label size and a swatch, and padded.
double row_height(double label_size) { return std::max(label_size, swatch_size) + row_padding; }

// The entry's swatch at (x, y) in a row r high, and its label after it.
void paint_entry(const LegendEntry& entry, const TextLayout& label, double x, double y, double r,
                 const ChartPaint& paint) {
    const Rect swatch{x, y + (r - swatch_size) / 2, swatch_size, swatch_size};
    paint.painter.fill_rect(swatch, paint.frame, paint.faded(entry.color), swatch_radius);
    paint.paint_label(label, x + swatch_size + swatch_gap, y + (r - label.height) / 2);
}

// How long the longest labels may be for all of them to take at most `room`:
// no limit when they fit whole, else one length for every label longer than it.
double cut_length(std::vector<double> widths, double room) {
    double total = 0;
    for (double w : widths) total += w;
    if (total <= room) return std::numeric_limits<double>::infinity();
    std::sort(widths.begin(), widths.end());
    double shorter = 0;  // taken by the labels below the length
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const double length = (room - shorter) / double(widths.size() - i);
        if (length <= widths[i]) return std::max(length, 0.0);
        shorter += widths[i];
    }
    return std::max(room, 0.0);
}

TextLayout fitted_label(const std::string& text, double max_width, const ChartPaint& paint) {
    return paint.label(fit_label(paint.cx, text, paint.label_size, max_width));
}

// One entry per row, the block centred vertically; rows that the zone lacks
// room for give way to a last row of "…".
void paint_column(const Rect& zone, const std::vector<LegendEntry>& entries, const ChartPaint& paint) {
    const double r = row_height(paint.label_size);
    const double label_width = zone.w - label_offset - right_padding;
    std::size_t rows = entries.size();
    if (r * double(rows) > zone.h) rows = std::size_t(std::max(std::floor(zone.h / r), 1.0));
    const bool cut = rows < entries.size();
    const double x = zone.x + zone_padding;
    double y = zone.y + std::max(zone.h - r * double(rows), 0.0) / 2;
    for (std::size_t i = 0; i < rows; ++i, y += r) {
        if (cut && i + 1 == rows) {
            const TextLayout more = paint.label(ellipsis);
            paint.paint_label(more, x, y + (r - more.height) / 2);
        } else {
            paint_entry(entries[i], fitted_label(entries[i].label, label_width, paint), x, y, r, paint);
        }
    }
}

// The entries side by side. When their labels are too long for the zone, the
// longest are cut to one length, the longest that lets every entry fit.
void paint_row(const Rect& zone, const std::vector<LegendEntry>& entries, const ChartPaint& paint) {
    const double r = zone.h;
    const double room = zone.w - zone_padding - double(entries.size()) * (swatch_size + swatch_gap) -
                        double(entries.size() - 1) * entry_gap;
    // Without room even for the swatches, every label is cut to nothing: none
    // needs measuring.
    double longest = 0;
    if (!(room < 0)) {
        std::vector<double> widths;
        for (const LegendEntry& entry : entries) widths.push_back(layout_width(paint.cx, entry.label, paint.label_size));
        longest = cut_length(widths, room);
    }
    double x = zone.x + zone_padding;
    const double end = paint.bounds().x + paint.bounds().w;  // nothing shows past the frame
    for (const LegendEntry& entry : entries) {
        if (x >= end) break;
        const TextLayout label = fitted_label(entry.label, longest, paint);
        paint_entry(entry, label, x, zone.y, r, paint);
        x += swatch_size + swatch_gap + label.width + entry_gap;
    }
}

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
        const double r = std::min(row_height(fs), plot.h / max_share_parts);
        const Rect zone{plot.x, plot.y + plot.h - r, plot.w, r};
        plot.h = std::max(plot.h - r - plot_gap, 1.0);
        return zone;
    }
    std::vector<std::string_view> labels;
    for (const LegendEntry& entry : entries) labels.push_back(entry.label);
    const double widest = widest_label(cx, std::move(labels), fs);
    const double width = std::min(widest + label_offset + right_padding, plot.w / max_share_parts);
    const Rect zone{plot.x + plot.w - width, plot.y, width, plot.h};
    plot.w = std::max(plot.w - width - plot_gap, 1.0);
    return zone;
}

void paint_legend_rows(const Rect& zone, const std::vector<LegendEntry>& entries, chart::LegendPosition position,
                       const ChartPaint& paint) {
    if (position == chart::LegendPosition::Right) {
        paint_column(zone, entries, paint);
    } else {
        paint_row(zone, entries, paint);
    }
}

}  // namespace brivane::render
