// Where the strip goes: centred when it fits, following the current slide when
// it does not, scrolled by the wheel, and what a press or a hover lands on.

#include <algorithm>
#include <limits>
#include <optional>

#include "brivane-panels/tests/navigator/navigator_fixture.hpp"
#include "brivane-ui/src/icon/icon.hpp"
#include "brivane-ui/src/widgets/box.hpp"
#include "brivane-ui/src/widgets/palette.hpp"

namespace brivane::panels::navigator::test_support {
namespace {

namespace ops = render::ops;

// The expected tops follow from a content height of 32 + 118.75 × count. A strip that fits starts
// at 90 + (area_h − content) / 2: three slides make 388.25, so 90 + 155.875 = 245.875. A longer
// strip starts at 90 − scroll. To show row 9 from above, the scroll must reach the end of its
// band, 9 × 118.75 + 103.75 − 600 = 572.5; to show row 2 from below, it drops to that row's start,
// 2 × 118.75 = 237.5.
TEST_F(NavigatorTest, TheStripIsCentredOrScrolledJustEnoughToShowTheCurrentSlide) {
    // Lengths at scale 1 (area from y = 90); at scale 2 every length doubles and
    // the rows stay the same.
    struct Case {
        const char* what;
        double area_h;
        std::size_t count;
        std::size_t current;
        bool followed;  // the current slide was already followed
        double scroll;  // before the paint
        double top;
        double scroll_after;
        // Rows from first up to, but not including, end touch the window. At scroll 572.5 row 4
        // still shows because its band ends at 578.75, while row 10 starts at 1187.5, past the
        // window's end at 1172.5.
        std::size_t first;
        std::size_t end;
    };
    const Case cases[] = {
        {"three slides fit: centred", 700, 3, 0, false, 0, 245.875, 0, 0, 3},
        {"a scroll left from a longer deck goes", 700, 3, 2, true, 50, 245.875, 0, 0, 3},
        {"below the window: its number band at the bottom", 600, 20, 9, false, 0, -482.5, 572.5, 4, 10},
        {"the last slide from the top", 600, 20, 19, false, 0, -1670, 1760, 14, 20},
        {"above the window: at the top", 600, 20, 2, false, 800, -147.5, 237.5, 2, 8},
        {"already visible: nothing moves", 600, 20, 6, false, 400, -310, 400, 3, 9},
        {"unchanged current: the user's scroll stays", 600, 20, 2, true, 800, -710, 800, 6, 12},
        {"past the end: clamped", 600, 20, 19, true, 5000, -1717, 1807, 15, 20},
        {"no slides", 600, 0, 0, false, 0, 374, 0, 0, 0},
    };
    for (const Case& c : cases) {
        for (double s : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << c.what << " at scale " << s);
            nav = Navigator{};
            slides = box_slides(c.count);
            nav.scroll = c.scroll * s;
            // With followed already set to the current slide, the paint may only clamp the given
            // scroll; left empty, it has to bring the slide into view.
            if (c.followed) nav.followed = c.current;
            const Rect area{0, 90 * s, 204 * s, c.area_h * s};
            const render::Recording out = paint({.area = area, .current = c.current, .scale = s});

            ASSERT_TRUE(nav.laid_out);
            EXPECT_EQ(nav.laid_out->top, c.top * s);
            EXPECT_EQ(nav.laid_out->area, area);
            EXPECT_EQ(nav.laid_out->count, c.count);
            EXPECT_EQ(nav.scroll, c.scroll_after * s);
            // A paint marks the current slide as followed only when the strip overflows: 388.25
            // fits in 700 and leaves followed empty, 2407 exceeds 600 and sets it. A value set
            // beforehand survives a paint that fits.
            EXPECT_EQ(nav.followed, c.count > 0 && (c.followed || 32 + 118.75 * c.count > c.area_h)
                                        ? std::optional(c.current)
                                        : std::nullopt);
            std::vector<Cell> painted;
            for (std::size_t i = c.first; i < c.end; ++i) {
                painted.push_back({std::to_string(i + 1), (c.top + 118.75 * double(i)) * s});
            }
            EXPECT_EQ(cells_of(out.ops), painted);
            EXPECT_EQ(nav.cache.entries.size(), c.end - c.first) << "only the visible slides are recorded";
        }
    }
}

TEST_F(NavigatorTest, TheWheelScrollsWithinTheContentOnlyOnceLaidOut) {
    slides = box_slides(20);
    // The scroll bounds depend on the area that a paint leaves in laid_out, so without one the
    // call changes nothing.
    nav.scroll_by(-100, 20);
    EXPECT_EQ(nav.scroll, 0) << "before the first paint";

    for (double s : {1.0, 2.0}) {
        nav = Navigator{};
        paint({.area = {0, 90 * s, 204 * s, 600 * s}, .scale = s});
        // A negative delta moves down the strip, so the scroll grows.
        nav.scroll_by(-100 * s, 20);
        EXPECT_EQ(nav.scroll, 100 * s);
        nav.scroll_by(-5000 * s, 20);
        EXPECT_EQ(nav.scroll, 1807 * s) << "32 + 118.75 × 20 − 600";
        // NaN fails every ordering comparison and could slip through a clamp, after which the
        // scroll would stay NaN; the call has to keep the old value.
        nav.scroll_by(std::numeric_limits<double>::quiet_NaN(), 20);
        EXPECT_EQ(nav.scroll, 1807 * s);
        nav.scroll_by(10000 * s, 20);
        EXPECT_EQ(nav.scroll, 0);
        nav.scroll_by(-300 * s, 20);
        paint({.area = {0, 90 * s, 204 * s, 600 * s}, .scale = s});
        EXPECT_EQ(nav.laid_out->top, (90 - 300) * s) << "the same current slide does not pull the strip back";
    }

    // Three slides in a tall area are centred and stay there.
    slides = box_slides(3);
    nav = Navigator{};
    paint({.area = {0, 90, 204, 700}});
    // Content of 388.25 in an area of 700 leaves nothing to scroll, so the upper bound is 0 rather
    // than the negative difference.
    nav.scroll_by(-200, 3);
    EXPECT_EQ(nav.scroll, 0);
    paint({.area = {0, 90, 204, 700}});
    EXPECT_EQ(nav.laid_out->top, 245.875);
}

TEST_F(NavigatorTest, TheStripIsClippedToItsAreaWithTheAddTileAfterTheLastRow) {
    for (double s : {1.0, 2.0}) {
        nav = Navigator{};
        slides = box_slides(3);
        const Rect area{0, 90 * s, 204 * s, 700 * s};
        const render::Recording out = paint({.area = area, .current = 1, .scale = s});

        ASSERT_FALSE(out.ops.empty());
        // The clip reaches 5 points beyond the area on every side, and as first and last op it
        // encloses all that the strip paints.
        EXPECT_EQ(out.ops.front(), render::Op(ops::PushClip{ui::grown(area, 5 * s), 0, {}}));
        EXPECT_EQ(out.ops.back(), render::Op(ops::PopClip{}));

        // The tile starts where a fourth row would: 245.875 + 356.25 = 602.125. Its width of 156
        // leaves 24 on either side of the 204 column.
        const Rect tile{24 * s, (245.875 + 118.75 * 3) * s, 156 * s, 32 * s};
        render::Recording plus;
        plus.stroke_rect(tile, {}, {s, ui::palette::muted}, 4 * s);
        ui::icon::paint(plus, ui::Icon::Plus, ui::centred_square(tile, 14 * s), ui::palette::muted);
        // This pop has no matching push in `plus`: it stands for the strip's closing op, so that
        // `plus` can be compared with the tail of the whole recording.
        plus.pop_clip();
        ASSERT_GE(out.ops.size(), plus.ops.size());
        EXPECT_TRUE(std::equal(plus.ops.begin(), plus.ops.end(), out.ops.end() - std::ptrdiff_t(plus.ops.size())))
            << "the tile and its icon close the strip";

        // Only the current thumbnail is ringed in accent.
        const auto numbers = ui::test_support::only<render::GlyphRun>(out.ops);
        // The count also shows that the tile's icon adds no glyph run.
        ASSERT_EQ(numbers.size(), 3u);
        EXPECT_EQ(numbers[0].color, ui::palette::muted);
        EXPECT_EQ(numbers[1].color, ui::palette::accent);
        EXPECT_EQ(numbers[2].color, ui::palette::muted);
    }
}

// A row answers over the 103.75 of its thumbnail and number band, then comes a gap of 15 before
// the next row. Edges count as hits: x = 24 and x = 180 select, 23.9 and 180.1 miss.
TEST_F(NavigatorTest, APressSelectsAThumbnailOrAddsOnTheTile) {
    // Five slides centred in a 800-point area from y = 90: the first row starts
    // at 177.125, the tile at 770.875. Points at scale 1.
    constexpr double top = 177.125;
    struct Case {
        const char* what;
        Point at;
        std::optional<Press> press;
    };
    const Case cases[] = {
        {"a thumbnail", {100, top + 10}, Select{0}},
        {"the lower edge of a number band", {100, top + 118.75 + 103.75}, Select{1}},
        {"the upper edge of a thumbnail", {100, top + 2 * 118.75}, Select{2}},
        {"the gap between bands", {100, top + 118.75 + 110}, std::nullopt},
        {"the column's left edge", {24, top + 4 * 118.75}, Select{4}},
        {"the column's right edge", {180, top + 10}, Select{0}},
        {"left of the column", {23.9, top + 10}, std::nullopt},
        {"right of the column", {180.1, top + 10}, std::nullopt},
        {"above the strip", {100, top - 1}, std::nullopt},
        {"the tile", {100, top + 5 * 118.75 + 16}, Add{}},
        {"the tile's lower edge", {180, top + 5 * 118.75 + 32}, Add{}},
        {"under the tile", {100, top + 5 * 118.75 + 32.5}, std::nullopt},
        {"beside the tile", {23.9, top + 5 * 118.75 + 16}, std::nullopt},
    };
    for (double s : {1.0, 2.0}) {
        slides = box_slides(5);
        nav = Navigator{};
        EXPECT_EQ(nav.on_down({100 * s, (top + 10) * s}), std::nullopt) << "before any paint";
        EXPECT_EQ(nav.thumb_at({100 * s, (top + 10) * s}), std::nullopt) << "before any paint";
        paint({.area = {0, 90 * s, 204 * s, 800 * s}, .scale = s});
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " at scale " << s);
            const Point at{c.at.x * s, c.at.y * s};
            // A press on a thumbnail arms the drag, so it is reset here to keep one case from
            // leaking into the next.
            nav.drag = {};
            EXPECT_EQ(nav.on_down(at), c.press);
            const auto* select = c.press ? std::get_if<Select>(&*c.press) : nullptr;
            EXPECT_EQ(nav.thumb_at(at), select ? std::optional(select->index) : std::nullopt);
            if (select) {
                const double row_top = (top + 118.75 * double(select->index)) * s;
                // The second field is how far below the row's top the press landed: 10 in the
                // first case at scale 1, 20 at scale 2.
                EXPECT_EQ(nav.drag, (Drag{select->index, at.y - row_top, at.x, at.y, at.y, DragState::Pressed}));
            } else {
                EXPECT_EQ(nav.drag.state, DragState::None) << "nothing armed";
            }
        }
    }

    slides.clear();
    nav = Navigator{};
    paint({.area = {0, 90, 204, 800}});
    // With no slides the strip is the 32-point tile alone, (800 − 32) / 2 = 384 below the area's
    // top; 16 more is its middle.
    EXPECT_EQ(nav.on_down({100, 90 + 384 + 16}), std::optional<Press>(Add{})) << "an empty deck keeps its tile";
    EXPECT_EQ(nav.thumb_at({100, 90 + 384 + 16}), std::nullopt);
}

}  // namespace
}  // namespace brivane::panels::navigator::test_support
