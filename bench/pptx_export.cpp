// Exporting decks to PowerPoint packages in memory.
//
// stress_45: the 45-slide test deck of --stress-deck, its nine photos shared.
// large_1000: 1000 slides of ten elements (texts, shapes and two pictures drawn
// from 20 assets of 1 MB of incompressible bytes), notes on every third slide;
// reimport_1000 reads that package back.
// pictures_10000: one slide showing 10 000 pictures of 100 assets, where a
// relationship lookup that walked the slide's list would turn quadratic.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "brivane-app/src/stress.hpp"
#include "brivane-interop/src/pptx.hpp"

namespace {

using namespace brivane;

// Used both to build the deck and to check the re-imported slide count, so the two stay in step.
constexpr int large_slides = 1000;
// Slide i shows assets 2i and 2i + 1 modulo 20, so ten slides in a row use all 20 and each asset
// appears on 100 slides. An odd count would spread the pairs differently.
constexpr int large_assets = 20;

// `size` bytes no compressor can shrink.
std::vector<std::uint8_t> noise(std::size_t size, std::uint64_t seed) {
    std::vector<std::uint8_t> bytes(size);
    // The xorshift below would stay at zero forever from a zero state; the + 1 lets seed 0, the
    // first asset's, start from 1.
    std::uint64_t x = seed * 0x9E3779B97F4A7C15u + 1;
    for (std::uint8_t& byte : bytes) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        // The top byte of the state is kept. With seed 0 the first state is 0x40822041, so the
        // first byte is 0.
        byte = std::uint8_t(x >> 56);
    }
    return bytes;
}

model::Element text(std::string content, float size, model::FontWeight weight, model::Transform frame) {
    return model::Element::make(frame, model::KnownElementKind{model::TextElement{.content = std::move(content),
                                                                                  .font_family = "Inter",
                                                                                  .font_size = size,
                                                                                  .weight = weight,
                                                                                  .color = {24, 27, 41, 255},
                                                                                  .align = model::TextAlign::Left}});
}

model::Element shape(const char* tag, model::Transform frame, double radius = 0) {
    return model::Element::make(
        frame, model::KnownElementKind{model::ShapeElement{.shape = model::ShapeKind::from_tag(tag),
                                                           .fill = Color{15, 98, 254, 200},
                                                           .stroke = model::Stroke{{24, 27, 41, 255}, 2},
                                                           .corner_radius = radius}});
}

// The element holds only the asset's name; the bytes live once in the bundle's assets, under the
// same name.
model::Element picture(std::string asset, model::Transform frame) {
    return model::Element::make(frame, model::KnownElementKind{model::ImageElement{std::move(asset)}});
}

std::string asset_name(int k) { return "assets/media/photo-" + std::to_string(k) + ".png"; }

bundle::DeckBundle large_deck() {
    // The list of slides is cleared below, so whatever Deck::make puts there does not count
    // towards the 1000.
    bundle::DeckBundle out{model::Deck::make("Rapport"), {}};
    // Each asset is 1 << 20 bytes, and k as the seed keeps the contents distinct.
    for (int k = 0; k < large_assets; ++k) out.assets.insert(asset_name(k), noise(std::size_t(1) << 20, k));
    out.deck.slides.clear();
    for (int i = 0; i < large_slides; ++i) {
        const std::string n = std::to_string(i + 1);
        model::Slide slide = model::Slide::empty(1920, 1080);
        slide.elements = {
            text("Résultats du trimestre " + n, 64, model::FontWeight::Bold, {120, 80, 1680, 120, 0}),
            text("Une croissance régulière", 32, model::FontWeight::Regular, {120, 220, 1680, 60, 0}),
            text("• Ventes en hausse\n• Marge stable\n• Trois pays ouverts", 28, model::FontWeight::Regular,
                 {120, 320, 800, 400, 0}),
            text(n, 18, model::FontWeight::Medium, {1800, 1000, 80, 40, 0}),
            shape("rectangle", {100, 860, 520, 120, 0}, 16),
            shape("ellipse", {700, 900, 80, 80, 12.5}),
            shape("line", {820, 940, 960, 0, 0}),
            shape("star", {1700, 80, 100, 100, 0}),
            picture(asset_name((2 * i) % large_assets), {1000, 320, 400, 300, 0}),
            picture(asset_name((2 * i + 1) % large_assets), {1420, 320, 400, 300, 0}),
        };
        // Slides 0, 3, up to 999 get notes, 334 in all, each with a line break in its text.
        if (i % 3 == 0) slide.notes = "Notes de la slide " + n + " :\nrappeler les chiffres clés.";
        out.deck.slides.push_back(std::move(slide));
    }
    return out;
}

// Aborts on a failed export and also on a single warning, so a package that lost something is
// never timed as a good one.
std::vector<std::uint8_t> exported(const bundle::DeckBundle& bundle) {
    auto result = interop::deck_to_pptx(bundle.deck, bundle.assets, {});
    if (!result || !result->report.warnings.empty()) std::abort();
    // Moved out, so copying the package does not add to the timed work.
    return std::move(result->bytes);
}

// The caller builds the bundle before the loop, so only the export and the release of its package
// are timed.
void run_export(benchmark::State& state, const bundle::DeckBundle& bundle) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> package = exported(bundle);
        bytes = package.size();
        benchmark::DoNotOptimize(package);
    }
    // Size of the last package in units of 1e6 bytes: an asset of 1 << 20 bytes counts as about
    // 1.05.
    state.counters["package_MB"] = double(bytes) / 1e6;
}

void stress_45(benchmark::State& state) { run_export(state, app::stress::build_deck(45)); }
BENCHMARK(stress_45)->Unit(benchmark::kMillisecond);

void large_1000(benchmark::State& state) { run_export(state, large_deck()); }
BENCHMARK(large_1000)->Unit(benchmark::kMillisecond);

void reimport_1000(benchmark::State& state) {
    // Exported once, before timing starts; the deck is a temporary and is freed at the end of this
    // statement.
    const std::vector<std::uint8_t> package = exported(large_deck());
    for (auto _ : state) {
        auto imported = interop::pptx_to_deck(package);
        if (!imported || imported->deck.slides.size() != std::size_t(large_slides)) std::abort();
        benchmark::DoNotOptimize(imported);
    }
}
BENCHMARK(reimport_1000)->Unit(benchmark::kMillisecond);

void pictures_10000(benchmark::State& state) {
    bundle::DeckBundle bundle{model::Deck::make("Mosaïque"), {}};
    // At 64 bytes each the media total 6400 bytes, which leaves the cost to the 10 000 elements
    // and their relationships.
    for (int k = 0; k < 100; ++k) bundle.assets.insert(asset_name(k), noise(64, k));
    bundle.deck.slides.assign(1, model::Slide::empty(1920, 1080));
    for (int i = 0; i < 10000; ++i) {
        // Lays a 100 by 100 grid of 19 × 10 cells, 1900 × 1000 in all, inside the slide. The
        // integer division gives the row: i = 250 is asset 50 at x 950, y 20.
        bundle.deck.slides[0].elements.push_back(picture(asset_name(i % 100), {double(i % 100) * 19, double(i / 100) * 10, 19, 10, 0}));
    }
    run_export(state, bundle);
}
BENCHMARK(pictures_10000)->Unit(benchmark::kMillisecond);

}  // namespace
