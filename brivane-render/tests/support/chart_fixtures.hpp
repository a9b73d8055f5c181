#pragma once
// Charts for the chart painting tests: series and charts, the labels' text
// context, size and colour, and the ops a chart records.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "brivane-core/src/chart/chart_element.hpp"
#include "brivane-core/src/model/element.hpp"
#include "brivane-render/src/chart/chart_labels.hpp"
#include "brivane-render/src/chart/paint_chart.hpp"
#include "brivane-render/src/painter/recording.hpp"
#include "brivane-render/src/scene/text_context.hpp"

namespace brivane::render::test_support {

// The size of the charts' labels at their frame's scale.
inline constexpr double fs = 18;
inline const Color text_grey{0x52, 0x52, 0x52, 0xFF};

// One text context for every chart test: nothing registers fonts in it.
inline TextContext& chart_cx() {
    static TextContext cx = TextContext::make();
    return cx;
}

// A label as the chart lays it out.
inline TextLayout chart_label(std::string_view text) { return label_layout(chart_cx(), text, fs); }

inline chart::Serie serie(std::vector<double> values) {
    chart::Serie s;
    s.values = std::move(values);
    return s;
}

inline chart::Serie serie(std::string label, std::vector<double> values) {
    chart::Serie s = serie(std::move(values));
    s.label = std::move(label);
    return s;
}

inline chart::ChartElement chart_of(chart::ChartKind kind, std::vector<chart::Serie> series) {
    chart::ChartElement chart;
    chart.kind = kind;
    chart.series = std::move(series);
    return chart;
}

// The ops the chart records in `frame`.
inline std::vector<Op> recorded_chart(const chart::ChartElement& chart, const model::Transform& frame,
                                      float opacity = 1) {
    model::Element element;
    element.transform = frame;
    element.opacity = opacity;
    Recording painter;
    paint_chart(element, chart, chart_cx(), painter);
    return painter.ops;
}

}  // namespace brivane::render::test_support
