// A deck of photos: the 30-slide test deck (as --stress-deck writes it) with a
// distinct 4000 × 3000 JPEG on every slide, 12 megapixels each:
//   - open_to_first_frame: the deck file read, its pictures' headers read
//     (document::load as the editor opens it) and the editor's first frame at
//     1600 × 900 (the canvas, the chrome and its thumbnails) rendered as the
//     window renders it, previews and levels decoded in the background;
//   - export_pdf_process: `brivane-app --export-pdf out.pdf --open deck.deck` as
//     a whole process: wall time and peak resident size (the child's VmHWM, as
//     wait4 reports it and `/usr/bin/time -v` shows it);
//   - zoom_400: the canvas at 400 % on the photo of the first slide, each frame
//     decoding the level it needs and none kept: what the sharp frame costs.

#include <turbojpeg.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/process_run.hpp"

#include "brivane-app/src/document/decode_assets.hpp"
#include "brivane-app/src/document/load.hpp"
#include "brivane-app/src/frame/frame.hpp"
#include "brivane-app/src/stress.hpp"
#include "brivane-core/src/bundle/bundle.hpp"
#include "brivane-core/tests/temp_folder.hpp"
#include "brivane-editor/src/editor_state.hpp"
#include "brivane-editor/src/kind_field.hpp"
#include "brivane-editor/src/viewport/viewport.hpp"
#include "brivane-panels/src/chrome/chrome.hpp"
#include "brivane-render/src/gpu_backend/gpu_renderer.hpp"
#include "brivane-render/src/gpu_backend/render_target.hpp"

namespace {

using namespace brivane;
using clock_type = std::chrono::steady_clock;

constexpr std::uint32_t photo_width = 4000;
constexpr std::uint32_t photo_height = 3000;
constexpr std::uint32_t slides = 30;

// A photo-like picture: smooth waves of colour under fine grain, a seed each.
std::vector<std::uint8_t> photo_jpeg(std::uint32_t seed) {
    std::vector<std::uint8_t> rgb(std::size_t(photo_width) * photo_height * 3);
    std::uint32_t noise = seed * 2654435761u + 1;
    for (std::uint32_t y = 0; y < photo_height; ++y) {
        for (std::uint32_t x = 0; x < photo_width; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const double grain = double(noise >> 28) - 8;
            for (int c = 0; c < 3; ++c) {
                const double wave = std::sin(x * (0.002 + 0.0007 * c) + seed) * std::cos(y * (0.003 - 0.0005 * c) + c);
                rgb[(std::size_t(y) * photo_width + x) * 3 + c] = std::uint8_t(std::clamp(128 + 100 * wave + grain, 0.0, 255.0));
            }
        }
    }
    tjhandle tj = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    if (tjCompress2(tj, rgb.data(), int(photo_width), 0, int(photo_height), TJPF_RGB, &jpeg, &size, TJSAMP_420, 85,
                    0) != 0) {
        std::abort();
    }
    std::vector<std::uint8_t> out(jpeg, jpeg + size);
    tjFree(jpeg);
    tjDestroy(tj);
    return out;
}

// The deck file, written once.
const std::filesystem::path& photo_deck() {
    static const test::TempFolder folder;
    static const std::filesystem::path path = [] {
        bundle::DeckBundle built = app::stress::build_deck(slides);
        bundle::AssetStore assets;
        for (std::uint32_t i = 0; i < slides; ++i) {
            const std::string name = "assets/photo-" + std::to_string(i + 1) + ".jpg";
            assets.insert(name, photo_jpeg(i + 1));
            for (model::Element& element : built.deck.slides[i].elements) {
                auto* known = std::get_if<model::KnownElementKind>(&element.kind);
                if (auto* image = known ? std::get_if<model::ImageElement>(known) : nullptr) image->asset = name;
            }
        }
        const std::filesystem::path deck = folder / "photos.deck";
        if (!bundle::save_deck(deck, built.deck, assets)) std::abort();
        return deck;
    }();
    return path;
}

void open_to_first_frame(benchmark::State& state) {
    const std::filesystem::path& deck = photo_deck();
    constexpr std::uint32_t w = 1600, h = 900;
    render::TextContext cx = render::TextContext::make();
    auto target = render::RenderTarget::make(w, h);
    if (!target) std::abort();
    render::GpuRenderer renderer(render::PictureDecode::in_background);
    for (auto _ : state) {
        auto loaded = app::document::load(deck, render::PictureDecode::in_background);
        if (!loaded) std::abort();
        editor::EditorState editor;
        editor.replace_document(std::move(loaded->deck), std::move(loaded->assets), deck);
        panels::chrome::Chrome chrome;
        const editor::viewport::Viewport view =
            editor::viewport::fit(editor::viewport::stage(w, h, 1, false), 1, 1920, 1080);
        const render::Scene scene = app::frame::build_frame(editor, loaded->images, cx, view, false, clock_type::now(),
                                                            &chrome, nullptr, 1, w, h);
        if (!renderer.render(scene, *target, app::frame::editor_base)) std::abort();
    }
}
BENCHMARK(open_to_first_frame)->Unit(benchmark::kMillisecond)->Iterations(3);

void export_pdf_process(benchmark::State& state) {
    const std::filesystem::path& deck = photo_deck();
    for (auto _ : state) {
        const bench::ProcessRun run = bench::run_process(
            {BRIVANE_APP_PATH, "--export-pdf", (deck.parent_path() / "out.pdf").string(), "--open", deck.string()});
        state.SetIterationTime(run.ms / 1000);
        state.counters["peak_mb"] = run.peak_mb;
    }
}
BENCHMARK(export_pdf_process)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseManualTime()
    ->ReportAggregatesOnly(true);

void zoom_400(benchmark::State& state) {
    constexpr std::uint32_t w = 1600, h = 900;
    auto loaded = app::document::load(photo_deck(), render::PictureDecode::now);
    if (!loaded) std::abort();
    editor::EditorState editor;
    editor.replace_document(std::move(loaded->deck), std::move(loaded->assets), std::nullopt);
    render::TextContext cx = render::TextContext::make();
    // The photo's centre in the middle of the canvas.
    const model::Transform photo = [&] {
        for (const model::Element& element : editor.deck.slides[0].elements) {
            if (editor::kind_data<model::ImageElement>(element)) return element.transform;
        }
        std::abort();
    }();
    const editor::viewport::Viewport view{.x = w / 2.0 - 4 * (photo.x + photo.w / 2),
                                          .y = h / 2.0 - 4 * (photo.y + photo.h / 2),
                                          .zoom = 4};
    auto target = render::RenderTarget::make(w, h);
    if (!target) std::abort();
    render::GpuRenderer renderer;
    for (auto _ : state) {
        render::RenderAssets fresh = app::document::decode_assets(editor.assets);
        const render::Scene scene =
            app::frame::build_frame(editor, fresh, cx, view, false, clock_type::now(), nullptr, nullptr, 1, w, h);
        if (!renderer.render(scene, *target, app::frame::editor_base)) std::abort();
    }
}
BENCHMARK(zoom_400)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
