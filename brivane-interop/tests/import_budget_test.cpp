// Packages whose parts are small and whose slides are not: a slide part listed
// many times is read once and copied, and what an import builds in all is
// bounded, a package past the bound being refused before it is built.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/src/bundle/bundle.hpp"
#include "brivane-core/tests/temp_folder.hpp"
#include "brivane-interop/tests/chart_test_support.hpp"
#include "brivane-interop/tests/import_test_support.hpp"

namespace brivane::interop {
namespace {

using test::Parts;

// `count` rectangles, each with `text` (none when empty), the first `dashed` of
// them outlined in dashes, which the import warns about.
std::string rectangles(int count, int dashed = 0, const std::string& text = "") {
    std::string tree;
    for (int i = 0; i < count; ++i) {
        // With no text the body stays empty and a rectangle comes in as one element. With text it
        // comes in as two, the shape and its text, so three rectangles with "Bonjour" make the 6
        // elements the first test counts.
        const std::string body =
            text.empty() ? "" : "<p:txBody><a:bodyPr/><a:p><a:r><a:t>" + text + "</a:t></a:r></a:p></p:txBody>";
        const std::string outline =
            i < dashed ? R"(<a:ln w="12700"><a:solidFill><a:srgbClr val="000000"/></a:solidFill>)"
                         R"(<a:prstDash val="dash"/></a:ln>)"
                       : "";
        // Names count from 1, and the import's warnings carry them: the first dashed shape is
        // reported as "Rectangle 1". Each shape sits 10 units to the right of the one before, so
        // the shapes overlap but no two share a position.
        tree += test::sp_xml("Rectangle " + std::to_string(i + 1),
                             test::xfrm_xml(10.0 * i, 10, 100, 50) + R"(<a:prstGeom prst="rect"/>)" +
                                 R"(<a:solidFill><a:srgbClr val="336699"/></a:solidFill>)" + outline,
                             body);
    }
    return tree;
}

// The one slide of `parts` listed `times` times over.
Parts listed(Parts parts, int times) {
    // Just the presentation's slide list is rewritten. Its entries all name rId2, so the package
    // gains a few bytes per listing while the deck gains a whole slide.
    parts["ppt/presentation.xml"] = test::presentation_xml(
        test::standard_size, test::master_list + test::slide_id_list(std::vector<std::string>(std::size_t(times), "rId2")));
    return parts;
}

// Slide 1's part is listed first and third, with another slide between them. The copy must match
// the first in content, yet share no slide or element id with it, and its losses must be reported
// under its own slide number.
TEST(ImportBudget, ASlidePartListedAgainIsTheSameSlideWithIdsOfItsOwn) {
    Parts parts = test::slide_with_tree(rectangles(3, 1, "Bonjour"));
    parts["ppt/presentation.xml"] = test::presentation_xml(
        test::standard_size, test::master_list + test::slide_id_list({"rId2", "rId3", "rId2"}));
    parts["ppt/_rels/presentation.xml.rels"] = test::rels_xml({{"rId1", "slideMaster", "slideMasters/slideMaster1.xml"},
                                                               {"rId2", "slide", "slides/slide1.xml"},
                                                               {"rId3", "slide", "slides/slide2.xml"}});
    parts["ppt/slides/slide2.xml"] = test::sheet_xml("p:sld", test::solid_bg("010203"));
    // This copy has to come before the next statement, which gives slide 1 a notes relationship.
    // Taken after it, slide 2 would point at the same notes.
    parts["ppt/slides/_rels/slide2.xml.rels"] = parts["ppt/slides/_rels/slide1.xml.rels"];
    parts["ppt/slides/_rels/slide1.xml.rels"] = test::rels_xml(
        {{"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"}, {"rId2", "notesSlide", "../notesSlides/n1.xml"}});
    parts["ppt/notesSlides/n1.xml"] = test::part_xml(
        "p:notes", R"(<p:cSld><p:spTree><p:sp><p:nvSpPr><p:cNvPr id="2" name="Notes"/><p:cNvSpPr/><p:nvPr>)"
                   R"(<p:ph type="body"/></p:nvPr></p:nvSpPr><p:txBody><a:bodyPr/><a:p><a:r><a:t>À dire</a:t>)"
                   R"(</a:r></a:p></p:txBody></p:sp></p:spTree></p:cSld>)");
    const PptxImport result = test::imported(parts);
    ASSERT_EQ(result.deck.slides.size(), 3u);
    const model::Slide& first = result.deck.slides[0];
    const model::Slide& again = result.deck.slides[2];
    // The comparison goes through what the slides show and not through the elements themselves,
    // whose ids are required to differ further down. Background and notes belong to the slide and
    // not to its elements, so they are checked apart.
    EXPECT_EQ(test::shown(again), test::shown(first));
    EXPECT_EQ(first.elements.size(), 6u) << "three rectangles, each with its text";
    EXPECT_EQ(again.background, first.background);
    EXPECT_EQ(again.notes, "À dire");

    // A set drops duplicates, so its size equals the number of insertions only when no id came
    // twice. Elements are gathered over the whole deck, which catches an id shared between two
    // slides as well as one repeated within a slide.
    std::set<model::SlideId> slide_ids;
    std::set<model::ElementId> element_ids;
    std::size_t elements = 0;
    for (const model::Slide& slide : result.deck.slides) {
        slide_ids.insert(slide.id);
        for (const model::Element& element : slide.elements) element_ids.insert(element.id);
        elements += slide.elements.size();
    }
    EXPECT_EQ(slide_ids.size(), 3u);
    EXPECT_EQ(element_ids.size(), elements);

    // The dashed outline is reported once per listing, under slides 1 and 3, although both come
    // from the same part. Slide 2 has no dashed shape and adds nothing.
    const std::string dashes = "tirets du contour non portés, trait plein";
    EXPECT_EQ(result.report.warnings,
              (std::vector<InteropWarning>{{1, "Rectangle 1", dashes}, {3, "Rectangle 1", dashes}}));
}

// Elements, warnings and text each have their bound; a layout's shapes count on
// every slide that shows them.
TEST(ImportBudget, WhatAnImportBuildsIsBoundedByItsLimits) {
    Parts shown_by_layout = test::basic_parts();
    shown_by_layout["ppt/slideLayouts/slideLayout1.xml"] = test::tree_sheet_xml("p:sldLayout", rectangles(50));
    struct Case {
        const char* label;
        Parts parts;
        ImportLimits limits;
        std::string refusal;  // empty: imports
    };
    // Thirty listings of ten shapes make 300 elements: they fit under 400 and pass 299 by one. Ten
    // dashed shapes listed thirty times would give 300 warnings against 100, and 1,000 bytes of
    // text listed thirty times 30,000 against 20,000. One listing alone stays far below each of
    // these bounds, so it is the running total that gets refused.
    const Case cases[] = {
        {"ten shapes listed thirty times", listed(test::slide_with_tree(rectangles(10)), 30), {.document = {.max_elements = 400}}, ""},
        {"past the elements", listed(test::slide_with_tree(rectangles(10)), 30), {.document = {.max_elements = 299}},
         "not a PowerPoint package: too many elements: more than 299"},
        {"a layout's shapes on every slide", listed(shown_by_layout, 3), {.document = {.max_elements = 199}},
         "not a PowerPoint package: too many elements: more than 199"},
        {"past the warnings", listed(test::slide_with_tree(rectangles(10, 10)), 30), {.max_warnings = 100},
         "not a PowerPoint package: too many warnings: more than 100"},
        {"past the text", listed(test::slide_with_tree(rectangles(1, 0, std::string(1000, 'x'))), 30),
         {.document = {.max_text_bytes = 20'000}}, "not a PowerPoint package: too much text and chart data: more than 20000 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto result = read::pptx_to_deck(test::package_of(c.parts), c.limits);
        if (c.refusal.empty()) {
            ASSERT_TRUE(result.has_value()) << result.error().display();
            // The count of 30 belongs to the single case that imports. Another accepted case with
            // a different number of listings would need its own expected count.
            EXPECT_EQ(result->deck.slides.size(), 30u);
        } else {
            // The full message is compared, number included, so a case fails if a bound other than
            // the one it sets is what stopped the import.
            ASSERT_FALSE(result.has_value());
            EXPECT_EQ(result.error().display(), c.refusal);
        }
    }
}

// A presentation of every kind of content: texts with notes on three slides
// listed twice, a master whose two shapes show on each, a pie of 40 slices.
Parts everything() {
    using namespace test::chart_xml;
    // The slices hold the values 1 to 40, one chart cell each, which gives the cell limit
    // something to count. The series has no categories.
    std::vector<std::string> slices;
    for (int i = 0; i < 40; ++i) slices.push_back(std::to_string(i + 1));
    // The tab here and the quotes in the notes below need an escape in JSON, and "À" takes two
    // bytes in UTF-8. The bytes of text and the bytes of deck.json therefore differ, and the
    // limits on them are reached at different values. The frame's rId3 must match the chart
    // relationship set below.
    Parts parts = test::slide_with_tree(
        rectangles(3, 0, "Texte\tà dire") +
        frame_xml("Secteurs", test::xfrm_xml(0, 0, 400, 300, "", "p:xfrm"), chart_data(R"( r:id="rId3")")));
    parts["ppt/charts/chart1.xml"] = chart_space_xml(family_xml("pieChart", "", ser_xml("Part", std::nullopt, num_ref(slices))));
    parts["ppt/slides/_rels/slide1.xml.rels"] =
        test::rels_xml({{"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"},
                        {"rId2", "notesSlide", "../notesSlides/n1.xml"},
                        {"rId3", "chart", "../charts/chart1.xml"}});
    parts["ppt/notesSlides/n1.xml"] = test::part_xml(
        "p:notes", R"(<p:cSld><p:spTree><p:sp><p:nvSpPr><p:cNvPr id="2" name="Notes"/><p:cNvSpPr/><p:nvPr>)"
                   R"(<p:ph type="body"/></p:nvPr></p:nvSpPr><p:txBody><a:bodyPr/><a:p><a:r><a:t>À dire "vite"</a:t>)"
                   R"(</a:r></a:p></p:txBody></p:sp></p:spTree></p:cSld>)");
    parts["ppt/slideMasters/slideMaster1.xml"] =
        test::tree_sheet_xml("p:sldMaster", rectangles(2), test::default_color_map);
    // One slide part listed three times gives three slides, each with the master's 2 shapes, the 3
    // rectangles with their 3 texts, and the chart: 9 elements.
    return listed(parts, 3);
}

// The smallest value of the limit `field` under which `parts` still imports whole
// (as many elements as under the default limits): what the import takes of it.
std::uint64_t least_fitting(const Parts& parts, std::uint64_t model::DocumentLimits::*field) {
    const auto package = test::package_of(parts);
    const auto element_count = [](const PptxImport& imported) {
        std::size_t count = 0;
        for (const model::Slide& slide : imported.deck.slides) count += slide.elements.size();
        return count;
    };
    // The parts must import under the default limits, since this count is the measure every later
    // attempt is held to.
    const std::size_t whole = element_count(*read::pptx_to_deck(package, {}));
    // A binary search. What lies below low is known not to fit, and high is known to fit, starting
    // from the default, so the two meet at the least value that does. It needs fitting to be
    // monotone: a larger limit never takes in less. With a default of 10 and an answer of 7, the
    // attempts are 5 (low 6), 8 (high 8), 7 (high 7) and 6 (low 7).
    std::uint64_t low = 0, high = model::DocumentLimits{}.*field;
    while (low < high) {
        // Halving the distance avoids the overflow that low + high could meet. Rounding down keeps
        // middle below high, so both branches shrink the range and the loop ends.
        const std::uint64_t middle = low + (high - low) / 2;
        ImportLimits limits;
        limits.document.*field = middle;
        const auto imported = read::pptx_to_deck(package, limits);
        // Success alone is not enough: a chart past the cell budget is skipped with a warning and
        // the import still succeeds. Without the count, the search for max_chart_cells would
        // settle on a limit that loses the pie.
        if (imported && element_count(*imported) == whole) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

// Whatever the import takes in, at the edge of each of the document's limits, is
// saved under the same limits and opens again as it was; a master's shapes count
// as the copies they become on every slide.
TEST(ImportBudget, WhatAnImportTakesAtEachLimitSavesAndOpensAgain) {
    const Parts parts = everything();
    struct Limit {
        const char* label;
        std::uint64_t model::DocumentLimits::*field;
    };
    // Pointers to members let one loop squeeze a single limit at a time while the others keep
    // their defaults, so a failure points at the limit named in the trace.
    const Limit limits[] = {
        {"slides", &model::DocumentLimits::max_slides},
        {"elements", &model::DocumentLimits::max_elements},
        {"chart cells", &model::DocumentLimits::max_chart_cells},
        {"text", &model::DocumentLimits::max_text_bytes},
        {"deck.json", &model::DocumentLimits::max_json_bytes},
        {"deck.json's value", &model::DocumentLimits::max_json_value_bytes},
    };
    for (const Limit& limit : limits) {
        SCOPED_TRACE(limit.label);
        ImportLimits at_edge;
        at_edge.document.*limit.field = least_fitting(parts, limit.field);
        const auto imported = read::pptx_to_deck(test::package_of(parts), at_edge);
        ASSERT_TRUE(imported.has_value()) << imported.error().display();
        ASSERT_EQ(imported->deck.slides.size(), 3u);
        EXPECT_EQ(imported->deck.slides[2].elements.size(), 2u + 6u + 1u) << "the master's, then the slide's";

        const brivane::test::TempFolder folder;
        // Saving and opening get the very limits the import ran under. If either counted one unit
        // more than the import did, the limit at its edge would refuse here.
        const bundle::BundleLimits bundle_limits{.document = at_edge.document};
        auto saved = bundle::save_deck(folder / "limite.deck", imported->deck, imported->assets,
                                       std::chrono::system_clock::now(), bundle_limits);
        ASSERT_TRUE(saved.has_value()) << saved.error().display();
        auto opened = bundle::open_deck(folder / "limite.deck", bundle_limits);
        ASSERT_TRUE(opened.has_value()) << opened.error().display();
        // The whole deck is compared, ids included, and not just what its slides show.
        EXPECT_EQ(opened->deck, imported->deck);
    }
    // Past deck.json's bounds, the import refuses the package.
    for (const auto field : {&model::DocumentLimits::max_json_bytes, &model::DocumentLimits::max_json_value_bytes}) {
        // One below the least fitting value is the largest value that must fail, so together with
        // the loop above this pins the bound from both sides. The subtraction needs that value to
        // be at least 1, which holds because a deck's JSON is never empty.
        ImportLimits past;
        past.document.*field = least_fitting(parts, field) - 1;
        const auto refused = read::pptx_to_deck(test::package_of(parts), past);
        ASSERT_FALSE(refused.has_value());
        EXPECT_TRUE(refused.error().display().starts_with("not a PowerPoint package: document too large: deck.json would "))
            << refused.error().display();
    }
}

}  // namespace
}  // namespace brivane::interop
