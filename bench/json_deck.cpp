// A large document's JSON: saving writes it indented, opening parses and reads it,
// and the slide navigator writes one slide compactly on every edit to fingerprint it.

#include <string>

#include <benchmark/benchmark.h>

#include "bench/large_deck.hpp"
#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/json/parse.hpp"

namespace {

using namespace brivane;
using bench::large_deck;
using bench::slide;

void write_indented(benchmark::State& state) {
    const model::Deck deck = large_deck();
    for (auto _ : state) {
        std::string text;
        json::JsonWriter::indented(text).write(deck);
        benchmark::DoNotOptimize(text.data());
        state.counters["bytes"] = double(text.size());
    }
}
BENCHMARK(write_indented)->Unit(benchmark::kMillisecond);

// The parser alone, for comparison with the typed read below.
void parse_only(benchmark::State& state) {
    const std::string text = json::to_indented(large_deck());
    for (auto _ : state) {
        auto value = json::parse(text);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(parse_only)->Unit(benchmark::kMillisecond);

void parse_and_read(benchmark::State& state) {
    const std::string text = json::to_indented(large_deck());
    for (auto _ : state) {
        auto value = json::parse(text);
        auto deck = model::Deck::deserialize(*value);
        if (!deck) {
            state.SkipWithError(deck.error().message.c_str());
            break;
        }
        benchmark::DoNotOptimize(deck);
    }
}
BENCHMARK(parse_and_read)->Unit(benchmark::kMillisecond);

// Slide 1 is a plain content slide, slide 10 one with a chart.
void compact_slide(benchmark::State& state) {
    const model::Slide one = slide(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(one.serialize_compact());
    }
}
BENCHMARK(compact_slide)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
