#pragma once
// The chart the snapshot mode inserts when a chart is selected.

#include <cstdint>

#include "brivane-app/src/snapshot/args.hpp"
#include "brivane-core/src/chart/chart_element.hpp"

namespace brivane::app::snapshot {

// `n` rows, i = 0 … n − 1, read from its JSON form. Every kind but scatter has
// the categories "T1" … "Tn" and the series "CA" (10 + (3i mod 20)) and "Marge"
// (3 + (1.5i mod 10)): Area is lines with their area, Donut a pie with a hole of
// half its radius, Stacked bars stacked. Scatter has the series "Groupe A"
// (i, 3i mod 10) and "Groupe B" (i + 0.5, (2i mod 8) + 0.5), their points shown.
chart::ChartElement demo_chart(ChartKind kind, std::uint64_t n);

}  // namespace brivane::app::snapshot
