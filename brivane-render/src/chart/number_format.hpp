#pragma once
// Numbers as the chart writes them: tick labels and value labels.

#include <string>
#include <vector>

#include "brivane-core/src/chart/axis.hpp"
#include "brivane-render/src/chart/scale.hpp"

namespace brivane::render {

// Fixed-point with exactly `decimals` digits after the point (no point for 0;
// at most 255), rounded from the exact binary value with ties to even. A
// negative value keeps its "-" even when it rounds to zero. The locale plays no
// part.
std::string format_number(int decimals, double value);

// How many decimals the tick labels take: as many as the first step needs (0
// for fewer than two ticks), and more while two neighbouring ticks would read
// the same; never more than 6.
int tick_decimals(const std::vector<double>& ticks);

// The label of each tick, all with the decimals tick_decimals gives.
std::vector<std::string> tick_labels(const Scale& scale);

// The prefix, the value with the labels' decimals, the suffix, nothing between.
std::string format_value(const chart::ValueLabels& labels, double value);

}  // namespace brivane::render
