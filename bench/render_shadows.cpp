// Drop shadows are drawn every frame: the page's, at its widest layer, and the
// panels', whose blurred masks stay cached from frame to frame. Each is set
// against a plain fill of the shadow's bounding box in the same colour. The
// decoders run once per image of an opened document.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/photo.hpp"
#include "brivane-render/src/codec/image_codec.hpp"
#include "brivane-render/src/gpu_backend/render_target.hpp"
#include "brivane-render/src/painter/gpu_painter.hpp"
#include "brivane-render/src/vector/cairo_raster.hpp"
#include "brivane-render/tests/support/image_fixtures.hpp"

namespace {

using namespace brivane;
using namespace brivane::render;

constexpr std::uint32_t target_width = 2896;
constexpr std::uint32_t target_height = 1812;
constexpr ColorWord shadow = 0x2912181A;  // #1A181229
const model::Transform no_frame{};

// The page at scale 2 and its shadow layer of σ 120 px; a tall panel with σ 64 px.
constexpr Rect page{248, 206, 2400, 1350};
constexpr double page_sigma = 120;
constexpr Rect panel{400, 300, 640, 960};
constexpr double panel_sigma = 64;
constexpr double panel_radius = 8;

Rect grown(const Rect& r, double by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

template <class Paint>
void draw(benchmark::State& state, Paint paint) {
    Scene scene;
    const RenderAssets assets;
    GpuPainter painter(scene, assets);
    paint(painter);
    auto target = RenderTarget::make(target_width, target_height);
    if (!target) {
        state.SkipWithError("no target");
        return;
    }
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(target->surface()), cairo_destroy);
    rasterize(cr.get(), scene, target_width, target_height);  // warms the mask cache
    for (auto _ : state) {
        rasterize(cr.get(), scene, target_width, target_height);
        cairo_surface_flush(target->surface());
    }
}

void page_shadow_blur(benchmark::State& state) {
    draw(state, [](Painter& p) { p.blurred_rect(page, shadow, 0, page_sigma); });
}
BENCHMARK(page_shadow_blur)->Unit(benchmark::kMillisecond);

void page_shadow_box_fill(benchmark::State& state) {
    draw(state, [](Painter& p) { p.fill_rect(grown(page, 3 * page_sigma), no_frame, shadow, 0); });
}
BENCHMARK(page_shadow_box_fill)->Unit(benchmark::kMillisecond);

void panel_shadow_blur(benchmark::State& state) {
    draw(state, [](Painter& p) { p.blurred_rect(panel, shadow, panel_radius, panel_sigma); });
}
BENCHMARK(panel_shadow_blur)->Unit(benchmark::kMillisecond);

void panel_shadow_box_fill(benchmark::State& state) {
    draw(state, [](Painter& p) { p.fill_rect(grown(panel, 3 * panel_sigma), no_frame, shadow, 0); });
}
BENCHMARK(panel_shadow_box_fill)->Unit(benchmark::kMillisecond);

void decode(benchmark::State& state, const test_support::Bytes& bytes) {
    if (bytes.empty()) {
        state.SkipWithError("no fixture");
        return;
    }
    for (auto _ : state) {
        auto image = decode_image(bytes);
        if (!image) state.SkipWithError(image.error().message.c_str());
        benchmark::DoNotOptimize(image);
    }
    state.counters["encoded_MB"] = double(bytes.size()) / 1e6;
}

void decode_jpeg_4000x3000(benchmark::State& state) {
    static const test_support::Bytes jpeg =
        test_support::encode_jpeg(bench::photo_rgba(4000, 3000), 4000, 3000, TJPF_RGBA, TJSAMP_420, false, 90);
    decode(state, jpeg);
}
BENCHMARK(decode_jpeg_4000x3000)->Unit(benchmark::kMillisecond);

void decode_png_4000x3000(benchmark::State& state) {
    static const test_support::Bytes png = [] {
        test_support::Bytes rgb;
        const test_support::Bytes rgba = bench::photo_rgba(4000, 3000);
        rgb.reserve(rgba.size() / 4 * 3);
        for (std::size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
        return test_support::encode_png({4000, 3000, SPNG_COLOR_TYPE_TRUECOLOR, 8, false, rgb, {}, {}, {}});
    }();
    decode(state, png);
}
BENCHMARK(decode_png_4000x3000)->Unit(benchmark::kMillisecond);

}  // namespace
