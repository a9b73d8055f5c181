// Saving and opening a large document: 1000 slides of 10 elements (about 7 MB of
// JSON) and 20 MB of incompressible assets.

#include <stdlib.h>

#include <filesystem>
#include <cstring>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "brivane-core/src/bundle/bundle.hpp"
#include "brivane-core/src/json/json_writer.hpp"

namespace {

using namespace brivane;

model::Element element(int i) {
    model::Element element;
    element.id = model::ElementId::make();
    element.transform = {double(40 + i * 90), 120.5, 640, 96, 0};
    switch (i % 3) {
        case 0:
            element.kind = model::KnownElementKind{model::TextElement{
                .content = "Chiffre d'affaires du trimestre, en hausse de 12 % sur un an, porté par l'export "
                           "et par les nouveaux contrats signés en Europe du Nord.",
                .font_family = "Inter",
                .font_size = 32,
                .weight = model::FontWeight::Semibold,
                .color = {24, 27, 41, 255},
                .align = model::TextAlign::Left,
            }};
            break;
        case 1:
            element.kind = model::KnownElementKind{model::ShapeElement{
                .shape = model::ShapeKind::from_tag("rectangle"),
                .fill = Color{15, 98, 254, 255},
                .stroke = model::Stroke{{0, 0, 0, 255}, 2},
                .corner_radius = 12,
            }};
            break;
        default:
            element.kind = model::KnownElementKind{model::ImageElement{"assets/image-" + std::to_string(i % 20) + ".png"}};
    }
    return element;
}

model::Deck large_deck() {
    model::Deck deck = model::Deck::make("Grand document");
    deck.slides.clear();
    for (int s = 0; s < 1000; ++s) {
        model::Slide slide = model::Slide::empty(1920, 1080);
        for (int i = 0; i < 10; ++i) slide.elements.push_back(element(i));
        slide.notes = "Notes de la diapositive " + std::to_string(s + 1);
        deck.slides.push_back(std::move(slide));
    }
    return deck;
}

bundle::AssetStore large_assets() {
    bundle::AssetStore assets;
    std::mt19937_64 random(42);
    for (int i = 0; i < 20; ++i) {
        std::vector<std::uint8_t> bytes(std::size_t(1) << 20);
        for (std::size_t j = 0; j < bytes.size(); j += 8) {
            std::uint64_t r = random();
            std::memcpy(bytes.data() + j, &r, 8);
        }
        assets.insert("assets/image-" + std::to_string(i) + ".png", std::move(bytes));
    }
    return assets;
}

// The folder the benchmarks write in, removed at exit.
struct BenchFolder {
    std::filesystem::path path;
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brivane-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~BenchFolder() { std::filesystem::remove_all(path); }
};

const BenchFolder folder;
const model::Deck deck = large_deck();
const bundle::AssetStore assets = large_assets();

std::filesystem::path saved(const std::string& name, const bundle::AssetStore& with_assets) {
    auto path = folder.path / name;
    if (!std::filesystem::exists(path) && !bundle::save_deck(path, deck, with_assets)) std::abort();
    return path;
}

void save_deck(benchmark::State& state) {
    const auto path = folder.path / "saved.deck";
    for (auto _ : state) {
        if (!bundle::save_deck(path, deck, assets)) state.SkipWithError("save failed");
    }
    state.counters["json_bytes"] = double(json::to_indented(deck).size());
    state.counters["file_bytes"] = double(std::filesystem::file_size(path));
}
BENCHMARK(save_deck)->Unit(benchmark::kMillisecond);

void open_deck(benchmark::State& state) {
    const auto path = saved("full.deck", assets);
    for (auto _ : state) {
        auto opened = bundle::open_deck(path);
        if (!opened) state.SkipWithError(opened.error().display().c_str());
        benchmark::DoNotOptimize(opened);
    }
}
BENCHMARK(open_deck)->Unit(benchmark::kMillisecond);

void open_deck_without_assets(benchmark::State& state) {
    const auto path = saved("no-assets.deck", {});
    for (auto _ : state) {
        auto opened = bundle::open_deck(path);
        if (!opened) state.SkipWithError(opened.error().display().c_str());
        benchmark::DoNotOptimize(opened);
    }
}
BENCHMARK(open_deck_without_assets)->Unit(benchmark::kMillisecond);

}  // namespace
