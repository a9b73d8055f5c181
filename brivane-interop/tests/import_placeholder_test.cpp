// Shapes and pictures without geometry of their own take it from a placeholder of
// their layout, else of the master: which placeholder answers, when the master is
// asked, and the index that answers in one lookup checked against a plain scan on
// random documents.

#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-interop/src/pptx/read/placeholder_index.hpp"
#include "brivane-interop/tests/import_test_support.hpp"

namespace brivane::interop {
namespace {

using namespace test;

// Both the cases run by check and the picture test below compare this text whole, so a new wording
// in the importer has to be copied here.
const char* const no_geometry = "géométrie introuvable (ni sur la forme, ni par héritage), élément ignoré";

// The attributes are pasted straight after the tag name, so a non-empty string must begin with a
// space. An empty one gives a placeholder with neither type nor idx, which is a case of its own
// below.
std::string ph(std::string_view attributes) { return "<p:ph" + std::string(attributes) + "/>"; }

// A placeholder of a layout or master at (x, 0), 10 × 10.
std::string candidate(double x, std::string_view ph_attributes) {
    // Candidates differ in their frame by x alone, so the x of an imported element tells which
    // candidate answered.
    return sp_xml("P", xfrm_xml(x, 0, 10, 10), "", ph(ph_attributes));
}

// In layout and master the candidates are joined in document order, and that order decides ties.
// An empty string is a sheet without any candidate.
struct Case {
    const char* label;
    std::string shape_ph;        // the slide shape's ph attributes
    std::string layout, master;  // their trees
    std::optional<double> x;     // the winner's, none when nothing is inherited
};

// Imports one slide whose only shape, S, has a ph but no frame, and checks one of two outcomes:
// the winner's frame without a warning, or no element and exactly one warning.
void check(const Case& c) {
    SCOPED_TRACE(c.label);
    // With text, so that it shows: an empty placeholder is left out. Its frame is
    // too small for insets: the text takes it whole.
    Parts parts = slide_with_tree(
        sp_xml("S", "", R"(<p:txBody><a:bodyPr/><a:p><a:r><a:t>x</a:t></a:r></a:p></p:txBody>)", ph(c.shape_ph)));
    // Both sheets are replaced even when the case leaves them empty, so that no placeholder other
    // than the case's own can answer.
    parts["ppt/slideLayouts/slideLayout1.xml"] = tree_sheet_xml("p:sldLayout", c.layout);
    parts["ppt/slideMasters/slideMaster1.xml"] = tree_sheet_xml("p:sldMaster", c.master, default_color_map);
    const PptxImport result = imported(parts);
    const std::vector<Shown> elements = shown(result.deck.slides.at(0));
    // With nothing to inherit the shape is dropped, not placed at some default. The warning
    // numbers slides from 1, so slide 1 is slides.at(0).
    if (!c.x) {
        EXPECT_TRUE(elements.empty());
        const std::vector<InteropWarning> expected = {{1, "S", no_geometry}};
        EXPECT_EQ(result.report.warnings, expected);
        return;
    }
    // Stops here on a wrong count, since the next line reads the first element.
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0].transform, (model::Transform{*c.x, 0, 10, 10, 0}));
    EXPECT_TRUE(result.report.warnings.empty());
}

// The lookup seen from outside, through a whole import. Title and ctrTitle stand for each other;
// body, subTitle, pic and a missing type share the body class; dt and sldNum answer only to their
// own type.
TEST(ImportPlaceholder, TheLayoutsPlaceholderOfTheSameKindElseTheMasters) {
    // Take "the first of its idx": the shape asks for body with idx 1. Candidates 1 and 2 have no
    // idx and are passed over, 3 and 4 both match, and 3 wins by coming first, although 4 also has
    // the same type. Where a candidate lacks a usable frame, the expected x is the master's, even
    // if a later layout candidate of the same type has one.
    const Case cases[] = {
        {"a title takes the layout's centred title", R"( type="title")",
         candidate(1, R"( type="body" idx="1")") + candidate(2, R"( type="ctrTitle")"), "", 2},
        {"and a centred title the layout's title", R"( type="ctrTitle")", candidate(3, R"( type="title")"), "", 3},
        {"a title never takes a body's frame, whatever the idx", R"( type="title")", candidate(1, R"( idx="1")"),
         candidate(7, R"( type="title")"), 7},
        {"a layout title without a frame leaves it to the master's", R"( type="title")",
         sp_xml("P", "", "", ph(R"( type="title")")) + candidate(1, R"( idx="1")"), candidate(7, R"( type="title")"),
         7},
        {"dates, footers and slide numbers by type", R"( type="dt" idx="10")",
         candidate(1, R"( type="body" idx="10")") + candidate(2, R"( type="dt" idx="12")"), "", 2},
        {"and in the master by type", R"( type="sldNum" idx="12")", candidate(1, R"( idx="12")"),
         candidate(2, R"( type="body")") + candidate(3, R"( type="sldNum" idx="4")"), 3},
        {"a body by idx, among the content placeholders", R"( idx="1")",
         candidate(1, R"( type="title" idx="1")") + candidate(2, R"( type="pic" idx="1")"), "", 2},
        {"the first of its idx", R"( type="body" idx="1")",
         candidate(1, "") + candidate(2, R"( type="body")") + candidate(3, R"( idx="1")") +
             candidate(4, R"( type="body" idx="1")"),
         "", 3},
        {"without its idx, the first of its type", R"( type="body" idx="1")", candidate(1, R"( type="body" idx="2")"),
         candidate(5, R"( type="body" idx="1")"), 1},
        {"idx is exact text: without a match, the same type answers", R"( idx="1")", candidate(1, R"( idx="01")"), "",
         1},
        {"no type stands for obj", "", candidate(9, R"( type="pic" idx="4")") + candidate(8, ""), "", 8},
        {"ties go to the first", R"( type="body")",
         candidate(7, R"( type="body" idx="3")") + candidate(8, R"( type="body")"), "", 7},
        {"a layout holding only a title sends a body on to the master", R"( type="body" idx="1")",
         candidate(1, R"( type="title")"), candidate(4, R"( type="title")") + candidate(6, R"( type="body")"), 6},
        {"the master answers by kind alone", R"( type="subTitle" idx="1")", "",
         candidate(4, R"( type="title")") + candidate(6, R"( type="body" idx="9")"), 6},
        {"a body without a frame leaves it to the master", R"( type="body")",
         sp_xml("P", "", "", ph(R"( type="body")")) + candidate(2, R"( type="body")"), candidate(5, R"( type="body")"),
         5},
        {"so does one whose xfrm has no ext", R"( type="body")",
         sp_xml("P", R"(<a:xfrm><a:off x="0" y="0"/></a:xfrm>)", "", ph(R"( type="body")")) +
             candidate(2, R"( type="body")"),
         candidate(5, R"( type="body")"), 5},
        {"candidates inside groups count", R"( type="body")", group_xml("G", "", candidate(4, R"( type="body")")), "",
         4},
        {"no winner anywhere", R"( type="body")", candidate(1, R"( type="title")"), candidate(2, R"( type="dt")"),
         std::nullopt},
    };
    // A failed ASSERT in check returns from check alone, so the remaining cases still run.
    for (const Case& c : cases) check(c);
}

// Only the ph links an element to the layout. The shape without one is dropped with a warning,
// although the layout holds a candidate that a typeless ph would match.
TEST(ImportPlaceholder, ShapesAndPicturesWithAPhInherit) {
    // A shape without ph and a picture without geometry, over a layout of candidates:
    // the picture takes its picture placeholder's frame.
    Parts parts = slide_with_tree(
        sp_xml("Sans ph", "") +
        R"(<p:pic><p:nvPicPr><p:cNvPr id="4" name="Photo"/><p:cNvPicPr/><p:nvPr><p:ph type="pic" idx="1"/></p:nvPr>)"
        R"(</p:nvPicPr><p:blipFill><a:blip r:embed="rId9"/></p:blipFill><p:spPr/></p:pic>)");
    // Candidate 1 comes first but has no idx, so the search by idx 1 passes it and takes the frame
    // at x = 2.
    parts["ppt/slideLayouts/slideLayout1.xml"] =
        tree_sheet_xml("p:sldLayout", candidate(1, "") + candidate(2, R"( type="pic" idx="1")"));
    // This replaces the slide's whole relationships part, so the layout link has to be given again
    // beside the image; without it the picture would have no layout to inherit from. The id rId9
    // is the one the blip embeds.
    parts["ppt/slides/_rels/slide1.xml.rels"] = rels_xml(
        {{"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"}, {"rId9", "image", "../media/photo.png"}});
    // These bytes are no real PNG, and the test still expects a picture element: the import must
    // not depend on decoding them.
    parts["ppt/media/photo.png"] = "png bytes";
    const PptxImport result = imported(parts);
    const std::vector<Shown> expected = {{{2, 0, 10, 10, 0}, model::ImageElement{"assets/media/photo.png"}}};
    EXPECT_EQ(shown(result.deck.slides.at(0)), expected);
    const std::vector<InteropWarning> warnings = {{1, "Sans ph", no_geometry}};
    EXPECT_EQ(result.report.warnings, warnings);
}

// Each round builds up to six random placeholders, looks one random key up by the layout's rule
// and by the master's, and expects the index to name the same placeholder as the scan, or none
// when the scan finds none.
TEST(ImportPlaceholder, TheIndexAnswersAsAPlainScanWould) {
    // Few distinct values, so that every class and every tie occurs.
    const std::optional<std::string_view> types[] = {std::nullopt, "title", "ctrTitle", "body", "obj", "pic", "dt"};
    // "1" and "01" are equal as numbers but not as text, so an index comparing numbers would
    // disagree with the scan.
    const std::optional<std::string_view> idxs[] = {std::nullopt, "1", "01", "2"};
    // The classes come from the reader's own function, so this test compares which placeholder
    // wins within them; what belongs to which class is pinned by the import cases above.
    const auto kind = [](std::optional<std::string_view> type) { return read::placeholder_class(type); };
    // Gives the position of the first key accepted, and nothing for an empty list or when none is.
    const auto first = [](const std::vector<read::PlaceholderKey>& all, auto accepts) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (accepts(all[i])) return i;
        }
        return std::nullopt;
    };
    // The rules the index stands for, scanning every placeholder in order.
    const auto layout_scan = [&](const read::PlaceholderKey& shape, const std::vector<read::PlaceholderKey>& all) {
        // Outside the body class idx plays no part: a dt with idx 1 takes the first dt, whatever
        // its idx.
        if (kind(shape.type) != "body") {
            return first(all, [&](const read::PlaceholderKey& k) { return kind(k.type) == kind(shape.type); });
        }
        // An equal idx wins over an equal type: for a body with idx 1, a pic with idx 1 is chosen
        // even if a body without idx comes before it.
        if (shape.idx) {
            if (auto found = first(all, [&](const read::PlaceholderKey& k) {
                    return kind(k.type) == "body" && k.idx == shape.idx;
                })) {
                return found;
            }
        }
        // Reached without an idx or when no idx matched. The type must now be the same, a missing
        // one counting as obj, so a body finds nothing among pic placeholders alone, though they
        // share its class.
        return first(all, [&](const read::PlaceholderKey& k) {
            return kind(k.type) == "body" && k.type.value_or("obj") == shape.type.value_or("obj");
        });
    };
    // The master compares classes only, so here a body does take a pic's place when that comes
    // first.
    const auto master_scan = [&](const read::PlaceholderKey& shape, const std::vector<read::PlaceholderKey>& all) {
        return first(all, [&](const read::PlaceholderKey& k) { return kind(k.type) == kind(shape.type); });
    };

    // The seed is fixed and the generator's sequence is set by the standard, so a failing round
    // number can be reproduced.
    std::mt19937 random(20240611);
    const auto pick = [&](const auto& values) { return values[random() % std::size(values)]; };
    for (int round = 0; round < 3000; ++round) {
        // Zero to six keys; zero covers lookups in an empty index.
        std::vector<read::PlaceholderKey> keys(random() % 7);
        // Every placeholder, and only those that answer some lookup when they come.
        read::PlaceholderIndex index, firsts;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // Braces evaluate from left to right, so the type is drawn before the idx with any
            // compiler.
            keys[i] = {pick(types), pick(idxs)};
            // The frame's x holds the position in keys, so a placeholder found later can be
            // compared with the position the scan gives, even in firsts, where some are left out.
            const read::Placeholder placeholder{
                .type = keys[i].type ? std::optional<std::string>(*keys[i].type) : std::nullopt,
                .idx = keys[i].idx ? std::optional<std::string>(*keys[i].idx) : std::nullopt,
                .xfrm = read::Xfrm{.x = std::int64_t(i)},
                .text = {}};
            // Asked before the placeholder is added, while the index knows only the earlier ones.
            // Leaving out those that answer no lookup must not change any result, which the loop
            // below checks.
            if (firsts.answers(keys[i])) firsts.add(placeholder);
            index.add(placeholder);
        }
        const read::PlaceholderKey shape{pick(types), pick(idxs)};
        // False asks by the layout's rule through find, true by the master's through find_class.
        for (const bool master : {false, true}) {
            const std::optional<std::size_t> expected = master ? master_scan(shape, keys) : layout_scan(shape, keys);
            for (const read::PlaceholderIndex* tried : {&index, &firsts}) {
                const read::Placeholder* found = master ? tried->find_class(shape) : tried->find(shape);
                // Checked before the positions: once this holds, a found placeholder means that
                // expected has a value to read.
                ASSERT_EQ(found != nullptr, expected.has_value()) << "round " << round;
                if (found) {
                    ASSERT_EQ(found->xfrm->x, std::int64_t(*expected)) << "round " << round;
                }
            }
        }
    }
}

}  // namespace
}  // namespace brivane::interop
