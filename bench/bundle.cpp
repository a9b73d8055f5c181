// Saving and opening a large document: 1000 slides of 10 elements, every tenth
// with a chart as well (about 7 MB of JSON), and 20 MB of incompressible assets.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "brivane-core/tests/temp_folder.hpp"
#include "bench/large_deck.hpp"
#include "brivane-core/src/bundle/bundle.hpp"
#include "brivane-core/src/json/json_writer.hpp"

namespace {

using namespace brivane;

// Twenty photos of 1 MiB, as incompressible as real ones.
bundle::AssetStore large_assets() {
    bundle::AssetStore assets;
    // The fixed seed gives the same bytes on every run, so timings and file sizes stay comparable.
    std::mt19937_64 random(42);
    for (int i = 0; i < 20; ++i) {
        std::vector<std::uint8_t> bytes(std::size_t(1) << 20);
        // Each step writes a whole 8-byte word, so the size must be a multiple of 8: 1 MiB takes
        // 131072 draws and the last copy ends exactly at the buffer's end.
        for (std::size_t j = 0; j < bytes.size(); j += 8) {
            std::uint64_t r = random();
            std::memcpy(bytes.data() + j, &r, 8);
        }
        assets.insert("assets/photo-" + std::to_string(i) + ".jpg", std::move(bytes));
    }
    return assets;
}

const test::TempFolder folder;
const model::Deck deck = bench::large_deck();
const bundle::AssetStore assets = large_assets();

std::filesystem::path saved(const std::string& name, const bundle::AssetStore& with_assets) {
    auto path = folder / name;
    // The name alone decides reuse: a second call with the same name but other assets returns the
    // file already written. Reuse matters because the library may call a benchmark function
    // several times while settling on an iteration count.
    if (!std::filesystem::exists(path) && !bundle::save_deck(path, deck, with_assets)) std::abort();
    return path;
}

void save_deck(benchmark::State& state) {
    const auto path = folder / "saved.deck";
    for (auto _ : state) {
        auto saved = bundle::save_deck(path, deck, assets);
        if (!saved) {
            state.SkipWithError(saved.error().display().c_str());
            break;
        }
    }
    // Serialised again after the loop, so that measuring the size adds nothing to the timing.
    state.counters["json_bytes"] = double(json::to_indented(deck).size());
    state.counters["file_bytes"] = double(std::filesystem::file_size(path));
}
BENCHMARK(save_deck)->Unit(benchmark::kMillisecond);

void open_repeatedly(benchmark::State& state, const std::filesystem::path& path) {
    for (auto _ : state) {
        auto opened = bundle::open_deck(path);
        if (!opened) {
            state.SkipWithError(opened.error().display().c_str());
            break;
        }
        // `opened` dies at the end of each iteration, so the time includes freeing the deck.
        benchmark::DoNotOptimize(opened);
    }
}

// The file is written while the argument is evaluated, before the timed loop starts.
void open_deck(benchmark::State& state) { open_repeatedly(state, saved("full.deck", assets)); }
BENCHMARK(open_deck)->Unit(benchmark::kMillisecond);

void open_deck_without_assets(benchmark::State& state) { open_repeatedly(state, saved("no-assets.deck", {})); }
BENCHMARK(open_deck_without_assets)->Unit(benchmark::kMillisecond);

}  // namespace
