// What each widget paints, at scale 1 and 2: calls, rects, colours, strokes,
// and where its texts and icons land.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-render/src/painter/recording.hpp"
#include "brivane-ui/src/text/layout.hpp"
#include "brivane-ui/src/widgets/button.hpp"
#include "brivane-ui/src/widgets/fields.hpp"
#include "brivane-ui/src/widgets/icon_button.hpp"
#include "brivane-ui/src/widgets/palette.hpp"
#include "brivane-ui/src/widgets/panel.hpp"
#include "brivane-ui/src/widgets/scroll.hpp"
#include "brivane-ui/src/widgets/segmented.hpp"
#include "brivane-ui/src/widgets/swatch_row.hpp"
#include "brivane-ui/tests/recorded_ops.hpp"

namespace brivane::ui {
namespace {

using model::FontWeight;
using render::Recording;
using test_support::calls;
using test_support::only;
namespace ops = render::ops;

// The tests multiply the sizes they pass in by the scale, while each widget gets the scale
// separately for its own insets, strokes and text. Running at 2 as well as 1 exposes a constant
// that was left unscaled, or one scaled twice, which would look right at 1. Widgets paint into a
// `Recording`; some tests compare the whole op list, others pick out one kind of op with `only`
// and check where it lands.
constexpr double scales[] = {1, 2};

// Only the tests of widgets with text need this fixture: they lay out the expected string with the
// same `cx` the widget paints with, so no font measurements are written into the tests.
class WidgetTest : public testing::Test {
protected:
    render::TextContext cx = render::TextContext::make();
};

TEST(PanelWidget, PaintsThreeShadowsAFillAndAnOutline) {
    for (double s : scales) {
        Recording r;
        // The radius arrives already scaled, so the panel must use it as it is; the scale passed
        // to `paint` is for shadow offsets, blurs and the outline's width.
        Panel{{10, 20, 200, 100}, 16 * s}.paint(r, s);
        const double radius = 16 * s;
        const std::vector<render::Op> expected{
            ops::BlurredRect{{10, 20 + s, 200, 100}, palette::rgba(0x16161A0A), radius, s},
            ops::BlurredRect{{10, 20 + 10 * s, 200, 100}, palette::rgba(0x16161A12), radius, 14 * s},
            ops::BlurredRect{{10, 20 + 28 * s, 200, 100}, palette::rgba(0x16161A0D), radius, 32 * s},
            ops::FillRect{{10, 20, 200, 100}, {}, palette::white, radius},
            ops::StrokeRect{{10, 20, 200, 100}, {}, {s, palette::hairline}, radius},
        };
        EXPECT_EQ(r.ops, expected) << s;
    }
    Recording negative;
    // A negative radius counts as 0, in the shadows as well as in the fill, so their corners still
    // match.
    Panel{{0, 0, 50, 50}, -4}.paint(negative, 1);
    for (const auto& shadow : only<ops::BlurredRect>(negative.ops)) EXPECT_EQ(shadow.radius, 0);
    EXPECT_EQ(only<ops::FillRect>(negative.ops).at(0).radius, 0);
}

TEST(PaletteWords, PutRedInTheLowByte) {
    // Read from the high byte down, the word is alpha FF, blue FE, green 62, red 0F. The tint
    // keeps the same three colour bytes and lowers only alpha, to 0E.
    EXPECT_EQ(palette::accent, 0xFFFE620Fu);
    EXPECT_EQ(palette::accent_tint, 0x0EFE620Fu);
    EXPECT_EQ(palette::hairline, 0x14201C1Bu);
}

TEST(SegmentedWidget, WithoutIconsPaintsItsBackgroundOnly) {
    for (double s : scales) {
        Recording r;
        // Index 0 is selected although there is no segment 0, so the widget must neither divide
        // its width by zero icons nor lift a segment that does not exist.
        Segmented{{}, {0, 0, 232 * s, 30 * s}, 0}.paint(r, s);
        EXPECT_EQ(r.ops, (std::vector<render::Op>{ops::FillRect{{0, 0, 232 * s, 30 * s}, {}, palette::field, 9 * s}}));
    }
}

TEST(SegmentedWidget, SplitsItsInsideAndLiftsTheSelectedSegment) {
    for (double s : scales) {
        const Rect rect{100, 50, 232 * s, 30 * s};
        Recording r;
        Segmented{{Icon::AlignLeft, Icon::AlignCenter, Icon::AlignRight}, rect, 1}.paint(r, s);
        EXPECT_EQ(calls(r.ops), "fill_rect blurred_rect fill_rect line*9") << s;

        // Two points of inset on each side leave 228 of the 232, so at scale 1 each third is 76
        // wide and the chosen one is {178, 52, 76, 26}.
        const double w = (232 * s - 4 * s) / 3;
        const Rect chosen{100 + 2 * s + w, 50 + 2 * s, w, 26 * s};
        EXPECT_EQ(std::get<ops::BlurredRect>(r.ops[1]),
                  (ops::BlurredRect{{chosen.x, chosen.y + s, w, 26 * s}, palette::rgba(0x16161A1F), 7 * s, 1.5 * s}));
        // The lifted segment's radius is the background's 9 points less the 2-point inset, which
        // keeps the two curves concentric.
        EXPECT_EQ(std::get<ops::FillRect>(r.ops[2]), (ops::FillRect{chosen, {}, palette::white, 7 * s}));

        const auto lines = only<ops::Line>(r.ops);
        for (std::size_t i = 0; i < 3; ++i) {
            // Each icon in a 13-point box centred in its segment: its top line
            // runs from grid x 3 to 17 at grid y 5.5.
            const double unit = 13 * s / 20;
            const double box_x = 100 + 2 * s + w * double(i) + (w - 13 * s) / 2;
            const double box_y = 50 + 2 * s + (26 * s - 13 * s) / 2;
            // Each of these icons records three lines, hence the nine above, and the first of each
            // three is its top line. At scale 1 the first icon's box starts at (133.5, 58.5),
            // which puts that line's start at (135.45, 62.075).
            const ops::Line& top = lines[3 * i];
            EXPECT_NEAR(top.x0, box_x + 3 * unit, 1e-9) << i;
            EXPECT_NEAR(top.y0, box_y + 5.5 * unit, 1e-9) << i;
            EXPECT_NEAR(top.stroke.width, 1.5 * unit, 1e-12);
            EXPECT_EQ(top.stroke.color, i == 1 ? palette::ink : palette::muted) << i;
        }
        // A single segment takes the whole inside, 232 - 4 = 228 points, with nothing held back
        // for neighbours.
        EXPECT_EQ(Segmented({{Icon::Plus}, rect, 0}).segment(0, s), (Rect{100 + 2 * s, 50 + 2 * s, 228 * s, 26 * s}));
    }
}

TEST(SwatchRowWidget, FillsAndOutlinesEachSwatchAndRingsTheSelectedOne) {
    for (double s : scales) {
        const std::vector<render::ColorWord> colours{0xFF0000FF, 0xFF00FF00, 0xFFFF0000};
        // Swatches step by diameter plus gap, 21 + 9 = 30 points, while the row's origin (10, 40)
        // is not scaled. The second swatch therefore starts at x 40 at scale 1 and at x 70 at
        // scale 2.
        const auto box = [&](double i) { return Rect{10 + 30 * s * i, 40, 21 * s, 21 * s}; };
        Recording ringed;
        SwatchRow{1, colours, 10, 40, 21 * s, 9 * s}.paint(ringed, s);
        std::vector<render::Op> expected;
        for (std::size_t i = 0; i < 3; ++i) {
            expected.push_back(ops::FillEllipse{box(double(i)), {}, colours[i]});
            expected.push_back(ops::StrokeEllipse{box(double(i)), {}, {s, palette::hairline}});
        }
        const std::vector<render::Op> swatches = expected;
        const Rect b = box(1);
        // The ring comes after every swatch, not straight after its own, so it lies on top of them
        // all. At scale 1 the swatch {40, 40, 21, 21} gets the ring {37, 37, 27, 27}.
        expected.push_back(
            ops::StrokeEllipse{{b.x - 3 * s, b.y - 3 * s, b.w + 6 * s, b.h + 6 * s}, {}, {2 * s, palette::accent}});
        EXPECT_EQ(ringed.ops, expected) << s;

        // No selection and an index one past the last swatch must behave alike: the same swatches,
        // no ring, and no read beyond the colours.
        for (std::optional<std::size_t> none : {std::optional<std::size_t>{}, std::optional<std::size_t>{3}}) {
            Recording plain;
            SwatchRow{none, colours, 10, 40, 21 * s, 9 * s}.paint(plain, s);
            EXPECT_EQ(plain.ops, swatches) << "no ring";
        }
    }
}

// The label's glyph runs, joined, and the frame of the first.
struct Placed {
    std::string text;
    model::Transform frame;
    render::ColorWord color = 0;
};

Placed label_of(const Recording& r) {
    const auto runs = only<render::GlyphRun>(r.ops);
    // Without glyph runs this yields an empty text and a zero frame, so a missing label fails the
    // caller's text comparison instead of indexing an empty vector.
    if (runs.empty()) return {};
    return {test_support::text_of(r.ops), runs[0].frame, runs[0].color};
}

TEST_F(WidgetTest, AButtonCentresItsIconGapAndTextTogether) {
    struct Case {
        ButtonStyle style;
        std::optional<Icon> icon;
        // Only whether this is empty matters: it tells the test to expect one background fill or
        // none.
        const char* background;
        TextStyle text;
        render::ColorWord color;
    };
    const Case cases[] = {
        {ButtonStyle::Soft, std::nullopt, "fill_rect", {12, 0, FontWeight::Medium}, palette::ink},
        {ButtonStyle::Soft, Icon::Minus, "fill_rect", {12, 0, FontWeight::Medium}, palette::ink},
        {ButtonStyle::Primary, Icon::Minus, "fill_rect", {12.5f, 0.25f, FontWeight::Semibold}, palette::white},
        {ButtonStyle::Link, std::nullopt, "", {11.5f, 0, FontWeight::Semibold}, palette::accent},
    };
    for (double s : scales) {
        for (const Case& c : cases) {
            const Rect rect{40, 30, 180 * s, 34 * s};
            Recording r;
            Button{"Insérer", rect, c.style, c.icon}.paint(r, s, cx);
            const render::TextLayout text = text::layout(cx, "Insérer", c.text.at_scale(s));
            // The 18 points are the icon's 11-point box plus a gap of 7. Without an icon the gap
            // goes too, so the text alone is centred.
            const double lead = c.icon ? 18 * s : 0;
            // Icon, gap and text are centred as one block. With a text 44 wide at scale 1, the
            // block is 62 wide and starts at 40 + (180 - 62) / 2 = 99, and the label starts at
            // 117.
            const double left = rect.x + (rect.w - lead - text.width) / 2;

            const Placed label = label_of(r);
            EXPECT_EQ(label.text, "Insérer");
            EXPECT_DOUBLE_EQ(label.frame.x, left + lead) << s;
            EXPECT_DOUBLE_EQ(label.frame.y, rect.y + (rect.h - text.height) / 2) << s;
            EXPECT_EQ(label.frame.w, text.width);
            EXPECT_EQ(label.color, c.color);

            const auto backgrounds = only<ops::FillRect>(r.ops);
            EXPECT_EQ(backgrounds.size(), std::string(c.background).empty() ? 0u : 1u);
            if (c.style == ButtonStyle::Soft) {
                EXPECT_EQ(backgrounds.at(0), (ops::FillRect{rect, {}, palette::field, 8 * s}));
            }
            if (c.style == ButtonStyle::Primary) {
                // A radius of 17 points is half the 34-point height, so the primary button's ends
                // are full half circles.
                EXPECT_EQ(backgrounds.at(0), (ops::FillRect{rect, {}, palette::dark, 17 * s}));
            }
            const auto lines = only<ops::Line>(r.ops);
            ASSERT_EQ(lines.size(), c.icon ? 1u : 0u);
            if (c.icon) {
                // Minus runs from grid (5, 10) to (15, 10) in an 11-point box.
                const double unit = 11 * s / 20;
                EXPECT_NEAR(lines[0].x0, left + 5 * unit, 1e-9);
                // Grid y 10 is the middle of the 20-unit grid, so the minus lies on the button's
                // centre line whatever the size of the icon's box.
                EXPECT_NEAR(lines[0].y0, rect.y + rect.h / 2, 1e-9);
                EXPECT_EQ(lines[0].stroke.color, c.color);
            }
        }
    }
}

TEST_F(WidgetTest, AnIconButtonStacksItsIconGapAndLabelInTheMiddle) {
    for (double s : scales) {
        const Rect rect{20, 17 * s, 56 * s, 48 * s};
        Recording bare;
        IconButton{std::nullopt, rect, Icon::Minus}.paint(bare, s, cx);
        // The single op is the icon's line, so an icon button paints no background of its own, and
        // without a label it leaves no empty glyph run.
        ASSERT_EQ(bare.ops.size(), 1u);
        const auto& alone = std::get<ops::Line>(bare.ops[0]);
        const double unit = 18 * s / 20;
        EXPECT_NEAR(alone.x0, rect.x + (rect.w - 18 * s) / 2 + 5 * unit, 1e-9);
        EXPECT_NEAR(alone.y0, rect.y + rect.h / 2, 1e-9) << "centred both ways";
        EXPECT_EQ(alone.stroke, (render::Stroke{1.5 * unit, palette::ink}));

        Recording labelled;
        IconButton{"Forme", rect, Icon::Minus}.paint(labelled, s, cx);
        const render::TextLayout text =
            text::layout(cx, "Forme", TextStyle{8.5f, 0.4f, FontWeight::Medium}.at_scale(s));
        // The stack is an 18-point icon, a 3-point gap and the text's height. With a text 11 high
        // at scale 1 it is 32 high, so it starts at 17 + (48 - 32) / 2 = 25; the minus then lies
        // at 34 and the label starts at 46.
        const double top = rect.y + (rect.h - (18 * s + 3 * s + text.height)) / 2;
        const auto icon_line = only<ops::Line>(labelled.ops).at(0);
        EXPECT_NEAR(icon_line.y0, top + 10 * unit, 1e-9);
        EXPECT_NEAR(icon_line.x0, alone.x0, 1e-9) << "still centred across";
        const Placed label = label_of(labelled);
        EXPECT_EQ(label.text, "Forme");
        EXPECT_DOUBLE_EQ(label.frame.y, top + 21 * s);
        EXPECT_DOUBLE_EQ(label.frame.x, rect.x + (rect.w - text.width) / 2);
        EXPECT_EQ(label.color, palette::secondary);
    }
}

TEST_F(WidgetTest, FieldsShowTheirTextAndTheirMarkInTheirOwnBoxes) {
    for (double s : scales) {
        const Rect rect{0, 100, 232 * s, 32 * s};
        const render::TextLayout value = text::layout(cx, "12.5", TextStyle{12, 0, FontWeight::Medium}.at_scale(s));

        Recording numeric;
        NumericField{"12.5", rect}.paint(numeric, s, cx);
        // The four lines are two chevrons of two lines each, one above the other; the text field
        // further down has a single chevron and so two lines.
        EXPECT_EQ(calls(numeric.ops), "fill_rect glyph_run line*4");
        EXPECT_EQ(std::get<ops::FillRect>(numeric.ops[0]), (ops::FillRect{rect, {}, palette::field, 8 * s}));
        const Placed shown = label_of(numeric);
        EXPECT_EQ(shown.text, "12.5");
        EXPECT_DOUBLE_EQ(shown.frame.x, 10 * s);
        EXPECT_DOUBLE_EQ(shown.frame.y, rect.y + (rect.h - value.height) / 2);
        EXPECT_EQ(shown.color, palette::ink);
        // The stepper's upper chevron starts at grid (6.5, 8) of a 13-point box.
        const double unit = 13 * s / 20;
        const auto stepper = only<ops::Line>(numeric.ops).at(0);
        // The stepper's 13-point box starts 17 points before the right edge, which leaves 4 points
        // free. At scale 1 its first line starts at (219.225, 114.7).
        EXPECT_NEAR(stepper.x0, rect.w - 17 * s + 6.5 * unit, 1e-9);
        EXPECT_NEAR(stepper.y0, rect.y + (rect.h - 13 * s) / 2 + 8 * unit, 1e-9);
        EXPECT_EQ(stepper.stroke, (render::Stroke{1.5 * unit, palette::muted}));

        Recording chevron;
        TextField{"Inter", rect, true}.paint(chevron, s, cx);
        EXPECT_EQ(calls(chevron.ops), "fill_rect glyph_run line*2");
        const auto mark = only<ops::Line>(chevron.ops).at(0);
        // This chevron sits in a 10-point box, so a grid unit is 0.5 points and the 1.5-unit
        // stroke becomes 0.75. The box starts 20 points before the right edge and leaves 10 free,
        // more than the stepper does.
        EXPECT_NEAR(mark.x0, rect.w - 20 * s + 6.5 * 0.5 * s, 1e-9);
        EXPECT_NEAR(mark.y0, rect.y + (rect.h - 10 * s) / 2 + 8.5 * 0.5 * s, 1e-9);
        EXPECT_EQ(mark.stroke, (render::Stroke{0.75 * s, palette::muted}));

        Recording plain;
        TextField{"Inter", rect, false}.paint(plain, s, cx);
        EXPECT_EQ(calls(plain.ops), "fill_rect glyph_run");
    }
}

TEST(WithScroll, ClipsThenMovesTheContentUp) {
    Recording r;
    // The clip is pushed before the transform, so it stays with the viewport while the content
    // moves. The callback draws in unscrolled coordinates: its rect at y 20 lands at 20 - 35 = -15
    // and ends at 15, above the clip's top at 20, yet it is still recorded, since culling is not
    // done here. The pops run in reverse order, which leaves the painter's state as it was.
    with_scroll(r, {10, 20, 100, 200}, 8, 35, [](render::Painter& p) { p.fill_rect({10, 20, 100, 30}, {}, 1, 0); });
    const std::vector<render::Op> expected{
        ops::PushClip{{10, 20, 100, 200}, 8, {}},
        ops::PushTransform{0, -35, 1},
        ops::FillRect{{10, 20, 100, 30}, {}, 1, 0},
        ops::PopTransform{},
        ops::PopClip{},
    };
    EXPECT_EQ(r.ops, expected);
}

}  // namespace
}  // namespace brivane::ui
