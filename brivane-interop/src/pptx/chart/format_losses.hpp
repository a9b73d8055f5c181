#pragma once
// What a chart part's formatting says that the deck's chart cannot show: named
// once per chart, in one warning.

#include <string>

namespace brivane::interop::read {

struct FormatLosses {
    bool trendlines = false;
    bool error_bars = false;
    bool secondary_axes = false;
    bool three_d = false;
    bool shadows = false;
    bool fills = false;  // gradients, patterns and pictures in the chart
    bool point_colors = false;  // bars or areas whose points differ in colour
    bool smooth_lines = false;
    bool marker_shapes = false;
    bool scatter_lines = false;
    bool legend_side = false;
    bool single_legend = false;  // a legend of one series, which the deck does not show
    bool label_kinds = false;  // percentages, category or series names as labels
    bool label_format = false;
    bool label_position = false;  // labels placed elsewhere than the deck draws them
    bool point_labels = false;  // a point's own label, hidden, styled or written apart
    bool unlabelled_kind = false;  // value labels on a pie or a scatter chart, which the deck does not draw
    bool axis_scale = false;  // logarithmic or reversed value axes
    bool axis_format = false;  // value axes whose numbers are written as percentages, with a currency or other text
    bool slice_layout = false;  // a pie's first angle or its exploded slices
    bool data_table = false;

    // "mise en forme du graphique non portée : " and what was lost, in this
    // order; empty when nothing was.
    std::string message() const;
};

}  // namespace brivane::interop::read
