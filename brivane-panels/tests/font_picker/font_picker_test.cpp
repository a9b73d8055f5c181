// The font picker on its own: matching, its height, the list and its zones,
// the highlight and the wheel.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-panels/src/font_picker/font_picker.hpp"
#include "brivane-render/src/painter/recording.hpp"
#include "brivane-ui/src/widgets/palette.hpp"
#include "brivane-ui/tests/recorded_ops.hpp"

namespace brivane::panels::font_picker {
namespace {

using ui::test_support::only;
using ui::test_support::text_of;

// Pins the picker's filter matching and the geometry, rows and scroll it keeps after a paint. The
// fixture types straight into the filter's editor, paints into a recording, and the tests then
// read the picker's own fields or the recorded text and fills. Panel, list and row rectangles are
// results of a paint, so a change to the filter, window or scroll needs another paint before they
// are read. Lengths are in pixels: points times the scale.
TEST(Matches, LowerCasedSubstringsByTheUnicodeRules) {
    const struct {
        const char* family;
        const char* filter;
        bool matched;
    } cases[] = {
        {"Inter", "INT", true},   {"Hint", "INT", true},   {"Arial", "INT", false}, {"Inter", "", true},
        {"Éclair", "ÉCL", true},  {"éclair", "ÉCLAIR", true}, {"Inter", "Interior", false},
    };
    for (const auto& c : cases) EXPECT_EQ(matches(c.family, c.filter), c.matched) << c.family << " " << c.filter;
}

class FontPickerTest : public testing::Test {
protected:
    render::TextContext cx = render::TextContext::make();
    double scale = 1;
    double window_height = 906;
    Rect anchor{1000, 300, 232, 32};
    std::string current = "Inter";
    // Initialised last because open() reads cx, anchor and scale, and members are set up in
    // declaration order.
    FontPicker picker = open({"Arial", "Hint", "Inter", "Roboto"});

    FontPicker open(std::vector<std::string> families) {
        return FontPicker::make(cx, std::move(families), anchor.w, scale);
    }
    // n families "Family 00" to "Family n−1".
    static std::vector<std::string> numbered(int n) {
        std::vector<std::string> names;
        // The zero padding matters to the filter "Family 1", which must match "Family 10" but not
        // "Family 01".
        for (int i = 0; i < n; ++i) names.push_back("Family " + std::string(i < 10 ? "0" : "") + std::to_string(i));
        return names;
    }
    void type(std::string_view text) {
        // Selecting everything first makes the insert replace the earlier filter, so an empty text
        // clears it.
        picker.filter_field.editor.select_all();
        picker.filter_field.editor.insert(text);
    }
    render::Recording paint() {
        render::Recording out;
        picker.paint(out, cx, current, anchor, true, window_height, scale);
        return out;
    }
};

TEST_F(FontPickerTest, HeightFollowsTheMatchesAndTheWindow) {
    type("n");  // Hint, Inter
    paint();
    // The panel starts 6 points under the anchor: 300 + 32 + 6 = 338. Its height is 56 fixed
    // points plus 26 a row, here two rows.
    EXPECT_EQ(picker.panel, (Rect{1000, 338, 232, 56 + 52}));
    type("");
    paint();
    EXPECT_EQ(picker.panel.h, 56 + 104);
    picker = open(numbered(3));
    paint();
    EXPECT_EQ(picker.panel.h, 134);
    picker = open(numbered(20));
    paint();
    // Twenty rows would need 520 points; the list stops at eight, 8 × 26 = 208, and 56 + 208 =
    // 264.
    EXPECT_EQ(picker.panel.h, 264);
    EXPECT_EQ(picker.list_rect, (Rect{1000, 338 + 48, 232, 208}));
    EXPECT_EQ(picker.content_height, 520);
    window_height = 400;
    paint();
    // Only 400 − 338 = 62 points remain below the panel's top, yet one row is kept: 56 + 26 = 82.
    EXPECT_EQ(picker.panel.h, 82);
    // Nothing matching still leaves one row's room.
    window_height = 906;
    type("zzz");
    const render::Recording out = paint();
    EXPECT_EQ(picker.panel.h, 82);
    EXPECT_TRUE(picker.rows.empty());
    EXPECT_EQ(text_of(out.ops), "zzzAucune police trouvée");
}

TEST_F(FontPickerTest, FilterRectAndPlaceholderAtScaleTwo) {
    scale = 2;
    anchor = {2000, 600, 464, 64};
    window_height = 1812;
    // Reopened because the width and scale are given to make(); the fixture's picker was built at
    // scale 1.
    picker = open({"Arial", "Inter"});
    const render::Recording out = paint();
    EXPECT_EQ(picker.filter_rect, (Rect{2016, 692, 432, 64}));
    EXPECT_EQ(picker.panel.h, (56 + 52) * 2);
    EXPECT_EQ(text_of(out.ops), "Rechercher une policeArialInter");
    ASSERT_EQ(picker.rows.size(), 2u);
    // The second row: filter top 692, its height 64, a gap of 16, then one row of 52.
    EXPECT_EQ(picker.rows[1].rect, (Rect{2000, 692 + 64 + 16 + 52, 464, 52}));
    EXPECT_EQ(picker.rows[1].item, "Inter");
}

TEST_F(FontPickerTest, EnterTakesTheFirstMatchInListOrder) {
    type("int");
    EXPECT_EQ(picker.first_match(), "Hint");
    type("");
    EXPECT_EQ(picker.first_match(), "Arial");
    type("xyz");
    EXPECT_EQ(picker.first_match(), std::nullopt);
}

TEST_F(FontPickerTest, OnlyTheExactNameIsHighlighted) {
    const auto tinted = [&] {
        int n = 0;
        // Adds one for a fill in the highlight's tint, on a fresh paint at each call, so a changed
        // `current` is seen.
        for (const auto& fill : only<render::ops::FillRect>(paint().ops)) n += fill.color == ui::palette::accent_tint;
        return n;
    };
    EXPECT_EQ(tinted(), 1);
    // The filter ignores case, but the highlight does not.
    current = "inter";
    EXPECT_EQ(tinted(), 0);
}

TEST_F(FontPickerTest, TheWheelIsClampedAndTypingScrollsBackToTheTop) {
    picker = open(numbered(20));
    paint();
    EXPECT_EQ(picker.rows.size(), 8u);
    picker.scroll_by(-1000);
    EXPECT_EQ(picker.scroll, 520 - 208);
    picker.scroll_by(5000);
    EXPECT_EQ(picker.scroll, 0);
    picker.scroll_by(-52);
    paint();
    EXPECT_EQ(picker.scroll, 52);
    EXPECT_EQ(picker.rows.front().item, "Family 02");
    type("Family 1");
    paint();
    // Ten families match, so 260 − 208 = 52 would still be a valid scroll. Zero therefore shows a
    // reset, not clamping.
    EXPECT_EQ(picker.scroll, 0);
    EXPECT_EQ(picker.rows.front().item, "Family 10");
}

// A row half scrolled out is pickable only where it shows: not through the
// filter field above the list, nor in the panel's margin below it.
TEST_F(FontPickerTest, HiddenPartsOfRowsCannotBePicked) {
    for (const double s : {1.0, 2.0}) {
        scale = s;
        anchor = {1000 * s, 300 * s, 232 * s, 32 * s};
        window_height = 906 * s;
        picker = open(numbered(20));
        paint();
        picker.scroll = 13 * s;
        paint();
        ASSERT_EQ(picker.scroll, 13 * s);
        const double top = picker.list_rect.y;
        const double x = picker.panel.x + 100 * s;
        // Unclipped, the first row would span 35 to 61 points below the panel's top and catch this
        // press at 40.
        EXPECT_EQ(ui::first_hit(picker.rows, {x, picker.panel.y + 40 * s}), nullptr) << s;
        const std::string* first = ui::first_hit(picker.rows, {x, top + 6 * s});
        ASSERT_NE(first, nullptr) << s;
        EXPECT_EQ(*first, "Family 00");
        EXPECT_EQ(picker.rows.front().rect, (Rect{picker.panel.x, top, 232 * s, 13 * s}));
        // Row 8 shows its top 13 points; the 8-point margin under the list is no row.
        EXPECT_EQ(picker.rows.back().item, "Family 08");
        EXPECT_EQ(picker.rows.back().rect.h, 13 * s);
        // Row 8 unclipped would run from 195 to 221 points below the list's top, past this press
        // at 212.
        EXPECT_EQ(ui::first_hit(picker.rows, {x, top + picker.list_rect.h + 4 * s}), nullptr) << s;
    }
}

}  // namespace
}  // namespace brivane::panels::font_picker
