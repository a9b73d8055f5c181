// Hit testing and move snapping run on every pointer movement of a drag.

#include <benchmark/benchmark.h>

#include "brivane-core/src/geometry.hpp"

namespace {

using namespace brivane;

// 200 shapes on a 20 × 10 grid at mixed rotations, none covering the slide's top-left corner.
model::Slide busy_slide() {
    model::Slide slide = model::Slide::empty(1920, 1080);
    for (int i = 0; i < 200; ++i) {
        const model::Transform frame{double(100 + (i % 20) * 88), double(100 + (i / 20) * 90), 60, 40,
                                     double((i * 37) % 360)};
        slide.elements.push_back(model::Element::make(frame, model::ShapeElement{}));
    }
    return slide;
}

// A point under no element: every element is visited.
void hit_test_miss(benchmark::State& state) {
    model::Slide slide = busy_slide();
    for (auto _ : state) {
        benchmark::DoNotOptimize(geometry::hit_test(slide, {10, 10}));
    }
}
BENCHMARK(hit_test_miss);

// A point on the first (lowest) element only: found after visiting all the others.
void hit_test_bottom(benchmark::State& state) {
    model::Slide slide = busy_slide();
    for (auto _ : state) {
        benchmark::DoNotOptimize(geometry::hit_test(slide, {130, 120}));
    }
}
BENCHMARK(hit_test_bottom);

// A turned element dragged into the middle of the others, snapping on both axes.
void snap_move(benchmark::State& state) {
    model::Slide slide = busy_slide();
    model::ElementId moved = slide.elements[105].id;
    model::Transform dragged{903, 598, 60, 40, 20};
    for (auto _ : state) {
        benchmark::DoNotOptimize(geometry::snap_move(slide, moved, dragged, 8));
    }
}
BENCHMARK(snap_move);

}  // namespace
