// Shapes without geometry of their own take it from a placeholder of their layout,
// else of the master: which candidate wins, when the master is asked, and the index
// that answers in one lookup checked against a plain scorer on random documents.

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

const char* const no_geometry = "géométrie introuvable (ni sur la forme, ni par héritage), élément ignoré";

std::string ph(std::string_view attributes) { return "<p:ph" + std::string(attributes) + "/>"; }

// A placeholder of a layout or master at (x, 0), 10 × 10.
std::string candidate(double x, std::string_view ph_attributes) {
    return sp_xml("P", xfrm_xml(x, 0, 10, 10), "", ph(ph_attributes));
}

struct Case {
    const char* label;
    std::string shape_ph;        // the slide shape's ph attributes
    std::string layout, master;  // their trees
    std::optional<double> x;     // the winner's, none when nothing is inherited
};

void check(const Case& c) {
    SCOPED_TRACE(c.label);
    Parts parts = slide_with_tree(sp_xml("S", "", "", ph(c.shape_ph)));
    parts["ppt/slideLayouts/slideLayout1.xml"] = tree_sheet_xml("p:sldLayout", c.layout);
    parts["ppt/slideMasters/slideMaster1.xml"] = tree_sheet_xml("p:sldMaster", c.master, default_color_map);
    const PptxImport result = imported(parts);
    const std::vector<Shown> elements = shown(result.deck.slides.at(0));
    if (!c.x) {
        EXPECT_TRUE(elements.empty());
        const std::vector<InteropWarning> expected = {{1, "S", no_geometry}};
        EXPECT_EQ(result.report.warnings, expected);
        return;
    }
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0].transform, (model::Transform{*c.x, 0, 10, 10, 0}));
    EXPECT_TRUE(result.report.warnings.empty());
}

TEST(ImportPlaceholder, TheBestCandidateOfTheLayoutElseOfTheMaster) {
    const Case cases[] = {
        {"a title takes the layout's centred title", R"( type="title")",
         candidate(1, R"( type="body" idx="1")") + candidate(2, R"( type="ctrTitle")"), "", 2},
        {"and a centred title the layout's title", R"( type="ctrTitle")", candidate(3, R"( type="title")"), "", 3},
        {"idx 1 rejects idx 2, then the master's", R"( type="body" idx="1")", candidate(1, R"( type="body" idx="2")"),
         candidate(5, R"( type="body" idx="1")"), 5},
        {"idx is exact text", R"( idx="1")", candidate(1, R"( idx="01")"), "", std::nullopt},
        {"a layout holding only a title sends a body on to the master", R"( type="body" idx="1")",
         candidate(1, R"( type="title")"), candidate(4, R"( type="title")") + candidate(6, R"( type="body")"), 6},
        {"an accepted candidate of the layout keeps the master out", R"( type="body" idx="1")", candidate(1, ""),
         candidate(6, R"( type="body" idx="1")"), 1},
        {"type and idx beat idx alone, which beats type alone", R"( type="body" idx="1")",
         candidate(1, "") + candidate(2, R"( type="body")") + candidate(3, R"( idx="1")") +
             candidate(4, R"( type="body" idx="1")"),
         "", 4},
        {"idx alone beats type alone", R"( type="body" idx="1")",
         candidate(1, "") + candidate(2, R"( type="body")") + candidate(3, R"( idx="1")"), "", 3},
        {"ties go to the first", R"( type="body")",
         candidate(7, R"( type="body" idx="3")") + candidate(8, R"( type="body")"), "", 7},
        {"a shape with neither takes the first candidate", "",
         candidate(9, R"( type="pic" idx="4")") + candidate(8, ""), "", 9},
        {"candidates without geometry do not count", R"( type="body")",
         sp_xml("P", "", "", ph(R"( type="body")")) + candidate(2, R"( type="body")"), "", 2},
        {"nor does a lone xfrm without ext", R"( type="body")",
         sp_xml("P", R"(<a:xfrm><a:off x="0" y="0"/></a:xfrm>)", "", ph(R"( type="body")")) +
             candidate(2, R"( type="body")"),
         "", 2},
        {"candidates inside groups count", R"( type="body")", group_xml("G", "", candidate(4, R"( type="body")")), "",
         4},
        {"no winner anywhere", R"( type="body")", candidate(1, R"( type="title")"), candidate(2, R"( type="dt")"),
         std::nullopt},
    };
    for (const Case& c : cases) check(c);
}

TEST(ImportPlaceholder, OnlySpWithAPhInheritAndPicturesNever) {
    // A shape without ph and a picture without geometry, over a layout of candidates.
    Parts parts = slide_with_tree(
        sp_xml("Sans ph", "") +
        R"(<p:pic><p:nvPicPr><p:cNvPr id="4" name="Photo"/><p:cNvPicPr/><p:nvPr><p:ph type="pic" idx="1"/></p:nvPr>)"
        R"(</p:nvPicPr><p:blipFill><a:blip r:embed="rId9"/></p:blipFill><p:spPr/></p:pic>)");
    parts["ppt/slideLayouts/slideLayout1.xml"] =
        tree_sheet_xml("p:sldLayout", candidate(1, "") + candidate(2, R"( type="pic" idx="1")"));
    const PptxImport result = imported(parts);
    EXPECT_TRUE(result.deck.slides.at(0).elements.empty());
    const std::vector<InteropWarning> expected = {{1, "Sans ph", no_geometry},
                                                  {1, "Photo", "image sans géométrie, ignorée"}};
    EXPECT_EQ(result.report.warnings, expected);
}

TEST(ImportPlaceholder, TheIndexAnswersAsScoringEveryCandidateWould) {
    // Few distinct values, so that every class and every tie occurs.
    const std::optional<std::string_view> types[] = {std::nullopt, "title", "ctrTitle", "body", "dt"};
    const std::optional<std::string_view> idxs[] = {std::nullopt, "1", "01", "2"};
    const auto same_type = [](std::string_view a, std::string_view b) {
        const auto title = [](std::string_view t) { return t == "title" || t == "ctrTitle"; };
        return a == b || (title(a) && title(b));
    };
    // The scorer the index stands for: reject on a differing attribute both carry,
    // 1 + 1 for an equal type + 2 for an equal idx, the first best.
    const auto brute_force = [&](const read::PlaceholderKey& shape, const std::vector<read::PlaceholderKey>& all) {
        std::optional<std::size_t> best;
        int best_score = 0;
        for (std::size_t i = 0; i < all.size(); ++i) {
            int score = 1;
            if (shape.type && all[i].type) {
                if (!same_type(*shape.type, *all[i].type)) continue;
                score += 1;
            }
            if (shape.idx && all[i].idx) {
                if (*shape.idx != *all[i].idx) continue;
                score += 2;
            }
            if (score > best_score) {
                best = i;
                best_score = score;
            }
        }
        return best;
    };

    std::mt19937 random(20240611);
    const auto pick = [&](const auto& values) { return values[random() % std::size(values)]; };
    for (int round = 0; round < 3000; ++round) {
        std::vector<read::PlaceholderKey> keys(random() % 7);
        read::PlaceholderIndex index;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            keys[i] = {pick(types), pick(idxs)};
            index.add(keys[i], read::Xfrm{.x = std::int64_t(i)});
        }
        const read::PlaceholderKey shape{pick(types), pick(idxs)};
        const std::optional<std::size_t> expected = brute_force(shape, keys);
        const read::Xfrm* found = index.find(shape);
        ASSERT_EQ(found != nullptr, expected.has_value()) << "round " << round;
        if (found) {
            ASSERT_EQ(found->x, std::int64_t(*expected)) << "round " << round;
        }
    }
}

}  // namespace
}  // namespace brivane::interop
