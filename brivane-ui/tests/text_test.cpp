// Interface labels, the families the panels offer, and the texts of numbers
// and cases.

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/src/text/decimal.hpp"
#include "brivane-render/tests/support/test_font.hpp"
#include "brivane-ui/src/record/recording.hpp"
#include "brivane-ui/src/text/case.hpp"
#include "brivane-ui/src/text/families.hpp"
#include "brivane-ui/src/text/layout.hpp"
#include "brivane-ui/src/text/percent.hpp"

namespace brivane::ui {
namespace {

using model::FontWeight;

// Checks the text helpers of the interface: laying out and painting labels, choosing and listing
// font families, and turning numbers and letter case into text. The label tests share a fixture
// that holds only a layout context, and compare layouts by glyph positions, lines and fonts. The
// family rules are first run on plain tables, through a fake collection or bare lists, and then on
// a real context. Percentages and case mapping are pure functions checked from tables of inputs
// and expected texts.
class LabelTest : public testing::Test {
protected:
    render::TextContext cx = render::TextContext::make();
};

// Flattens the glyph positions of all runs in order, so that two layouts can be compared whole,
// whatever their number of runs.
std::vector<float> glyph_xs(const render::TextLayout& layout) {
    std::vector<float> xs;
    for (const render::LayoutRun& run : layout.runs) {
        for (const render::Glyph& g : run.glyphs.glyphs) xs.push_back(g.x);
    }
    return xs;
}

TEST_F(LabelTest, LabelsHaveTheirPixelSizeInInterOnWholePixels) {
    const render::TextLayout ag = text::layout(cx, "Ag", {12, 0, FontWeight::Regular});
    // Sized through 96 dpi it would be about 19 high.
    EXPECT_GE(ag.height, 12);
    // Read as points, 12 would become 12 * 96 / 72 = 16 pixels of font size, and its line would be
    // taller than this bound.
    EXPECT_LE(ag.height, 16);

    const render::TextLayout spaced = text::layout(cx, "Graphique", {17, 0.8f, FontWeight::Medium});
    ASSERT_FALSE(spaced.runs.empty());
    // Spacing of 0.8 would leave fractions between glyphs, so exact equality with the rounded
    // value shows that positions are snapped.
    for (float x : glyph_xs(spaced)) EXPECT_EQ(x, std::round(x));
    // Rounding must not swallow the spacing: the spaced label still has to come out wider.
    EXPECT_GT(spaced.width, text::layout(cx, "Graphique", {17, 0, FontWeight::Medium}).width);
    EXPECT_EQ(glyph_xs(text::layout(cx, "Graphique", {17, 0, FontWeight::Medium})),
              glyph_xs(text::layout(cx, "Graphique", TextStyle{17, {}, FontWeight::Medium})));

    render::LayoutStyle inter;
    inter.families = {"Inter"};
    inter.size = 17;
    // The numeric form of FontWeight::Medium, to match the label's weight.
    inter.weight = 500;
    // Compares with a font asked for by the name "Inter", so a label drawn in some other family
    // fails here. The text differs, but only the font is compared.
    EXPECT_EQ(spaced.runs[0].glyphs.font, render::build_layout(cx, "G", inter).runs.at(0).glyphs.font);
}

TEST_F(LabelTest, EachWeightHasItsOwnFace) {
    const auto font_of = [&](FontWeight weight) {
        // at(0) throws if the layout has no run. The font is returned by value, as the layout is a
        // temporary gone after this statement.
        return text::layout(cx, "Inspecteur", {12, 0, weight}).runs.at(0).glyphs.font;
    };
    const render::FontRef regular = font_of(FontWeight::Regular);
    const render::FontRef medium = font_of(FontWeight::Medium);
    const render::FontRef semibold = font_of(FontWeight::Semibold);
    // All three pairs are compared, because two inequalities would still let regular and semibold
    // be the same font.
    EXPECT_NE(medium, regular);
    EXPECT_NE(semibold, medium);
    EXPECT_NE(semibold, regular);
}

TEST_F(LabelTest, ALabelStaysOnOneLineUnlessGivenAWrapWidth) {
    // One long run without spaces, then a sentence full of places to break: neither may wrap when
    // no width is given.
    const std::string long_label(400, 'x');
    const std::string words = "Modifier les données du graphique sélectionné dans la diapositive";
    EXPECT_EQ(text::layout(cx, long_label, {12, 0, FontWeight::Medium}).lines.size(), 1u);
    EXPECT_EQ(text::layout(cx, words, {12, 0, FontWeight::Medium}).lines.size(), 1u);
    const render::TextLayout wrapped = text::layout(cx, words, {12, 0, FontWeight::Medium}, 120.0f);
    EXPECT_GT(wrapped.lines.size(), 2u);
    EXPECT_LE(wrapped.width, 120);

    // Centred within its own widest line, not the wrap width.
    const render::TextLayout centred =
        text::layout(cx, "Un\ntexte plus long", {12, 0, FontWeight::Regular}, 500.0f, model::TextAlign::Center);
    ASSERT_EQ(centred.lines.size(), 2u);
    // The widest line starts at 0. Centred in the wrap width it would start at (500 - its width) /
    // 2 instead.
    EXPECT_EQ(centred.lines[1].x, 0);
    EXPECT_NEAR(centred.lines[0].x, (centred.width - centred.lines[0].width) / 2, 1e-9);
}

TEST(PaintAt, PlacesTheLayoutsCornerUnrotatedInTheColour) {
    render::TextContext cx = render::TextContext::make();
    const render::TextLayout label = text::layout(cx, "Forme", {10, 0, FontWeight::Medium});
    Recording r;
    text::paint_at(label, {30, 40}, 0xFF112233, r);
    ASSERT_EQ(r.ops.size(), 1u);
    const auto& run = std::get<render::GlyphRun>(r.ops[0]);
    EXPECT_EQ(run.text, "Forme");
    // The frame takes its corner from the point and its size from the layout, with a rotation of
    // 0.
    EXPECT_EQ(run.frame, (model::Transform{30, 40, label.width, label.height, 0}));
    EXPECT_EQ(run.color, 0xFF112233u);
}

// A collection that answers from tables.
class FakeFonts final : public render::FontCollection {
public:
    FakeFonts(std::vector<std::string> names, std::map<std::string, std::string, std::less<>> firsts)
        : names_(std::move(names)), firsts_(std::move(firsts)) {}

    std::vector<std::string> family_names() const override { return names_; }
    // A generic name without an entry gives nullopt, which is how a case says that no rule exists
    // for it. The transparent std::less<> lets the map be searched with a string_view directly.
    std::optional<std::string> first_family_of(std::string_view generic) const override {
        const auto it = firsts_.find(generic);
        if (it == firsts_.end()) return std::nullopt;
        return it->second;
    }

private:
    std::vector<std::string> names_;
    std::map<std::string, std::string, std::less<>> firsts_;
};

TEST(SystemFamily, TakesTheFirstHeldFamilyOfTheInterfaceThenOfSansSerif) {
    struct Case {
        const char* name;
        FakeFonts fonts;
        std::string family;
    };
    // A generic's first family counts only if the collection also lists it. In the fifth case
    // neither Cantarell nor Arimo is held, so the answer is the plain "sans-serif", even though
    // Noto Sans is there.
    const Case cases[] = {
        {"the interface family is held",
         {{"DejaVu Sans", "Inter"}, {{"system-ui", "Inter"}, {"sans-serif", "DejaVu Sans"}}},
         "Inter"},
        {"not held: sans-serif's first",
         {{"DejaVu Sans"}, {{"system-ui", "Cantarell"}, {"sans-serif", "DejaVu Sans"}}},
         "DejaVu Sans"},
        {"no rule for the interface family", {{"Inter"}, {{"sans-serif", "Inter"}}}, "Inter"},
        {"the generic name itself is no family",
         {{"DejaVu Sans"}, {{"system-ui", "system-ui"}, {"sans-serif", "sans-serif"}}},
         "sans-serif"},
        {"only the first of each generic counts",
         {{"Noto Sans"}, {{"system-ui", "Cantarell"}, {"sans-serif", "Arimo"}}},
         "sans-serif"},
        {"nothing at all", {{}, {}}, "sans-serif"},
    };
    for (const Case& c : cases) EXPECT_EQ(text::system_family(c.fonts), c.family) << c.name;

    EXPECT_EQ(text::system_family(render::TextContext::make()), "Inter");
}

TEST(OfferedFamilies, HiddenOnesLeaveCaseIsIgnoredInTheOrderAndRepeatsGo) {
    struct Case {
        const char* name;
        std::vector<std::string> names;
        std::vector<std::string> offered;
    };
    // Names are ordered by the bytes of their lower-cased form: "é" starts with 0xC3, above "z" at
    // 0x7A, so "Éclair" comes last. Repeats are exact matches only. In "Arial", "arial", "Arial"
    // all keys are equal and the order is stable, so comparing neighbours after sorting would miss
    // the second "Arial".
    const Case cases[] = {
        {"letter case does not order", {"ZAPF", "arial", "Avenir"}, {"arial", "Avenir", "ZAPF"}},
        {"case variants kept side by side, repeats once", {"Arial", "arial", "Arial"}, {"Arial", "arial"}},
        {"hidden families leave, inner dots stay", {".Hidden", "Foo.Bar", ".SF NS"}, {"Foo.Bar"}},
        {"UTF-8 byte order after lower-casing", {"Éclair", "eclair", "Zed"}, {"eclair", "Zed", "Éclair"}},
        {"a prefix first", {"Inter Display", "Inter", "INTER"}, {"Inter", "INTER", "Inter Display"}},
        {"stable among equal keys", {"b", "B", "a"}, {"a", "b", "B"}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(text::offered_families(c.names), c.offered) << c.name;
}

TEST(InstalledFamilies, ListsRealFamiliesSortedOnceWithTheDocumentsFonts) {
    render::TextContext cx = render::TextContext::make();
    const std::vector<std::string> families = text::installed_families(cx);
    const auto has = [](const std::vector<std::string>& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    EXPECT_TRUE(has(families, "Inter"));
    EXPECT_TRUE(has(families, "DejaVu Sans"));
    for (const char* generic : {"Sans", "Serif", "Monospace", "System-ui"}) EXPECT_FALSE(has(families, generic));
    // Running the rule over its own result must change nothing.
    EXPECT_EQ(text::offered_families(families), families) << "already sorted, without repeats";

    cx.register_bundle_fonts(render::test_support::test_font_store());
    EXPECT_TRUE(has(text::installed_families(cx), render::test_support::test_family));
    // Registering an empty store takes the earlier store's fonts away again, and the list has to
    // follow the context in both directions.
    cx.register_bundle_fonts(bundle::AssetStore{});
    EXPECT_FALSE(has(text::installed_families(cx), render::test_support::test_family));
}

TEST(NumberText, PercentRoundsHalvesAwayFromZeroAndWidenedFloatsShowEveryDigit) {
    struct Case {
        double value;
        const char* text;
    };
    // 0.125 is exact in binary, so 12.5 is a true half and goes to 13, or to -13 when negative.
    // 0.7f widens to slightly less than 0.7 and still gives 70. A small negative value becomes "0"
    // without a sign, values above 1 are not capped, and NaN reads as "0".
    const Case cases[] = {
        {0.125, "13"}, {0.7f, "70"},    {1, "100"},   {0, "0"},
        {-0.001, "0"}, {-0.125, "-13"}, {2.5, "250"}, {std::numeric_limits<double>::quiet_NaN(), "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(percent(c.value), c.text) << c.value;
    // The float nearest 12.3 is a different number once widened to double, and the text has to
    // identify that double, not the shorter "12.3".
    EXPECT_EQ(brivane::text::shortest_fixed(double(12.3f)), "12.300000190734863");
}

TEST(CaseMapping, FollowsTheFullUnicodeRules) {
    struct Case {
        std::string text;
        std::string upper;
        std::string lower;
    };
    // Mapping can change the number of characters, as "ß" becomes "SS". A zero byte inside the
    // text is kept, which is why that case gives its length of 3. The byte 0xFF is not valid UTF-8
    // and comes out as U+FFFD in both directions.
    const Case cases[] = {
        {"Opacité", "OPACITÉ", "opacité"},
        {"ß", "SS", "ß"},
        {"Éclat", "ÉCLAT", "éclat"},
        {"", "", ""},
        {std::string("a\0b", 3), std::string("A\0B", 3), std::string("a\0b", 3)},
        {"x\xff", "X\uFFFD", "x\uFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text::upper_case(c.text), c.upper) << c.text;
        EXPECT_EQ(text::lower_case(c.text), c.lower) << c.text;
    }
}

}  // namespace
}  // namespace brivane::ui
