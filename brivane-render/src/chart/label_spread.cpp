#include "brivane-render/src/chart/label_spread.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "brivane-render/src/chart/chart_paint.hpp"

namespace brivane::render {
namespace {

// Whether the labels shown at this step and cut to `longest` keep the gap.
bool keeps_gap(std::size_t count, const LabelExtent& extent, double lo, double hi, double band, double gap,
               std::size_t step, double longest) {
    double previous_end = -std::numeric_limits<double>::infinity();
    for (std::size_t j = 0; j < count; j += step) {
        const double length = std::min(extent(j), longest);
        const double start = keep_within(lo + band * (double(j) + 0.5) - length / 2, length, lo, hi);
        if (!(start - previous_end >= gap)) return false;
        previous_end = start + length;
    }
    return true;
}

// The smallest step that can keep the gap: each label shown starts at least
// `gap` after the one before and at most at `hi`, so no more than
// (hi − lo) / gap + 1 of them fit.
std::size_t fewest_step(std::size_t count, double lo, double hi, double gap) {
    const double fit = std::floor((hi - lo) / gap) + 1;
    if (!(gap > 0) || !(fit >= 1) || !(fit < double(count))) return 1;
    return std::size_t(std::ceil(double(count) / fit));
}

}  // namespace

LabelSpread spread_labels(std::size_t count, const LabelExtent& extent, double lo, double hi, double band,
                          double gap, bool cut) {
    const double uncut = std::numeric_limits<double>::infinity();
    const auto spread = [&](std::size_t step) { return LabelSpread{step, cut ? band * double(step) : uncut}; };
    const auto keeps = [&](std::size_t step) {
        return keeps_gap(count, extent, lo, hi, band, gap, step, spread(step).longest);
    };
    // A step as long as the list shows the first label alone, which always fits.
    const LabelSpread alone{std::max<std::size_t>(count, 1), cut ? hi - lo : uncut};
    std::size_t step = fewest_step(count, lo, hi, gap);
    if (count <= exact_spread_count) {
        for (; step < count; ++step) {
            if (keeps(step)) return spread(step);
        }
        return alone;
    }
    std::size_t failed = step - 1;  // the longest step known to fail; 0 for none
    while (!keeps(step)) {
        failed = step;
        if (step + 1 >= count) return alone;
        step = std::min(step * 2, count - 1);
    }
    while (step - failed > 1) {
        const std::size_t middle = failed + (step - failed) / 2;
        (keeps(middle) ? step : failed) = middle;
    }
    return spread(step);
}

}  // namespace brivane::render
