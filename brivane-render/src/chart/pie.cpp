#include "brivane-render/src/chart/pie.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "brivane-render/src/chart/chart_colors.hpp"
#include "brivane-render/src/chart/chart_shape.hpp"

namespace brivane::render {
namespace {

constexpr double twelve_o_clock = -1.5707963267948966;
constexpr double full_turn = 6.283185307179586;
constexpr double max_inner_ratio = 0.95;

double slice_value(const chart::Serie& serie) {
    if (serie.values.empty() || !std::isfinite(serie.values.front())) return 0;
    return std::max(serie.values.front(), 0.0);
}

// A NaN ratio takes the lower bound: no hole.
double hole_ratio(double inner_ratio) {
    return std::isnan(inner_ratio) ? 0 : std::clamp(inner_ratio, 0.0, max_inner_ratio);
}

// Slices whose arc at the rim is thinner than a device pixel, gathered in turn
// into wedges at least that wide: a hundred thousand slices paint as a few
// thousand wedges that look like them. A wedge takes the slices' colours
// averaged by sweep, as the pixels they share would show them.
class MergedSlices {
public:
    MergedSlices(Sector& sector, Painter& painter)
        : sector_(sector), painter_(painter), finest_sweep_(finest_pixel / sector.radius) {}
    MergedSlices(const MergedSlices&) = delete;
    MergedSlices& operator=(const MergedSlices&) = delete;
    ~MergedSlices() { flush(); }

    void add(double sweep, Color color) {
        if (!(sweep < finest_sweep_)) {
            flush();
            sector_.sweep = sweep;
            sector_.color = color.to_word();
            paint();
            return;
        }
        const double opaque = sweep * color.a;
        sweep_ += sweep;
        alpha_ += opaque;
        red_ += opaque * color.r;
        green_ += opaque * color.g;
        blue_ += opaque * color.b;
        if (!(sweep_ < finest_sweep_)) flush();
    }

private:
    void flush() {
        if (!(sweep_ > 0)) return;
        const auto channel = [&](double weighted) {
            return std::uint8_t(std::lround(alpha_ > 0 ? weighted / alpha_ : 0));
        };
        sector_.sweep = sweep_;
        sector_.color = Color{channel(red_), channel(green_), channel(blue_),
                              std::uint8_t(std::lround(alpha_ / sweep_))}.to_word();
        paint();
        sweep_ = alpha_ = red_ = green_ = blue_ = 0;
    }

    void paint() {
        painter_.fill_sector(sector_);
        sector_.start += sector_.sweep;
    }

    Sector& sector_;
    Painter& painter_;
    double finest_sweep_;
    // The slices gathered so far: their sweep, and their sweeps weighted by alpha
    // and by each channel's share of it.
    double sweep_ = 0;
    double alpha_ = 0;
    double red_ = 0;
    double green_ = 0;
    double blue_ = 0;
};

}  // namespace

void paint_pie(const ChartMarks& marks, const ChartPaint& paint) {
    const std::vector<chart::Serie>& series = marks.chart.series;
    std::vector<double> values;
    double sum = 0;
    for (const chart::Serie& serie : series) {
        values.push_back(slice_value(serie));
        sum += values.back();
    }
    if (std::isinf(sum)) {
        // Finite slices adding up past the largest double: shared out in
        // proportion to the largest one instead, whose share is the same.
        const double largest = *std::max_element(values.begin(), values.end());
        sum = 0;
        for (double& value : values) sum += value /= largest;
    }
    if (!(sum > 0)) return;
    const Rect& plot = marks.plot;
    Sector sector;
    sector.cx = plot.x + plot.w / 2;
    sector.cy = plot.y + plot.h / 2;
    sector.radius = std::min(plot.w, plot.h) / 2;
    sector.inner_ratio = hole_ratio(marks.chart.inner_ratio);
    sector.start = twelve_o_clock;
    sector.frame = paint.frame;
    MergedSlices slices(sector, paint.painter);
    for (std::size_t i = 0; i < series.size(); ++i) {
        slices.add(values[i] / sum * full_turn, series_color(series[i], i, paint.opacity));
    }
}

}  // namespace brivane::render
