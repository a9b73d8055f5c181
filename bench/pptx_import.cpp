// Importing a large presentation from bytes in memory. Case peer_450 has the shape
// of the stress deck a popular JavaScript writer produces: 450 widescreen slides,
// each with its background, a bold title and a body in Inter, a rounded rectangle
// with an outline, a translucent rotated ellipse, its own copy of a 640 × 360 PNG
// and notes on every third slide. Our encoder packs those smooth gradients tightly,
// so the media weigh far less than the writer's own copies (counter media_MB).
//
// Case dense_500x20 has 500 slides of 20 elements over 20 shared media parts;
// hostile_placeholders a slide of 30 000 shapes inheriting their geometry from a
// 20 MiB layout of 30 000 placeholders that 500 more slides share; corpus imports
// every presentation of the test corpus once per iteration.
//
// Reports the peak resident memory of the whole run as a counter (MiB).

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/pptx_package.hpp"
#include "brivane-interop/src/pptx/read/import.hpp"

namespace {

using namespace brivane;
using namespace brivane::bench;

constexpr int peer_slides = 450;

// Bytes that do not compress, behind a PNG signature: the import copies media
// undecoded, so they stand for photos.
std::vector<std::uint8_t> noise_png(std::size_t size, std::uint64_t seed) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::uint64_t state = seed * 0x9E3779B97F4A7C15ull + 1;
    while (out.size() < size) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        out.push_back(std::uint8_t(state >> 24));
    }
    return out;
}

// 500 slides of 20 elements each: 10 text boxes, 9 filled shapes with outlines and
// one picture out of 20 media parts of 175 KB.
Generated dense_package() {
    constexpr int slides = 500, media_parts = 20;
    Parts parts;
    for (int k = 0; k < media_parts; ++k) {
        parts.media.emplace_back("ppt/media/photo" + std::to_string(k + 1) + ".png", noise_png(175'000, k));
    }
    static constexpr const char* presets[] = {"rect", "roundRect", "ellipse", "triangle", "rightArrow", "star5"};
    for (int i = 0; i < slides; ++i) {
        std::string tree;
        int id = 2;
        for (int t = 0; t < 10; ++t, ++id) {
            tree += text_shape(id, "Texte " + std::to_string(t), xfrm(457200, 342900 + t * 400000, 5486400, 381000),
                               "Point " + std::to_string(t) + " de la diapositive " + std::to_string(i + 1), 1800,
                               t == 0);
        }
        for (int s = 0; s < 9; ++s, ++id) {
            tree += R"(<p:sp><p:nvSpPr><p:cNvPr id=")" + std::to_string(id) + R"(" name="Forme"/><p:cNvSpPr/><p:nvPr/>)"
                    R"(</p:nvSpPr><p:spPr>)" +
                    xfrm(6096000 + s * 600000, 1000000 + s * 500000, 1200000, 900000, s * 600000) +
                    R"(<a:prstGeom prst=")" + presets[s % 6] +
                    R"("><a:avLst/></a:prstGeom><a:solidFill><a:schemeClr val="accent1"><a:alpha val="60000"/>)"
                    R"(</a:schemeClr></a:solidFill><a:ln w="19050"><a:solidFill><a:srgbClr val="181B29"/></a:solidFill>)"
                    R"(</a:ln></p:spPr></p:sp>)";
        }
        tree += R"(<p:pic><p:nvPicPr><p:cNvPr id=")" + std::to_string(id) +
                R"(" name="Photo"/><p:cNvPicPr/><p:nvPr/></p:nvPicPr><p:blipFill><a:blip r:embed="rId2"/></p:blipFill>)"
                R"(<p:spPr>)" +
                xfrm(8534400, 4895600, 3048000, 1714500) + R"(</p:spPr></p:pic>)";
        parts.add_slide(slide_with_tree(tree),
                        {{"rId2", "image", "../media/photo" + std::to_string(i % media_parts + 1) + ".png"}});
    }
    return package_of(std::move(parts));
}

// A layout of 30 000 placeholders padded to 20 MiB, one slide of 30 000 shapes
// without geometry inheriting from it, and 500 more slides on the same layout. A
// rescan of the layout per shape would visit it 30 000 times.
Generated hostile_package() {
    constexpr int placeholders = 30'000, slides = 500;
    constexpr std::size_t layout_bytes = std::size_t(20) << 20;
    static constexpr const char* types[] = {"title", "body", "pic", "dt", "ftr", "sldNum"};
    const auto ph = [](int k) {
        std::string out = "<p:ph";
        if (k % 3 != 0) out += R"( type=")" + std::string(types[k % 6]) + '"';
        if (k % 4 != 0) out += R"( idx=")" + std::to_string(k % 997) + '"';
        return out + "/>";
    };
    const auto placeholder = [&](int k, const std::string& geometry, const std::string& padding) {
        return R"(<p:sp><p:nvSpPr><p:cNvPr id=")" + std::to_string(k + 2) + R"(" name="Espace )" + padding +
               R"("/><p:cNvSpPr/><p:nvPr>)" + ph(k) + "</p:nvPr></p:nvSpPr><p:spPr>" + geometry + "</p:spPr></p:sp>";
    };
    Parts parts;
    std::string probe = placeholder(0, xfrm(0, 0, 1, 1), "");
    const std::string padding(layout_bytes / placeholders - probe.size(), 'x');
    for (int k = 0; k < placeholders; ++k) {
        parts.layout_tree += placeholder(k, xfrm(k * 100, k * 50, 914400, 457200), padding);
    }
    std::string bare;
    for (int k = 0; k < placeholders; ++k) bare += placeholder(k * 7 + 1, "", "");
    parts.add_slide(slide_with_tree(bare), {});
    for (int i = 0; i < slides; ++i) {
        parts.add_slide(slide_with_tree(text_shape(2, "Titre", xfrm(457200, 342900, 11277600, 609600),
                                                   "Diapositive " + std::to_string(i + 2), 2800, true)),
                        {});
    }
    return package_of(std::move(parts));
}

// Imports `package` once per iteration; reports its sizes and the peak resident
// memory of the whole run.
void run_import(benchmark::State& state, const Generated& package, std::size_t slides, std::size_t elements) {
    for (auto _ : state) {
        auto imported = interop::read::pptx_to_deck(package.bytes);
        if (!imported || imported->deck.slides.size() != slides) std::abort();
        std::size_t made = 0;
        for (const model::Slide& slide : imported->deck.slides) made += slide.elements.size();
        if (made != elements) std::abort();
        benchmark::DoNotOptimize(imported);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["package_MB"] = double(package.bytes.size()) / 1e6;
    state.counters["media_MB"] = double(package.media_bytes) / 1e6;
    state.counters["peak_rss_MiB"] = double(usage.ru_maxrss) / 1024;  // ru_maxrss is in KiB
}

void peer_450(benchmark::State& state) {
    // Two texts, two shapes and a picture per slide.
    run_import(state, peer_package(peer_slides), peer_slides, 5 * peer_slides);
}
BENCHMARK(peer_450)->Unit(benchmark::kMillisecond);

void dense_500x20(benchmark::State& state) { run_import(state, dense_package(), 500, 500 * 20); }
BENCHMARK(dense_500x20)->Unit(benchmark::kMillisecond);

void hostile_placeholders(benchmark::State& state) {
    // Each bare shape inherits and shows as an empty shape; each title is one text.
    run_import(state, hostile_package(), 501, 30'000 + 500);
}
BENCHMARK(hostile_placeholders)->Unit(benchmark::kMillisecond);

// Every presentation of the test corpus, when the corpus is there.
void corpus(benchmark::State& state) {
    std::vector<std::vector<std::uint8_t>> files;
    const std::filesystem::path folder = std::filesystem::path(BRIVANE_CORPUS_DIR) / "pptx";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".pptx") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (files.empty()) {
        state.SkipWithError("no corpus");
        return;
    }
    for (auto _ : state) {
        for (const std::vector<std::uint8_t>& file : files) {
            benchmark::DoNotOptimize(interop::read::pptx_to_deck(file));
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["files"] = double(files.size());
    state.counters["peak_rss_MiB"] = double(usage.ru_maxrss) / 1024;
}
BENCHMARK(corpus)->Unit(benchmark::kMillisecond);

}  // namespace
