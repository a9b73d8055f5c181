// Reordering by drag: a press becomes a drag past 4 points, the other rows make
// room, the dragged thumbnail follows the pointer, and the release gives the move.

#include "brivane-panels/tests/navigator/navigator_fixture.hpp"
#include "brivane-ui/src/widgets/thumbnail_cell.hpp"

namespace brivane::panels::navigator::test_support {
namespace {

// Five slides centred in an 800-point area from y = 90: rows start at
// top + 118.75 × i. The press is 40 points into slide 2's thumbnail.
constexpr double top = 177.125;
// A cell of 103.75 plus 15 before the next one.
constexpr double pitch = 118.75;
// The distance from the thumbnail's top to the pointer is kept during a drag, so the dragged
// thumbnail's top is the pointer minus this.
constexpr double grab = 40;
// In numbers 177.125 + 118.75 + 40 = 335.875. These values are exact in binary, so the tests can
// compare positions and the 4-point limit with plain equality.
constexpr double press_y = top + pitch + grab;

class DragTest : public NavigatorTest {
protected:
    // Scales the painted area and the press alike; a test sets it before calling press_slide_2.
    double s = 1;

    void SetUp() override { slides = box_slides(5); }

    // Keeping the same revision lets a drag go on between paints; passing another one tells the
    // navigator that the slides changed.
    render::Recording paint_strip(std::uint64_t revision = 1) {
        return paint({.area = {0, 90 * s, 204 * s, 800 * s}, .revision = revision, .scale = s});
    }

    void press_slide_2() {
        // A press is matched against the rows of the last paint, so the strip has to be painted
        // first.
        paint_strip();
        ASSERT_EQ(nav.on_down({100 * s, press_y * s}), std::optional<Press>(Select{1}));
    }
};

TEST_F(DragTest, DraggingSlide2ToRow4MakesRoomThereAndMovesIt) {
    for (double scale : {1.0, 2.0}) {
        s = scale;
        nav = Navigator{};
        press_slide_2();
        // The pointer is at 593.375, which puts the thumbnail's top at 553.375, 20 below the
        // fourth row's start at 533.375. The nearest row is therefore index 3.
        const double pointer = press_y + 2 * pitch + 20;  // 20 points past row 4's start
        nav.drag_move(pointer * s);
        EXPECT_EQ(nav.drag.state, DragState::Dragging);

        const render::Recording out = paint_strip();
        // Slides 3 and 4 each move up one row and the fourth row stays empty for the drop; slide
        // 5, below it, does not move.
        const std::vector<Cell> expected{
            {"1", top * s},
            {"3", (top + pitch) * s},
            {"4", (top + 2 * pitch) * s},
            {"5", (top + 4 * pitch) * s},
            {"2", (pointer - grab) * s},  // last, on top, under the pointer
        };
        EXPECT_EQ(cells_of(out.ops), expected);

        EXPECT_EQ(nav.release(), (Move{1, 3}));
        EXPECT_EQ(nav.drag, Drag{}) << "the release clears the press";
        EXPECT_EQ(nav.release(), std::nullopt);
    }
}

TEST_F(DragTest, TheDropRowIsTheNearestRowWithinTheSlides) {
    struct Case {
        double rows;  // pointer movement, in rows
        std::optional<Move> move;
    };
    // The drop row is 1 + rows, rounded and then kept within 0 to 4. So 1.49 gives 2.49 and row 2,
    // -0.51 gives 0.49 and row 0, and -0.5 gives 0.5, which rounds back to row 1 and yields no
    // move.
    const Case cases[] = {
        {2, Move{1, 3}},
        {1.5, Move{1, 3}},  // 2.5 rows from the top: halves go away from zero
        {1.49, Move{1, 2}},
        {10, Move{1, 4}},  // below the last row: the last index
        {-0.51, Move{1, 0}},
        {-5, Move{1, 0}},
        {0.3, std::nullopt},  // back on its own row
        {-0.5, std::nullopt},
    };
    for (double scale : {1.0, 2.0}) {
        s = scale;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.rows << " rows at scale " << s);
            nav = Navigator{};
            press_slide_2();
            nav.drag_move((press_y + 5) * s);  // past the threshold first
            // Pointer positions are absolute, so this replaces the earlier 5 points rather than
            // adding to them.
            nav.drag_move((press_y + c.rows * pitch) * s);
            EXPECT_EQ(nav.release(), c.move);
        }
    }
}

TEST_F(DragTest, FourPointsOfVerticalMovementStayAPress) {
    struct Case {
        double dy;
        DragState state;
    };
    const Case cases[] = {
        {4, DragState::Pressed},
        {-4, DragState::Pressed},
        {4.01, DragState::Dragging},
        {-4.01, DragState::Dragging},
    };
    for (double scale : {1.0, 2.0}) {
        s = scale;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.dy << " points at scale " << s);
            nav = Navigator{};
            press_slide_2();
            // The limit is in points and grows with the scale: at scale 2 the press holds up to 8
            // pixels.
            nav.drag_move((press_y + c.dy) * s);
            EXPECT_EQ(nav.drag.state, c.state);
            // The pointer is recorded even while the press has not become a drag.
            EXPECT_EQ(nav.drag.pointer_y, (press_y + c.dy) * s);
            EXPECT_EQ(nav.release(), std::nullopt) << "a drop on its own row, or no drag";
        }
    }

    nav = Navigator{};
    nav.drag_move(500);
    EXPECT_EQ(nav.drag, Drag{}) << "no press, no paint";
    paint_strip();
    nav.drag_move(500);
    EXPECT_EQ(nav.drag, Drag{}) << "no press";
}

TEST_F(DragTest, ANewRevisionCancelsADragButNotAPressWhoseSlideIsThere) {
    press_slide_2();
    nav.drag_move(press_y + 2 * pitch);
    const render::Recording out = paint_strip(2);
    EXPECT_EQ(nav.drag.state, DragState::None);
    EXPECT_EQ(cells_of(out.ops).at(1), (Cell{"2", top + pitch})) << "back in its place";
    // Once cancelled, further movement does not revive the drag; that takes a new press.
    nav.drag_move(press_y + 3 * pitch);
    EXPECT_EQ(nav.release(), std::nullopt);

    nav = Navigator{};
    press_slide_2();
    paint_strip(2);
    EXPECT_EQ(nav.drag.state, DragState::Pressed);
    // The press survived the new revision with its starting point, so it can still turn into a
    // drag.
    nav.drag_move(press_y + 2 * pitch);
    EXPECT_EQ(nav.release(), (Move{1, 3}));

    nav = Navigator{};
    paint_strip();
    ASSERT_EQ(nav.on_down({100, top + 4 * pitch}), std::optional<Press>(Select{4}));
    // Three slides are left, so the pressed index 4 no longer exists.
    slides.resize(3);
    paint_strip(2);
    EXPECT_EQ(nav.drag.state, DragState::None) << "its slide is gone";
}

TEST_F(DragTest, TheDraggedThumbnailStaysInTheAreaAndOnlyVisibleRowsMove) {
    // Twenty slides in a 600-point area: rows 0 to 5 show, row 5 in part.
    slides = box_slides(20);
    const Rect area{0, 90, 204, 600};
    paint({.area = area});
    ASSERT_EQ(nav.on_down({100, 100}), std::optional<Press>(Select{0}));
    // Pressed 10 below the thumbnail's top, so the top would be at 1990, and (1990 - 90) / 118.75
    // = 16.
    nav.drag_move(2000);  // far below the strip: the drop row is 16

    const render::Recording below = paint({.area = area});
    std::vector<Cell> expected;
    for (int slot = 0; slot < 5; ++slot) expected.push_back({std::to_string(slot + 2), 90 + pitch * slot});
    // The strip ends at 90 + 600 = 690, and the thumbnail stops one cell height above that instead
    // of following the pointer.
    expected.push_back({"1", 690 - 103.75});
    EXPECT_EQ(cells_of(below.ops), expected) << "visible rows 2 to 6 move up; row 7 is not painted";

    nav.drag_move(-500);
    const render::Recording above = paint({.area = area});
    EXPECT_EQ(cells_of(above.ops).back(), (Cell{"1", 90}));
    // Held at the top, the slide is back on row 0 where it started, so nothing moves.
    EXPECT_EQ(nav.release(), std::nullopt);
}

TEST_F(NavigatorTest, ACellReplaysTheCachedRecordingOrPaintsTheSlideLive) {
    slides = box_slides(2);
    const Rect cell{24, 90, 156, 87.75};
    paint({.area = {0, 90, 204, 600}});
    // Leaves the first slide cached and the second not, so the two calls of paint_unit take
    // different paths.
    nav.cache.entries.erase(slides[1].id);

    for (double s : {1.0, 2.0}) {
        // paint_unit gets the index 3 below and must paint the number 4.
        const ui::ThumbnailCell unit{{cell.x * s, cell.y * s, cell.w * s, cell.h * s}, 4, true};
        render::Recording replayed;
        unit.paint_with(replayed, s, cx, nav.cache.find(slides[0].id)->recording, 1920, 1080);
        render::Recording live;
        unit.paint(live, s, cx, slides[1]);

        render::Recording cached_out;
        nav.paint_unit(cached_out, cx, slides[0], 3, unit.rect, true, s);
        EXPECT_EQ(cached_out.ops, replayed.ops);
        render::Recording live_out;
        nav.paint_unit(live_out, cx, slides[1], 3, unit.rect, true, s);
        EXPECT_EQ(live_out.ops, live.ops);
    }
    EXPECT_EQ(nav.cache.find(slides[1].id), nullptr) << "painting live records nothing";
}

}  // namespace
}  // namespace brivane::panels::navigator::test_support
