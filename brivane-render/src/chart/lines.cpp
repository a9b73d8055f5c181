#include "brivane-render/src/chart/lines.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "brivane-render/src/chart/chart_colors.hpp"
#include "brivane-render/src/chart/chart_shape.hpp"
#include "brivane-render/src/chart/dash_segments.hpp"
#include "brivane-render/src/chart/marker.hpp"
#include "brivane-render/src/chart/number_format.hpp"

namespace brivane::render {
namespace {

constexpr double dash_length = 12;
constexpr double dash_gap = 8;
// Round caps turn these short pieces into dots.
constexpr double dot_length = 2.5;
constexpr double dot_gap = 6;
constexpr double point_label_gap = 6;  // between a point and its label

// A series' points, each with the value it shows.
struct Plotted {
    std::vector<Point> points;
    std::vector<double> values;
};

// Points at the centres of the n bands; a stacked chart plots the running
// sums, which the series adds its values to.
Plotted plot_series(const chart::Serie& serie, const ChartMarks& marks, std::size_t n, std::vector<double>* sums) {
    const Rect& plot = marks.plot;
    const double band = plot.w / double(n);
    Plotted plotted;
    for (std::size_t j = 0; j < serie.values.size(); ++j) {
        double value = serie.values[j];
        if (!std::isfinite(value)) continue;
        plotted.values.push_back(value);
        if (sums != nullptr) value = (*sums)[j] += value;
        plotted.points.push_back({plot.x + band * (double(j) + 0.5),
                                  scale_y(plot, *marks.ys, clamp_to_scale(*marks.ys, value))});
    }
    return plotted;
}

void paint_stroke(const chart::Serie& serie, std::span<const Point> points, const ChartPaint& paint,
                  ColorWord color) {
    const Stroke stroke{serie.stroke_width, color};
    if (serie.dash == chart::Dash::Solid) {
        paint.painter.polyline(points, paint.frame, stroke);
        return;
    }
    const bool dashed = serie.dash == chart::Dash::Dashed;
    for (const Segment& s : dash_segments(points, dashed ? dash_length : dot_length, dashed ? dash_gap : dot_gap)) {
        const std::array<Point, 2> piece{{{s.x0, s.y0}, {s.x1, s.y1}}};
        paint.painter.polyline(piece, paint.frame, stroke);
    }
}

// One pixel column of a line whose points lie closer than a device pixel
// across: from its first point's x to its last's, the span of their heights.
struct ColumnSpan {
    double x0 = 0;
    double x1 = 0;
    double top = 0;  // the smallest y: the highest value
    double bottom = 0;
};

std::vector<ColumnSpan> column_spans(const std::vector<Point>& points) {
    std::vector<ColumnSpan> spans;
    for (std::size_t begin = 0, end = 0; begin < points.size(); begin = end) {
        const double column = std::floor(points[begin].x / finest_pixel);
        ColumnSpan span{points[begin].x, points[begin].x, points[begin].y, points[begin].y};
        for (end = begin; end < points.size() && std::floor(points[end].x / finest_pixel) == column; ++end) {
            span.x1 = points[end].x;
            span.top = std::min(span.top, points[end].y);
            span.bottom = std::max(span.bottom, points[end].y);
        }
        spans.push_back(span);
    }
    return spans;
}

// The tops of the columns, left to right: what an area fills down from.
std::vector<Point> span_tops(const std::vector<ColumnSpan>& spans) {
    std::vector<Point> tops;
    for (const ColumnSpan& span : spans) {
        tops.push_back({span.x0, span.top});
        if (span.x1 > span.x0) tops.push_back({span.x1, span.top});
    }
    return tops;
}

// The outline of the columns grown by `half` on every side: along their tops,
// then back along their bottoms. A line through the points covers, at each
// pixel, the span of its points there: filled, the outline shows the line
// `2 × half` wide (or its markers `2 × half` across) as one shape, its colour
// laid on once, as a stroke's is.
std::vector<Point> band_outline(const std::vector<ColumnSpan>& spans, double half) {
    std::vector<Point> outline;
    for (const ColumnSpan& span : spans) {
        outline.push_back({span.x0, span.top - half});
        outline.push_back({span.x1, span.top - half});
    }
    for (auto span = spans.rbegin(); span != spans.rend(); ++span) {
        outline.push_back({span->x1, span->bottom + half});
        outline.push_back({span->x0, span->bottom + half});
    }
    outline.front().x -= half;
    outline[outline.size() / 2 - 1].x += half;
    outline[outline.size() / 2].x += half;
    outline.back().x -= half;
    return outline;
}

// The line's points, closed down to the line below (a stacked chart's last
// one, walked back) or else to the base.
std::vector<Point> area_polygon(const std::vector<Point>& points, const std::vector<Point>& below, double base) {
    std::vector<Point> area = points;
    if (!below.empty()) {
        area.insert(area.end(), below.rbegin(), below.rend());
    } else {
        area.push_back({points.back().x, base});
        area.push_back({points.front().x, base});
    }
    return area;
}

// Above each point, pulled inside the plot.
void place_value_labels(const Plotted& plotted, const ChartMarks& marks, const ChartPaint& paint,
                        std::vector<ValueLabel>& placed) {
    const Rect& plot = marks.plot;
    for (std::size_t k = 0; k < plotted.points.size(); ++k) {
        TextLayout label = paint.label(format_value(marks.chart.value_labels, plotted.values[k]));
        const Point& p = plotted.points[k];
        const double x = keep_within(p.x - label.width / 2, label.width, plot.x, plot.x + plot.w);
        const double y = keep_within(p.y - label.height - point_label_gap, label.height, plot.y, plot.y + plot.h);
        placed.push_back({std::move(label), x, y});
    }
}

}  // namespace

std::vector<ValueLabel> paint_lines(const ChartMarks& marks, const ChartPaint& paint) {
    const chart::ChartElement& chart = marks.chart;
    std::vector<ValueLabel> labels;
    const std::size_t n = category_count(chart);
    if (n == 0) return labels;
    const bool stacked = chart.stacking == chart::Stacking::Stacked;
    const double base = scale_y(marks.plot, *marks.ys, clamp_to_scale(*marks.ys, 0));
    std::vector<double> sums(stacked ? n : 0);
    std::vector<Point> below;  // a stacked chart's last line drawn; always empty otherwise
    // Bands narrower than a device pixel: the line, and its markers, are drawn
    // as the span of their points in each pixel column, and value labels would
    // pile up unreadable.
    const bool fine = marks.plot.w / double(n) < finest_pixel;
    // Areas that overlap are drawn last first, the first series in front.
    const bool back_to_front = chart.area && !stacked;
    for (std::size_t k = 0; k < chart.series.size(); ++k) {
        const std::size_t i = back_to_front ? chart.series.size() - 1 - k : k;
        const chart::Serie& serie = chart.series[i];
        const Plotted plotted = plot_series(serie, marks, n, stacked ? &sums : nullptr);
        if (plotted.points.size() < 2) continue;
        const std::vector<ColumnSpan> spans = fine ? column_spans(plotted.points) : std::vector<ColumnSpan>{};
        const std::vector<Point> tops = fine ? span_tops(spans) : plotted.points;
        const Color color = series_color(serie, i, paint.opacity);
        if (chart.area) {
            // The opacities act once more on the area.
            const float fade = paint.opacity * chart.area_opacity * serie.opacity;
            paint.painter.fill_polygon(area_polygon(tops, below, base), paint.frame,
                                       color.with_opacity(fade).to_word());
        }
        if (stacked) below = tops;
        if (fine) {
            paint.painter.fill_polygon(band_outline(spans, serie.stroke_width / 2), paint.frame, color.to_word());
            if (serie.points_visible) {
                paint.painter.fill_polygon(band_outline(spans, serie.point_size / 2), paint.frame, color.to_word());
            }
            continue;
        }
        paint_stroke(serie, plotted.points, paint, color.to_word());
        if (serie.points_visible) {
            SeriesMarkers markers(paint, marks_clip(marks), serie.point_size, color.to_word());
            for (const Point& p : plotted.points) markers.paint(p);
        }
        if (chart.value_labels.visible) place_value_labels(plotted, marks, paint, labels);
    }
    return labels;
}

}  // namespace brivane::render
