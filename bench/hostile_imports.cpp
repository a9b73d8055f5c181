// Small PowerPoint packages that ask for a great deal, taken the whole way a
// user would: imported, saved, opened again (and compared), every slide
// painted at 1280 × 720, and exported as a PDF file. Each reports the time of
// every step (the slowest slide's for painting) and the peak resident memory of
// the run, as counters; what the import says when it refuses a package is the
// label. The cases:
//   - a master of 200 shapes under 1000 slides, each showing them;
//   - 24 pies of 100 000 slices each;
//   - 100 000 pictures on one slide;
//   - 9 slides of 30 MiB of text each (refused: too much text);
//   - a master whose title style's colour has 1.3 million modifiers;
//   - a layout of 100 000 placeholders;
//   - 1, 10 and 2000 distinct crops of a PNG bomb (16384 × 8192 black pixels in
//     a few hundred kilobytes), and of a 2048 × 2048 picture.
// They take seconds to minutes each: run them one by one with --benchmark_filter,
// under /usr/bin/time -v for the memory of the whole process.

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include "bench/pptx_package.hpp"
#include "brivane-app/src/document/decode_assets.hpp"
#include "brivane-app/src/export/deck_to_pdf.hpp"
#include "brivane-core/src/bundle/bundle.hpp"
#include "brivane-core/tests/temp_folder.hpp"
#include "brivane-interop/src/pptx.hpp"
#include "brivane-render/src/codec/png_encoder.hpp"
#include "brivane-render/src/headless/headless_renderer.hpp"

namespace brivane {
namespace {

using namespace brivane::bench;

// All the cases write hostile.deck and hostile.pdf here under the same two names, so they must run
// one after the other within a process.
const test::TempFolder folder;

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Offsets and sizes are in EMUs, 914400 to the inch.
std::string rectangle(int id, long x, long y) {
    return R"(<p:sp><p:nvSpPr><p:cNvPr id=")" + std::to_string(id) + R"(" name="Forme"/><p:cNvSpPr/><p:nvPr/>)"
           R"(</p:nvSpPr><p:spPr>)" +
           xfrm(x, y, 300000, 200000) +
           R"(<a:prstGeom prst="rect"><a:avLst/></a:prstGeom><a:solidFill><a:srgbClr val="0F62FE"/></a:solidFill>)"
           R"(</p:spPr></p:sp>)";
}

// The slides have no shapes of their own. If the import copied the master's shapes into each
// slide, the elements counter of run_case would show 200 × 1000 = 200 000.
Generated master_art() {
    Parts parts;
    // The division comes before the multiplication, which makes 20 columns and 10 rows: k = 199 is
    // column 19, row 9, so x = 11400000 and y = 5400000.
    for (int k = 0; k < 200; ++k) parts.master_tree += rectangle(k + 2, k % 20 * 600000, k / 20 * 600000);
    for (int i = 0; i < 1000; ++i) parts.add_slide(slide_with_tree(""), {});
    return package_of(std::move(parts));
}

// The package holds the 100 000 points once, in a chart part that all 24 frames refer to, while
// the slide shows 2.4 million slices.
Generated pies() {
    Parts parts;
    std::string cells;
    for (int i = 0; i < 100'000; ++i) {
        // Values go from 1 to 97 and start again (i = 97 gives 1). None is zero, so each slice has
        // an angle to draw.
        cells += R"(<c:pt idx=")" + std::to_string(i) + R"("><c:v>)" + std::to_string(i % 97 + 1) + "</c:v></c:pt>";
    }
    parts.texts.emplace_back(
        "ppt/charts/chart1.xml",
        declaration +
            R"(<c:chartSpace xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart"><c:chart><c:plotArea>)"
            R"(<c:pieChart><c:ser><c:idx val="0"/><c:order val="0"/><c:val><c:numLit><c:ptCount val="100000"/>)" +
            cells + R"(</c:numLit></c:val></c:ser></c:pieChart></c:plotArea></c:chart></c:chartSpace>)");
    std::string tree;
    // Six columns and four rows: the last frame, k = 23, starts at 10000000, 5100000 and ends at
    // 12000000, 6800000.
    for (int k = 0; k < 24; ++k) {
        tree += R"(<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id=")" + std::to_string(k + 2) +
                R"(" name="Secteurs"/><p:cNvGraphicFramePr/><p:nvPr/></p:nvGraphicFramePr><p:xfrm>)"
                R"(<a:off x=")" + std::to_string(k % 6 * 2000000) + R"(" y=")" + std::to_string(k / 6 * 1700000) +
                R"("/><a:ext cx="2000000" cy="1700000"/></p:xfrm><a:graphic><a:graphicData)"
                R"( uri="http://schemas.openxmlformats.org/drawingml/2006/chart"><c:chart)"
                R"( xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart" r:id="rId2"/>)"
                R"(</a:graphicData></a:graphic></p:graphicFrame>)";
    }
    // The id must be the r:id written in the frames, and the target, relative to the slide's
    // folder, must lead to the chart part named above.
    parts.add_slide(slide_with_tree(tree), {{"rId2", "chart", "../charts/chart1.xml"}});
    return package_of(std::move(parts));
}

Generated pictures() {
    Parts parts;
    std::string tree;
    for (int k = 0; k < 100'000; ++k) {
        // Each frame is about 102 horizontal steps wide (3048000 / 30000) and 63 vertical steps
        // high (1714500 / 27000), so a point in the middle of the slide lies under some 6400
        // pictures. All of them have the id 2, so ids do not tell them apart.
        tree += R"(<p:pic><p:nvPicPr><p:cNvPr id="2" name="P"/><p:cNvPicPr/><p:nvPr/></p:nvPicPr><p:blipFill>)"
                R"(<a:blip r:embed="rId2"/></p:blipFill><p:spPr>)" +
                xfrm(k % 400 * 30000, k / 400 * 27000, 3048000, 1714500) + "</p:spPr></p:pic>";
    }
    parts.add_slide(slide_with_tree(tree), {{"rId2", "image", "../media/photo.png"}});
    parts.media.emplace_back("ppt/media/photo.png", app::stress::image_png(0));
    return package_of(std::move(parts));
}

Generated long_texts() {
    // Thirty paragraphs of a MiB of one letter: the package holds them a
    // thousand times smaller.
    const std::string paragraph = "<a:p><a:r><a:t>" + std::string(std::size_t(1) << 20, 'x') + "</a:t></a:r></a:p>";
    std::string paragraphs;
    for (int i = 0; i < 30; ++i) paragraphs += paragraph;
    const std::string shape = R"(<p:sp><p:nvSpPr><p:cNvPr id="2" name="Texte"/><p:cNvSpPr txBox="1"/><p:nvPr/>)"
                              R"(</p:nvSpPr><p:spPr>)" +
                              xfrm(0, 0, 12192000, 6858000) + R"(</p:spPr><p:txBody><a:bodyPr/>)" + paragraphs +
                              "</p:txBody></p:sp>";
    Parts parts;
    // Each slide gets the whole shape again, which brings the text to 9 × 30 = 270 MiB.
    for (int i = 0; i < 9; ++i) parts.add_slide(slide_with_tree(shape), {});
    return package_of(std::move(parts));
}

// The run sets neither size nor colour, so both have to come from the styles the title inherits;
// colour_modifiers relies on this to have its long colour resolved.
std::string title_placeholder(int i) {
    return R"(<p:sp><p:nvSpPr><p:cNvPr id="2" name="Titre"/><p:cNvSpPr/><p:nvPr><p:ph type="title"/></p:nvPr>)"
           R"(</p:nvSpPr><p:spPr>)" +
           xfrm(457200, 342900, 11277600, 609600) + R"(</p:spPr><p:txBody><a:bodyPr/><a:p><a:r><a:t>Titre )" +
           std::to_string(i + 1) + "</a:t></a:r></a:p></p:txBody></p:sp>";
}

Generated colour_modifiers() {
    Parts parts;
    std::string modifiers;
    // lumMod counts in thousandths of a percent, so each modifier multiplies the luminance by
    // 0.99999 and none is a no-op. At 23 bytes apiece they make about 30 MB of XML.
    for (int i = 0; i < 1'300'000; ++i) modifiers += R"(<a:lumMod val="99999"/>)";
    parts.master_tail = R"(<p:txStyles><p:titleStyle><a:lvl1pPr><a:defRPr sz="4400"><a:solidFill><a:srgbClr val="0F62FE">)" +
                        modifiers + "</a:srgbClr></a:solidFill></a:defRPr></a:lvl1pPr></p:titleStyle></p:txStyles>";
    for (int i = 0; i < 10; ++i) parts.add_slide(slide_with_tree(title_placeholder(i)), {});
    return package_of(std::move(parts));
}

Generated layout_placeholders() {
    Parts parts;
    for (int k = 0; k < 100'000; ++k) {
        // Every placeholder has an idx of its own, so none can be merged with another as a
        // duplicate, though they share the id 2.
        parts.layout_tree += R"(<p:sp><p:nvSpPr><p:cNvPr id="2" name="Espace"/><p:cNvSpPr/><p:nvPr><p:ph type="body" idx=")" +
                             std::to_string(k) + R"("/></p:nvPr></p:nvSpPr><p:spPr>)" +
                             xfrm(k % 100 * 100000, k / 100 * 5000, 2000000, 400000) +
                             R"(</p:spPr><p:txBody><a:bodyPr/><a:lstStyle><a:lvl1pPr><a:defRPr sz="2000"/>)"
                             R"(</a:lvl1pPr></a:lstStyle><a:p><a:endParaRPr/></a:p></p:txBody></p:sp>)";
    }
    // The slides ask for a title while the placeholders added above are all of type body, so a
    // search among them by type goes through the 100 000 without a match.
    for (int i = 0; i < 10; ++i) parts.add_slide(slide_with_tree(title_placeholder(i)), {});
    return package_of(std::move(parts));
}

// Writes a PNG chunk: length, type, data, checksum. The type must have at least four characters,
// and the data must not be the png vector itself, which grows during the insertions.
void append_chunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
    const auto big_endian = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(std::uint8_t(v >> shift));
    };
    big_endian(std::uint32_t(data.size()));
    // The checksum covers the type and the data but not the length, so it starts here. An offset
    // is kept rather than a pointer because the insertions below may move the buffer.
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    big_endian(std::uint32_t(crc32(0, png.data() + start, uInt(png.size() - start))));
}

// Black RGB pixels deflated row by row, never held whole.
std::vector<std::uint8_t> png_bomb(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    for (const std::uint32_t v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) header.push_back(std::uint8_t(v >> shift));
    }
    // Eight bits per channel, colour type 2 (RGB), then the standard compression and filter
    // methods and no interlacing; with the two sizes this makes the 13 bytes IHDR must have.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    append_chunk(png, "IHDR", header);
    // A PNG row starts with a filter byte, where 0 means unfiltered, so one row of zeros serves
    // for every line. At a width of 16384 it takes 49153 bytes, and 8192 such rows inflate to 384
    // MiB.
    std::vector<std::uint8_t> row(1 + std::size_t(width) * 3, 0), data(1 << 20);
    std::vector<std::uint8_t> idat;
    z_stream z{};
    deflateInit(&z, 9);
    // The pass at y == height brings no input: it only asks deflate to finish the stream, without
    // which the last data and the trailer would be missing.
    for (std::uint32_t y = 0; y <= height; ++y) {
        z.next_in = row.data();
        z.avail_in = y < height ? uInt(row.size()) : 0;
        // A buffer that comes back full may mean more output is waiting, so deflate is called
        // again until it leaves room; by then the row has been consumed and can be given anew.
        do {
            z.next_out = data.data();
            z.avail_out = uInt(data.size());
            deflate(&z, y < height ? Z_NO_FLUSH : Z_FINISH);
            idat.insert(idat.end(), data.data(), data.data() + (data.size() - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    append_chunk(png, "IDAT", idat);
    append_chunk(png, "IEND", {});
    return png;
}

std::vector<std::uint8_t> gradient_png(std::uint32_t side) {
    std::vector<std::uint8_t> pixels;
    pixels.reserve(std::size_t(side) * side * 3);
    for (std::uint32_t y = 0; y < side; ++y) {
        // The casts keep the low eight bits, so the gradient starts again every 256 pixels in both
        // directions.
        for (std::uint32_t x = 0; x < side; ++x) pixels.insert(pixels.end(), {std::uint8_t(x), std::uint8_t(y), 90});
    }
    auto png = render::encode_png(pixels, side, side, render::PngPixels::Rgb8);
    if (!png) std::abort();
    return std::move(*png);
}

// `count` pictures of `png`, each cropped by a rectangle of its own, in frames
// a quarter of the slide wide, on as many slides of 100.
Generated crops_of(std::vector<std::uint8_t> png, int count) {
    Parts parts;
    std::string tree;
    for (int k = 0; k < count; ++k) {
        // srcRect counts in thousandths of a percent: the left crop goes from 1 % at k = 0 to
        // 20.99 % at k = 1999. A step of 0.01 % is about 1.6 pixels of the bomb but only 0.2 of
        // the 2048-pixel picture. Positions repeat every 100 pictures, in step with the slides.
        tree += R"(<p:pic><p:nvPicPr><p:cNvPr id="2" name="P"/><p:cNvPicPr/><p:nvPr/></p:nvPicPr><p:blipFill>)"
                R"(<a:blip r:embed="rId2"/><a:srcRect l=")" +
                std::to_string(10 * k + 1000) + R"(" t="2000" r="3000" b="1000"/></p:blipFill><p:spPr>)" +
                xfrm(k % 10 * 900000, k / 10 % 10 * 500000, 3048000, 1714500) + "</p:spPr></p:pic>";
        // The second test closes a last slide of fewer than 100 pictures, as for counts of 1 and
        // 10; a count of 2000 meets both tests at its end and still makes 20 slides, not 21.
        if (k % 100 == 99 || k + 1 == count) {
            parts.add_slide(slide_with_tree(tree), {{"rId2", "image", "../media/picture.png"}});
            tree.clear();
        }
    }
    parts.media.emplace_back("ppt/media/picture.png", std::move(png));
    return package_of(std::move(parts));
}

// The count is a template parameter because run_case takes a plain function pointer without
// arguments.
template <int count>
Generated bomb_crops() {
    return crops_of(png_bomb(16384, 8192), count);
}

// The same crops on 32 times fewer pixels (4 194 304 against 134 217 728), to tell the cost of the
// crops from that of the bomb.
template <int count>
Generated picture_crops() {
    return crops_of(gradient_png(2048), count);
}

// This is the high-water mark of the whole process and never falls: after an earlier case in the
// same run, it includes that case's peak too.
double peak_mib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;  // ru_maxrss is in KiB
}

// The whole way, once per iteration.
void run_case(benchmark::State& state, Generated (*make)()) {
    // Made outside the loop, so generation counts in no step's time, but its memory does count in
    // the peak.
    const Generated package = make();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        auto imported = interop::pptx_to_deck(package.bytes);
        // Set before the result is tested, so that a refusal reports its time too.
        state.counters["import_s"] = seconds_since(start);
        if (!imported) {
            state.SetLabel(imported.error().display());
            continue;
        }
        std::size_t elements = 0;
        for (const model::Slide& slide : imported->deck.slides) elements += slide.elements.size();
        state.counters["elements"] = double(elements);
        state.counters["warnings"] = double(imported->report.warnings.size());

        const auto path = folder / "hostile.deck";
        start = std::chrono::steady_clock::now();
        auto saved = bundle::save_deck(path, imported->deck, imported->assets);
        state.counters["save_s"] = seconds_since(start);
        if (!saved) {
            state.SetLabel(saved.error().display());
            continue;
        }
        start = std::chrono::steady_clock::now();
        auto opened = bundle::open_deck(path);
        state.counters["open_s"] = seconds_since(start);
        // The error is tested first because a failed open has no deck to compare. The comparison
        // comes after open_s is set, so it is not timed as opening.
        if (!opened || opened->deck != imported->deck) {
            state.SetLabel(opened ? "opened other than saved" : opened.error().display());
            continue;
        }
        // Assigning an error destroys the deck and assets held in place; imported must not be
        // dereferenced from here on.
        imported = std::unexpected(interop::not_a_package(""));  // only the reopened document is held

        // Decoding has no counter of its own: it shows only in the benchmark's total time and in
        // the peak memory.
        const render::RenderAssets assets = app::document::decode_assets(opened->assets);
        auto renderer = render::HeadlessRenderer::create();
        double slowest = 0;
        for (const model::Slide& slide : opened->deck.slides) {
            start = std::chrono::steady_clock::now();
            // A slide that cannot be painted ends the process, unlike the failures above, which
            // become the label.
            if (!renderer->render_rgba(slide, assets, 1280, 720, 1280 / slide.size.w)) std::abort();
            slowest = std::max(slowest, seconds_since(start));
        }
        state.counters["slowest_paint_s"] = slowest;
        start = std::chrono::steady_clock::now();
        auto exported = app::export_::deck_to_pdf(opened->deck, assets, "hostile", folder / "hostile.pdf", {});
        state.counters["export_s"] = seconds_since(start);
        state.SetLabel(exported ? std::to_string(opened->deck.slides.size()) + " slides"
                                : "export: " + exported.error().message);
    }
    // Set after the loop, so a refused package reports its size and peak memory as well.
    state.counters["package_kB"] = double(package.bytes.size()) / 1e3;
    state.counters["peak_rss_MiB"] = peak_mib();
}

// One iteration, since the counters are assigned rather than summed: with more, they would show
// only the last.
BENCHMARK_CAPTURE(run_case, master_of_200_shapes_on_1000_slides, &master_art)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(run_case, pies_24_of_100000_slices, &pies)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(run_case, pictures_100000_on_one_slide, &pictures)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(run_case, text_9_slides_of_30_MiB, &long_texts)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(run_case, colour_modifiers_1300000_in_master, &colour_modifiers)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(run_case, layout_placeholders_100000, &layout_placeholders)->Iterations(1)->Unit(benchmark::kSecond);
// The filter is a regular expression matched anywhere in the name, so bomb_crops_1 also selects
// bomb_crops_10; bomb_crops_1/ selects this one alone.
BENCHMARK_CAPTURE(run_case, bomb_crops_1, &bomb_crops<1>)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(run_case, bomb_crops_10, &bomb_crops<10>)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(run_case, bomb_crops_2000, &bomb_crops<2000>)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(run_case, picture_crops_1, &picture_crops<1>)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(run_case, picture_crops_10, &picture_crops<10>)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(run_case, picture_crops_2000, &picture_crops<2000>)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace brivane
