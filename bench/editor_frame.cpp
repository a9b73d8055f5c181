// The editor window's frame as a redraw makes it: build_frame over a deck of
// three typical slides (a title, a five-line body, three shapes, a 1600 × 1200
// photo), the first fitted in the stage, with the chrome over it (its
// thumbnails cached, the inspector open on the selected title with every
// section expanded), then the render into the window's pixels, at 1600 × 900
// (scale 1) and 3200 × 1800 (scale 2). The canvas alone is timed too, which
// gives the chrome's share, and the chrome with the chart data panel open on
// 7 columns × 12 rows with a cell being edited, which gives the panel's. A
// window never reads its pixels back, so neither does this. The counters split
// each frame into building and rendering. The whole window as the snapshot
// mode prepares it is timed last: the demonstration deck with its navigator's
// thumbnails cached, a selected chart with every inspector section open and
// its data panel, or a selected shape with the colour picker open, at the
// window sizes above and at the snapshot's own 2896 × 1812.

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/typical_slide.hpp"
#include "brivane-app/src/frame/frame.hpp"
#include "brivane-app/src/snapshot/args.hpp"
#include "brivane-app/src/snapshot/window.hpp"
#include "brivane-editor/src/editor_state.hpp"
#include "brivane-editor/src/viewport/viewport.hpp"
#include "brivane-panels/src/chart_data/chart_data.hpp"
#include "brivane-panels/src/chrome/chrome.hpp"
#include "brivane-render/src/gpu_backend/gpu_renderer.hpp"
#include "brivane-render/src/gpu_backend/render_target.hpp"

namespace {

using namespace brivane;

enum class Over { Nothing, Chrome, ChartData };

// A chart of six series over twelve months: the panel shows all its rows.
panels::chart_data::ChartDataPanel chart_data_panel() {
    chart::ChartElement chart;
    for (int month = 1; month <= 12; ++month) chart.categories.push_back("Mois " + std::to_string(month));
    for (int k = 0; k < 6; ++k) {
        chart::Serie serie;
        serie.label = "Série " + std::to_string(k + 1);
        for (int month = 1; month <= 12; ++month) serie.values.push_back(month * 12.5 + k);
        chart.series.push_back(serie);
    }
    return panels::chart_data::ChartDataPanel::make(model::ElementId::make(), std::move(chart));
}

void editor_frame(benchmark::State& state, double scale, Over over) {
    using clock = std::chrono::steady_clock;
    const auto w = std::uint32_t(1600 * scale);
    const auto h = std::uint32_t(900 * scale);
    editor::EditorState editor;
    editor.deck.slides = {bench::typical_slide(), bench::typical_slide(), bench::typical_slide()};
    editor.selection = {editor.deck.slides.front().elements.front().id};
    panels::chrome::Chrome chrome;
    chrome.inspector.expand_all();
    const bool with_chrome = over != Over::Nothing;
    if (over == Over::ChartData) {
        chrome.open_chart_data(chart_data_panel());
        chrome.chart_data->deferred = {panels::chart_data::DeferredPress::EditCell{5, 3}};
    }
    const editor::viewport::Viewport view =
        editor::viewport::fit(editor::viewport::stage(w, h, scale, false), scale, 1920, 1080);
    render::TextContext cx = render::TextContext::make();
    auto target = render::RenderTarget::make(w, h);
    if (!target) std::abort();
    render::GpuRenderer renderer;

    const auto frame = [&] {
        const auto t0 = clock::now();
        const render::Scene scene =
            app::frame::build_frame(editor, bench::typical_assets(), cx, view, true, clock::now(),
                             with_chrome ? &chrome : nullptr, nullptr, scale, w, h);
        const auto t1 = clock::now();
        if (!renderer.render(scene, *target, app::frame::editor_base)) std::abort();
        return std::pair{t1 - t0, clock::now() - t1};
    };
    frame();  // the text layouts, the photo's surface and the thumbnails, made once as the first redraw makes them
    const auto ms = [](clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    double build = 0, render = 0;
    for (auto _ : state) {
        const auto [b, r] = frame();
        build += ms(b);
        render += ms(r);
    }
    state.counters["build_ms"] = benchmark::Counter(build, benchmark::Counter::kAvgIterations);
    state.counters["render_ms"] = benchmark::Counter(render, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(editor_frame, scale_1, 1.0, Over::Chrome)->Apply([](auto* b) { bench::sampled(b, 60); });
BENCHMARK_CAPTURE(editor_frame, scale_2, 2.0, Over::Chrome)->Apply([](auto* b) { bench::sampled(b, 60); });
BENCHMARK_CAPTURE(editor_frame, canvas_only_scale_1, 1.0, Over::Nothing)->Apply([](auto* b) {
    bench::sampled(b, 60);
});
BENCHMARK_CAPTURE(editor_frame, canvas_only_scale_2, 2.0, Over::Nothing)->Apply([](auto* b) {
    bench::sampled(b, 60);
});
BENCHMARK_CAPTURE(editor_frame, chart_data_scale_1, 1.0, Over::ChartData)->Apply([](auto* b) {
    bench::sampled(b, 60);
});
BENCHMARK_CAPTURE(editor_frame, chart_data_scale_2, 2.0, Over::ChartData)->Apply([](auto* b) {
    bench::sampled(b, 60);
});

// The split of one frame: building the scene, then rendering it.
struct Split {
    double build = 0;
    double render = 0;
};

void snapshot_frame(benchmark::State& state, app::snapshot::Canvas canvas, std::vector<std::string> switches) {
    using clock = std::chrono::steady_clock;
    app::Args args = {"--ui-snapshot", "unused.png"};
    args.insert(args.end(), switches.begin(), switches.end());
    const auto parsed = app::snapshot::parse(args);
    auto loaded = app::snapshot::demo_editor();
    if (!std::holds_alternative<app::snapshot::SnapshotArgs>(parsed) || !loaded) std::abort();
    const auto& options = std::get<app::snapshot::SnapshotArgs>(parsed);
    if (!app::snapshot::prepare_document(options, *loaded)) std::abort();
    auto window = app::snapshot::open_window(options, *loaded, canvas);
    auto target = render::RenderTarget::make(canvas.width, canvas.height);
    if (!window || !target) std::abort();
    render::GpuRenderer renderer;

    const auto ms = [](clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    const auto frame = [&] {
        const auto t0 = clock::now();
        const render::Scene scene = app::snapshot::draw(*window, *loaded, true);
        const auto t1 = clock::now();
        if (!renderer.render(scene, *target, app::frame::editor_base)) std::abort();
        return Split{ms(t1 - t0), ms(clock::now() - t1)};
    };
    frame();  // warms the thumbnails, the text layouts and the picker's images
    Split total;
    for (auto _ : state) {
        const Split one = frame();
        total.build += one.build;
        total.render += one.render;
    }
    state.counters["build_ms"] = benchmark::Counter(total.build, benchmark::Counter::kAvgIterations);
    state.counters["render_ms"] = benchmark::Counter(total.render, benchmark::Counter::kAvgIterations);
}

const std::vector<std::string> chart_with_data = {"--select", "chart", "--expand-inspector", "--chart-data",
                                                  "--chart-data-rows", "12"};
const std::vector<std::string> shape_with_picker = {"--select", "shape", "--expand-inspector", "--color-picker"};

BENCHMARK_CAPTURE(snapshot_frame, chart_data_scale_1, app::snapshot::Canvas{1600, 900, 1}, chart_with_data)
    ->Apply([](auto* b) { bench::sampled(b, 60); });
BENCHMARK_CAPTURE(snapshot_frame, chart_data_scale_2, app::snapshot::Canvas{3200, 1800, 2}, chart_with_data)
    ->Apply([](auto* b) { bench::sampled(b, 60); });
BENCHMARK_CAPTURE(snapshot_frame, chart_data_snapshot, app::snapshot::snapshot_canvas, chart_with_data)
    ->Apply([](auto* b) { bench::sampled(b, 60); });
BENCHMARK_CAPTURE(snapshot_frame, color_picker_scale_1, app::snapshot::Canvas{1600, 900, 1}, shape_with_picker)
    ->Apply([](auto* b) { bench::sampled(b, 60); });
BENCHMARK_CAPTURE(snapshot_frame, color_picker_scale_2, app::snapshot::Canvas{3200, 1800, 2}, shape_with_picker)
    ->Apply([](auto* b) { bench::sampled(b, 60); });
BENCHMARK_CAPTURE(snapshot_frame, color_picker_snapshot, app::snapshot::snapshot_canvas, shape_with_picker)
    ->Apply([](auto* b) { bench::sampled(b, 60); });

}  // namespace
