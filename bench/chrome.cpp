// The chrome is painted over every editor frame: the toolbar, the undo pill,
// the navigator with three cached thumbnails, the placard, and the shape menu
// open, into a recording at scale 2 in a 2896 × 1812 window.

#include <chrono>

#include <benchmark/benchmark.h>

#include "bench/typical_slide.hpp"
#include "brivane-editor/src/editor_state.hpp"
#include "brivane-panels/src/chrome/chrome.hpp"
#include "brivane-render/src/painter/recording.hpp"

namespace {

using namespace brivane;

void chrome_paint(benchmark::State& state) {
    editor::EditorState editor;
    editor.deck.slides = {bench::typical_slide(), bench::typical_slide(), bench::typical_slide()};
    render::TextContext cx = render::TextContext::make();
    panels::chrome::Chrome chrome;
    const panels::chrome::PaintRequest request{125, std::chrono::steady_clock::now(), true, 2896, 1812, 2};
    const auto paint = [&] {
        render::Recording out;
        chrome.paint(out, cx, editor, request);
        benchmark::DoNotOptimize(out.ops.data());
    };
    paint();  // the thumbnails recorded and the menu anchored, as the first frame does
    chrome.toggle_shape_menu();
    paint();
    for (auto _ : state) paint();
    state.counters["thumbnails_recorded"] = double(chrome.navigator.cache.recorded);
}
BENCHMARK(chrome_paint)->Unit(benchmark::kMillisecond);

}  // namespace
