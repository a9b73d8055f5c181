#pragma once
// A chart element as slides and exported chart pictures show it.

#include "brivane-core/src/chart/chart_element.hpp"
#include "brivane-core/src/model/element.hpp"
#include "brivane-render/src/painter/painter.hpp"
#include "brivane-render/src/scene/text_context.hpp"

namespace brivane::render {

// Paints the chart in its element's frame, turned with it and faded by its
// opacity, nothing outside it: a pie's slices, or the axes with their labels
// and titles around the marks, which keep to their plot, with their value
// labels over them; then the legend. A chart without series paints nothing.
// Data and settings, however odd, only ever give finite coordinates.
void paint_chart(const model::Element& element, const chart::ChartElement& chart, TextContext& cx,
                 Painter& painter);

}  // namespace brivane::render
