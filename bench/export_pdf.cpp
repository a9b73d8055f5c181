// Exporting the 45-slide test deck (as --stress-deck writes it, photos
// decoded) to PDF at 3840 × 2160 px a page, and to PNG files:
//   - export_pdf_stages: one slide after the other on one thread, each stage
//     timed (ms a slide): rendering (painting and rasterising), read-back
//     into RGB, compression at level 6 by libdeflate or zlib, assembly;
//   - export_pdf: the whole export to a file, sequential (1 worker) or
//     pipelined (one worker per core), with either compressor (libdeflate is
//     deck_to_pdf's);
//   - export_pngs: deck_to_pngs against render_rgba, per slide;
//   - export_pdf_process: `brivane-app --export-pdf out.pdf --open deck.deck`
//     for the 45-slide deck and a 450-slide one, as a whole process: wall
//     time and peak resident size (the child's VmHWM, as wait4 reports it and
//     `/usr/bin/time -v` shows it), median of 5.
// Each reports the worker count it ran with, and how many slides it let be
// in flight at once.

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/process_run.hpp"

#include "brivane-app/src/export/assemble_pdf.hpp"
#include "brivane-app/src/export/deck_to_pdf.hpp"
#include "brivane-app/src/export/deck_to_pngs.hpp"
#include "brivane-app/src/export/pdf_page.hpp"
#include "brivane-app/src/export/slide_renders.hpp"
#include "brivane-app/src/document/worker_pool.hpp"
#include "brivane-app/src/stress.hpp"
#include "brivane-core/src/io/atomic_write.hpp"
#include "brivane-core/tests/temp_folder.hpp"
#include "brivane-render/src/codec/zlib_stream.hpp"
#include "brivane-render/src/gpu_backend/render_target.hpp"
#include "brivane-render/src/headless/headless_renderer.hpp"
#include "brivane-render/src/scene/text_context.hpp"

namespace {

using namespace brivane;
using namespace brivane::app::export_;
using clock_type = std::chrono::steady_clock;

constexpr int level = 6;

struct TestDeck {
    bundle::DeckBundle bundle = app::stress::build_deck(45);
    render::RenderAssets assets;

    TestDeck() {
        for (const auto& [name, bytes] : bundle.assets.entries()) {
            if (!assets.insert_encoded(name, bytes)) std::abort();
        }
    }
    const model::Deck& deck() const { return bundle.deck; }
    double slides() const { return double(bundle.deck.slides.size()); }
};

const TestDeck& test_deck() {
    static const TestDeck deck;
    return deck;
}

enum class Compressor { Libdeflate, Zlib };

std::vector<std::uint8_t> compressed(std::span<const std::uint8_t> rgb, Compressor compressor) {
    if (compressor == Compressor::Libdeflate) {
        auto stream = render::zlib_compress(rgb, level);
        if (!stream) std::abort();
        return {stream->view().begin(), stream->view().end()};
    }
    uLongf size = compressBound(uLong(rgb.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, rgb.data(), uLong(rgb.size()), level) != Z_OK) std::abort();
    out.resize(size);
    return out;
}

double ms(clock_type::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void per_slide(benchmark::State& state, const char* name, double total_ms) {
    state.counters[name] = benchmark::Counter(total_ms / test_deck().slides(), benchmark::Counter::kAvgIterations);
}

// One slide after the other on this thread, as a sequential export runs.
void export_pdf_stages(benchmark::State& state, Compressor compressor) {
    const TestDeck& t = test_deck();
    auto renderer = render::HeadlessRenderer::create();
    std::optional<render::RenderTarget> target;
    std::vector<std::uint8_t> rgb;
    double render = 0, read_back = 0, compress = 0, assemble = 0;
    for (auto _ : state) {
        std::vector<PdfPage> pages;
        for (const model::Slide& slide : t.deck().slides) {
            auto t0 = clock_type::now();
            if (!renderer->render_slide_into(slide, t.assets, 3840, 2160, 2.0, target)) std::abort();
            auto t1 = clock_type::now();
            read_rgb(*target, rgb);
            auto t2 = clock_type::now();
            pages.push_back({compressed(rgb, compressor), 3840, 2160, slide.size.w, slide.size.h});
            auto t3 = clock_type::now();
            render += ms(t1 - t0);
            read_back += ms(t2 - t1);
            compress += ms(t3 - t2);
        }
        auto t0 = clock_type::now();
        auto file = assemble_pdf(t.deck().title, pages);
        assemble += ms(clock_type::now() - t0);
        if (!file) std::abort();
    }
    per_slide(state, "render_ms", render);
    per_slide(state, "read_rgb_ms", read_back);
    per_slide(state, "compress_ms", compress);
    per_slide(state, "assemble_ms", assemble);
    state.counters["workers"] = 0;
}
BENCHMARK_CAPTURE(export_pdf_stages, libdeflate, Compressor::Libdeflate)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
BENCHMARK_CAPTURE(export_pdf_stages, zlib, Compressor::Zlib)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

// The whole export to a file: deck_to_pdf with libdeflate; the same pipeline
// with zlib's compress2 in place of from_rgb's compressor.
void export_pdf(benchmark::State& state, Compressor compressor) {
    const TestDeck& t = test_deck();
    const test::TempFolder folder;
    const std::filesystem::path path = folder / "out.pdf";
    const unsigned workers = state.range(0) == 0 ? app::document::default_workers() : unsigned(state.range(0));
    double total = 0;
    for (auto _ : state) {
        auto t0 = clock_type::now();
        if (compressor == Compressor::Libdeflate) {
            if (!deck_to_pdf(t.deck(), t.assets, t.deck().title, path, {}, workers)) std::abort();
        } else {
            std::vector<PdfPage> pages;
            const Finish to_page = [&](std::size_t index, std::span<const std::uint8_t> rgb,
                                       SlidePixels size) -> std::expected<Commit, ExportError> {
                PdfPage page{compressed(rgb, compressor), size.width, size.height, t.deck().slides[index].size.w,
                             t.deck().slides[index].size.h};
                return Commit([&pages, page = std::move(page)]() mutable -> std::expected<void, ExportError> {
                    pages.push_back(std::move(page));
                    return {};
                });
            };
            if (!render_slides(t.deck(), t.assets, {}, workers, read_rgb, to_page)) std::abort();
            auto file = assemble_pdf(t.deck().title, pages);
            if (!file || !io::write_file_atomically(path, *file)) std::abort();
        }
        total += ms(clock_type::now() - t0);
    }
    per_slide(state, "ms_per_slide", total);
    state.counters["workers"] = workers;
    state.counters["in_flight"] = std::min(workers, max_slides_in_flight);
}
BENCHMARK_CAPTURE(export_pdf, libdeflate, Compressor::Libdeflate)
    ->ArgName("workers")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
BENCHMARK_CAPTURE(export_pdf, zlib, Compressor::Zlib)
    ->ArgName("workers")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

// deck_to_pngs per slide against render_rgba per slide: the goal is a ratio
// of at most 2.
void export_pngs(benchmark::State& state) {
    const TestDeck& t = test_deck();
    const test::TempFolder folder;
    auto renderer = render::HeadlessRenderer::create();
    double render = 0, pngs = 0;
    for (auto _ : state) {
        auto t0 = clock_type::now();
        for (const model::Slide& slide : t.deck().slides) {
            auto rgba = renderer->render_rgba(slide, t.assets, 3840, 2160, 2.0);
            if (!rgba) std::abort();
            benchmark::DoNotOptimize(rgba);
        }
        auto t1 = clock_type::now();
        if (!deck_to_pngs(t.deck(), t.assets, folder.path(), "Stress", {})) std::abort();
        render += ms(t1 - t0);
        pngs += ms(clock_type::now() - t1);
    }
    per_slide(state, "render_rgba_ms", render);
    per_slide(state, "pngs_ms", pngs);
    state.counters["ratio"] = pngs / render;
    state.counters["workers"] = app::document::default_workers();
}
BENCHMARK(export_pngs)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

// The program exporting a deck file of `slides` slides, start-up and file
// writing included.
void export_pdf_process(benchmark::State& state) {
    static const test::TempFolder folder;
    const auto slides = std::uint32_t(state.range(0));
    const auto deck = folder / ("deck" + std::to_string(slides) + ".deck");
    if (!std::filesystem::exists(deck) && !app::stress::run({deck.string(), slides})) std::abort();
    for (auto _ : state) {
        const bench::ProcessRun run = bench::run_process(
            {BRIVANE_APP_PATH, "--export-pdf", (folder / "out.pdf").string(), "--open", deck.string()});
        state.SetIterationTime(run.ms / 1000);
        state.counters["peak_mb"] = run.peak_mb;
    }
    state.counters["workers"] = app::document::default_workers();
    state.counters["in_flight"] = std::min(app::document::default_workers(), max_slides_in_flight);
}
BENCHMARK(export_pdf_process)->ArgName("slides")->Arg(45)->Arg(450)->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Repetitions(5)->UseManualTime()->ReportAggregatesOnly(true);

}  // namespace
