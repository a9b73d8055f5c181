#include "brivane-render/src/chart/label_spread.hpp"

#include <algorithm>
#include <limits>

#include "brivane-render/src/chart/chart_paint.hpp"

namespace brivane::render {
namespace {

// Whether the labels shown at this step and cut to `longest` keep the gap.
bool keeps_gap(std::span<const double> extents, double lo, double hi, double band, double gap, std::size_t step,
               double longest) {
    double previous_end = -std::numeric_limits<double>::infinity();
    for (std::size_t j = 0; j < extents.size(); j += step) {
        const double extent = std::min(extents[j], longest);
        const double start = keep_within(lo + band * (double(j) + 0.5) - extent / 2, extent, lo, hi);
        if (!(start - previous_end >= gap)) return false;
        previous_end = start + extent;
    }
    return true;
}

}  // namespace

LabelSpread spread_labels(std::span<const double> extents, double lo, double hi, double band, double gap,
                          bool cut) {
    const double uncut = std::numeric_limits<double>::infinity();
    // A step as long as the list shows the first label alone, which always fits.
    for (std::size_t step = 1; step < extents.size(); ++step) {
        const double longest = cut ? band * double(step) : uncut;
        if (keeps_gap(extents, lo, hi, band, gap, step, longest)) return {step, longest};
    }
    return {std::max<std::size_t>(extents.size(), 1), cut ? hi - lo : uncut};
}

}  // namespace brivane::render
