#pragma once
// How each series of a chart part is drawn, read into the deck's series: its
// colour (its own fill or line, else the chart style's automatic colour), its
// line's width and dashes, its markers, and a pie's slice colours.

#include <cstddef>
#include <optional>
#include <vector>

#include "brivane-core/src/chart/chart_element.hpp"
#include "brivane-interop/src/pptx/chart/chart_theme.hpp"
#include "brivane-interop/src/pptx/chart/format_losses.hpp"
#include "brivane-interop/src/pptx/xml/node.hpp"

namespace brivane::interop::read {

// The colour a fill choice of `properties` (an spPr or a line) shows, none when
// it names none; transparent for noFill. Gradients, patterns and pictures come
// as their first colour and are a loss.
std::optional<Color> fill_of(xml::Node properties, const ChartTheme& theme, FormatLosses& losses);

// The look of the ser children of `family` onto `series`, one for one in order,
// for a chart of `chart`'s kind: bars and areas take their fill (the one all
// their points name, when each names the same), lines and
// scatter points their line (2.25 points wide when it names no width) and
// markers. What they say that the deck cannot draw goes to `losses`.
void read_series_looks(xml::Node family, const chart::ChartElement& chart, std::vector<chart::Serie>& series,
                       const ChartTheme& theme, int style, FormatLosses& losses);

// The colours of the `count` slices of a pie's series `ser`: each data point's
// own fill (dPt), else, when the family varies its colours by point, the chart
// style's automatic colour of the point, else the series' own or automatic one.
std::vector<std::optional<Color>> slice_colors(xml::Node family, xml::Node ser, std::size_t count,
                                               const ChartTheme& theme, int style, FormatLosses& losses);

}  // namespace brivane::interop::read
