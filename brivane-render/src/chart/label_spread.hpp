#pragma once
// Which category labels a chart shows so that none touches another.

#include <cstddef>
#include <functional>

namespace brivane::render {

struct LabelSpread {
    std::size_t step = 1;  // every step-th label shows, from the first
    double longest = 0;    // labels longer than this along the axis are cut to it
};

// The extent along the axis of label j, asked for only when a step to try
// shows that label: a chart of a hundred thousand categories lays out no more
// labels than can show.
using LabelExtent = std::function<double(std::size_t)>;

// Label j of `count` (of extent extent(j) along the axis) is centred on band j,
// the bands `band` long from `lo`, then moved as little as needed into [lo, hi].
// The step is the smallest at which every two neighbouring labels shown keep
// `gap` between them; when `cut`, labels longer than step bands are first cut
// to that length (otherwise nothing is cut). The first label always shows.
// Steps that would show more labels than [lo, hi] holds at `gap` apart are never
// tried. Past exact_spread_count labels, the step is found by doubling, then
// halving the interval, as if every longer step kept the gap too.
LabelSpread spread_labels(std::size_t count, const LabelExtent& extent, double lo, double hi, double band,
                          double gap, bool cut);

inline constexpr std::size_t exact_spread_count = 1024;

}  // namespace brivane::render
