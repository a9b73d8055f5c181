#pragma once
// Which category labels a chart shows so that none touches another.

#include <cstddef>
#include <span>

namespace brivane::render {

struct LabelSpread {
    std::size_t step = 1;  // every step-th label shows, from the first
    double longest = 0;    // labels longer than this along the axis are cut to it
};

// Label j (of extent extents[j] along the axis) is centred on band j, the
// bands `band` long from `lo`, then moved as little as needed into [lo, hi].
// The step is the smallest at which every two neighbouring labels shown keep
// `gap` between them; when `cut`, labels longer than step bands are first cut
// to that length (otherwise nothing is cut). The first label always shows.
LabelSpread spread_labels(std::span<const double> extents, double lo, double hi, double band, double gap,
                          bool cut);

}  // namespace brivane::render
