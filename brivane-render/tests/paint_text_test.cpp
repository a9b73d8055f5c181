/*
 * Checks where slide text lands and how it is coloured, at three levels: recorded glyph runs, the
 * lines and runs of a layout, and rendered pixels. The fixture gives each test its own text
 * context with the test fonts registered. Most tests paint through a helper that hands every call
 * a fresh budget and a huge visible area, so that nothing is cut. The last tests pass their own
 * budget instead and read what is left of it, because painting takes from it. Most expected
 * numbers follow from the test font's X, which at size 100 is a box 50 wide and 100 high.
 */
#include "brivane-render/src/scene/paint_text.hpp"

#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "brivane-render/src/painter/gpu_painter.hpp"
#include "brivane-render/src/painter/recording.hpp"
#include "brivane-render/tests/support/painted.hpp"
#include "brivane-render/tests/support/render_pixels.hpp"
#include "brivane-render/tests/support/test_font.hpp"

namespace brivane::render {
namespace {

using test_support::Pixels;
using test_support::test_family;

using test_support::blue;
using test_support::painted_pixels;

// Fully covered on the pixels just inside each edge, empty just outside.
void expect_box(const Pixels& px, int x0, int y0, int x1, int y1, const std::string& what) {
    // The right and bottom edges are exclusive: x1 - 1 is the last covered pixel and x1 the first
    // empty one. The image therefore needs at least one pixel of margin around the box on every
    // side.
    const int mx = (x0 + x1) / 2;
    const int my = (y0 + y1) / 2;
    for (auto [x, y] : {std::pair{x0, y0}, {x1 - 1, y0}, {x0, y1 - 1}, {x1 - 1, y1 - 1}, {mx, my}}) {
        EXPECT_EQ(px.at(x, y).a, 255) << what << " inside at " << x << "," << y;
    }
    for (auto [x, y] : {std::pair{x0 - 1, my}, {x1, my}, {mx, y0 - 1}, {mx, y1}}) {
        EXPECT_EQ(px.at(x, y).a, 0) << what << " outside at " << x << "," << y;
    }
}

// At size 100 the numbers are easy to follow: a light X or a space advances 50, the first baseline
// is at 100, and lines are 120 apart.
model::TextElement box_text(std::string content, model::FontWeight weight = model::FontWeight::Light) {
    model::TextElement text;
    text.content = std::move(content);
    text.font_family = test_family;
    text.font_size = 100;
    text.weight = weight;
    text.color = blue;
    return text;
}

// The element painted as on a slide far larger than it.
void paint_text_on_large_slide(TextContext& cx, const model::TextElement& text, const model::Transform& frame,
                               float opacity, Painter& painter) {
    // A new budget for each call means one painted text never shortens the next.
    TextBudget budget{.visible = {0, 0, 100000, 100000}};
    paint_text_element(cx, text, frame, opacity, painter, budget);
}

class PaintTextTest : public testing::Test {
protected:
    // Runs before each test, on a fixture object made for that test alone, so the fonts have to be
    // registered each time.
    void SetUp() override { cx.register_bundle_fonts(test_support::test_font_store()); }

    // Paints into a recorder and keeps the glyph runs in paint order. Any other operation fails
    // the test but is then skipped, since EXPECT lets the loop go on.
    std::vector<GlyphRun> recorded_runs(const model::TextElement& text, const model::Transform& frame,
                                        float opacity = 1) {
        Recording painter;
        paint_text_on_large_slide(cx, text, frame, opacity, painter);
        std::vector<GlyphRun> runs;
        for (const Op& op : painter.ops) {
            EXPECT_TRUE(std::holds_alternative<GlyphRun>(op)) << "only glyph runs are painted";
            if (const auto* run = std::get_if<GlyphRun>(&op)) runs.push_back(*run);
        }
        return runs;
    }

    TextContext cx = TextContext::make();
};

// The box's line is 1.2 sizes high with its baseline one size below the frame's
// top: the box (ascender 0.8, descender 0.2) starts a fifth of the size down.
TEST_F(PaintTextTest, TheBoxGlyphPaintsExactlyItsBox) {
    // The frame has no size at all: a width of 0 turns wrapping off, and the height does not clip.
    // With the baseline at 100 the box spans y = 100 - 80 = 20 to 100 + 20 = 120.
    const Pixels px = painted_pixels(
        [&](Painter& p) { paint_text_on_large_slide(cx, box_text("X"), {10, 0, 0, 0, 0}, 1, p); }, 80, 140);
    expect_box(px, 10, 20, 60, 120, "light");
    EXPECT_EQ(px.at(30, 60), blue);

    const Pixels bold = painted_pixels(
        [&](Painter& p) { paint_text_on_large_slide(cx, box_text("X", model::FontWeight::Bold), {10, 0, 0, 0, 0}, 1, p); },
        100, 140);
    // The test font has 1000 units to the size, so 200 units are 20 pixels at size 100, and the
    // right edge moves from 60 to 80.
    expect_box(bold, 10, 20, 80, 120, "bold widens the box by 200 units");
}

TEST_F(PaintTextTest, LargeGlyphsAreFilledAsExactOutlines) {
    const Pixels big = painted_pixels(
        [&](Painter& p) {
            model::TextElement text = box_text("X");
            text.font_size = 400;
            // The baseline is at -75 + 400 = 325, so the box runs from 325 - 320 = 5 to 325 + 80 =
            // 405, and from x = 5 to 5 + 200 = 205.
            paint_text_on_large_slide(cx, text, {5, -75, 0, 0, 0}, 1, p);
        },
        220, 420);
    expect_box(big, 5, 5, 205, 405, "size 400");

    const Pixels scaled = painted_pixels(
        [&](Painter& p) {
            // Scaling by 4 and then shifting gives the same box as size 400: x = 0 to 50 becomes 5
            // to 205, and y = 20 to 120 becomes 4 * 20 - 75 = 5 to 4 * 120 - 75 = 405.
            p.push_transform(5, -75, 4);
            paint_text_on_large_slide(cx, box_text("X"), {0, 0, 0, 0, 0}, 1, p);
            p.pop_transform();
        },
        220, 420);
    expect_box(scaled, 5, 5, 205, 405, "size 100 scaled by 4");
}

TEST_F(PaintTextTest, ARotatedFrameTurnsTheTextAboutItsCentre) {
    const model::Transform frame{30, 10, 100, 100, 90};
    Scene scene;
    const RenderAssets no_assets;
    // The real painter is used here because its scene shows the final matrix, while a recorded run
    // only carries the frame.
    GpuPainter painter(scene, no_assets);
    paint_text_on_large_slide(cx, box_text("X"), frame, 1, painter);
    ASSERT_EQ(scene.ops().size(), 1u);
    const auto& op = std::get<GlyphRunOp>(scene.ops()[0]);
    // Glyphs are placed relative to the frame's corner, so the shift to (30, 10) has to apply
    // first and the turn about the centre (80, 60) second. The right-hand factor is the one
    // applied first.
    const Affine turned = Affine::rotate_about(std::numbers::pi / 2, {80, 60}) * Affine::translate(30, 10);
    EXPECT_NEAR(op.matrix.a, turned.a, 1e-12);
    EXPECT_NEAR(op.matrix.b, turned.b, 1e-12);
    EXPECT_NEAR(op.matrix.c, turned.c, 1e-12);
    EXPECT_NEAR(op.matrix.d, turned.d, 1e-12);
    EXPECT_NEAR(op.matrix.e, turned.e, 1e-9);
    EXPECT_NEAR(op.matrix.f, turned.f, 1e-9);

    // The box (30..80, 30..130) turned a quarter clockwise about (80, 60).
    const Pixels px = test_support::render_pixels(scene, 130, 130);
    // Relative to the centre the box is x = -50 to 0 and y = -30 to 70. A clockwise quarter turn
    // maps (x, y) to (-y, x), giving -70 to 30 and -50 to 0, which is 10 to 110 and 10 to 60 on
    // the slide.
    expect_box(px, 10, 10, 110, 60, "turned box");
}

TEST_F(PaintTextTest, TheElementsOpacityFadesItsColour) {
    model::TextElement text = box_text("X");
    text.color = *Color::from_hex("#181B29");
    const model::Transform frame{30, 40, 0, 0, 0};
    const std::vector<GlyphRun> runs = recorded_runs(text, frame, 0.5f);
    ASSERT_EQ(runs.size(), 1u);
    // The word holds alpha, blue, green and red from the top byte down, so #181B29 reads
    // backwards. Half of 255 is 127.5, which rounds up to 0x80.
    EXPECT_EQ(runs[0].color, 0x80291B18u);
    EXPECT_EQ(runs[0].frame, frame);
    // Relative to the frame's corner: the painter adds it.
    EXPECT_EQ(runs[0].glyphs, (std::vector<Glyph>{{2, 0, 100}}));
}

TEST_F(PaintTextTest, TheRecipeWrapsAtTheFrameWidthAndNeverClipsOrCentresVertically) {
    struct Case {
        const char* name;
        std::string content;
        double frame_width;
        model::TextAlign align;
        std::vector<Glyph> glyphs;
    };
    // Glyph 2 is the X. Without wrapping the second word starts after nine advances, 9 * 50 = 450.
    // Centring 100 units in 300 leaves 100 on the left. Eight X are 400 wide, so right alignment
    // in 300 would start at -100, but the line is held at 0.
    const Case cases[] = {
        {"width 0: no wrapping", "XXXXXXXX XXXXXXXX", 0, model::TextAlign::Left,
         {{2, 0, 100}, {2, 450, 100}}},
        {"wraps at the width, lines 1.2 sizes apart below a short frame", "XX XX", 150, model::TextAlign::Left,
         {{2, 0, 100}, {2, 0, 220}}},
        {"centred in the frame's width", "XX", 300, model::TextAlign::Center, {{2, 100, 100}}},
        {"a word wider than the frame starts at its left", "XXXXXXXX", 300, model::TextAlign::Right, {{2, 0, 100}}},
    };
    for (const Case& c : cases) {
        model::TextElement text = box_text(c.content);
        text.align = c.align;
        const std::vector<GlyphRun> runs = recorded_runs(text, {0, 0, c.frame_width, 10, 0});
        // The first glyph of each word.
        std::vector<Glyph> starts;
        for (const GlyphRun& run : runs) {
            for (std::size_t i = 0; i < run.glyphs.size(); ++i) {
                // A word starts at the beginning of a run, after a space (glyph 1), or where the
                // baseline changes because the line wrapped.
                const bool word_start = i == 0 || run.glyphs[i - 1].id == 1 || run.glyphs[i - 1].y != run.glyphs[i].y;
                if (run.glyphs[i].id == 2 && word_start) starts.push_back(run.glyphs[i]);
            }
        }
        EXPECT_EQ(starts, c.glyphs) << c.name;
    }
}

// Slide text is spaced as the presentation format's readers space it, whatever
// the face's own line height (from 1.0 sizes for Carlito to 1.36 for Noto Sans):
// baselines one size below the frame's top and 1.2 sizes apart, lines wrapped
// or broken, and the block as high as its lines, an empty last line included.
TEST_F(PaintTextTest, SlideLinesAreOnePointTwoSizesApartInEveryFace) {
    for (const char* face : {"Noto Sans", "Carlito", "Caladea", "Liberation Serif", "Inter", test_family}) {
        SCOPED_TRACE(face);
        model::TextElement text = box_text("Hg Hg\nHg\n");
        text.font_family = face;
        const TextLayout layout = layout_text_element(cx, text, {0, 0, 150, 10, 0});
        // The width of 150 breaks "Hg Hg" into two lines, the newline adds a third, and the
        // trailing newline an empty fourth. Four lines of 120 make the height of 480.
        ASSERT_EQ(layout.lines.size(), 4u);
        EXPECT_EQ(layout.lines[0].baseline, 100);
        EXPECT_EQ(layout.lines[1].baseline, 220);
        EXPECT_EQ(layout.lines[2].baseline, 340);
        EXPECT_EQ(layout.lines[3].baseline, 460);
        EXPECT_EQ(layout.height, 480);
        // The glyphs' own y must agree with the run's baseline, since painting places text by the
        // glyphs.
        for (const LayoutRun& run : layout.runs) EXPECT_EQ(run.glyphs.glyphs.at(0).y, run.baseline);

        text.content = "";
        EXPECT_EQ(layout_text_element(cx, text, {0, 0, 150, 10, 0}).height, 120) << "an empty text is one line high";
    }
}

TEST_F(PaintTextTest, NothingIsPaintedForASizeThatIsNotAboveZero) {
    model::TextElement text = box_text("X");
    text.font_size = 0;
    EXPECT_TRUE(recorded_runs(text, {0, 0, 100, 100, 0}).empty());
}

// The empty frame turns wrapping off, so each text stays in one run and the two can be compared
// directly.
TEST_F(PaintTextTest, AnUnknownFamilyPaintsInTheSystemsSansSerif) {
    model::TextElement unknown = box_text("Hello");
    unknown.font_family = "No Such Family Anywhere";
    model::TextElement sans = box_text("Hello");
    sans.font_family = "sans-serif";
    const std::vector<GlyphRun> a = recorded_runs(unknown, {});
    const std::vector<GlyphRun> b = recorded_runs(sans, {});
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    // Two runs without font data could also compare equal, so the fallback must first be shown to
    // have found a font.
    EXPECT_TRUE(a[0].font.data);
    EXPECT_EQ(a[0].font, b[0].font);
    EXPECT_EQ(a[0].glyphs, b[0].glyphs);
}

TEST_F(PaintTextTest, InterBoldAndLightComeFromTheirOwnFiles) {
    model::TextElement bold = box_text("Inter");
    bold.font_family = "Inter";
    bold.weight = model::FontWeight::Bold;
    model::TextElement light = bold;
    light.weight = model::FontWeight::Light;
    const std::vector<GlyphRun> b = recorded_runs(bold, {});
    const std::vector<GlyphRun> l = recorded_runs(light, {});
    ASSERT_EQ(b.size(), 1u);
    ASSERT_EQ(l.size(), 1u);
    ASSERT_TRUE(b[0].font.data && l[0].font.data);
    // The pointers are dereferenced to compare the fonts' bytes, as two separate pointers could
    // still hold the same file. The assertion above guards the dereference.
    EXPECT_NE(*b[0].font.data, *l[0].font.data);
    EXPECT_TRUE(b[0].coords.empty()) << "a static font has no coordinates";
}

// Nothing the builder sets underlines text: the attribute is added to the
// laid-out text and its runs read again.
TEST_F(PaintTextTest, AnUnderlinedRunGetsABarInTheTextsColour) {
    LayoutStyle style;
    style.families = {test_family};
    style.size = 100;
    TextLayout layout = build_layout(cx, "XX", style);
    PangoAttrList* attrs = pango_attr_list_new();
    pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    pango_layout_set_attributes(layout.pango.get(), attrs);
    // The layout holds its own reference to the list, so only the one made here is dropped. The
    // attribute itself belongs to the list since the insert.
    pango_attr_list_unref(attrs);
    // Setting attributes on the Pango layout does not change runs that were already read. Walking
    // it again replaces them, which is why there is still exactly one run.
    walk_layout(cx, layout);
    ASSERT_EQ(layout.runs.size(), 1u);
    ASSERT_TRUE(layout.runs[0].underline);
    const Underline underline = *layout.runs[0].underline;
    EXPECT_LT(underline.position, 0) << "below the baseline";
    EXPECT_GT(underline.thickness, 0);

    Recording painter;
    const model::Transform frame{10, 20, 300, 200, 15};
    paint_layout(layout, frame, blue, painter);
    ASSERT_EQ(painter.ops.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<GlyphRun>(painter.ops[0]));
    // This layout is built without the slide's line spacing, so its baseline is at the font's
    // ascender, 80, and not at 100. The position counts upwards from the baseline and is therefore
    // subtracted: -10 would put the bar's top at 110. Two X make it 100 wide, and the frame's turn
    // of 15 degrees is passed on, not worked into the rectangle.
    const ops::FillRect expected{
        {10, 20 + 80 - underline.position, 100, underline.thickness}, frame, blue.to_word(), 0};
    EXPECT_EQ(std::get<ops::FillRect>(painter.ops[1]), expected);
}

TEST_F(PaintTextTest, ColourLayersShowThePaletteAndTheTextsColour) {
    const Pixels px = painted_pixels(
        [&](Painter& p) { paint_text_on_large_slide(cx, box_text("\uE000"), {0, 0, 0, 0, 0}, 1, p); }, 60, 110);
    // One sample falls in each layer: the first must keep the font's palette colour although the
    // text is blue, the second must take the text's colour.
    EXPECT_EQ(px.at(10, 50), (Color{0x00, 0xCC, 0x00, 0xFF})) << "palette layer";
    EXPECT_EQ(px.at(40, 50), blue) << "text-colour layer";
    EXPECT_EQ(px.at(55, 50).a, 0);
}

TEST_F(PaintTextTest, EmojiPaintInColourAndFadeWithTheText) {
    // The emoji come from a system font, so the test is skipped on machines that lack it.
    if (!std::filesystem::exists("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf")) {
        GTEST_SKIP() << "no colour emoji font";
    }
    model::TextElement text = box_text("\U0001F600");
    text.font_family = "sans-serif";
    text.font_size = 50;
    for (float opacity : {1.0f, 0.5f}) {
        const Pixels px = painted_pixels([&](Painter& p) { paint_text_on_large_slide(cx, text, {}, opacity, p); }, 80, 80);
        int coloured = 0;
        int max_alpha = 0;
        for (std::uint32_t y = 0; y < px.height; ++y) {
            for (std::uint32_t x = 0; x < px.width; ++x) {
                const Color c = px.at(x, y);
                max_alpha = std::max(max_alpha, int(c.a));
                // Greys and the exact text colour do not count, so an emoji drawn as a plain
                // outline in the text's blue would not pass for a coloured one.
                if (c.a > 0 && (c.r != c.b || c.g != c.b) && !(c.r == blue.r && c.g == blue.g && c.b == blue.b)) {
                    ++coloured;
                }
            }
        }
        EXPECT_GT(coloured, 200) << opacity;
        // The most opaque pixel shows the fade: 255 at full opacity and 127 or 128 at half.
        EXPECT_NEAR(max_alpha, 255 * opacity, 1) << opacity;
    }
}

// The glyph runs the element paints, taking from `budget`.
std::vector<GlyphRun> runs_within(TextContext& cx, const model::TextElement& text, const model::Transform& frame,
                                  TextBudget& budget) {
    Recording painter;
    paint_text_element(cx, text, frame, 1, painter, budget);
    std::vector<GlyphRun> runs;
    for (const Op& op : painter.ops) {
        if (const auto* run = std::get_if<GlyphRun>(&op)) runs.push_back(*run);
    }
    return runs;
}

// Adds up the glyphs, spaces included, as a measure of how much text was laid out that does not
// depend on how it is split into runs.
std::size_t glyph_count(const std::vector<GlyphRun>& runs) {
    std::size_t count = 0;
    for (const GlyphRun& run : runs) count += run.glyphs.size();
    return count;
}

// The glyphs of a run on one line share their y, so the first stands for the run. It is measured
// from the frame's top, before any turn.
float run_baseline(const GlyphRun& run) { return run.glyphs.empty() ? 0 : run.glyphs.front().y; }

// Repeats a three-byte word while it still fits, so the text never exceeds `bytes` and may fall
// short by up to two: 10 gives 9 bytes.
model::TextElement many_words(std::size_t bytes, float size) {
    model::TextElement text = box_text("");
    text.font_size = size;
    while (text.content.size() + 3 <= bytes) text.content += "XX ";
    return text;
}

// A text far longer than the slide shows is laid out only until its lines pass the
// slide's edge, whichever way the frame turns; every line painted but the last
// (cut short, it may break otherwise) is where the whole text puts it.
TEST_F(PaintTextTest, OnlyTheTextThatCanShowIsLaidOut) {
    struct Case {
        const char* label;
        model::Transform frame;
        double reach;  // the farthest the slide lies below the frame's top, in its own axes
    };
    // The visible area is 1000 by 500. Upside down, the frame's top lies at y = 500 and its lines
    // run up to 0. Turned a quarter about (250, 50), its top lies at x = 300 and its lines run
    // left to 0, so the reach is 300.
    const Case cases[] = {
        {"upright, from the top", {0, 0, 500, 100, 0}, 500},
        {"upside down, from the bottom", {0, 400, 500, 100, 180}, 500},
        {"turned a quarter", {0, 0, 500, 100, 90}, 300},
    };
    const model::TextElement text = many_words(60'000, 10);
    TextBudget unbounded{.visible = {0, 0, 1e9, 1e9}, .bytes_left = std::size_t(1) << 20};
    // Laid out upright once for all cases: glyphs are relative to the frame, so a turn does not
    // alter them.
    const TextLayout whole = layout_text_element(cx, text, {0, 0, 500, 100, 0}, unbounded);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TextBudget budget{.visible = {0, 0, 1000, 500}};
        const std::vector<GlyphRun> painted = runs_within(cx, text, c.frame, budget);
        ASSERT_FALSE(painted.empty());
        EXPECT_LT(glyph_count(painted), text.content.size() / 2);
        // Exactly one stretch has been taken from the budget: the first already runs past the
        // slide's edge, so no second one is needed.
        EXPECT_EQ(budget.bytes_left, TextBudget::max_slide_text_bytes - TextBudget::first_stretch_bytes);

        const float last = run_baseline(painted.back());
        float before_last = 0;
        // Stops at the first run on the last line, which may break differently from the whole text
        // because its words were cut off.
        for (std::size_t k = 0; k < painted.size() && run_baseline(painted[k]) < last; ++k) {
            ASSERT_LT(k, whole.runs.size());
            EXPECT_EQ(painted[k].glyphs, whole.runs[k].glyphs.glyphs) << "run " << k;
            before_last = run_baseline(painted[k]);
        }
        // If even the line before the last is beyond the reach, the line that may differ cannot be
        // seen.
        EXPECT_GT(before_last, c.reach) << "laid out until past the slide";
    }
}

// The slide's texts take from one budget, in paint order: past it, text is cut.
TEST_F(PaintTextTest, ASlidesTextsShareOneBudget) {
    // Too small to break off early: all of it would be on the slide.
    const model::TextElement text = many_words(TextBudget::max_slide_text_bytes * 3 / 4, 0.5f);
    // The same budget goes through all three calls, and each finds only what the earlier ones
    // left.
    TextBudget budget{.visible = {0, 0, 2000, 2000}};
    const std::vector<GlyphRun> first = runs_within(cx, text, {0, 0, 1000, 10, 0}, budget);
    EXPECT_EQ(budget.bytes_left, TextBudget::max_slide_text_bytes - text.content.size());
    const std::vector<GlyphRun> second = runs_within(cx, text, {0, 0, 1000, 10, 0}, budget);
    EXPECT_EQ(budget.bytes_left, 0u);
    // The first text took three quarters of the budget, so the second gets the remaining quarter,
    // about a third of its own length and so below half.
    EXPECT_LT(glyph_count(second), glyph_count(first) / 2);
    EXPECT_GT(glyph_count(second), 0u);
    EXPECT_TRUE(runs_within(cx, text, {0, 0, 1000, 10, 0}, budget).empty()) << "nothing is left for a third";
}

// Laid out alone, an element's text is whole up to the slide's budget, wherever
// its lines go.
TEST_F(PaintTextTest, AnElementAloneIsLaidOutUpToTheSlidesBudget) {
    const model::Transform frame{0, 0, 1000, 10, 0};
    // One mebibyte stands in for no limit. It has to stay above twice the slide's maximum, or the
    // reference layout of the longer text would be cut as well.
    TextBudget unbounded{.visible = {0, 0, 1e9, 1e9}, .bytes_left = std::size_t(1) << 20};
    const model::TextElement within = many_words(TextBudget::max_slide_text_bytes / 2, 10);
    EXPECT_EQ(layout_text_element(cx, within, frame).height, layout_text_element(cx, within, frame, unbounded).height);

    const model::TextElement longer = many_words(TextBudget::max_slide_text_bytes * 2, 10);
    const TextLayout alone = layout_text_element(cx, longer, frame);
    const TextLayout whole = layout_text_element(cx, longer, frame, unbounded);
    // The text is twice the budget, so about half its lines should remain. The margin from 0.4 to
    // 0.6 leaves room for where the cut falls.
    EXPECT_GT(alone.height, whole.height * 0.4);
    EXPECT_LT(alone.height, whole.height * 0.6);
}

}  // namespace
}  // namespace brivane::render
