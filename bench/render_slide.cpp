// Rendering a typical slide off screen at scale 2 (3840 × 2160 px), as the PDF
// and PNG exports do: a title, a five-line body, three shapes, a photo and a
// placeholder. A second typical slide puts a bar chart and a line chart beside
// its text; the same slide without its charts tells what they cost. The photo
// is decoded once, outside the timed loops; the text context is warm except in
// first_render_cold. The slides of the generated test deck (45 of them, as
// --stress-deck writes them) and an empty slide give the fixed cost of a frame,
// and the PNG encoding of those frames is timed alone.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "brivane-core/tests/temp_folder.hpp"
#include "bench/large_deck.hpp"
#include "bench/typical_slide.hpp"
#include "brivane-app/src/stress.hpp"
#include "brivane-render/src/codec/png_encoder.hpp"
#include "brivane-render/src/gpu_backend/gpu_renderer.hpp"
#include "brivane-render/src/gpu_backend/render_target.hpp"
#include "brivane-render/src/headless/headless_renderer.hpp"
#include "brivane-render/src/painter/gpu_painter.hpp"
#include "brivane-render/src/scene/paint_slide.hpp"

namespace {

using namespace brivane;
using namespace brivane::render;
using bench::typical_slide;

constexpr std::uint32_t width = 3840;
constexpr std::uint32_t height = 2160;
constexpr double scale = 2;
constexpr int samples = 40;

// Sales by region and month as lines over shaded areas, with a marker on every point.
chart::ChartElement line_chart() {
    chart::ChartElement lines;
    lines.kind = chart::ChartKind::Lines;
    lines.categories = {"Janvier", "Février", "Mars", "Avril", "Mai", "Juin"};
    const std::string labels[] = {"Europe", "Amériques", "Asie"};
    for (int i = 0; i < 3; ++i) {
        chart::Serie serie;
        serie.label = labels[i];
        for (int month = 0; month < 6; ++month) serie.values.push_back(20.0 + 8 * i + month * (3.5 - i));
        serie.points_visible = true;
        lines.series.push_back(std::move(serie));
    }
    lines.area = true;
    lines.legend.position = chart::LegendPosition::Bottom;
    return lines;
}

// A title and a short body on the left, a bar chart (3 series × 6 categories,
// legend, value labels) and a line chart with areas and markers on the right.
model::Slide chart_slide() {
    using model::FontWeight;
    using model::TextAlign;
    model::Slide slide = model::Slide::empty(1920, 1080);
    auto& e = slide.elements;
    e.push_back(model::Element::make({120, 60, 1680, 100, 0},
                                     bench::text("Ventes du premier semestre", 72, FontWeight::Bold, TextAlign::Left)));
    e.push_back(model::Element::make({120, 220, 620, 420, 0},
                                     bench::text("Toutes les régions progressent\nL'Asie double ses ventes\n"
                                                 "Les Amériques restent stables\nJuin est le meilleur mois",
                                                 32, FontWeight::Regular, TextAlign::Left)));
    e.push_back(model::Element::make({800, 200, 1000, 420, 0}, bench::bar_chart(4)));
    e.push_back(model::Element::make({800, 640, 1000, 400, 0}, line_chart()));
    return slide;
}

model::Slide empty_slide() { return model::Slide::empty(1920, 1080); }

// The chart slide's text alone.
model::Slide chart_slide_without_charts() {
    model::Slide slide = chart_slide();
    slide.elements.resize(2);
    return slide;
}

const RenderAssets& assets() { return bench::typical_assets(); }

// The generated test deck and its photos, decoded.
struct TestDeck {
    bundle::DeckBundle bundle = app::stress::build_deck(45);
    RenderAssets assets;

    TestDeck() {
        for (const auto& [name, bytes] : bundle.assets.entries()) {
            if (!assets.insert_encoded(name, bytes)) std::abort();
        }
    }
};

const TestDeck& test_deck() {
    static const TestDeck deck;
    return deck;
}

void sampled(benchmark::internal::Benchmark* b) { bench::sampled(b, samples); }

// A new renderer in a new thread, whose TEXT_CX is made by the render:
// fontconfig scans the fonts, the layout caches start empty and the target is
// fresh memory. The first repetition also finds the process's font files
// unread. Wall time: the work runs in the other thread.
void first_render_cold(benchmark::State& state) {
    const model::Slide slide = typical_slide();
    const RenderAssets& a = assets();
    for (auto _ : state) {
        std::thread([&] {
            auto r = HeadlessRenderer::create();
            if (!r || !r->render_rgba(slide, a, width, height, scale)) std::abort();
        }).join();
    }
}
BENCHMARK(first_render_cold)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();

void render_rgba(benchmark::State& state, model::Slide (*make_slide)()) {
    const model::Slide slide = make_slide();
    auto r = HeadlessRenderer::create();
    if (!r || !r->render_rgba(slide, assets(), width, height, scale)) std::abort();  // warms the caches
    for (auto _ : state) {
        auto rgba = r->render_rgba(slide, assets(), width, height, scale);
        benchmark::DoNotOptimize(rgba);
    }
}
BENCHMARK_CAPTURE(render_rgba, typical, typical_slide)->Apply(sampled);
BENCHMARK_CAPTURE(render_rgba, charts, chart_slide)->Apply(sampled);
BENCHMARK_CAPTURE(render_rgba, charts_left_out, chart_slide_without_charts)->Apply(sampled);

// render_rgba's three stages, timed one by one (ms). Like the headless
// renderer, it keeps its target from one render to the next.
void render_rgba_stages(benchmark::State& state, model::Slide (*make_slide)()) {
    using clock = std::chrono::steady_clock;
    const model::Slide slide = make_slide();
    auto target = RenderTarget::make(width, height);
    if (!target) std::abort();
    const auto render = [&] {
        std::array<clock::time_point, 4> t;
        t[0] = clock::now();
        Scene painted;
        {
            GpuPainter painter(painted, assets());
            auto cx = TEXT_CX.borrow();
            paint_slide(slide, *cx, painter);
        }
        Scene placed;
        placed.append(std::move(painted), Affine::scale(scale));
        t[1] = clock::now();
        if (!GpuRenderer().render(placed, *target, slide.background.color)) std::abort();
        t[2] = clock::now();
        auto rgba = read_rgba(*target);
        benchmark::DoNotOptimize(rgba);
        t[3] = clock::now();
        return t;
    };
    render();  // warms the target and the caches, as render_rgba does
    const auto ms = [](clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    double paint = 0, rasterise = 0, read_back = 0;
    for (auto _ : state) {
        const auto t = render();
        paint += ms(t[1] - t[0]);
        rasterise += ms(t[2] - t[1]);
        read_back += ms(t[3] - t[2]);
    }
    state.counters["paint_ms"] = benchmark::Counter(paint, benchmark::Counter::kAvgIterations);
    state.counters["rasterise_ms"] = benchmark::Counter(rasterise, benchmark::Counter::kAvgIterations);
    state.counters["read_back_ms"] = benchmark::Counter(read_back, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(render_rgba_stages, typical, typical_slide)->Apply(sampled);
BENCHMARK_CAPTURE(render_rgba_stages, charts, chart_slide)->Apply(sampled);
BENCHMARK_CAPTURE(render_rgba_stages, charts_left_out, chart_slide_without_charts)->Apply(sampled);
BENCHMARK_CAPTURE(render_rgba_stages, empty, empty_slide)->Apply(sampled);

// One sample per slide of the test deck, in order: each repetition takes the next.
const model::Slide& next_test_slide() {
    static std::size_t next = 0;
    const auto& slides = test_deck().bundle.deck.slides;
    return slides[next++ % slides.size()];
}

void test_deck_samples(benchmark::internal::Benchmark* b) {
    sampled(b);
    b->Repetitions(int(test_deck().bundle.deck.slides.size()));
}

// The fixed cost of a frame: the base colour's fill and the read-back.
void render_rgba_empty(benchmark::State& state) {
    const model::Slide slide = empty_slide();
    auto r = HeadlessRenderer::create();
    if (!r || !r->render_rgba(slide, RenderAssets{}, width, height, scale)) std::abort();
    for (auto _ : state) {
        auto rgba = r->render_rgba(slide, RenderAssets{}, width, height, scale);
        benchmark::DoNotOptimize(rgba);
    }
}
BENCHMARK(render_rgba_empty)->Apply(sampled);

void render_rgba_test_deck(benchmark::State& state) {
    static auto r = [] {
        auto made = HeadlessRenderer::create();
        if (!made) std::abort();
        // Warms the target and the caches, as an export's first slide does.
        if (!made->render_rgba(test_deck().bundle.deck.slides[0], test_deck().assets, width, height, scale)) {
            std::abort();
        }
        return std::move(*made);
    }();
    const model::Slide& slide = next_test_slide();
    for (auto _ : state) {
        auto rgba = r.render_rgba(slide, test_deck().assets, width, height, scale);
        benchmark::DoNotOptimize(rgba);
    }
}
BENCHMARK(render_rgba_test_deck)->Apply(test_deck_samples);

// The encoding alone of one test-deck frame, on one thread; the frame is
// rendered outside the timed part.
void encode_png_test_deck(benchmark::State& state) {
    using clock = std::chrono::steady_clock;
    static auto r = HeadlessRenderer::create();
    if (!r) std::abort();
    const auto rgba = r->render_rgba(next_test_slide(), test_deck().assets, width, height, scale);
    if (!rgba) std::abort();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto start = clock::now();
        auto png = encode_png(*rgba, width, height, PngPixels::Rgba8);
        state.SetIterationTime(std::chrono::duration<double>(clock::now() - start).count());
        if (!png) std::abort();
        bytes = png->size();
    }
    state.counters["file_bytes"] = double(bytes);
}
BENCHMARK(encode_png_test_deck)->Apply(test_deck_samples)->UseManualTime();

void render_png(benchmark::State& state) {
    const test::TempFolder folder;
    const auto path = folder / "slide.png";
    const model::Slide slide = typical_slide();
    auto r = HeadlessRenderer::create();
    if (!r) std::abort();
    for (auto _ : state) {
        if (!r->render_png(slide, assets(), width, height, path, scale)) std::abort();
    }
    state.counters["file_bytes"] = double(std::filesystem::file_size(path));
}
BENCHMARK(render_png)->Apply(sampled);

}  // namespace
