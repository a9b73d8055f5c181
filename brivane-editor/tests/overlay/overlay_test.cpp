// The selection overlay: where its handles lie, which one a press hits, and
// what it paints, read from a recording.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-editor/src/overlay/overlay.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"
#include "brivane-render/src/painter/recording.hpp"
#include "brivane-ui/tests/recorded_ops.hpp"

namespace brivane::editor::overlay {
namespace {

using geometry::Handle;
using render::test_support::only;
using test::element_id;
using ui::test_support::calls;

constexpr render::ColorWord accent = 0xFFFE620F;
constexpr render::ColorWord white = 0xFFFFFFFF;

// Position is scaled, then offset: 100 × 0.5 + 40 = 90 and 200 × 0.5 + 30 = 130. The size is only
// scaled, and the angle is kept.
TEST(Overlay, ScreenFrameGoesThroughTheViewport) {
    const viewport::Viewport view{40, 30, 0.5};
    EXPECT_EQ(screen_frame({100, 200, 300, 50, 30}, view), (model::Transform{90, 130, 150, 25, 30}));
}

// The reach is 6 × s pixels around a handle, its edge included: with s = 1, (94, 100) hits the
// corner at (100, 100) and (93.5, 100) misses it. Distance is measured straight, so (303, 204) is
// 5 from the corner at (300, 200).
TEST(Overlay, HandleAtTakesTheNearestWithinSixPoints) {
    // A 200 × 100 frame at (100, 100), and a 10 × 10 one whose handles crowd.
    const model::Transform wide{100, 100, 200, 100, 0};
    const model::Transform tiny{100, 100, 10, 10, 0};
    struct Case {
        model::Transform frame;
        // Pixels per point: it widens the reach and the distance of the rotation handle, but not
        // the frame, which is already in pixels.
        double s;
        Point pointer;
        std::optional<Handle> hit;
    };
    // The rotation handle stands 24 × s above the top centre (200, 100), at y = 76 for s = 1 and y
    // = 52 for s = 2. With s = 2, (200, 76) lies 24 from both that handle and the top one, beyond
    // the reach of 12. On the tiny frame the top-left and top handles are 5 apart, so 102.5 is a
    // tie.
    const Case cases[] = {
        {wide, 1, {94, 100}, Handle::TopLeft},
        {wide, 1, {100, 106}, Handle::TopLeft},
        {wide, 1, {93.5, 100}, std::nullopt},
        {wide, 2, {88, 100}, Handle::TopLeft},
        {wide, 2, {87, 100}, std::nullopt},
        {wide, 1, {303, 204}, Handle::BottomRight},
        {wide, 1, {200, 150}, std::nullopt},
        {wide, 1, {200, 76}, Handle::Rotate},
        {wide, 2, {200, 52}, Handle::Rotate},
        {wide, 2, {200, 76}, std::nullopt},
        {tiny, 1, {102.5, 100}, Handle::TopLeft},  // as near the top handle: the earlier wins
        {tiny, 1, {102.6, 100}, Handle::Top},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(handle_at(c.frame, c.pointer, c.s), c.hit) << c.s << " at " << c.pointer.x << "," << c.pointer.y;
    }
}

// The layout's order matters to its users: top-left comes first, the top handle second and the
// rotation handle last, at index 8.
TEST(Overlay, HandlesTurnWithTheFrameAndTheRotationHandleKeepsItsDistance) {
    const double s = 2;
    const model::Transform turned{0, 0, 200, 100, 30};
    const HandleLayout layout = handle_layout(turned, s);
    const double c30 = std::cos(30 * radians_per_degree);
    const double s30 = std::sin(30 * radians_per_degree);
    // Corner (-100, -50) and top centre (0, -50) from the centre (100, 50), turned by 30°.
    const Point top_left{100 - 100 * c30 + 50 * s30, 50 - 100 * s30 - 50 * c30};
    const Point top{100 + 50 * s30, 50 - 50 * c30};
    EXPECT_EQ(layout[0].second, Handle::TopLeft);
    EXPECT_NEAR(layout[0].first.x, top_left.x, 1e-9);
    EXPECT_NEAR(layout[0].first.y, top_left.y, 1e-9);
    EXPECT_EQ(layout[8].second, Handle::Rotate);
    // The stem follows the frame's own upward direction, which at 30° is (sin 30°, -cos 30°), for
    // a length of 24 × s = 48 pixels.
    EXPECT_NEAR(layout[8].first.x, top.x + 24 * s * s30, 1e-9);
    EXPECT_NEAR(layout[8].first.y, top.y - 24 * s * c30, 1e-9);
    EXPECT_EQ(handle_at(turned, top_left, s), Handle::TopLeft);
    // The turned corner lies near (38.4, -43.3), about 58 pixels from the origin and far outside
    // the reach of 12.
    EXPECT_EQ(handle_at(turned, {0, 0}, s), std::nullopt) << "the unturned corner";

    // At zoom 0.25 the stem is still 24 points; without height it stays where
    // the handles put it.
    const model::Transform small = screen_frame({0, 0, 200, 100, 0}, {0, 0, 0.25});
    // The frame becomes 50 × 25, so its top centre is at (25, 0) and the handle 48 pixels above
    // it: the zoom shrinks the frame but not the stem.
    EXPECT_NEAR(handle_layout(small, s)[8].first.x, 25, 1e-9);
    EXPECT_NEAR(handle_layout(small, s)[8].first.y, -48, 1e-9);
    // With s = 2 a scaled stem would end at -48. Without height the top handle and the centre
    // coincide, which leaves no direction to lengthen it along, so it stays at -24.
    EXPECT_EQ(handle_layout({0, 0, 200, 0, 0}, s)[8].first, (Point{100, -24}));
}

// Slide 'A' with 'a' (100, 100, 200 × 100), 'b' turned by 30° and 'g', which a
// template made.
model::Slide overlay_slide() {
    model::Slide slide = test::lettered_slide('A', "abg");
    slide.elements[1].transform = {600, 300, 200, 100, 30};
    slide.elements[0].transform = {100, 100, 200, 100, 0};
    // This key is what makes 'g' count as made by a template and earn a dot.
    slide.elements[2].template_key = "titre";
    return slide;
}

// Records what is painted for the letters in `selected`, in that order; by default one pixel per
// point and a viewport that changes nothing.
std::vector<render::Op> painted(std::string_view selected, bool dots, double s = 1,
                                viewport::Viewport view = {0, 0, 1}) {
    render::Recording recording;
    const auto ids = test::ids(selected);
    paint_selection(overlay_slide(), ids, view, dots, recording, s);
    return recording.ops;
}

// The outline, eight squares each filled and then stroked, then the stem and the rotation circle.
// Fill and stroke alternate, so the recording shows no runs to shorten to "*2".
std::string one_selection_calls() {
    std::string expected = "stroke_rect";
    for (int i = 0; i < 8; ++i) expected += " fill_rect stroke_rect";
    return expected + " line fill_ellipse stroke_ellipse";
}

// Outlines are drawn for each selected element found on the slide, dots only when asked for and
// only for generated ones, handles only when a single element was found. In "az" the unknown 'z'
// drops out, so 'a' still gets its handles.
TEST(Overlay, PaintsOutlinesThenDotsThenTheHandlesOfASingleSelection) {
    EXPECT_TRUE(painted("", true).empty());
    EXPECT_TRUE(painted("z", true).empty()) << "ids not on the slide are skipped";
    EXPECT_EQ(calls(painted("ab", false)), "stroke_rect*2");
    EXPECT_EQ(calls(painted("ga", true)), "stroke_rect*2 fill_ellipse");
    EXPECT_EQ(calls(painted("ga", false)), "stroke_rect*2");
    EXPECT_EQ(calls(painted("az", true)), one_selection_calls()) << "a free element gets no dot";
    // Skips the 12 characters of "stroke_rect ", to place the dot between the outline and the
    // handles.
    EXPECT_EQ(calls(painted("g", true)), "stroke_rect fill_ellipse " + one_selection_calls().substr(12));
}

TEST(Overlay, OutlinesTurnHandlesStayUpright) {
    const double s = 2;
    const auto ops = painted("b", false, s, {40, 30, 0.5});
    // The frame of 'b' on screen: 600 × 0.5 + 40 = 340, 300 × 0.5 + 30 = 180, and the size halved.
    const model::Transform frame{340, 180, 100, 50, 30};
    const auto outlines = only<render::ops::StrokeRect>(ops);
    // One outline for the element and one for each of the eight squares.
    ASSERT_EQ(outlines.size(), 9u);
    // The outline carries the turned frame as its transform, whereas the squares below have an
    // empty one: they follow the turned positions but stay upright.
    EXPECT_EQ(outlines[0], (render::ops::StrokeRect{{340, 180, 100, 50}, frame, {1.5 * s, accent}, 0}));

    const HandleLayout layout = handle_layout(frame, s);
    const auto squares = only<render::ops::FillRect>(ops);
    ASSERT_EQ(squares.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        // A square measures 8 points, 16 pixels with s = 2, and is centred on its handle, hence
        // the 8 taken off.
        const Rect square{layout[i].first.x - 8, layout[i].first.y - 8, 16, 16};
        EXPECT_EQ(squares[i], (render::ops::FillRect{square, {}, white, 0})) << i;
        EXPECT_EQ(outlines[i + 1], (render::ops::StrokeRect{square, {}, {s, accent}, 0})) << i;
    }
    // The stem joins the top handle, at index 1, to the rotation handle.
    const Point top = layout[1].first;
    const Point rotation = layout[8].first;
    EXPECT_EQ(only<render::ops::Line>(ops),
              (std::vector{render::ops::Line{{s, accent}, top.x, top.y, rotation.x, rotation.y}}));
    const Rect circle{rotation.x - 8, rotation.y - 8, 16, 16};
    EXPECT_EQ(only<render::ops::FillEllipse>(ops), (std::vector{render::ops::FillEllipse{circle, {}, white}}));
    EXPECT_EQ(only<render::ops::StrokeEllipse>(ops),
              (std::vector{render::ops::StrokeEllipse{circle, {}, {s, accent}}}));
}

TEST(Overlay, TheTemplateDotSitsBeyondTheTurnedTopLeftCorner) {
    model::Slide slide = overlay_slide();
    slide.elements[2].transform = {0, 0, 80, 60, 90};
    render::Recording recording;
    const auto ids = test::ids("g");
    paint_selection(slide, ids, {0, 0, 1}, true, recording, 2);
    // Turned by 90° about (40, 30), the top-left corner (-40, -30) comes to
    // (70, -10); the dot lies 24 pixels further from the centre, along (3, -4) / 5.
    const Point dot{70 + 24 * 0.6, -10 - 24 * 0.8};
    const auto dots = only<render::ops::FillEllipse>(recording.ops);
    // The dot is painted before the handles, so it is the first of the two filled ellipses; the
    // other is the rotation circle.
    ASSERT_EQ(dots.size(), 2u);
    // The dot is 7 points across, 14 pixels with s = 2, so adding 7 gives its centre, here (84.4,
    // -29.2).
    EXPECT_NEAR(dots[0].rect.x + 7, dot.x, 1e-9);
    EXPECT_NEAR(dots[0].rect.y + 7, dot.y, 1e-9);
    EXPECT_EQ(dots[0].rect.w, 14);
    EXPECT_EQ(dots[0].color, accent);
}

}  // namespace
}  // namespace brivane::editor::overlay
