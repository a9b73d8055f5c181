// Documents at the edges of what the program takes, each timed with the peak
// memory it needs (the counter peak_MiB, read from /proc/self/status):
//   - importing a PowerPoint package that lists one slide of 1000 shapes 20 000
//     and 100 000 times, one that lists a 31 MiB slide 1000 times, and one of
//     2000 MiB of pictures;
//   - opening a saved test deck of 20 000 slides (65.8 MiB of deck.json);
//   - opening the bundle saved from a 6 KB package of 24 charts whose caches
//     each claim 100 000 points;
//   - opening a 125 KB bundle whose 2 000 asset records all point at one
//     deflated MiB of zeros;
//   - rendering, as the PDF export does (3840 × 2160 px), a slide with a 30 MiB
//     text box, one with that text at a small size, one with 24 charts of
//     every kind of 100 000 categories (and scatter points) in two series, one
//     with a chart of 100 000 series, and one showing 2 GiB of decoded
//     pictures.
// They take seconds to minutes each: run them one by one with --benchmark_filter.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/pptx_package.hpp"
#include "brivane-app/src/stress.hpp"
#include "brivane-core/src/bundle/bundle.hpp"
#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/zip/archive_writer.hpp"
#include "brivane-core/tests/shared_data_zip.hpp"
#include "brivane-core/tests/temp_folder.hpp"
#include "brivane-interop/src/pptx.hpp"
#include "brivane-render/src/codec/png_encoder.hpp"
#include "brivane-render/src/headless/headless_renderer.hpp"
#include "brivane-render/tests/support/extreme_slides.hpp"

namespace brivane {
namespace {

constexpr std::uint32_t width = 3840;
constexpr std::uint32_t height = 2160;
constexpr double scale = 2;
constexpr double MiB = 1 << 20;

const test::TempFolder folder;

// A "kB" line of /proc/self/status, in bytes.
double status_bytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(key + ":")) return std::stod(line.substr(key.size() + 1)) * 1024;
    }
    std::abort();
}

// Runs `work` once per iteration and reports how far a run raised the peak
// resident memory above what the process held before it, at most: the first
// run's, as later ones reuse what the allocator kept.
template <class Work>
void timed_with_peak(benchmark::State& state, Work work) {
    double growth = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream("/proc/self/clear_refs") << "5";
        const double before = status_bytes("VmRSS");
        state.ResumeTiming();
        work();
        growth = std::max(growth, status_bytes("VmHWM") - before);
    }
    state.counters["peak_MiB"] = growth / MiB;
}

std::string outcome_of(const std::expected<bundle::DeckBundle, bundle::BundleError>& opened) {
    return opened ? std::to_string(opened->deck.slides.size()) + " slides" : opened.error().display();
}

void open_bundle(benchmark::State& state, const std::filesystem::path& path) {
    std::string outcome;
    timed_with_peak(state, [&] { outcome = outcome_of(bundle::open_deck(path)); });
    state.SetLabel(outcome);
}

const std::filesystem::path& saved_stress_deck() {
    static const std::filesystem::path path = [] {
        const bundle::DeckBundle built = app::stress::build_deck(20'000);
        const auto saved = folder / "stress-20000.deck";
        if (!bundle::save_deck(saved, built.deck, built.assets)) std::abort();
        return saved;
    }();
    return path;
}

void open_stress_deck_of_20000_slides(benchmark::State& state) { open_bundle(state, saved_stress_deck()); }
BENCHMARK(open_stress_deck_of_20000_slides)->Unit(benchmark::kMillisecond);

// A bar chart part whose category and value caches claim `points` points and
// hold none.
std::string claiming_chart(std::size_t points) {
    const std::string count = R"(<c:ptCount val=")" + std::to_string(points) + R"("/>)";
    return bench::declaration +
           R"(<c:chartSpace xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart"><c:chart><c:plotArea>)"
           R"(<c:barChart><c:barDir val="col"/><c:ser><c:idx val="0"/><c:order val="0"/>)"
           R"(<c:cat><c:strRef><c:f>A</c:f><c:strCache>)" +
           count + R"(</c:strCache></c:strRef></c:cat><c:val><c:numRef><c:f>B</c:f><c:numCache>)" + count +
           R"(</c:numCache></c:numRef></c:val></c:ser></c:barChart></c:plotArea></c:chart></c:chartSpace>)";
}

// One slide of 24 chart frames, each with its own part claiming 100 000 points.
std::vector<std::uint8_t> cell_heavy_package() {
    bench::Parts parts;
    std::string tree;
    std::vector<bench::Rel> slide_rels;
    for (int i = 0; i < 24; ++i) {
        const std::string n = std::to_string(i + 1), id = "rId" + std::to_string(i + 2);
        tree += R"(<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id=")" + std::to_string(i + 2) +
                R"(" name="Graphique"/><p:cNvGraphicFramePr/><p:nvPr/></p:nvGraphicFramePr><p:xfrm>)"
                R"(<a:off x=")" + std::to_string(i % 6 * 2000000) + R"(" y=")" + std::to_string(i / 6 * 1700000) +
                R"("/><a:ext cx="2000000" cy="1700000"/></p:xfrm><a:graphic><a:graphicData)"
                R"( uri="http://schemas.openxmlformats.org/drawingml/2006/chart"><c:chart)"
                R"( xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart" r:id=")" + id +
                R"("/></a:graphicData></a:graphic></p:graphicFrame>)";
        slide_rels.push_back({id, "chart", "../charts/chart" + n + ".xml"});
        parts.texts.emplace_back("ppt/charts/chart" + n + ".xml", claiming_chart(100'000));
    }
    parts.add_slide(bench::slide_with_tree(tree), std::move(slide_rels));
    return bench::package_of(std::move(parts)).bytes;
}

const std::filesystem::path& saved_chart_import() {
    static const std::filesystem::path path = [] {
        const std::vector<std::uint8_t> package = cell_heavy_package();
        auto imported = interop::pptx_to_deck(package);
        if (!imported) std::abort();
        const auto saved = folder / "charts.deck";
        if (!bundle::save_deck(saved, imported->deck, imported->assets)) std::abort();
        std::fprintf(stderr, "package %zu bytes, bundle %ju bytes\n", package.size(),
                     std::uintmax_t(std::filesystem::file_size(saved)));
        return saved;
    }();
    return path;
}

void open_imported_cell_heavy_charts(benchmark::State& state) { open_bundle(state, saved_chart_import()); }
BENCHMARK(open_imported_cell_heavy_charts)->Unit(benchmark::kMillisecond);

const std::filesystem::path& saved_overlapping_bundle() {
    static const std::filesystem::path path = [] {
        const std::string deck = json::to_indented(model::Deck::make("Recouvrement"));
        const std::vector<std::uint8_t> zeros(std::size_t(1) << 20, 0);
        const zip::ArchiveEntry entries[] = {
            {"deck.json", {reinterpret_cast<const std::uint8_t*>(deck.data()), deck.size()}},
            {"assets/0.bin", zeros},
        };
        const auto archive = zip::write_archive(entries, {});
        if (!archive) std::abort();
        std::vector<std::string> copies;
        for (int i = 1; i < 2000; ++i) copies.push_back("assets/" + std::to_string(i) + ".bin");
        const std::string zip = test::with_shared_entries(
            std::string_view(reinterpret_cast<const char*>(archive->data()), archive->size()), "assets/0.bin", copies);
        const auto saved = folder / "overlapping.deck";
        std::ofstream(saved, std::ios::binary) << zip;
        std::fprintf(stderr, "overlapping bundle %zu bytes\n", zip.size());
        return saved;
    }();
    return path;
}

void open_overlapping_bundle(benchmark::State& state) { open_bundle(state, saved_overlapping_bundle()); }
BENCHMARK(open_overlapping_bundle)->Unit(benchmark::kMillisecond);

void import_package(benchmark::State& state, const std::vector<std::uint8_t>& package) {
    std::string outcome;
    timed_with_peak(state, [&] {
        auto imported = interop::pptx_to_deck(package);
        outcome = imported ? std::to_string(imported->deck.slides.size()) + " slides" : imported.error().display();
    });
    state.SetLabel(outcome);
}

// One slide of 1000 rectangles, listed `listings` times.
std::vector<std::uint8_t> listed_shapes_package(int listings) {
    std::string tree;
    for (int i = 0; i < 1000; ++i) {
        tree += R"(<p:sp><p:nvSpPr><p:cNvPr id=")" + std::to_string(i + 2) +
                R"(" name="R"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr><p:spPr>)" +
                bench::xfrm(i % 40 * 300000, i / 40 * 270000, 250000, 250000) +
                R"(<a:prstGeom prst="rect"><a:avLst/></a:prstGeom></p:spPr></p:sp>)";
    }
    bench::Parts parts;
    parts.add_slide(bench::slide_with_tree(tree), {});
    parts.listings = listings;
    const std::vector<std::uint8_t> bytes = bench::package_of(std::move(parts)).bytes;
    std::fprintf(stderr, "%d listings: package %zu bytes\n", listings, bytes.size());
    return bytes;
}

void import_slide_of_1000_shapes_listed_20000_times(benchmark::State& state) {
    import_package(state, listed_shapes_package(20'000));
}
BENCHMARK(import_slide_of_1000_shapes_listed_20000_times)->Unit(benchmark::kMillisecond);

void import_slide_of_1000_shapes_listed_100000_times(benchmark::State& state) {
    import_package(state, listed_shapes_package(100'000));
}
BENCHMARK(import_slide_of_1000_shapes_listed_100000_times)->Unit(benchmark::kMillisecond);

// A title and 31 MiB of extensions the import reads past, listed 1000 times.
void import_31_MiB_slide_listed_1000_times(benchmark::State& state) {
    std::string padding = "<p:extLst>";
    for (int i = 0; padding.size() < (std::size_t(31) << 20); ++i) padding += R"(<p:ext uri=")" + std::to_string(i) + R"("/>)";
    padding += "</p:extLst>";
    std::string slide = bench::slide_with_tree(
        bench::text_shape(2, "Titre", bench::xfrm(457200, 342900, 11277600, 609600), "Titre", 2200, true));
    slide.insert(slide.rfind("</p:sld>"), padding);
    bench::Parts parts;
    parts.add_slide(slide, {});
    parts.listings = 1000;
    import_package(state, bench::package_of(std::move(parts)).bytes);
}
BENCHMARK(import_31_MiB_slide_listed_1000_times)->Unit(benchmark::kMillisecond);

// Eight pictures of 250 MiB each, bytes no compressor shrinks, on one slide.
void import_2000_MiB_of_pictures(benchmark::State& state) {
    bench::Parts parts;
    std::string tree;
    std::vector<bench::Rel> rels;
    std::uint64_t seed = 1;
    for (int i = 0; i < 8; ++i) {
        const std::string n = std::to_string(i + 1), id = "rId" + std::to_string(i + 2);
        tree += R"(<p:pic><p:nvPicPr><p:cNvPr id=")" + std::to_string(i + 2) +
                R"(" name="Photo"/><p:cNvPicPr/><p:nvPr/></p:nvPicPr><p:blipFill><a:blip r:embed=")" + id +
                R"("/><a:stretch><a:fillRect/></a:stretch></p:blipFill><p:spPr>)" +
                bench::xfrm(i * 1400000, 0, 1400000, 1000000) + R"(<a:prstGeom prst="rect"><a:avLst/></a:prstGeom></p:spPr></p:pic>)";
        rels.push_back({id, "image", "../media/photo" + n + ".png"});
        std::vector<std::uint8_t> noise(std::size_t(250) << 20);
        for (std::uint8_t& byte : noise) {
            seed = seed * 6364136223846793005u + 1442695040888963407u;
            byte = std::uint8_t(seed >> 56);
        }
        parts.media.emplace_back("ppt/media/photo" + n + ".png", std::move(noise));
    }
    parts.add_slide(bench::slide_with_tree(tree), std::move(rels));
    import_package(state, bench::package_of(std::move(parts)).bytes);
}
BENCHMARK(import_2000_MiB_of_pictures)->Unit(benchmark::kMillisecond);

void render(benchmark::State& state, const model::Slide& slide, const render::RenderAssets& assets) {
    auto renderer = render::HeadlessRenderer::create();
    if (!renderer) std::abort();
    std::string outcome;
    timed_with_peak(state, [&] {
        auto rgba = renderer->render_rgba(slide, assets, width, height, scale);
        outcome = rgba ? "rendered" : rgba.error().message;
    });
    state.SetLabel(outcome);
}

model::Slide text_slide(float font_size) {
    return render::test_support::slide_of_text(render::test_support::long_prose(std::size_t(30) << 20), font_size);
}

void render_30_MiB_text_box(benchmark::State& state) { render(state, text_slide(32), {}); }
BENCHMARK(render_30_MiB_text_box)->Unit(benchmark::kMillisecond);

void render_30_MiB_text_box_at_size_1(benchmark::State& state) { render(state, text_slide(1), {}); }
BENCHMARK(render_30_MiB_text_box_at_size_1)->Unit(benchmark::kMillisecond);

void render_24_charts_of_100000_categories(benchmark::State& state) { render(state, render::test_support::slide_of_charts(), {}); }
BENCHMARK(render_24_charts_of_100000_categories)->Unit(benchmark::kMillisecond);

// One bar chart of 100 000 series of one value each, with its legend: marks are
// merged within a series, not across series, so this one takes about a second.
void render_chart_of_100000_series(benchmark::State& state) {
    chart::ChartElement bars;
    bars.kind = chart::ChartKind::Bars;
    bars.categories = {"Total"};
    for (int i = 0; i < 100'000; ++i) {
        chart::Serie serie;
        serie.label = "Série " + std::to_string(i + 1);
        serie.values = {double(i % 97)};
        bars.series.push_back(std::move(serie));
    }
    model::Slide slide = model::Slide::empty(1920, 1080);
    slide.elements.push_back(model::Element::make({100, 100, 1600, 800, 0}, std::move(bars)));
    render(state, slide, {});
}
BENCHMARK(render_chart_of_100000_series)->Unit(benchmark::kMillisecond);

// Eight pictures of 16384 × 4096 px, 2 GiB once decoded, side by side on a
// slide; decoded and painted in each run.
void render_2_GiB_of_pictures(benchmark::State& state) {
    const std::vector<std::uint8_t> grey(std::size_t(16384) * 4096 * 3, 128);
    const auto png = render::encode_png(grey, 16384, 4096, render::PngPixels::Rgb8);
    if (!png) std::abort();
    model::Slide slide = model::Slide::empty(1920, 1080);
    for (int i = 0; i < 8; ++i) {
        slide.elements.push_back(
            model::Element::make({double(i * 240), 0, 240, 60, 0}, model::ImageElement{"assets/" + std::to_string(i) + ".png"}));
    }
    auto renderer = render::HeadlessRenderer::create();
    if (!renderer) std::abort();
    std::string outcome;
    timed_with_peak(state, [&] {
        render::RenderAssets assets;
        int decoded = 0;
        for (int i = 0; i < 8; ++i) decoded += assets.insert_encoded("assets/" + std::to_string(i) + ".png", *png).has_value();
        auto rgba = renderer->render_rgba(slide, assets, width, height, scale);
        outcome = std::to_string(decoded) + " decoded, " + (rgba ? "rendered" : rgba.error().message);
    });
    state.SetLabel(outcome);
}
BENCHMARK(render_2_GiB_of_pictures)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brivane
