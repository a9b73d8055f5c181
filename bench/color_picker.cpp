// A hue drag remakes the colour picker's 128 × 128 field image at every step
// that moves the hue by a twentieth of a degree: the image made and stored
// in the render assets, as before each frame of the drag.

#include <benchmark/benchmark.h>

#include "brivane-panels/src/color_picker/color_picker.hpp"

namespace {

using namespace brivane;

void color_picker_hue_step(benchmark::State& state) {
    render::TextContext cx = render::TextContext::make();
    render::RenderAssets assets;
    panels::color_picker::ColorPicker picker =
        panels::color_picker::ColorPicker::make(cx, {}, {15, 98, 254, 255}, 464, 2);
    picker.sync_assets(assets);  // the hue strip, made once
    double hue = 0;
    for (auto _ : state) {
        hue += 0.7;
        if (hue >= 360) hue -= 360;
        picker.hue = hue;
        picker.sync_assets(assets);
    }
    benchmark::DoNotOptimize(assets.get(panels::color_picker::field_asset));
}
BENCHMARK(color_picker_hue_step)->Unit(benchmark::kMillisecond);

}  // namespace
