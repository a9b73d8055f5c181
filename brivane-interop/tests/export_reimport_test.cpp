// Whatever the export writes, the import opens: a package the package reader
// would refuse before reading a part is not written, nor a deck that the import
// would build past its budget.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/tests/zip_test_support.hpp"
#include "brivane-interop/src/pptx.hpp"
#include "brivane-interop/src/pptx/package/reimport.hpp"
#include "brivane-interop/src/pptx/read/build_budget.hpp"
#include "brivane-interop/src/pptx/read/import.hpp"

namespace brivane::interop {
namespace {

constexpr std::uint64_t reimport_mib = std::uint64_t(1) << 20;

std::vector<std::uint8_t> package_bytes(const std::vector<brivane::test::ZipEntrySpec>& entries) {
    const std::string zip = brivane::test::make_zip(entries);
    return {zip.begin(), zip.end()};
}

// Judges hand-built ZIP packages directly, without an export, so each limit can be set to the
// exact byte or entry where the verdict changes.
TEST(ImportsAgain, RefusesWhatThePackageReaderWouldRefuse) {
    struct Case {
        const char* label;
        std::vector<std::uint8_t> package;
        ImportLimits limits;
        std::optional<std::string> refusal;  // none: the import would open it
    };
    // The parts inflate to 8 and 1000 bytes, 1008 together. The limits below are chosen around
    // these sizes, so changing either text means changing the limits too.
    const auto two_parts = package_bytes({{.name = "[Content_Types].xml", .data = "<Types/>"},
                                          {.name = "ppt/presentation.xml", .data = std::string(1000, 'p')}});
    // Sets just the three limits under test; the others, such as the compression ratio, keep their
    // defaults.
    const auto limited = [](std::uint64_t entries, std::uint64_t entry_bytes, std::uint64_t total_bytes) {
        ImportLimits limits;
        limits.max_entries = entries;
        limits.max_entry_bytes = entry_bytes;
        limits.max_total_bytes = total_bytes;
        return limits;
    };
    // Limits are inclusive: 2 entries, 1000 bytes in one entry and 1008 in total still pass. With
    // a total of 1007 the first part fits and the second crosses the limit, so the refusal names
    // ppt/presentation.xml. The ratio case runs under the default limits with 40 MiB of zeros,
    // which deflate to a tiny fraction of their size.
    const Case cases[] = {
        {"within every limit", two_parts, limited(2, 1000, 1008), std::nullopt},
        {"one entry more than the import takes", two_parts, limited(1, 1000, 1008),
         "cannot write the PowerPoint package: would not import again: too many entries: 2"},
        {"a byte more than the import inflates", two_parts, limited(2, 1000, 1007),
         "cannot write the PowerPoint package: would not import again: entry ppt/presentation.xml: total "
         "uncompressed size exceeds 1007 bytes"},
        // The import leaves such a part out with a warning.
        {"a part over the size limit", two_parts, limited(2, 999, 1008), std::nullopt},
        {"a part past the ratio limit",
         package_bytes({{.name = "ppt/media/image1.png", .data = std::string(40 * reimport_mib, '\0')}}), {},
         "cannot write the PowerPoint package: would not import again: entry ppt/media/image1.png: compression "
         "ratio too high"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto judged = imports_again(c.package, c.limits);
        if (!c.refusal) {
            // The streamed message is evaluated only when the check fails, so error() is not
            // called on a result that holds a value.
            EXPECT_TRUE(judged.has_value()) << judged.error().display();
        } else {
            // Has to be fatal, because calling error() on a result that holds a value is
            // undefined. It also ends the test, leaving later cases unrun.
            ASSERT_FALSE(judged.has_value());
            EXPECT_EQ(judged.error().display(), *c.refusal);
        }
    }
}

// `count` text boxes of `text` on one slide, with `notes`.
model::Deck deck_of_boxes(std::size_t count, const std::string& text, const std::string& notes) {
    // Relies on a new deck already having a slide; at() throws if it has none. Each box carries
    // its own copy of `text`, so the deck's text adds up to count * text.size() + notes.size()
    // bytes.
    model::Deck deck = model::Deck::make("Budget");
    model::Slide& slide = deck.slides.at(0);
    for (std::size_t i = 0; i < count; ++i) {
        model::TextElement box;
        box.content = text;
        box.font_family = "Inter";
        box.font_size = 24;
        slide.elements.push_back(model::Element::make({double(i), 10, 300, 60, 0}, std::move(box)));
    }
    slide.notes = notes;
    return deck;
}

// At the budget's edge, the export's measure of a deck and what the import of its
// package builds agree: what fits is written and imports, one more is refused.
TEST(ImportsAgain, ADeckFitsTheImportsBudgetAsItsPackageImports) {
    struct Case {
        const char* label;
        model::Deck deck;
        ImportLimits limits;
        std::string refusal;  // empty: fits
    };
    // Text is counted over boxes and notes together: 4 * 100 + 50 = 450 bytes just fits, and 51
    // bytes of notes make 451. Notes do not count as an element, since 20 boxes with notes still
    // fit a budget of 20.
    const Case cases[] = {
        {"as many elements as the budget", deck_of_boxes(20, "x", "n"), {.document = {.max_elements = 20}}, ""},
        {"one more", deck_of_boxes(21, "x", "n"), {.document = {.max_elements = 20}},
         "not a PowerPoint package: too many elements: more than 20"},
        {"as much text as the budget", deck_of_boxes(4, std::string(100, 't'), std::string(50, 'n')),
         {.document = {.max_text_bytes = 450}}, ""},
        {"a byte more", deck_of_boxes(4, std::string(100, 't'), std::string(51, 'n')), {.document = {.max_text_bytes = 450}},
         "not a PowerPoint package: too much text and chart data: more than 450 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Measures the deck itself against the case's small limits, before any package exists.
        const auto fits = read::deck_fits_import(c.deck, c.limits);
        // The export is given no limits, so even the decks over the small budget are written. That
        // leaves a package on which the import can be tried with the same limits.
        const auto exported = deck_to_pptx(c.deck, {}, {});
        ASSERT_TRUE(exported.has_value()) << exported.error().display();
        const auto imported = read::pptx_to_deck(exported->bytes, c.limits);
        if (c.refusal.empty()) {
            EXPECT_TRUE(fits.has_value()) << fits.error().display();
            EXPECT_TRUE(imported.has_value()) << imported.error().display();
        } else {
            // The measure and the import must refuse with the same message, so a change of wording
            // or of counting in one has to be matched in the other.
            ASSERT_FALSE(fits.has_value());
            EXPECT_EQ(fits.error().display(), c.refusal);
            ASSERT_FALSE(imported.has_value());
            EXPECT_EQ(imported.error().display(), c.refusal);
        }
    }
}

}  // namespace
}  // namespace brivane::interop
