/*
 * Checks what a slide paints by running the painters against a recorder and comparing the recorded
 * operations, in order, with expected lists. Small builders make an element, wrap it in a slide
 * and paint it; a helper then checks the background operation and strips it, so that the shape
 * cases state only what the element adds. Charts and placeholders inside a slide are compared with
 * what their own painters record when called directly. The star points and the dashed box are
 * tested as plain geometry, without a painter. The tests that paint slides or charts share one
 * text context, built on first use.
 */
#include "brivane-render/src/scene/paint_slide.hpp"

#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-render/src/chart/paint_chart.hpp"
#include "brivane-render/src/vector/affine.hpp"
#include "brivane-render/src/painter/recording.hpp"
#include "brivane-render/tests/support/painted.hpp"
#include "brivane-render/tests/support/test_font.hpp"

namespace brivane::render {
namespace {

const Color page{0xF5, 0xF2, 0xEA, 0xFF};
using test_support::red;
const Color navy{0x18, 0x1B, 0x29, 0xFF};
const model::Stroke navy_4{navy, 4};
// The same stroke as the painter records it: here the width comes first and the colour is a packed
// word, while the model's stroke takes the colour first.
const Stroke painted_navy_4{4, navy.to_word()};
// Most expected coordinates below follow from this frame: its right edge is at 110, its bottom at
// 60 and its centre at (60, 40).
const model::Transform frame{10, 20, 100, 40, 0};
const Rect frame_rect{10, 20, 100, 40};
const ColorWord placeholder_grey = Color{0x8A, 0x8B, 0x90, 0xFF}.to_word();

model::Element element_of(model::ElementKind kind, model::Transform transform = frame, float opacity = 1) {
    model::Element element = model::Element::make(transform, std::move(kind));
    element.opacity = opacity;
    return element;
}

model::ElementKind shape(model::ShapeKind kind, std::optional<Color> fill, std::optional<model::Stroke> stroke,
                         double radius = 0) {
    return model::KnownElementKind{model::ShapeElement{std::move(kind), fill, stroke, radius}};
}

model::ShapeKind tagged(model::ShapeKind::Tag tag) { return {tag, ""}; }

model::ElementKind text(std::string content) {
    model::TextElement t;
    t.content = std::move(content);
    t.font_family = test_support::test_family;
    t.font_size = 20;
    t.color = navy;
    return model::KnownElementKind{std::move(t)};
}

model::Slide slide_of(std::vector<model::Element> elements) {
    model::Slide slide = model::Slide::empty(1920, 1080);
    slide.background.color = page;
    slide.elements = std::move(elements);
    return slide;
}

// The background is expected to be 100000 units a side, far beyond the 1920 by 1080 slide, with an
// empty transform and square corners.
const Op background = ops::FillRect{{0, 0, 100000, 100000}, {}, page.to_word(), 0};

// A context that knows the test font, shared by the tests of this file.
TextContext& test_cx() {
    // The lambda runs once, on the first call, so the fonts are registered a single time however
    // many tests ask for the context.
    static TextContext context = [] {
        TextContext cx = TextContext::make();
        cx.register_bundle_fonts(test_support::test_font_store());
        return cx;
    }();
    return context;
}

// Returns the operations in paint order, which the comparisons rely on. Without a skip id no
// element is left out.
std::vector<Op> painted(const model::Slide& slide, std::optional<model::ElementId> skip = std::nullopt) {
    Recording painter;
    paint_slide_skipping(slide, skip, test_cx(), painter);
    return painter.ops;
}

// The ops after the background, which must come first.
std::vector<Op> painted_element(const model::Element& element) {
    std::vector<Op> ops = painted(slide_of({element}));
    EXPECT_FALSE(ops.empty());
    // A failed EXPECT does not end the function, so this return keeps front() and erase() off an
    // empty vector.
    if (ops.empty()) return ops;
    EXPECT_EQ(ops.front(), background);
    ops.erase(ops.begin());
    return ops;
}

// Calls the placeholder's painter directly, so the slide tests check that the slide hands over the
// right box and opacity without repeating the dashes.
std::vector<Op> placeholder_ops(const model::Transform& box, float opacity) {
    Recording painter;
    paint_unknown_placeholder(box, painter, opacity);
    return painter.ops;
}

TEST(PaintSlide, AnEmptySlidePaintsOnlyItsBackground) {
    EXPECT_EQ(painted(slide_of({})), std::vector<Op>{background});
}

TEST(PaintSlide, TheSkipIdLeavesOutThatElementAlone) {
    const model::Element title = element_of(text("XX"));
    const model::Element box = element_of(shape(tagged(model::ShapeKind::Rectangle), red, std::nullopt));
    const model::Slide slide = slide_of({title, box});

    const std::vector<Op> all = painted(slide);
    // The text may be recorded as more than one run, so only a minimum is asserted. The checks
    // then use the first, second and last operations, which need no exact count.
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(all.front(), background);
    EXPECT_TRUE(std::holds_alternative<GlyphRun>(all[1]));
    EXPECT_EQ(all.back(), Op(ops::FillRect{frame_rect, frame, red.to_word(), 0}));

    // The box's operation must stay identical and move up to follow the background when the title
    // before it is skipped.
    EXPECT_EQ(painted(slide, title.id), (std::vector<Op>{background, all.back()}));
    EXPECT_EQ(painted(slide, model::ElementId::make()), all) << "a skip id matching nothing";
}

struct ShapeCase {
    std::string name;
    model::Element element;
    std::vector<Op> expected;  // after the background
};

// Covers the drawing order (fill before stroke), the fallbacks for a missing fill or stroke, and
// how opacity reaches each operation: shapes have it folded into their colours, while an image
// carries it as a separate number.
std::vector<ShapeCase> shape_cases() {
    using model::ShapeKind;
    // The centre is (200, 125), so the unturned line would run from (100, 125) to (300, 125). A
    // quarter turn about the centre makes that (200, 25) to (200, 225).
    const model::Transform turned{100, 100, 200, 50, 90};
    const ColorWord faded_red = red.with_opacity(0.5f).to_word();
    // Rectangles, ellipses, polygons and images keep upright coordinates and carry the frame for
    // the turn, while a line has no frame and needs its end points already turned. In the 100 by
    // 40 frame the arrow's head starts at 60% of the width, x = 70, and its shaft fills the middle
    // half of the height, y = 30 to 50.
    return {
        {"rectangle: fill, then stroke, one radius",
         element_of(shape(tagged(ShapeKind::Rectangle), red, navy_4, 8)),
         {ops::FillRect{frame_rect, frame, red.to_word(), 8}, ops::StrokeRect{frame_rect, frame, painted_navy_4, 8}}},
        {"rectangle without fill or stroke", element_of(shape(tagged(ShapeKind::Rectangle), {}, {}, 8)), {}},
        {"ellipse", element_of(shape(tagged(ShapeKind::Ellipse), red, navy_4)),
         {ops::FillEllipse{frame_rect, frame, red.to_word()}, ops::StrokeEllipse{frame_rect, frame, painted_navy_4}}},
        {"half-transparent rectangle", element_of(shape(tagged(ShapeKind::Rectangle), red, navy_4), frame, 0.5f),
         {ops::FillRect{frame_rect, frame, faded_red, 0},
          ops::StrokeRect{frame_rect, frame, {4, navy.with_opacity(0.5f).to_word()}, 0}}},
        {"line with a stroke", element_of(shape(tagged(ShapeKind::Line), red, navy_4)),
         {ops::Line{painted_navy_4, 10, 40, 110, 40}}},
        {"line with a fill only: 2 wide in the fill colour",
         element_of(shape(tagged(ShapeKind::Line), red, {}), frame, 0.5f), {ops::Line{{2, faded_red}, 10, 40, 110, 40}}},
        {"line with neither", element_of(shape(tagged(ShapeKind::Line), {}, {})), {}},
        {"line turned by hand", element_of(shape(tagged(ShapeKind::Line), {}, navy_4), turned),
         {ops::Line{painted_navy_4, 200, 25, 200, 225}}},
        {"triangle", element_of(shape(tagged(ShapeKind::Triangle), red, navy_4)),
         {ops::FillPolygon{{{60, 20}, {110, 60}, {10, 60}}, frame, red.to_word()},
          ops::StrokePolygon{{{60, 20}, {110, 60}, {10, 60}}, frame, painted_navy_4}}},
        {"arrow, stroke only", element_of(shape(tagged(ShapeKind::Arrow), {}, navy_4)),
         {ops::StrokePolygon{{{10, 30}, {70, 30}, {70, 20}, {110, 40}, {70, 60}, {70, 50}, {10, 50}},
                             frame,
                             painted_navy_4}}},
        {"image: the element's opacity as it is",
         element_of(model::KnownElementKind{model::ImageElement{"assets/media/photo.png"}}, frame, 0.3f),
         {ops::Image{frame_rect, frame, "assets/media/photo.png", 0.3f}}},
        {"hexagon tag: the placeholder, whatever the fill and stroke",
         element_of(shape(ShapeKind::from_tag("hexagon"), red, navy_4), frame, 0.5f), placeholder_ops(frame, 0.5f)},
        {"chart without series: nothing", element_of(model::KnownElementKind{Box<chart::ChartElement>(chart::ChartElement{})}),
         {}},
        {"unknown kind: the placeholder", element_of(model::UnknownElementKind{}, frame, 0.5f),
         placeholder_ops(frame, 0.5f)},
    };
}

TEST(PaintSlide, ShapesImagesAndUnknownKinds) {
    for (const ShapeCase& c : shape_cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(painted_element(c.element), c.expected);
    }
}

// The element is half transparent, so the comparison would also show a slide painter that fades
// the chart a second time or drops its opacity.
TEST(PaintSlide, ChartsArePaintedAsTheChartPainterPaintsThem) {
    chart::ChartElement chart;
    chart::Serie serie;
    serie.label = "Sales";
    serie.values = {3, 7, 12};
    chart.series = {serie, serie};
    chart.categories = {"Jan", "Feb", "Mar"};
    const model::Element element = element_of(model::KnownElementKind{Box<chart::ChartElement>(chart)}, frame, 0.5f);
    Recording direct;
    paint_chart(element, chart, test_cx(), direct);
    // Without this check, two empty lists would compare equal and the test would prove nothing.
    EXPECT_FALSE(direct.ops.empty());
    EXPECT_EQ(painted_element(element), direct.ops);
}

// An element with opacity 0 is still recorded, with a colour whose alpha is 0, hence two
// operations. The alpha is the top byte of the colour word, which the shift by 24 isolates.
TEST(PaintSlide, TheBackgroundKeepsItsOpacityWhateverTheElements) {
    const std::vector<Op> ops = painted(slide_of({element_of(shape(tagged(model::ShapeKind::Rectangle), red, {}),
                                                             frame, 0)}));
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(std::get<ops::FillRect>(ops[0]).color >> 24, 0xFFu);
    EXPECT_EQ(std::get<ops::FillRect>(ops[1]).color >> 24, 0u);
}

TEST(PaintSlide, StarStartsAtTheTopCentreAndTurnsClockwise) {
    // In this frame the centre is (50, 50) and the outer radius 50. Since y grows downwards,
    // rising angles turn clockwise, and the top point lies at -90 degrees.
    const auto points = star_points({0, 0, 100, 100, 0});
    EXPECT_DOUBLE_EQ(points[0].x, 50);
    EXPECT_DOUBLE_EQ(points[0].y, 0);
    // Outer and inner points alternate every 36 degrees: -90 is the top, -54 the first inner
    // point, -18 the next outer one. The inner radius is 0.382 of the outer, 19.1 here, which puts
    // the inner point near (61.2, 34.5).
    const double minus_54 = -54 * std::acos(-1.0) / 180;
    EXPECT_NEAR(points[1].x, 50 + 50 * 0.382 * std::cos(minus_54), 1e-12);
    EXPECT_NEAR(points[1].y, 50 + 50 * 0.382 * std::sin(minus_54), 1e-12);
    EXPECT_NEAR(points[2].x, 50 + 50 * std::cos(-18 * std::acos(-1.0) / 180), 1e-12) << "the next outer point";
}

TEST(PaintSlide, PlaceholderDrawsEachDashAsAGreyLine) {
    const model::Transform box{0, 0, 30, 0, 0};
    const Stroke grey{2, placeholder_grey};
    EXPECT_EQ(placeholder_ops(box, 1), (std::vector<Op>{ops::Line{grey, 0, 0, 12, 0}, ops::Line{grey, 20, 0, 30, 0},
                                                         ops::Line{grey, 30, 0, 18, 0}, ops::Line{grey, 10, 0, 0, 0}}));
    // At opacity 0 the dashes are still recorded: only the alpha byte is cleared, and the grey in
    // the lower three bytes stays.
    const Op faded = placeholder_ops(box, 0).front();
    EXPECT_EQ(std::get<ops::Line>(faded).stroke.color, placeholder_grey & 0x00FFFFFFu);
}

// A dash is 12 long and a gap 8, so dashes start every 20 units, and the last one is cut at the
// corner. The edges are walked clockwise from the top left.
TEST(DashedBoxSegments, DashesRestartAtEveryCorner) {
    // Top 0–12, 20–30; a zero-height frame has no vertical edges; the bottom
    // runs back from the right.
    EXPECT_EQ(dashed_box_segments({0, 0, 30, 0, 0}),
              (std::vector<Segment>{{0, 0, 12, 0}, {20, 0, 30, 0}, {30, 0, 18, 0}, {10, 0, 0, 0}}));
    // The right edge is 25 long: 0–12 and 20–25; the left runs upwards.
    const std::vector<Segment> box = dashed_box_segments({100, 50, 10, 25, 0});
    // The top and bottom are only 10 long, shorter than a dash, so each is one piece. The left
    // edge starts at y = 75, giving 75 to 63 and then 55 to 50.
    const std::vector<Segment> expected{{100, 50, 110, 50}, {110, 50, 110, 62}, {110, 70, 110, 75},
                                        {110, 75, 100, 75}, {100, 75, 100, 63}, {100, 55, 100, 50}};
    EXPECT_EQ(box, expected);
    EXPECT_TRUE(dashed_box_segments({5, 5, 0, 0, 0}).empty());
}

// Turning must move the dashes without changing their number or order, so segment i of one list
// can be compared with segment i of the other.
TEST(DashedBoxSegments, EveryEndPointTurnsWithTheFrame) {
    const model::Transform upright{10, 20, 60, 40, 0};
    model::Transform turned = upright;
    turned.rotation = 45;
    const std::vector<Segment> straight = dashed_box_segments(upright);
    const std::vector<Segment> rotated = dashed_box_segments(turned);
    ASSERT_EQ(rotated.size(), straight.size());
    // The frame turns about its centre: 10 + 60 / 2 = 40 and 20 + 40 / 2 = 40.
    const Affine rotation = Affine::rotate_about(45 * std::acos(-1.0) / 180, {40, 40});
    for (std::size_t i = 0; i < straight.size(); ++i) {
        const Point a = rotation.apply({straight[i].x0, straight[i].y0});
        const Point b = rotation.apply({straight[i].x1, straight[i].y1});
        EXPECT_NEAR(rotated[i].x0, a.x, 1e-9);
        EXPECT_NEAR(rotated[i].y0, a.y, 1e-9);
        EXPECT_NEAR(rotated[i].x1, b.x, 1e-9);
        EXPECT_NEAR(rotated[i].y1, b.y, 1e-9);
    }
}

// With no height only the top and bottom edges count. At 2e6 units each has 2e6 / 20 = 100000
// dashes, 200000 in total; far longer or infinite edges collapse to one segment each, which bounds
// the work.
TEST(DashedBoxSegments, AnAbsurdEdgeIsOnePiece) {
    // 2e6 units still take 100000 dashes; a longer edge would stall painting.
    EXPECT_EQ(dashed_box_segments({0, 0, 2e6, 0, 0}).size(), 200000u);
    EXPECT_EQ(dashed_box_segments({0, 0, 1e300, 0, 0}),
              (std::vector<Segment>{{0, 0, 1e300, 0}, {1e300, 0, 0, 0}}));
    EXPECT_EQ(dashed_box_segments({0, 0, INFINITY, 0, 0}).size(), 2u);
}

}  // namespace
}  // namespace brivane::render
