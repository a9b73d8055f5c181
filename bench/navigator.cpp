// The navigator is painted every frame: with a warm cache that is eight
// recordings replayed; after an edit elsewhere, eight fingerprints as well. The
// fingerprint of one slide is timed alone (writing its compact JSON dominates).
// 200 slides of 20 elements, eight rows visible, at scale 1.

#include <chrono>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/large_deck.hpp"
#include "brivane-panels/src/navigator/navigator.hpp"
#include "brivane-render/src/painter/recording.hpp"

namespace {

using namespace brivane;
using namespace brivane::panels;

// Two typical ten-element slides laid on one another.
std::vector<model::Slide> deck_slides() {
    std::vector<model::Slide> slides;
    for (int i = 1; i <= 200; ++i) {
        model::Slide slide = bench::slide(2 * i + 1);
        for (model::Element& element : bench::slide(2 * i + 1001).elements) slide.elements.push_back(element);
        slides.push_back(std::move(slide));
    }
    return slides;
}

struct Strip {
    render::TextContext cx = render::TextContext::make();
    std::vector<model::Slide> slides = deck_slides();
    navigator::Navigator nav;

    // Area 900 points high from the top: rows 0 to 7.
    void paint(std::uint64_t revision) {
        render::Recording out;
        nav.paint(out, cx, {slides, 0, revision, {0, 0, 204, 900}, std::chrono::steady_clock::now(), 1, false});
        benchmark::DoNotOptimize(out.ops.data());
    }
};

void navigator_unchanged(benchmark::State& state) {
    Strip strip;
    strip.paint(1);
    for (auto _ : state) strip.paint(1);
    state.counters["recorded"] = double(strip.nav.cache.recorded);
}
BENCHMARK(navigator_unchanged)->Unit(benchmark::kMillisecond);

void navigator_new_revision(benchmark::State& state) {
    Strip strip;
    std::uint64_t revision = 1;
    strip.paint(revision);
    for (auto _ : state) strip.paint(++revision);
    state.counters["recorded"] = double(strip.nav.cache.recorded);
}
BENCHMARK(navigator_new_revision)->Unit(benchmark::kMillisecond);

void slide_fingerprint(benchmark::State& state) {
    const model::Slide slide = deck_slides().front();
    for (auto _ : state) benchmark::DoNotOptimize(navigator::ThumbCache::fingerprint(slide));
    state.counters["json_bytes"] = double(slide.serialize_compact().size());
}
BENCHMARK(slide_fingerprint)->Unit(benchmark::kMicrosecond);

}  // namespace
