// The inspector repaints every frame: a scatter chart with two series and
// every section open (about fifty labels, their zones and the band filter),
// recorded and replayed into a recording at scale 2, in the stage of a
// 3200 × 1800 window.

#include <benchmark/benchmark.h>

#include "brivane-editor/src/editor_state.hpp"
#include "brivane-panels/src/inspector/inspector.hpp"
#include "brivane-render/src/painter/recording.hpp"

namespace {

using namespace brivane;

model::Element scatter_chart() {
    chart::ChartElement chart;
    chart.kind = chart::ChartKind::Scatter;
    for (const char* label : {"Europe", "Amérique"}) {
        chart::Serie serie;
        serie.label = label;
        serie.points = {{1, 2}, {2, 3.5}, {3, 2.75}, {4, 5}};
        chart.series.push_back(std::move(serie));
    }
    return model::Element::make({200, 150, 1200, 675, 0}, model::KnownElementKind{Box(std::move(chart))});
}

void inspector_paint(benchmark::State& state) {
    editor::EditorState editor;
    editor.current().elements.push_back(scatter_chart());
    editor.selection = {editor.current().elements.back().id};
    render::TextContext cx = render::TextContext::make();
    panels::inspector::Inspector inspector;
    inspector.expand_all();
    const double scale = 2;
    const Rect stage{0, 90 * scale, 3200, 1800 - 154 * scale};
    const auto paint = [&] {
        render::Recording out;
        inspector.paint(out, cx, editor, stage, true, scale);
        benchmark::DoNotOptimize(out.ops.data());
    };
    paint();  // the labels' fonts and shapes warmed, as by the first frame
    for (auto _ : state) paint();
    state.counters["zones"] = double(inspector.zones.size());
}
BENCHMARK(inspector_paint)->Unit(benchmark::kMillisecond);

}  // namespace
