// The editor's PowerPoint flows without their dialogs, phase by phase.
//
// import_peer_450: the 450-slide package of the peer writer (pptx_package.hpp)
// read from a file, converted, its pictures decoded (decode_assets) and swapped
// in as the editor's document. Each slide carries its own copy of one of 9
// photos with a photo's grain, about 62 KB as the writer's own copies weigh, 28
// MB in all: the writer copies a picture into every slide that shows it, so the
// 450 parts hold 9 distinct files, which the import stores and decodes once.
// export_stress_45: the 45-slide test deck of --stress-deck: its charts
// rasterised (it has none), converted, and written atomically to a file.
// export_stress_45_charts adds a bar chart to every fifth slide (9 charts).
//
// fresh_pixels_450 is the floor under the decoding: its pixel memory written
// once, nothing decoded. Counters give each phase's mean time per run (ms).

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/large_deck.hpp"
#include "bench/pptx_package.hpp"
#include "brivane-app/src/document/decode_assets.hpp"
#include "brivane-app/src/pptx/chart_renders.hpp"
#include "brivane-core/src/io/atomic_write.hpp"
#include "brivane-core/src/io/regular_file.hpp"
#include "brivane-core/tests/temp_folder.hpp"
#include "brivane-editor/src/editor_state.hpp"
#include "brivane-interop/src/pptx.hpp"
#include "brivane-render/src/codec/image_codec.hpp"
#include "brivane-render/src/codec/png_encoder.hpp"

namespace {

using namespace brivane;
using Clock = std::chrono::steady_clock;

const test::TempFolder folder;

// Adds the time since `start` to `total` (seconds) and restarts the watch.
void lap(Clock::time_point& start, double& total) {
    const Clock::time_point now = Clock::now();
    total += std::chrono::duration<double>(now - start).count();
    start = now;
}

void report(benchmark::State& state, const char* name, double seconds) {
    state.counters[name] = benchmark::Counter(seconds * 1e3 / double(state.iterations()));
}

// Photo i mod 9 of the test deck with a grain: one channel value in 45 moved
// by 1. A smooth gradient alone packs into a few KB, which no camera picture does.
// Copies of one photo are the same bytes.
std::vector<std::uint8_t> grainy_photo(int i) {
    render::DecodedImage photo = render::decode_image(app::stress::image_png(std::uint32_t(i % 9))).value();
    std::vector<std::uint8_t> rgb;
    rgb.reserve(photo.rgba.size() / 4 * 3);
    std::uint32_t x = 2463534242u + std::uint32_t(i % 9);
    for (std::size_t at = 0; at < photo.rgba.size(); at += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            x ^= x << 13, x ^= x >> 17, x ^= x << 5;
            const int grain = x % 45 != 0 ? 0 : (x & 64) != 0 ? 1 : -1;
            rgb.push_back(std::uint8_t(std::clamp(int(photo.rgba[at + c]) + grain, 0, 255)));
        }
    }
    return render::encode_png(rgb, photo.width, photo.height, render::PngPixels::Rgb8).value();
}

void import_peer_450(benchmark::State& state) {
    constexpr int slides = 450;
    const bench::Generated package = bench::peer_package(slides, grainy_photo);
    const auto path = folder / "peer.pptx";
    if (!io::write_file_atomically(path, package.bytes)) std::abort();
    editor::EditorState editor;
    render::RenderAssets assets;
    double read = 0, convert = 0, decode = 0, swap = 0;
    for (auto _ : state) {
        Clock::time_point watch = Clock::now();
        auto bytes = io::read_regular_file(path, std::uint64_t(2) << 30);
        if (!bytes) std::abort();
        lap(watch, read);
        auto imported = interop::pptx_to_deck(*bytes);
        if (!imported || imported->deck.slides.size() != slides) std::abort();
        bytes->clear();
        bytes->shrink_to_fit();
        lap(watch, convert);
        assets = app::document::decode_assets(imported->assets);
        if (!assets.get(imported->assets.entries().begin()->first)) std::abort();
        lap(watch, decode);
        editor.replace_document(std::move(imported->deck), std::move(imported->assets), std::nullopt);
        lap(watch, swap);
    }
    report(state, "read_ms", read);
    report(state, "convert_ms", convert);
    report(state, "decode_ms", decode);
    report(state, "swap_ms", swap);
    state.counters["package_MB"] = double(package.bytes.size()) / 1e6;
    state.counters["media_MB"] = double(package.media_bytes) / 1e6;
}
BENCHMARK(import_peer_450)->Unit(benchmark::kMillisecond);

// The floor under decode_ms: the 450 pictures' pixel buffers (640 × 360 × 4
// bytes each) allocated and written once, with nothing decoded. Fresh memory
// is what costs on machines whose first touch of a page is slow.
void fresh_pixels_450(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::vector<std::uint8_t>> pixels;
        for (int i = 0; i < 450; ++i) pixels.emplace_back(std::size_t(640) * 360 * 4, std::uint8_t(i));
        benchmark::DoNotOptimize(pixels);
    }
}
BENCHMARK(fresh_pixels_450)->Unit(benchmark::kMillisecond);

void run_export(benchmark::State& state, const bundle::DeckBundle& built) {
    const render::RenderAssets assets = app::document::decode_assets(built.assets);
    const auto path = folder / "export.pptx";
    double rasterise = 0, convert = 0, write = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        Clock::time_point watch = Clock::now();
        auto charts = app::pptx_flows::rasterize_charts(built.deck, assets, {});
        if (!charts) std::abort();
        lap(watch, rasterise);
        auto exported = interop::deck_to_pptx(built.deck, built.assets, *charts);
        if (!exported) std::abort();
        lap(watch, convert);
        if (!io::write_file_atomically(path, exported->bytes)) std::abort();
        lap(watch, write);
        bytes = exported->bytes.size();
    }
    report(state, "rasterise_ms", rasterise);
    report(state, "convert_ms", convert);
    report(state, "write_ms", write);
    state.counters["package_MB"] = double(bytes) / 1e6;
}

void export_stress_45(benchmark::State& state) { run_export(state, app::stress::build_deck(45)); }
BENCHMARK(export_stress_45)->Unit(benchmark::kMillisecond);

void export_stress_45_charts(benchmark::State& state) {
    bundle::DeckBundle built = app::stress::build_deck(45);
    for (std::size_t i = 4; i < built.deck.slides.size(); i += 5) {
        built.deck.slides[i].elements.push_back(
            model::Element::make({960, 480, 840, 480, 0}, bench::bar_chart(int(i))));
    }
    run_export(state, built);
}
BENCHMARK(export_stress_45_charts)->Unit(benchmark::kMillisecond);

}  // namespace
