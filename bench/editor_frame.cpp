// The editor window's frame as a redraw makes it: build_frame over the typical
// slide (a title, a five-line body, three shapes, a 1600 × 1200 photo) fitted
// in the stage, then the render into the window's pixels, at 1600 × 900
// (scale 1) and 3200 × 1800 (scale 2). A window never reads its pixels back,
// so neither does this. The counters split each frame into building and
// rendering; the chrome and the panels add their painting here as they arrive.

#include <chrono>
#include <cstdint>
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "bench/typical_slide.hpp"
#include "brivane-app/src/editor/editor_state.hpp"
#include "brivane-app/src/main/frame.hpp"
#include "brivane-app/src/viewport/viewport.hpp"
#include "brivane-render/src/gpu_backend/gpu_renderer.hpp"
#include "brivane-render/src/gpu_backend/render_target.hpp"

namespace {

using namespace brivane;

void editor_frame(benchmark::State& state, double scale) {
    using clock = std::chrono::steady_clock;
    const auto w = std::uint32_t(1600 * scale);
    const auto h = std::uint32_t(900 * scale);
    app::editor::EditorState editor;
    editor.current() = bench::typical_slide();
    const app::viewport::Viewport view =
        app::viewport::fit(app::viewport::stage(w, h, scale, false), scale, 1920, 1080);
    render::TextContext cx = render::TextContext::make();
    auto target = render::RenderTarget::make(w, h);
    if (!target) std::abort();
    render::GpuRenderer renderer;

    const auto frame = [&] {
        const auto t0 = clock::now();
        const render::Scene scene =
            app::build_frame(editor, bench::typical_assets(), cx, view, true, nullptr, nullptr, scale, w, h);
        const auto t1 = clock::now();
        if (!renderer.render(scene, *target, app::editor_base)) std::abort();
        return std::pair{t1 - t0, clock::now() - t1};
    };
    frame();  // the text layouts and the photo's surface, made once as the first redraw makes them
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
BENCHMARK_CAPTURE(editor_frame, scale_1, 1.0)->Apply([](auto* b) { bench::sampled(b, 60); });
BENCHMARK_CAPTURE(editor_frame, scale_2, 2.0)->Apply([](auto* b) { bench::sampled(b, 60); });

}  // namespace
