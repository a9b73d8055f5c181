#include "brivane-render/src/scene/text_layout.hpp"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-render/tests/support/test_font.hpp"

namespace brivane::render {
namespace {

using model::TextAlign;
using test_support::test_family;

class TextLayoutTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so cx starts afresh and the fonts have to be
    // registered before any layout is built.
    void SetUp() override { cx.register_bundle_fonts(test_support::test_font_store()); }

    TextLayout box_layout(const std::string& text, double wrap, TextAlign align, int weight = 400) {
        LayoutStyle style;
        style.families = {test_family, "sans-serif"};
        style.size = 100;
        style.weight = weight;
        // A wrap of 0 means no width at all: lines then break only at line feeds and align against
        // the widest line.
        style.wrap_width = wrap;
        style.align = align;
        return build_layout(cx, text, style);
    }

    TextContext cx = TextContext::make();
};

// The x of each line's first glyph.
std::vector<double> line_starts(const TextLayout& layout) {
    std::vector<double> starts;
    // NaN compares unequal to everything, itself included, so the first run with glyphs is taken
    // as a new line whatever its baseline is.
    double baseline = std::numeric_limits<double>::quiet_NaN();
    for (const LayoutRun& run : layout.runs) {
        // Later runs on the same baseline belong to a line already recorded. A run without glyphs
        // is skipped before the baseline is updated, so the next run of that line can still give
        // its start. A line with no glyphs at all adds no entry.
        if (run.glyphs.glyphs.empty() || run.baseline == baseline) continue;
        baseline = run.baseline;
        starts.push_back(run.glyphs.glyphs.front().x);
    }
    return starts;
}

TEST_F(TextLayoutTest, LinesBreakAndAlignAsTheirBoxSays) {
    struct Case {
        const char* name;
        std::string text;
        double wrap;
        TextAlign align;
        std::vector<double> starts;
    };
    // The starts are the free space to the left of each line. XX is 100 wide, so in 300 it starts
    // at (300 - 100) / 2 = 100 when centred and at 200 when right-aligned. Without a width, XX, X
    // and XXXX are 100, 50 and 200 wide, so centring gives 50, 75 and 0. The three Hebrew letters
    // take 150, hence 1000 - 150 = 850.
    const Case cases[] = {
        {"no width: one line per line feed, however long", "XX\nX\nXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", 0,
         TextAlign::Left, {0, 0, 0}},
        {"left in 300", "XX", 300, TextAlign::Left, {0}},
        {"centre in 300", "XX", 300, TextAlign::Center, {100}},
        {"right in 300", "XX", 300, TextAlign::Right, {200}},
        {"a word wider than the width stays whole at the left", "XXXXXXXX", 300, TextAlign::Center, {0}},
        {"words wrap to the width", "XXXX XXXX", 300, TextAlign::Left, {0, 0}},
        {"no width: centred against the widest line", "XX\nX\nXXXX", 0, TextAlign::Center, {50, 75, 0}},
        {"no width: right against the widest line", "XX\nX\nXXXX", 0, TextAlign::Right, {100, 150, 0}},
        {"a right-to-left line aligned left", "\u05d0\u05d1\u05d2", 1000, TextAlign::Left, {0}},
        {"a right-to-left line aligned right", "\u05d0\u05d1\u05d2", 1000, TextAlign::Right, {850}},
    };
    for (const Case& c : cases) {
        const TextLayout layout = box_layout(c.text, c.wrap, c.align);
        EXPECT_EQ(line_starts(layout), c.starts) << c.name;
        // line_starts passes over lines without glyphs, so the line count is checked separately to
        // catch an extra empty line.
        EXPECT_EQ(layout.lines.size(), c.starts.size()) << c.name;
    }
}

TEST_F(TextLayoutTest, LinesSitOnWholeUnitBaselinesWithTheFontsMetrics) {
    const TextLayout layout = box_layout("X\nXX", 0, TextAlign::Left);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0], (LayoutLine{0, 80, 50}));
    // The second baseline is the first plus one line height, 80 + 100 = 180, and two such lines
    // give the total height of 200.
    EXPECT_EQ(layout.lines[1], (LayoutLine{0, 180, 100}));
    EXPECT_EQ(layout.width, 100);
    EXPECT_EQ(layout.height, 200);
}

TEST_F(TextLayoutTest, RunsCarryTheirGlyphsPlacedOnTheBaseline) {
    const TextLayout layout = box_layout("XX X", 0, TextAlign::Left);
    // The space does not split the text: all four characters share one run, whose advance is 4 ×
    // 50 = 200.
    ASSERT_EQ(layout.runs.size(), 1u);
    const LayoutRun& run = layout.runs[0];
    EXPECT_EQ(run.glyphs.text, "XX X");
    EXPECT_EQ(run.glyphs.font_size, 100.0f);
    EXPECT_EQ(run.offset, 0);
    EXPECT_EQ(run.baseline, 80);
    EXPECT_EQ(run.advance, 200);
    EXPECT_FALSE(run.underline);
    const std::vector<Glyph>& glyphs = run.glyphs.glyphs;
    ASSERT_EQ(glyphs.size(), 4u);
    // Glyph 2 is the X and glyph 1 the space. Each glyph carries the baseline as its own y, so 80
    // appears in all four.
    EXPECT_EQ(glyphs[0], (Glyph{2, 0, 80}));
    EXPECT_EQ(glyphs[1], (Glyph{2, 50, 80}));
    EXPECT_EQ(glyphs[2], (Glyph{1, 100, 80}));
    EXPECT_EQ(glyphs[3], (Glyph{2, 150, 80}));
}

TEST_F(TextLayoutTest, AVariableFontsRunCarriesItsNormalizedCoordinates) {
    const TextLayout bold = box_layout("X", 0, TextAlign::Left, 700);
    ASSERT_EQ(bold.runs.size(), 1u);
    // Normalized coordinates are 2.14 fixed-point numbers, in which 16384 is 1.0, the top end of
    // the axis.
    EXPECT_EQ(bold.runs[0].glyphs.coords, std::vector<std::int16_t>{16384});
    EXPECT_EQ(bold.runs[0].glyphs.font.data, cx.registered_fonts().at(0).bytes);

    const TextLayout light = box_layout("X", 0, TextAlign::Left, 300);
    ASSERT_EQ(light.runs.size(), 1u);
    // The loop accepts an empty list as well as zeros, since both select the font's default
    // instance.
    for (std::int16_t c : light.runs[0].glyphs.coords) EXPECT_EQ(c, 0);
}

TEST_F(TextLayoutTest, ACharacterNoFontHasBecomesGlyphZero) {
    // U+0378 is unassigned.
    const TextLayout layout = box_layout("X\u0378", 0, TextAlign::Left);
    // Ids are gathered over all runs because the missing character may land in a run of its own.
    std::vector<std::uint32_t> ids;
    for (const LayoutRun& run : layout.runs) {
        for (const Glyph& g : run.glyphs.glyphs) ids.push_back(g.id);
    }
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{2, 0}));
}

TEST_F(TextLayoutTest, ASizeThatIsNotAFiniteNumberAboveZeroLaysOutNothing) {
    // NaN fails every ordered comparison, so a plain "size <= 0" test would let it through;
    // infinity passes such a test too.
    for (double size : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        LayoutStyle style;
        style.families = {test_family};
        style.size = size;
        const TextLayout layout = build_layout(cx, "X", style);
        EXPECT_EQ(layout.pango, nullptr) << size;
        EXPECT_TRUE(layout.runs.empty()) << size;
        EXPECT_EQ(layout.width, 0) << size;
    }
}

TEST_F(TextLayoutTest, HugeSizesAndWidthsAreClamped) {
    LayoutStyle style;
    style.families = {test_family};
    style.size = 1e300;
    const TextLayout huge = build_layout(cx, "X", style);
    ASSERT_EQ(huge.runs.size(), 1u);
    EXPECT_EQ(huge.runs[0].glyphs.font_size, 65535.0f);
    // An X is half the font size wide, so the clamped size gives about 32767.5.
    EXPECT_NEAR(huge.width, 65535.0 / 2, 0.01);

    style.size = 100;
    for (double wrap : {1e300, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        style.wrap_width = wrap;
        const TextLayout wide = build_layout(cx, "X X", style);
        // The text is only 150 wide, so a clamped width must still hold it on one line.
        EXPECT_EQ(wide.lines.size(), 1u) << wrap;
    }
}

TEST_F(TextLayoutTest, InvalidUtf8IsShownAsReplacementCharacters) {
    // The explicit length makes the string exactly two bytes, X and a byte that can never occur in
    // UTF-8. That one byte becomes one U+FFFD.
    const TextLayout layout = box_layout(std::string("X\xff", 2), 0, TextAlign::Left);
    std::string text;
    for (const LayoutRun& run : layout.runs) text += run.glyphs.text;
    EXPECT_EQ(text, "X\uFFFD");
}

// The x of every glyph, line after line.
std::vector<float> glyph_xs(const TextLayout& layout) {
    std::vector<float> xs;
    for (const LayoutRun& run : layout.runs) {
        for (const Glyph& g : run.glyphs.glyphs) xs.push_back(g.x);
    }
    return xs;
}

TEST_F(TextLayoutTest, LetterSpacingWidensEveryLetterAndZeroSetsNothing) {
    LayoutStyle style;
    style.families = {test_family};
    style.size = 100;
    const TextLayout plain = build_layout(cx, "XXX", style);
    style.letter_spacing = 0;
    const TextLayout zero = build_layout(cx, "XXX", style);
    EXPECT_EQ(glyph_xs(zero), glyph_xs(plain));
    EXPECT_EQ(zero.width, plain.width);
    EXPECT_EQ(pango_layout_get_attributes(zero.pango.get()), nullptr) << "no attribute list at all";

    style.letter_spacing = 20;
    const TextLayout spaced = build_layout(cx, "XXX", style);
    const std::vector<float> xs = glyph_xs(spaced);
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_FLOAT_EQ(xs[1] - xs[0], 70);
    EXPECT_FLOAT_EQ(xs[2] - xs[1], 70);
    EXPECT_EQ(xs[0], 0);
    // Three advances and two gaps make 3 × 50 + 2 × 20 = 190.
    EXPECT_DOUBLE_EQ(spaced.width, 190) << "the layout engine adds none after the last letter";

    for (double odd : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        style.letter_spacing = odd;
        // A spacing that is not finite has to leave the glyphs where they are without any spacing.
        EXPECT_EQ(glyph_xs(build_layout(cx, "XXX", style)), glyph_xs(plain)) << odd;
    }
}

TEST_F(TextLayoutTest, WholeUnitPositionsRoundEachGlyphsOwnPlace) {
    struct Case {
        const char* name;
        double spacing;
        std::vector<float> exact;
        std::vector<float> rounded;
    };
    // Advances of 5.15: rounding each advance would give 0, 5, 10, 15, 20…
    const Case cases[] = {
        {"no spacing", 0, {0, 5.15f, 10.3f, 15.45f, 20.6f, 25.75f}, {0, 5, 10, 15, 21, 26}},
        {"spacing 0.3", 0.3, {0, 5.45f, 10.9f, 16.35f, 21.8f, 27.25f}, {0, 5, 11, 16, 22, 27}},
    };
    for (const Case& c : cases) {
        LayoutStyle style;
        style.families = {test_family};
        style.size = 10.3;
        style.letter_spacing = c.spacing;
        TextLayout exact = build_layout(cx, "XXXXXX", style);
        style.whole_unit_positions = true;
        TextLayout rounded = build_layout(cx, "XXXXXX", style);

        const std::vector<float> exact_xs = glyph_xs(exact);
        ASSERT_EQ(exact_xs.size(), c.exact.size()) << c.name;
        for (std::size_t i = 0; i < exact_xs.size(); ++i) EXPECT_NEAR(exact_xs[i], c.exact[i], 0.01) << c.name;
        EXPECT_EQ(glyph_xs(rounded), c.rounded) << c.name;
        EXPECT_NEAR(rounded.width, exact.width, 1e-9) << c.name << ": the width stays exact";

        // Walking again keeps each layout's own choice.
        walk_layout(cx, exact);
        walk_layout(cx, rounded);
        // Equal lists also show that a second walk replaces the glyphs instead of appending to
        // them, and does not round or shift them further.
        EXPECT_EQ(glyph_xs(exact), exact_xs) << c.name;
        EXPECT_EQ(glyph_xs(rounded), c.rounded) << c.name;
    }
}

TEST_F(TextLayoutTest, AlignmentWithinTheWidestLineIgnoresTheWrapWidth) {
    LayoutStyle style;
    style.families = {test_family};
    style.size = 100;
    style.wrap_width = 300;
    style.align = TextAlign::Right;
    style.align_in_widest_line = true;
    const TextLayout layout = build_layout(cx, "X\nXX", style);
    // The widest line is 100, so X starts at 100 - 50 = 50. Aligned in the wrap width of 300, the
    // lines would start at 250 and 200.
    EXPECT_EQ(line_starts(layout), (std::vector<double>{50, 0}));
}

TEST(FontWeightNumber, FollowsTheWeightTable) {
    // The numbers are those of the 100 to 900 weight scale used by CSS and OpenType.
    EXPECT_EQ(font_weight_number(model::FontWeight::Light), 300);
    EXPECT_EQ(font_weight_number(model::FontWeight::Regular), 400);
    EXPECT_EQ(font_weight_number(model::FontWeight::Medium), 500);
    EXPECT_EQ(font_weight_number(model::FontWeight::Semibold), 600);
    EXPECT_EQ(font_weight_number(model::FontWeight::Bold), 700);
}

}  // namespace
}  // namespace brivane::render
