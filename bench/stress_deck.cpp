// The generated test deck at 1000 slides: building and writing it (JSON, nine
// PNG photos, ZIP), then opening it again.

#include <cstdlib>

#include <benchmark/benchmark.h>

#include "brivane-core/tests/temp_folder.hpp"
#include "brivane-app/src/stress.hpp"

namespace {

using namespace brivane;

constexpr std::uint32_t slide_count = 1000;
// Shared by both benchmarks, which use different file names so that neither touches the other's
// deck.
const test::TempFolder folder;

void write_stress_deck(benchmark::State& state) {
    const auto path = folder / "write.deck";
    for (auto _ : state) {
        // Built inside the loop, so each iteration's time covers generating the deck as well as
        // saving it to the same path.
        bundle::DeckBundle built = app::stress::build_deck(slide_count);
        if (!bundle::save_deck(path, built.deck, built.assets)) std::abort();
    }
}
BENCHMARK(write_stress_deck)->Unit(benchmark::kMillisecond);

void open_stress_deck(benchmark::State& state) {
    const auto path = folder / "open.deck";
    // Built and saved once, ahead of the timed loop: only opening is measured.
    bundle::DeckBundle built = app::stress::build_deck(slide_count);
    if (!bundle::save_deck(path, built.deck, built.assets)) std::abort();
    for (auto _ : state) {
        auto opened = bundle::open_deck(path);
        if (!opened) std::abort();
        // Uses the result, so that the compiler keeps it.
        benchmark::DoNotOptimize(opened->deck.slides.size());
    }
}
BENCHMARK(open_stress_deck)->Unit(benchmark::kMillisecond);

}  // namespace
