#pragma once
// The slide the rendering benchmarks share: a title, a five-line body, three
// shapes, a 1600 × 1200 photo and a placeholder, as a typical content slide;
// the photo decoded once; and the sampling every frame timing uses.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/large_deck.hpp"
#include "bench/photo.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-render/src/painter/render_assets.hpp"
#include "brivane-render/tests/support/image_fixtures.hpp"

namespace brivane::bench {

inline constexpr const char* typical_photo = "assets/media/photo.jpg";

inline model::Slide typical_slide() {
    using model::FontWeight;
    using model::TextAlign;
    model::Slide slide = model::Slide::empty(1920, 1080);
    auto& e = slide.elements;
    e.push_back(model::Element::make({120, 60, 1680, 100, 0},
                                     text("Résultats du troisième trimestre", 72, FontWeight::Bold, TextAlign::Left)));
    e.push_back(model::Element::make({120, 220, 680, 420, 0},
                                     text("Chiffre d'affaires en hausse de 12 %\nMarge opérationnelle stable\n"
                                          "Trois nouveaux pays ouverts\nEffectifs portés à 240\n"
                                          "Objectifs de l'an prochain confirmés",
                                          32, FontWeight::Regular, TextAlign::Left)));
    model::ShapeElement card = shape("rectangle", Color{255, 255, 255, 255}, model::Stroke{{15, 98, 254, 255}, 4});
    card.corner_radius = 24;
    e.push_back(model::Element::make({120, 700, 320, 200, 0}, card));
    e.push_back(model::Element::make({480, 700, 200, 200, 0}, shape("ellipse", Color{15, 98, 254, 255}, {})));
    e.push_back(model::Element::make({700, 720, 160, 160, 0}, shape("star", Color{240, 160, 32, 255}, {})));
    e.push_back(model::Element::make({840, 250, 1000, 750, 0}, model::ImageElement{typical_photo}));
    e.push_back(model::Element::make({120, 940, 400, 100, 0}, shape("hexagon", Color{0, 0, 0, 255}, {})));
    return slide;
}

// The typical slide's photo, a 1600 × 1200 JPEG, decoded.
inline const render::RenderAssets& typical_assets() {
    static const render::RenderAssets table = [] {
        render::RenderAssets a;
        const auto jpeg = render::test_support::encode_jpeg(photo_rgba(1600, 1200), 1600, 1200, TJPF_RGBA,
                                                            TJSAMP_420, false, 90);
        if (!a.insert_encoded(typical_photo, jpeg)) std::abort();
        return a;
    }();
    return table;
}

inline double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::size_t(p * double(v.size() - 1) + 0.5)];
}

// One sample per repetition of `samples`; the median and the 90th percentile over them.
inline void sampled(benchmark::internal::Benchmark* b, int samples = 40) {
    b->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(samples)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("p90", [](const std::vector<double>& v) { return percentile(v, 0.9); });
}

}  // namespace brivane::bench
