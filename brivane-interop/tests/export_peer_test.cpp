// An exported package read by a real presentation program: LibreOffice converts it
// to PDF and back to PowerPoint, and our import reads the result. It catches
// packages a program cannot open; acceptance by one reader proves no more.
//
// Opt-in: runs only with BRIVANE_PEER_TESTS=1 and `soffice` and `pdfinfo` on the
// PATH (`BRIVANE_PEER_TESTS=1 tools/setup` installs them); skips otherwise.

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/tests/temp_folder.hpp"
#include "brivane-interop/src/pptx.hpp"
#include "brivane-interop/tests/peer_support.hpp"
#include "brivane-render/src/codec/png_encoder.hpp"

namespace brivane::interop {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode. A path that cannot be opened gives an empty vector, so a
// missing file shows up as a failed import further on, not here.
std::vector<std::uint8_t> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A smooth RGBA picture of w × h as PNG bytes.
std::vector<std::uint8_t> gradient_png(std::uint32_t w, std::uint32_t h) {
    std::vector<std::uint8_t> rgba;
    for (std::uint32_t y = 0; y < h; ++y) {
        for (std::uint32_t x = 0; x < w; ++x) {
            // Multiplying before dividing keeps the ramp, since x / w alone is 0 in integers. For
            // w = 64 the red channel runs from 0 to 63 * 255 / 64 = 251, and alpha stays opaque.
            rgba.insert(rgba.end(), {std::uint8_t(x * 255 / w), std::uint8_t(y * 255 / h), 160, 255});
        }
    }
    auto png = render::encode_png(rgba, w, h, render::PngPixels::Rgba8);
    // A fatal ASSERT cannot be used in a function that returns a value, so a failed encode is
    // recorded here and the caller goes on with empty bytes.
    EXPECT_TRUE(png.has_value());
    return png.value_or(std::vector<std::uint8_t>{});
}

model::Element text(std::string content, model::Transform frame) {
    return model::Element::make(frame, model::KnownElementKind{model::TextElement{.content = std::move(content),
                                                                                  .font_family = "Inter",
                                                                                  .font_size = 48,
                                                                                  .weight = model::FontWeight::Bold,
                                                                                  .color = {24, 27, 41, 255},
                                                                                  .align = model::TextAlign::Left}});
}

model::Element shape(const char* tag, model::Transform frame, double radius = 0) {
    return model::Element::make(
        frame, model::KnownElementKind{model::ShapeElement{.shape = model::ShapeKind::from_tag(tag),
                                                           .fill = Color{15, 98, 254, 255},
                                                           .stroke = model::Stroke{{24, 27, 41, 255}, 4},
                                                           .corner_radius = radius}});
}

// Text and shapes; a picture and notes; a chart's render.
struct PeerDeck {
    model::Deck deck = model::Deck::make("Essai de lecture");
    bundle::AssetStore assets;
    ChartRenders charts;

    PeerDeck() {
        // Replaces whatever slides the new deck came with. The test relies on exactly three, both
        // as PDF pages and as slides read back.
        deck.slides.assign(3, model::Slide::empty(1920, 1080));
        // The first box holds a line break and an accented letter, the second an ampersand that
        // XML must escape. All three have to survive the round trip for the text search at the end
        // of the test to succeed.
        deck.slides[0].elements = {text("Bilan annuel\nTrois chiffres clés", {120, 80, 1400, 300, 0}),
                                   text("Ventes & marges", {120, 500, 800, 120, 0}),
                                   shape("rectangle", {1000, 500, 400, 300, 0}, 24), shape("ellipse", {1500, 500, 300, 300, 0}),
                                   shape("arrow", {1000, 850, 500, 150, 15})};
        // The key must equal the path in the ImageElement below, which is how the picture on the
        // slide names its bytes.
        assets.insert("assets/photo.png", gradient_png(64, 48));
        deck.slides[1].elements = {model::Element::make({200, 200, 1280, 720, 0},
                                                        model::KnownElementKind{model::ImageElement{"assets/photo.png"}})};
        deck.slides[1].notes = "Présenter la photo.\nPuis conclure.";
        model::Element chart = model::Element::make({160, 90, 1600, 900, 0},
                                                    model::KnownElementKind{Box(chart::ChartElement{})});
        // Renders are looked up by element id, so the entry is made while `chart` still holds its
        // id, before it is moved into the slide.
        charts[chart.id] = ChartRender{.png = gradient_png(320, 180), .width = 320, .height = 180};
        deck.slides[2].elements = {std::move(chart)};
    }
};

// The number after `key` on its line of pdfinfo's report ("Pages:  3").
std::optional<double> number_after(const std::string& report, std::string_view key) {
    // Finds the first `key`, skips spaces and parses what follows. In "Page size:  960 x 540 pts",
    // the key "Page size:" gives 960 and " x " gives 540. A missing key or text that is no number
    // gives nullopt.
    const std::size_t at = report.find(key);
    if (at == std::string::npos) return std::nullopt;
    // from_chars does not skip leading blanks, so they are stepped over here. The npos check has
    // to come first in the condition below, or the pointer would be formed from an invalid offset.
    std::size_t start = report.find_first_not_of(' ', at + key.size());
    double value = 0;
    const char* end = report.data() + report.size();
    if (start == std::string::npos || std::from_chars(report.data() + start, end, value).ec != std::errc()) {
        return std::nullopt;
    }
    return value;
}

class ExportPeer : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip raised in SetUp also keeps the test body from running, so the body may assume
        // both programs are there.
        if (auto reason = brivane::test::peer_skip_reason({"soffice", "pdfinfo"})) GTEST_SKIP() << *reason;
    }

    bool convert(const fs::path& input, const char* format, const fs::path& out) {
        return brivane::test::soffice_convert(input, format, out, folder);
    }

    // Must stay declared before `folder`, which binds to its path: members are initialised in
    // declaration order.
    const brivane::test::TempFolder temp;
    const fs::path& folder = temp.path();
};

TEST_F(ExportPeer, LibreOfficeOpensConvertsAndSavesTheExport) {
    const PeerDeck peer;
    auto exported = deck_to_pptx(peer.deck, peer.assets, peer.charts);
    ASSERT_TRUE(exported.has_value());
    EXPECT_TRUE(exported->report.warnings.empty());
    const fs::path deck_file = folder / "deck.pptx";
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before the converter opens it.
    std::ofstream(deck_file, std::ios::binary)
        .write(reinterpret_cast<const char*>(exported->bytes.data()), std::streamsize(exported->bytes.size()));

    ASSERT_TRUE(convert(deck_file, "pdf", folder));
    const fs::path pdf = folder / "deck.pdf";
    // A conversion reported as successful is not enough; the PDF has to exist as well.
    ASSERT_TRUE(fs::exists(pdf)) << "LibreOffice could not load the package";
    const brivane::test::Finished info = brivane::test::run_program({"pdfinfo", pdf.string()}, folder);
    ASSERT_EQ(info.status, 0);
    EXPECT_EQ(number_after(info.out, "Pages:"), 3);
    const std::size_t size_at = info.out.find("Page size:");
    ASSERT_NE(size_at, std::string::npos) << info.out;
    // Cuts out this one line so that the " x " search cannot match elsewhere in the report. If no
    // newline follows, the count is huge and substr stops at the end of the text.
    const std::string size_line = info.out.substr(size_at, info.out.find('\n', size_at) - size_at);
    const auto width = number_after(size_line, "Page size:");
    const auto height = number_after(size_line, " x ");
    ASSERT_TRUE(width && height) << size_line;
    // The 1920 × 1080 slide comes out at half a point per unit, 960 × 540 points, with one point
    // of tolerance.
    EXPECT_NEAR(*width, 960, 1) << size_line;
    EXPECT_NEAR(*height, 540, 1) << size_line;

    // The converted file is again called deck.pptx, so it needs a folder of its own to stay apart
    // from the input.
    const fs::path back = folder / "back";
    fs::create_directory(back);
    ASSERT_TRUE(convert(deck_file, "pptx", back));
    auto imported = pptx_to_deck(read_file(back / "deck.pptx"));
    ASSERT_TRUE(imported.has_value()) << imported.error().debug();
    const model::Deck& deck = imported->deck;
    ASSERT_EQ(deck.slides.size(), 3u);
    EXPECT_EQ(deck.slides[1].notes, peer.deck.slides[1].notes);
    std::vector<std::string> texts;
    for (const model::Element& element : deck.slides[0].elements) {
        // An element read back may hold something other than a known kind; get_if then gives null
        // and the element is passed over.
        const auto* known = std::get_if<model::KnownElementKind>(&element.kind);
        const auto* text = known ? std::get_if<model::TextElement>(known) : nullptr;
        if (text) texts.push_back(text->content);
    }
    for (const model::Element& element : peer.deck.slides[0].elements) {
        // std::get throws on any other kind, which is fine here because PeerDeck builds its
        // elements from KnownElementKind alone.
        const auto* text = std::get_if<model::TextElement>(&std::get<model::KnownElementKind>(element.kind));
        if (!text) continue;
        // Looks for each line separately, as a substring of any text read back, so lines may move
        // between boxes. In "Bilan annuel\nTrois chiffres clés" the newline is at 12, so the first
        // line is [0, 12) and the next starts at 13. For the last line find gives npos, which min
        // clamps to the size; `start` then passes the size and the loop ends.
        for (std::size_t start = 0; start <= text->content.size();) {
            const std::size_t end = std::min(text->content.find('\n', start), text->content.size());
            const std::string line = text->content.substr(start, end - start);
            bool found = false;
            for (const std::string& content : texts) found = found || content.find(line) != std::string::npos;
            EXPECT_TRUE(found) << line;
            start = end + 1;
        }
    }
}

}  // namespace
}  // namespace brivane::interop
