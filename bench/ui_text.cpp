// A frame of the interface lays out about a hundred labels: each must cost
// little once the fonts and shapes are warm.

#include <benchmark/benchmark.h>

#include "brivane-ui/src/text/layout.hpp"

namespace {

using namespace brivane;

void label_layout(benchmark::State& state) {
    render::TextContext cx = render::TextContext::make();
    const ui::TextStyle style{17, 0.8f, model::FontWeight::Medium};
    benchmark::DoNotOptimize(ui::text::layout(cx, "Graphique", style));  // warm the caches
    for (auto _ : state) benchmark::DoNotOptimize(ui::text::layout(cx, "Graphique", style));
}
BENCHMARK(label_layout)->Unit(benchmark::kMicrosecond);

}  // namespace
