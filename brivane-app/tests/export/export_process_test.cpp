// The program in its --export-pdf mode, without a display: the files it
// writes as PDF readers see them, the decks it opens, hostile files, failed
// writes, and charts at the edges of the number range.

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/src/snapshot/editors.hpp"
#include "brivane-app/src/stress.hpp"
#include "brivane-app/tests/export/export_fixture.hpp"
#include "brivane-app/tests/export/pdf_reader.hpp"
#include "brivane-app/tests/program_run.hpp"
#include "brivane-core/src/bundle/bundle.hpp"
#include "brivane-core/src/zip/archive_writer.hpp"
#include "brivane-core/tests/temp_folder.hpp"
#include "brivane-render/src/headless/headless_renderer.hpp"

namespace brivane::app {
namespace {

namespace fs = std::filesystem;

using test::shell_word;

// GoogleTest builds a new fixture for each test, so every test starts with an empty HOME and an
// empty working folder.
class ExportPdfProcess : public ::testing::Test {
protected:
    // The program without a display, HOME in a folder of its own.
    test::ProgramRun run(const std::string& arguments) const {
        return test::run_without_display(arguments, home.path());
    }
    // The lines the program prints for `count` slides. Tests compare them with the whole of its
    // error output, so one extra warning is enough to fail them.
    std::string progress(std::size_t count) const {
        std::string lines;
        for (std::size_t k = 1; k <= count; ++k) {
            lines += "export-pdf : slide " + std::to_string(k) + " sur " + std::to_string(count) + "\n";
        }
        return lines;
    }
    // What PDF tools say of the file: qpdf finds nothing wrong.
    void expect_valid(const fs::path& pdf) const {
        // qpdf exits with 3 when it has nothing but warnings, so asking for status 0 rules those
        // out as well as errors.
        const test::CommandOutput check = test::run_command("qpdf --check " + shell_word(pdf));
        EXPECT_EQ(check.status, 0) << check.out;
    }

    test::TempFolder home;
    test::TempFolder folder;
};

TEST_F(ExportPdfProcess, TheDemonstrationDeck) {
    const fs::path out = folder / "demo.pdf";
    const test::ProgramRun exported = run("--export-pdf " + shell_word(out));
    EXPECT_EQ(exported.status, 0);
    EXPECT_EQ(exported.err, progress(3));
    expect_valid(out);

    const test::CommandOutput info = test::run_command("pdfinfo " + shell_word(out));
    // Each expected line includes pdfinfo's column spacing and its line end, so "3" cannot match
    // the start of a longer number.
    for (const char* line : {"Title:           Démo\n", "Producer:        Brivane\n", "Pages:           3\n",
                             "Page size:       1920 x 1080 pts\n"}) {
        EXPECT_NE(info.out.find(line), std::string::npos) << line << info.out;
    }

    auto demo = snapshot::demo_editor();
    ASSERT_TRUE(demo.has_value());
    const test::PdfFile pdf = test::read_pdf(test::file_bytes(out));
    std::vector<std::string> pictures;
    // The pictures are objects 5, 8 and 11, each unpacked to 3 bytes per pixel.
    for (std::uint32_t i = 0; i < 3; ++i) pictures.push_back(test::inflate(*pdf.object(3 * i + 5)->data, 3840 * 2160 * 3));
    // The current slide, "cartes", as this process renders it.
    EXPECT_TRUE(pictures[1] == test::rendered_rgb(demo->state.deck.slides[1], {}));

    // A PDF reader at 2 px per point shows the picture as it is inside flat
    // areas; at the edges of shapes and letters it resamples, so they blend.
    const fs::path prefix = folder / "page";
    // A PDF point is 1/72 inch, so 144 dots per inch gives 2 px per point and a 1920-point page
    // comes out 3840 px wide, the size of the embedded picture. Only page 2 is drawn, and it lands
    // in page-2.ppm.
    ASSERT_EQ(test::run_command("pdftoppm -r 144 -f 2 -l 2 " + shell_word(out) + " " + shell_word(prefix)).status, 0);
    const std::string ppm = test::file_bytes(folder / "page-2.ppm");
    const std::string header = "P6\n3840 2160\n255\n";
    ASSERT_TRUE(ppm.starts_with(header));
    // The loops below index the raw bytes, so the size is settled first.
    ASSERT_EQ(ppm.size(), header.size() + 3840 * 2160 * 3);
    const std::string& drawn_page = pictures[1];
    // True when the pixel and its eight neighbours have the same colour, so resampling has nothing
    // to blend. It reads one pixel beyond (x, y) on every side; callers must stay off the
    // picture's border, as the loop bounds below do.
    const auto interior = [&](std::size_t x, std::size_t y) {
        const std::string_view pixel(drawn_page.data() + (y * 3840 + x) * 3, 3);
        for (std::size_t ny = y - 1; ny <= y + 1; ++ny) {
            for (std::size_t nx = x - 1; nx <= x + 1; ++nx) {
                if (std::string_view(drawn_page.data() + (ny * 3840 + nx) * 3, 3) != pixel) return false;
            }
        }
        return true;
    };
    std::size_t compared = 0, differing = 0;
    // The steps of 7 and 13 visit 308 rows and 295 columns, or 90,860 pixels, instead of more than
    // eight million.
    for (std::size_t y = 4; y < 2156; y += 7) {
        for (std::size_t x = 4; x < 3836; x += 13) {
            if (!interior(x, y)) continue;
            const std::size_t at = (y * 3840 + x) * 3;
            ++compared;
            for (std::size_t c = 0; c < 3; ++c) {
                // Going through unsigned char keeps bytes of 128 and above from turning negative
                // where char is signed, which would distort the difference.
                const int shown = static_cast<unsigned char>(ppm[header.size() + at + c]);
                const int drawn = static_cast<unsigned char>(pictures[1][at + c]);
                // A channel may be off by 2. The break counts a pixel once however many of its
                // channels differ.
                if (std::abs(shown - drawn) > 2) {
                    ++differing;
                    break;
                }
            }
        }
    }
    EXPECT_EQ(differing, 0u) << "of " << compared;
    // Without a floor the test would pass if no pixel qualified. Out of 90,860 visited, more than
    // 80,000 have to be compared.
    EXPECT_GT(compared, 80000u);
}

TEST_F(ExportPdfProcess, ADeckFromAFile) {
    const fs::path deck = folder / "stress.deck";
    const bundle::DeckBundle stress = stress::build_deck(5);
    ASSERT_TRUE(bundle::save_deck(deck, stress.deck, stress.assets).has_value());
    const fs::path out = folder / "stress.pdf";
    // Here --open comes before --export-pdf, while most other tests put it after; both orders must
    // work.
    const test::ProgramRun exported = run("--open " + shell_word(deck) + " --export-pdf " + shell_word(out));
    EXPECT_EQ(exported.status, 0);
    EXPECT_EQ(exported.err, progress(5));
    expect_valid(out);
    const test::PdfFile pdf = test::read_pdf(test::file_bytes(out));
    EXPECT_EQ(pdf.object(2)->value("Count"), "5");
    EXPECT_EQ(pdf.object(3)->value("Title"), "(Stress 5 slides)");
    // The pixels are not compared here; each of the five pictures is just unpacked with the size
    // expected of a full slide.
    for (std::uint32_t i = 0; i < 5; ++i) test::inflate(*pdf.object(3 * i + 5)->data, 3840 * 2160 * 3);
}

// A bundle that names a built-in template without carrying it.
TEST_F(ExportPdfProcess, AMissingStandardTemplateComesFromTheLibrary) {
    auto demo = snapshot::demo_editor();
    ASSERT_TRUE(demo.has_value());
    model::Deck deck = demo->state.deck;
    // Keeps the first slide, "titre", which still names its template after the deck's own copies
    // are removed on the next line.
    deck.slides.resize(1);
    deck.templates = {};
    const fs::path path = folder / "titre.deck";
    ASSERT_TRUE(bundle::save_deck(path, deck, {}).has_value());
    const test::ProgramRun exported = run("--export-pdf " + shell_word(folder / "titre.pdf") + " --open " + shell_word(path));
    EXPECT_EQ(exported.status, 0) << exported.err;
    expect_valid(folder / "titre.pdf");
}

TEST_F(ExportPdfProcess, HostileFilesFailAtOnce) {
    std::string noise(4096, '\0');
    // A fixed formula instead of a random source, so the same bytes are tried on each run.
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = char((i * 2654435761u) >> 13);
    std::ofstream(folder / "noise.deck", std::ios::binary) << noise;
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here. The deck
    // reader has to refuse it without waiting, or both the program and the direct call below would
    // hang.
    ASSERT_EQ(::mkfifo((folder / "tube.deck").c_str(), 0600), 0);
    // deck.json of 65 MiB of spaces, deflated past the ratio an entry may have.
    const std::vector<std::uint8_t> spaces(std::size_t(65) << 20, ' ');
    // A single entry of 65 × 2^20 = 68,157,440 identical bytes, which deflate shrinks to a tiny
    // fraction, so the archive on disk stays small.
    const zip::ArchiveEntry entry{"deck.json", spaces};
    auto zip = zip::write_archive({&entry, 1}, {});
    ASSERT_TRUE(zip.has_value());
    std::ofstream(folder / "huge.deck", std::ios::binary)
        .write(reinterpret_cast<const char*>(zip->data()), std::streamsize(zip->size()));

    for (const char* name : {"noise.deck", "tube.deck", "huge.deck", "absent.deck"}) {
        SCOPED_TRACE(name);
        const fs::path deck = folder / name;
        const test::ProgramRun exported = run("--export-pdf " + shell_word(folder / "out.pdf") + " --open " + shell_word(deck));
        EXPECT_EQ(exported.status, 1);
        // The expected reason comes from opening the same file in this process. As this is the
        // whole error output, it also shows that no slide was started: there is no progress line.
        EXPECT_EQ(exported.err, "export-pdf: " + bundle::open_deck(deck).error().display() + "\n");
        // All four decks aim at the same output path, so this is checked after each run.
        EXPECT_FALSE(fs::exists(folder / "out.pdf"));
    }
}

// The pages go to the temporary file as they are made, so it is made first:
// the export stops before rendering a slide it could not keep.
TEST_F(ExportPdfProcess, AFileThatCannotBeMadeStopsTheExportBeforeAnySlide) {
    const fs::path deck = folder / "petit.deck";
    ASSERT_TRUE(bundle::save_deck(deck, test::small_deck(1, 96, 54), {}).has_value());
    const test::ProgramRun exported =
        run("--export-pdf " + shell_word(folder / "absent" / "out.pdf") + " --open " + shell_word(deck));
    EXPECT_EQ(exported.status, 1);
    // No progress line comes before the message, which is how the test sees that no slide was
    // begun.
    EXPECT_EQ(exported.err, "export-pdf: No such file or directory\n");
}

// A FIFO at the target stays a FIFO: only a regular file is replaced.
TEST_F(ExportPdfProcess, ATargetThatIsNotARegularFileIsLeftAsItIs) {
    const fs::path deck = folder / "petit.deck";
    ASSERT_TRUE(bundle::save_deck(deck, test::small_deck(1, 96, 54), {}).has_value());
    const fs::path out = folder / "tube.pdf";
    ASSERT_EQ(::mkfifo(out.c_str(), 0600), 0);

    const test::ProgramRun exported = run("--export-pdf " + shell_word(out) + " --open " + shell_word(deck));
    EXPECT_EQ(exported.status, 1);
    // Unlike a missing folder, the wrong kind of target is reported after the slide's progress
    // line: the temporary file can be made beside the FIFO, and the refusal comes afterwards.
    EXPECT_EQ(exported.err, progress(1) + "export-pdf: not a regular file\n");
    EXPECT_TRUE(fs::is_fifo(out));
}

// The names in the folder that end in ".tmp".
std::vector<std::string> temporary_files(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".tmp") names.push_back(entry.path().filename());
    }
    return names;
}

// Two exports to one path at once: each writes a file of its own and renames
// it whole, so the path ends as one complete PDF, never a mix or a truncation.
TEST_F(ExportPdfProcess, TwoExportsToOnePathAtOnceLeaveOneWholeFile) {
    const fs::path first = folder / "premier.deck", second = folder / "second.deck";
    const bundle::DeckBundle four = stress::build_deck(4), five = stress::build_deck(5);
    ASSERT_TRUE(bundle::save_deck(first, four.deck, four.assets).has_value());
    ASSERT_TRUE(bundle::save_deck(second, five.deck, five.assets).has_value());
    for (const fs::path& deck : {first, second}) {
        // Copied first because replace_extension changes the path in place. Each deck is exported
        // alone to premier.pdf or second.pdf, and these are the two whole files the shared path
        // may end up equal to.
        const fs::path alone = fs::path(deck).replace_extension(".pdf");
        ASSERT_EQ(run("--export-pdf " + shell_word(alone) + " --open " + shell_word(deck)).status, 0);
    }

    const fs::path out = folder / "out.pdf";
    test::RunningProgram one("--export-pdf " + shell_word(out) + " --open " + shell_word(first), home.path());
    // Started before the first one is waited for, so that the two can overlap.
    test::RunningProgram other("--export-pdf " + shell_word(out) + " --open " + shell_word(second), home.path());
    ASSERT_TRUE(one.started() && other.started());
    EXPECT_EQ(one.wait().status, 0);
    EXPECT_EQ(other.wait().status, 0);
    const std::string written = test::file_bytes(out);
    // Either export may finish last, so either result is right. The comparison relies on an export
    // giving the same bytes each time it runs.
    EXPECT_TRUE(written == test::file_bytes(folder / "premier.pdf") || written == test::file_bytes(folder / "second.pdf"))
        << written.size() << " bytes";
    expect_valid(out);
    EXPECT_EQ(temporary_files(folder.path()), std::vector<std::string>{});
}

// Ended by a signal while it writes, the export takes its temporary file with
// it and the older file stays whole.
TEST_F(ExportPdfProcess, ASignalDuringTheExportLeavesTheOlderFileAndNoTemporaryOne) {
    const fs::path deck = folder / "long.deck";
    // 45 slides keep the program busy long enough for the signal to arrive in the middle of its
    // work.
    const bundle::DeckBundle stress = stress::build_deck(45);
    ASSERT_TRUE(bundle::save_deck(deck, stress.deck, stress.assets).has_value());
    const fs::path out = folder / "out.pdf";
    std::ofstream(out) << "ancien";

    test::RunningProgram exporting("--export-pdf " + shell_word(out) + " --open " + shell_word(deck), home.path());
    ASSERT_TRUE(exporting.started());
    // Once the first pages are in the temporary file.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    std::vector<std::string> writing;
    // The listing is refreshed on each turn, and the empty case is tested first so that writing[0]
    // exists when it is read. Waiting for 100,000 bytes means that page data has been written, not
    // merely that the file was created.
    while ((writing = temporary_files(folder.path())).empty() || fs::file_size(folder / writing[0]) < 100'000) {
        // Ends the test after two minutes instead of looping forever if the export fails early or
        // never writes.
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the export never wrote its pages";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    exporting.signal(SIGTERM);
    const test::RunningProgram::End end = exporting.wait();
    // The program has to end by the signal itself. Cleaning up and then exiting with an ordinary
    // status would hide from its parent that it was interrupted.
    EXPECT_EQ(end.signal, SIGTERM) << "status " << end.status;
    EXPECT_EQ(test::file_bytes(out), "ancien");
    EXPECT_EQ(temporary_files(folder.path()), std::vector<std::string>{});
}

// Magenta: the colour of every series, found nowhere else on the slides.
constexpr Color ink{0xE0, 0x11, 0x9D, 0xFF};

chart::Serie serie(std::string label, std::vector<double> values) {
    chart::Serie s;
    s.label = std::move(label);
    s.values = std::move(values);
    s.color = ink;
    return s;
}

// Scatter charts take their data from points, so the plain values stay empty.
chart::Serie scatter(std::vector<chart::Point> points) {
    chart::Serie s = serie("Points", {});
    s.points = std::move(points);
    return s;
}

// One chart of every kind, then charts whose numbers reach the ends of the
// range, each alone on a 480 × 270 slide.
model::Deck chart_deck() {
    using chart::ChartKind;
    constexpr double max = std::numeric_limits<double>::max();
    std::vector<chart::ChartElement> charts;
    // Builds a chart with common settings, then applies the given setup functions in order, so
    // they can override those settings. The legend is hidden so that the ink counted by the test
    // has to come from the chart's own marks.
    const auto add = [&](ChartKind kind, std::vector<chart::Serie> series, auto&&... setup) {
        chart::ChartElement c;
        c.kind = kind;
        c.categories = {"T1", "T2", "T3"};
        c.series = std::move(series);
        c.legend.visible = false;
        (setup(c), ...);
        charts.push_back(std::move(c));
    };
    // A function rather than a variable: each chart moves its series away, so each needs a fresh
    // pair.
    const auto two = [] { return std::vector{serie("Ventes", {42, 55, 61}), serie("Coûts", {28, 31, 35})}; };
    const auto horizontal = [](chart::ChartElement& c) { c.orientation = chart::Orientation::Horizontal; };
    const auto stacked = [](chart::ChartElement& c) { c.stacking = chart::Stacking::Stacked; };
    add(ChartKind::Bars, two());
    add(ChartKind::Bars, two(), horizontal);
    add(ChartKind::Bars, two(), stacked);
    add(ChartKind::Lines, two());
    add(ChartKind::Lines, two(), [](chart::ChartElement& c) { c.area = true; });
    add(ChartKind::Pie, {serie("A", {3}), serie("B", {2}), serie("C", {1})});
    add(ChartKind::Pie, {serie("A", {3}), serie("B", {2})}, [](chart::ChartElement& c) { c.inner_ratio = 0.5; });
    add(ChartKind::Scatter, {scatter({{1, 42}, {2, 55}, {3, 61}})});
    add(ChartKind::Bars, {serie("Grand", {1e300, -1e300, 5e299}), serie("Aussi", {-5e299, 2e299, 1e300})});
    add(ChartKind::Bars, {serie("Plus grand", {1.7e308, 1e300, 1})}, horizontal);
    // Each value fits a double, but the distance from -1.7e308 to 1.7e308 is 3.4e308, beyond the
    // maximum of about 1.8e308. A plain subtraction for the axis would give infinity.
    add(ChartKind::Lines, {serie("Extrêmes", {1.7e308, 1e308, -1.7e308})});
    // Stacking adds the series, and max + max for T1 overflows although neither bar does alone.
    add(ChartKind::Bars, {serie("A", {max, 1e308, 1}), serie("B", {max, 1e308, 2})}, stacked);
    // The slices' total overflows too: the first two already make 3e308, and a share divided by an
    // infinite total would be 0.
    add(ChartKind::Pie, {serie("A", {1.5e308}), serie("B", {1.5e308}), serie("C", {max})});
    // Here differences such as 2e300 still fit, but the product of two such numbers would not.
    add(ChartKind::Scatter, {scatter({{1e300, 1e300}, {-1e300, -1e300}, {0, 0}, {5e299, -5e299}})});

    model::Deck deck = model::Deck::make("Graphiques");
    deck.slides.clear();
    // Taken by non-const reference because each chart is moved into its slide; the vector is not
    // used afterwards.
    for (chart::ChartElement& c : charts) {
        model::Slide slide = model::Slide::empty(480, 270);
        slide.elements.push_back(model::Element::make({0, 0, 480, 270, 0}, Box<chart::ChartElement>(std::move(c))));
        deck.slides.push_back(std::move(slide));
    }
    return deck;
}

TEST_F(ExportPdfProcess, ChartsOfEveryKindAndAtTheEndsOfTheRange) {
    const fs::path path = folder / "graphiques.deck";
    ASSERT_TRUE(bundle::save_deck(path, chart_deck(), {}).has_value());
    // The pictures to compare with are drawn from the deck as read back, not from the one in
    // memory, so this process and the program start from the same saved numbers.
    auto reopened = bundle::open_deck(path);
    ASSERT_TRUE(reopened.has_value());
    const std::vector<model::Slide>& slides = reopened->deck.slides;

    const fs::path out = folder / "graphiques.pdf";
    const test::ProgramRun exported = run("--export-pdf " + shell_word(out) + " --open " + shell_word(path));
    EXPECT_EQ(exported.status, 0);
    expect_valid(out);
    const test::PdfFile pdf = test::read_pdf(test::file_bytes(out));
    // Fatal, because the loop looks up objects 3i + 5 for every slide. There are 14, one per
    // chart.
    ASSERT_EQ(pdf.object(2)->value("Count"), std::to_string(slides.size()));
    for (std::uint32_t i = 0; i < slides.size(); ++i) {
        SCOPED_TRACE("slide " + std::to_string(i + 1));
        // 480 × 270 units at 2 px per unit give 960 × 540.
        const std::string picture = test::inflate(*pdf.object(3 * i + 5)->data, 960 * 540 * 3);
        EXPECT_TRUE(picture == test::rendered_rgb(slides[i], {}));
        std::size_t inked = 0;
        for (std::size_t at = 0; at + 2 < picture.size(); at += 3) {
            // Adds 1 for a pixel of exactly the ink colour; pixels blended at the edge of a mark
            // are not counted.
            inked += static_cast<unsigned char>(picture[at]) == ink.r &&
                     static_cast<unsigned char>(picture[at + 1]) == ink.g &&
                     static_cast<unsigned char>(picture[at + 2]) == ink.b;
        }
        // The comparison with the renderer would also hold if both drew an empty chart, so this
        // asks for visible marks, even where the values reach the ends of the range.
        EXPECT_GT(inked, 50u) << "no marks";
    }
}

}  // namespace
}  // namespace brivane::app
