#include "brivane-render/src/chart/bars.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "brivane-render/src/chart/chart_colors.hpp"
#include "brivane-render/src/chart/chart_shape.hpp"
#include "brivane-render/src/chart/number_format.hpp"

namespace brivane::render {
namespace {

constexpr double min_width_ratio = 0.05;
constexpr double max_width_ratio = 1;
constexpr double label_gap = 4;  // between a bar's end and its label

// A NaN ratio takes the lower bound.
double width_ratio(double ratio) {
    return std::isnan(ratio) ? min_width_ratio : std::clamp(ratio, min_width_ratio, max_width_ratio);
}

// The painter skips a rect whose radius is not finite: such a radius rounds nothing.
double corner_radius(double radius) { return std::isfinite(radius) ? radius : 0; }

// The running sums of a stacked chart's category: positive values pile up from
// 0, negative ones down from it.
struct Pile {
    double above = 0;
    double below = 0;
};

// The stretch of the value axis a bar covers, before clamping.
struct Span {
    double lower = 0;
    double upper = 0;
};

Span stacked_span(Pile& pile, double value) {
    double& sum = value < 0 ? pile.below : pile.above;
    const double old = sum;
    sum += value;
    return value < 0 ? Span{sum, old} : Span{old, sum};
}

// Bars thinner than a device pixel, gathered pixel by pixel along the category
// axis: one bar each, so that a hundred thousand categories paint as a few
// thousand rects that look like them.
class MergedBars {
public:
    // `start`: where the category axis starts; `paint` paints one merged bar from
    // its position across, its width and its span of values.
    MergedBars(double start, std::function<void(double, double, Span)> paint)
        : start_(start), paint_(std::move(paint)) {}
    MergedBars(const MergedBars&) = delete;
    MergedBars& operator=(const MergedBars&) = delete;
    ~MergedBars() { flush(); }

    void add(double across, double width, Span span) {
        const double pixel = std::floor((across - start_) / finest_pixel);
        if (pixel != pixel_) {
            flush();
            pixel_ = pixel;
            span_ = span;
        }
        covered_ += width;
        span_.lower = std::min(span_.lower, span.lower);
        span_.upper = std::max(span_.upper, span.upper);
    }

private:
    void flush() {
        if (covered_ > 0) paint_(start_ + pixel_ * finest_pixel, std::min(covered_, finest_pixel), span_);
        covered_ = 0;
    }

    double start_;
    std::function<void(double, double, Span)> paint_;
    double pixel_ = std::numeric_limits<double>::quiet_NaN();
    double covered_ = 0;
    Span span_;
};

class BarPainter {
public:
    BarPainter(const ChartMarks& marks, const ChartPaint& paint)
        : chart_(marks.chart), plot_(marks.plot), ys_(*marks.ys), paint_(paint) {}

    std::vector<ValueLabel> paint_all() const {
        std::vector<ValueLabel> labels;
        const std::size_t n = category_count(chart_);
        if (n == 0) return labels;
        const bool stacked = chart_.stacking == chart::Stacking::Stacked;
        const double band = (horizontal_ ? plot_.h : plot_.w) / double(n);
        const double group = band * width_ratio(chart_.bar_width_ratio);
        const double width = stacked ? group : group / double(chart_.series.size());
        const double start = horizontal_ ? plot_.y : plot_.x;
        const double base = clamp_to_scale(ys_, 0);
        std::vector<Pile> piles(n);
        for (std::size_t i = 0; i < chart_.series.size(); ++i) {
            const chart::Serie& serie = chart_.series[i];
            const ColorWord color = series_color(serie, i, paint_.opacity).to_word();
            const double offset = stacked ? 0 : width * double(i);
            std::optional<MergedBars> merged;
            if (width < finest_pixel) {
                merged.emplace(start, [&](double across, double merged_width, Span span) {
                    paint_.painter.fill_rect(bar_rect(across, merged_width, span), paint_.frame, color, 0);
                });
            }
            for (std::size_t j = 0; j < serie.values.size(); ++j) {
                const double value = serie.values[j];
                if (!std::isfinite(value)) continue;
                const Span span = stacked ? stacked_span(piles[j], value)
                                          : Span{std::min(base, clamp_to_scale(ys_, value)),
                                                 std::max(base, clamp_to_scale(ys_, value))};
                const double across = start + band * double(j) + (band - group) / 2 + offset;
                if (merged) {
                    merged->add(across, width, span);
                    continue;
                }
                const Rect bar = bar_rect(across, width, span);
                paint_.painter.fill_rect(bar, paint_.frame, color, corner_radius(chart_.corner_radius));
                if (chart_.value_labels.visible) labels.push_back(place_label(bar, value));
            }
        }
        return labels;
    }

private:
    // The bar over the span of values, clamped to the scale, `width` wide from `across`.
    Rect bar_rect(double across, double width, Span span) const {
        const double lower = clamp_to_scale(ys_, span.lower);
        const double upper = clamp_to_scale(ys_, span.upper);
        if (horizontal_) {
            const double left = scale_x(plot_, ys_, lower);
            return {left, across, std::max(scale_x(plot_, ys_, upper) - left, 0.0), width};
        }
        const double top = scale_y(plot_, ys_, upper);
        return {across, top, width, std::max(scale_y(plot_, ys_, lower) - top, 0.0)};
    }

    // Centred beyond the bar's end: above an upright bar and after the end of
    // one on its side, or below and before it for a negative value, so that it
    // never lies over the bar on the other side of 0.
    ValueLabel place_label(const Rect& bar, double value) const {
        TextLayout label = paint_.label(format_value(chart_.value_labels, value));
        const bool negative = value < 0;
        double x = 0;
        double y = 0;
        if (horizontal_) {
            x = negative ? bar.x - label_gap - label.width : bar.x + bar.w + label_gap;
            y = bar.y + bar.h / 2 - label.height / 2;
        } else {
            x = bar.x + bar.w / 2 - label.width / 2;
            y = negative ? bar.y + bar.h + label_gap : bar.y - label.height - label_gap;
        }
        x = keep_within(x, label.width, plot_.x, plot_.x + plot_.w);
        y = keep_within(y, label.height, plot_.y, plot_.y + plot_.h);
        return {std::move(label), x, y};
    }

    const chart::ChartElement& chart_;
    const Rect& plot_;
    const Scale& ys_;
    const ChartPaint& paint_;
    const bool horizontal_ = is_horizontal_bars(chart_);
};

}  // namespace

std::vector<ValueLabel> paint_bars(const ChartMarks& marks, const ChartPaint& paint) {
    return BarPainter(marks, paint).paint_all();
}

}  // namespace brivane::render
