// Real presentations of the corpus read as their authors made them: the cases
// that came in visibly wrong, checked on the files themselves.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/src/box.hpp"
#include "brivane-interop/src/pptx/read/import.hpp"
#include "brivane-interop/tests/import_test_support.hpp"

namespace brivane::interop {
namespace {

namespace fs = std::filesystem;

// The corpus file `name` imported; skips the test when the corpus is absent.
std::optional<PptxImport> corpus_import(std::string_view name) {
    // The corpus folder is a macro set by the build, not a path found at run time.
    const fs::path path = fs::path(BRIVANE_CORPUS_DIR) / "pptx" / name;
    // Nothing is skipped here: the empty result tells the calling test to skip itself, as
    // GTEST_SKIP returns only from the function it stands in.
    if (!fs::exists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    // Binary mode keeps the bytes of the zip package unchanged. The braces still choose the
    // iterator-range constructor, since stream iterators do not convert to bytes.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto result = read::pptx_to_deck(bytes);
    // A failed import is recorded before the empty result is returned. The caller then reaches its
    // skip, but gtest reports a test with a recorded failure as failed, not as skipped.
    EXPECT_TRUE(result.has_value());
    if (!result) return std::nullopt;
    return std::move(*result);
}

// The element of `slide` showing the text `content`, or null.
const model::Element* element_with_text(const model::Slide& slide, std::string_view content) {
    for (const model::Element& element : slide.elements) {
        // The kind is a variant within a variant: first known or unknown, then which known kind.
        // Elements that are not text are passed over at either level.
        const auto* known = std::get_if<model::KnownElementKind>(&element.kind);
        const auto* text = known ? std::get_if<model::TextElement>(known) : nullptr;
        // The whole content must be equal, and the first match wins. The pointer leads into the
        // deck, so the import result must outlive it.
        if (text && text->content == content) return &element;
    }
    return nullptr;
}

// Throws `std::bad_variant_access` for anything but a text element, so call it on what
// `element_with_text` found, after the null check.
const model::TextElement& look_text(const model::Element& element) {
    return std::get<model::TextElement>(std::get<model::KnownElementKind>(element.kind));
}

TEST(ImportCorpusLook, PlaceholderTextTakesItsMastersStyles) {
    const auto result = corpus_import("test.pptx");
    if (!result) GTEST_SKIP() << "no corpus";
    // Points become deck units by the width: 1920 / 720 is about 2.667, so the title's 44 points
    // are expected as about 117.3 and the subtitle's 32 as about 85.3.
    const double scale = 1920.0 / 720;  // a 4:3 presentation, 720 points wide
    const model::Slide& slide = result->deck.slides.at(0);
    const model::Element* title = element_with_text(slide, "Presentation Title Text");
    const model::Element* subtitle = element_with_text(slide, "Subtitle Text");
    // Fatal, because the lines below dereference both pointers.
    ASSERT_TRUE(title && subtitle);
    EXPECT_FLOAT_EQ(look_text(*title).font_size, float(44 * scale));
    EXPECT_EQ(look_text(*title).align, model::TextAlign::Center);
    EXPECT_FLOAT_EQ(look_text(*subtitle).font_size, float(32 * scale));
    EXPECT_EQ(look_text(*subtitle).align, model::TextAlign::Center);
    EXPECT_EQ(look_text(*subtitle).color, test::rgb(0x898989)) << "the text colour at a 75 % tint";
}

TEST(ImportCorpusLook, ATitleKeepsItsOwnFrame) {
    const auto result = corpus_import("ph-inherit-props.pptx");
    if (!result) GTEST_SKIP() << "no corpus";
    const model::Slide& slide = result->deck.slides.at(0);
    const model::Element* title = element_with_text(slide, "Title Text");
    // The bullet is part of the searched string because the import writes bullets into the text
    // itself; a search for the bare words would find nothing.
    const model::Element* body = element_with_text(slide, "\u2022 Body Text");
    ASSERT_TRUE(title && body);
    // Compares the title's bottom edge with the body's top edge; y grows downwards. If the title
    // took the body's frame, its bottom would lie below that top and the check would fail.
    EXPECT_LT(title->transform.y + title->transform.h, body->transform.y) << "the title sits above the body";
}

TEST(ImportCorpusLook, PiesKeepTheirSlices) {
    const auto result = corpus_import("cht-datalabels.pptx");
    if (!result) GTEST_SKIP() << "no corpus";
    // Slide numbers count from 1, as a reader of the presentation sees them, hence the `number -
    // 1` below.
    for (const std::size_t number : {4u, 5u}) {
        SCOPED_TRACE(number);
        const model::Slide& slide = result->deck.slides.at(number - 1);
        bool found = false;
        for (const model::Element& element : slide.elements) {
            const auto* known = std::get_if<model::KnownElementKind>(&element.kind);
            // Charts sit in the variant inside a `Box`, so the type asked for is the box, and
            // reaching the chart takes one more dereference.
            const auto* chart = known ? std::get_if<Box<chart::ChartElement>>(known) : nullptr;
            if (!chart) continue;
            found = true;
            EXPECT_EQ((*chart)->kind, chart::ChartKind::Pie);
            EXPECT_EQ((*chart)->series.size(), 4u);
            // A pie is held as one series per slice, each with a single value: four slices are
            // four series, not one series of four values.
            for (const chart::Serie& slice : (*chart)->series) EXPECT_EQ(slice.values.size(), 1u);
        }
        // Without this a slide that lost its chart would pass, as the checks in the loop would not
        // run.
        EXPECT_TRUE(found);
    }
}

TEST(ImportCorpusLook, ThemeShadesAreApplied) {
    const auto result = corpus_import("font-color.pptx");
    if (!result) GTEST_SKIP() << "no corpus";
    const model::Slide& slide = result->deck.slides.at(0);
    const model::Element* darker = element_with_text(slide, "text with theme color 25% darker");
    const model::Element* lighter = element_with_text(slide, "text with theme color 40% lighter");
    ASSERT_TRUE(darker && lighter);
    const Color dark = look_text(*darker).color, light = look_text(*lighter).color;
    // The sum of the channels serves as a rough brightness. Only the order is checked here; exact
    // results of the modifiers are checked in the colour tests.
    EXPECT_LT(int(dark.r) + dark.g + dark.b, int(light.r) + light.g + light.b);
}

}  // namespace
}  // namespace brivane::interop
