/*
 * Runs the geometry functions on small hand-built frames and compares each result with a
 * worked-out value. A table row or a literal gives the input, the helpers turn frames into
 * elements and a slide where the function needs one, and a trace or message names the failing row.
 * The nine handles are checked against fixed points first; the resize test on a turned frame then
 * uses the same function to measure whether the opposite handle stayed put. Coordinates are
 * compared within 1e-9, while angles in the rotation tests must match exactly.
 */
#include "brivane-core/src/geometry.hpp"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace brivane::geometry {
namespace {

using model::Element;
using model::ElementId;
using model::Slide;
using model::Transform;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// An element as the tests need it: a frame, whether it is locked, and whether its
// kind is one the program does not recognise.
struct Piece {
    Transform transform;
    bool locked = false;
    bool unknown_kind = false;
};

// Gives a plain shape unless the piece asks for an unrecognised kind, which is held as its raw
// JSON object.
Element element_of(const Piece& piece) {
    model::ElementKind kind = model::KnownElementKind{model::ShapeElement{}};
    if (piece.unknown_kind) {
        kind = model::UnknownElementKind{json::JsonBox(nlohmann::json{{"type", "sticker"}})};
    }
    Element element = Element::make(piece.transform, kind);
    element.locked = piece.locked;
    return element;
}

// Keeps the order of the pieces, so an index into `pieces` is also the index of its element in the
// slide, and a later piece lies above an earlier one.
Slide slide_of(const std::vector<Piece>& pieces) {
    Slide slide = Slide::empty(1920, 1080);
    for (const Piece& piece : pieces) slide.elements.push_back(element_of(piece));
    return slide;
}

void expect_near(const Transform& actual, const Transform& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.w, expected.w, 1e-9);
    EXPECT_NEAR(actual.h, expected.h, 1e-9);
    // Exact, unlike the lines above: a resize has to hand the rotation back untouched, not
    // recompute it.
    EXPECT_EQ(actual.rotation, expected.rotation);
}

void expect_near(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

// ---- hit test ----

struct HitCase {
    const char* name;
    std::vector<Piece> pieces;
    Point point;
    std::optional<std::size_t> expected;  // index of the element hit
};

TEST(HitTest, PicksTheTopmostUnlockedFrameContainingThePoint) {
    const Transform a{100, 100, 200, 100, 0};
    const Transform b{200, 150, 200, 100, 0};
    const Transform turned{100, 100, 200, 50, 90};  // spans x 175..225, y 25..225 on the slide
    // Edges belong to the frame: with x 100 and width 200, a point at x 300 hits and one at
    // 300.001 misses. The point (120, 125) lies in the turned frame's unturned area but outside x
    // 175..225, so it misses. A negative width is not flipped: 300 with width −200 is not treated
    // as the span 100..300.
    const std::vector<HitCase> cases = {
        {"later of two overlapping", {{a}, {b}}, {250, 175}, 1},
        {"earlier under a locked later", {{a}, {b, true}}, {250, 175}, 0},
        {"only a locked one", {{a, true}}, {150, 150}, std::nullopt},
        {"right edge", {{a}}, {300, 150}, 0},
        {"top edge", {{a}}, {200, 100}, 0},
        {"top-left corner", {{a}}, {100, 100}, 0},
        {"bottom-right corner", {{a}}, {300, 200}, 0},
        {"just outside", {{a}}, {300.001, 150}, std::nullopt},
        {"turned frame, turned area", {{turned}}, {200, 40}, 0},
        {"turned frame, unturned area", {{turned}}, {120, 125}, std::nullopt},
        {"unrecognised kind", {{a, false, true}}, {150, 150}, 0},
        {"negative width", {{{300, 100, -200, 100, 0}}}, {200, 150}, std::nullopt},
        {"empty slide", {}, {150, 150}, std::nullopt},
    };
    for (const HitCase& c : cases) {
        Slide slide = slide_of(c.pieces);
        std::optional<ElementId> expected;
        // The table can only name an index, as the id exists once the slide is built; no index
        // means that nothing may be hit.
        if (c.expected) expected = slide.elements[*c.expected].id;
        EXPECT_EQ(hit_test(slide, c.point), expected) << c.name;
    }
}

// ---- handles ----

TEST(Handles, AreTheNineOffsetsTurnedByTheRotation) {
    struct Case {
        Transform transform;
        // Eight handles run clockwise from the top-left corner, and the rotate handle comes last,
        // 24 above the middle of the top edge: (200, 76) for a top at 100. Turned by 90, its
        // offset (0, −49) from the centre becomes (49, 0), which gives (249, 125).
        std::array<Point, 9> expected;
    };
    const std::vector<Case> cases = {
        {{100, 100, 200, 50, 0},
         {{{100, 100}, {200, 100}, {300, 100}, {300, 125}, {300, 150}, {200, 150}, {100, 150},
           {100, 125}, {200, 76}}}},
        // Centre (200, 125); a quarter turn clockwise takes (ux, uy) to (−uy, ux).
        {{100, 100, 200, 50, 90},
         {{{225, 25}, {225, 125}, {225, 225}, {200, 225}, {175, 225}, {175, 125}, {175, 25},
           {200, 25}, {249, 125}}}},
    };
    for (const Case& c : cases) {
        auto result = handles(c.transform);
        for (std::size_t i = 0; i < result.size(); ++i) {
            SCOPED_TRACE(i);
            // The enum value has to equal the position in the array, since other tests build a
            // handle from an index.
            EXPECT_EQ(result[i].second, Handle(i));
            expect_near(result[i].first, c.expected[i]);
        }
    }
}

// ---- resize ----

TEST(Resize, GivesTheDraggedFrame) {
    struct Case {
        const char* name;
        Transform transform;
        Handle handle;
        bool keep_aspect;
        Point point;
        Transform expected;
    };
    const Transform frame{100, 100, 200, 100, 0};
    // Dragging the left edge to 400 stops at the minimum width of 8 against the fixed right edge
    // 300, so x is 292. With aspect kept, a corner takes the larger ratio: 300/200 is 1.5 and
    // 120/100 is 1.2, so the frame becomes 300 × 150. The top edge dragged to 50 gives height 150,
    // again a ratio of 1.5, and the width of 300 spreads about the centre line x 200, from 50. An
    // infinite pointer leaves the frame as it was, while NaN shrinks it to the minimum.
    const std::vector<Case> cases = {
        {"top-left", frame, Handle::TopLeft, false, {50, 60}, {50, 60, 250, 140, 0}},
        {"top", frame, Handle::Top, false, {150, 80}, {100, 80, 200, 120, 0}},
        {"top-right", frame, Handle::TopRight, false, {350, 90}, {100, 90, 250, 110, 0}},
        {"right", frame, Handle::Right, false, {320, 500}, {100, 100, 220, 100, 0}},
        {"bottom-right", frame, Handle::BottomRight, false, {330, 230}, {100, 100, 230, 130, 0}},
        {"bottom", frame, Handle::Bottom, false, {0, 260}, {100, 100, 200, 160, 0}},
        {"bottom-left", frame, Handle::BottomLeft, false, {60, 210}, {60, 100, 240, 110, 0}},
        {"left", frame, Handle::Left, false, {90, 0}, {90, 100, 210, 100, 0}},
        // The axis the handle does not move is held at 8 too, about its centre line.
        {"thin bar", {0, 0, 96, 6, 0}, Handle::Right, false, {150, 3}, {0, -1, 150, 8, 0}},
        {"left past the right edge", frame, Handle::Left, false, {400, 150}, {292, 100, 8, 100, 0}},
        {"corner keeps the larger ratio", {0, 0, 200, 100, 0}, Handle::BottomRight, true, {300, 120},
         {0, 0, 300, 150, 0}},
        {"edge keeps aspect on both sides", frame, Handle::Top, true, {150, 50}, {50, 50, 300, 150, 0}},
        {"zero width ignores aspect", {100, 100, 0, 100, 0}, Handle::BottomRight, true, {150, 250},
         {100, 100, 50, 150, 0}},
        {"NaN pointer gives the minimum", frame, Handle::BottomRight, false, {nan, nan},
         {100, 100, 8, 8, 0}},
        {"infinite pointer", frame, Handle::BottomRight, false, {inf, 150}, frame},
        {"infinite pointer with aspect", frame, Handle::BottomRight, true, {inf, 150}, frame},
        {"rotate handle", frame, Handle::Rotate, false, {500, 500}, frame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_near(resize(c.transform, c.handle, c.keep_aspect, c.point), c.expected);
    }
}

TEST(Resize, KeepsTheOppositeHandleOfATurnedFrameInPlace) {
    const Transform frame{100, 100, 200, 100, 30};
    const auto before = handles(frame);
    // Stops before the rotate handle, which has no opposite and does not resize.
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        Point pointer{before[i].first.x + 13, before[i].first.y - 7};
        Transform after = resize(frame, Handle(i), false, pointer);
        EXPECT_EQ(after.rotation, 30);
        // Four steps on in clockwise order is the far side: top-left 0 pairs with bottom-right 4,
        // left 7 with right 3.
        std::size_t opposite = (i + 4) % 8;
        // Compares places on the slide, not x and y: a new size moves the centre a turned frame
        // rotates about, so its x and y must shift to hold this handle still.
        expect_near(handles(after)[opposite].first, before[opposite].first);
    }
}

// ---- rotate ----

TEST(Rotate, FacesThePointer) {
    struct Case {
        const char* name;
        Transform transform;
        Point point;
        std::optional<double> step;
        double expected;
    };
    const Transform frame{100, 100, 200, 100, 45};  // centre (200, 150)
    // Centred on (0, 0) so that an offset as small as −1e-300 survives the subtraction of the
    // centre; taken from 200 it would vanish.
    const Transform at_origin{-50, -50, 100, 100, 45};
    const double tan_7_4 = std::tan(7.4 * 0.017453292519943295);
    // In the last row the pointer is 100 right and 10 up of the centre, about 84.3 degrees, which
    // rounds to 90 with a step of 15.
    const std::vector<Case> cases = {
        {"above", frame, {200, 50}, std::nullopt, 0},
        {"right", frame, {300, 150}, std::nullopt, 90},
        {"below", frame, {200, 250}, std::nullopt, 180},
        {"left", frame, {100, 150}, std::nullopt, 270},
        {"infinitely far right", frame, {inf, 150}, std::nullopt, 90},
        {"a hair left of straight up", at_origin, {-1e-300, -1}, std::nullopt, 0},
        {"-7.4 with step 15", at_origin, {-tan_7_4, -1}, 15.0, 0},
        {"step 15", frame, {300, 140}, 15.0, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform result = rotate(c.transform, c.point, c.step);
        EXPECT_EQ(result.rotation, c.expected);
        // Needed beside the equality check, because −0.0 compares equal to 0.
        EXPECT_FALSE(std::signbit(result.rotation));
        Transform unturned = result;
        // With the old rotation put back, one comparison shows that position and size did not
        // change.
        unturned.rotation = c.transform.rotation;
        EXPECT_EQ(unturned, c.transform);
    }
}

// A pointer on the centre (200, 150) has no direction and a NaN coordinate has no angle, so the
// old 45 stays, even where a step would otherwise round it.
TEST(Rotate, LeavesTheFrameAloneWithoutAnAngle) {
    const Transform frame{100, 100, 200, 100, 45};
    EXPECT_EQ(rotate(frame, {200, 150}, std::nullopt), frame);
    EXPECT_EQ(rotate(frame, {200, 150}, 15.0), frame);
    EXPECT_EQ(rotate(frame, {nan, 150}, std::nullopt), frame);
    EXPECT_EQ(rotate(frame, {200, nan}, 15.0), frame);
}

TEST(InteractiveRotation, RoundsToTheStepAndStaysInRange) {
    struct Case {
        double degrees;
        std::optional<double> step;
        double expected;
    };
    // Halves round away from zero, before wrapping: −7.5 goes to −15 and then 345, whereas
    // wrapping first would give 352.5, then 360 and 0. A step of zero or less counts as none.
    // Results stay below 360: 359.9 rounds up to 360 and wraps to 0, and −1e-15 gives 0 although
    // adding 360 to it yields exactly 360 in a double.
    const std::vector<Case> cases = {
        {7.5, 15.0, 15},  {-7.5, 15.0, 345}, {-7.4, 15.0, 0},     {7.4, 15.0, 0},
        {22.5, 15.0, 30}, {7.5, std::nullopt, 7.5}, {7.5, 0.0, 7.5}, {7.5, -15.0, 7.5},
        {-90, std::nullopt, 270}, {725, std::nullopt, 5}, {-360, std::nullopt, 0},
        {360, std::nullopt, 0},   {-1e-15, std::nullopt, 0}, {359.9, 15.0, 0},
    };
    for (const Case& c : cases) {
        double result = interactive_rotation(c.degrees, c.step);
        EXPECT_EQ(result, c.expected) << c.degrees;
        EXPECT_FALSE(std::signbit(result)) << c.degrees;
    }
    // NaN is unequal even to itself, so these two cannot be rows of the table.
    EXPECT_TRUE(std::isnan(interactive_rotation(nan, std::nullopt)));
    EXPECT_TRUE(std::isnan(interactive_rotation(inf, 15.0)));
}

// ---- snapping ----

struct SnapCase {
    const char* name;
    std::vector<Piece> others;
    Transform dragged;
    double threshold;
    Transform expected;
    // Each guide is position, start, end and orientation; a vertical one has its position in x and
    // its extent in y.
    std::vector<Guide> guides;
};

constexpr Orientation vertical = Orientation::Vertical;
constexpr Orientation horizontal = Orientation::Horizontal;

TEST(SnapMove, SnapsToTheNearestEdgeOrCentre) {
    // Candidate lines of a: x 300, 350, 400 over y 500..600; y 500, 550, 600 over x 300..400.
    const Transform a{300, 500, 100, 100, 0};
    // A centre line at x 453, from y 800 to 820.
    const Transform small{443, 800, 20, 20, 0};
    // A left edge at x 412, as far from 406 as a's right edge.
    const Transform beside{412, 800, 50, 50, 0};
    // Turned, its box spans x 550..650 and y 450..650.
    const Transform turned{500, 500, 200, 100, 90};
    // In the nearer-candidate row the dragged left edge 406 is 6 from 400, but its centre 456 is
    // only 3 from 453, so x becomes 403. A guide spans both boxes, 200 to 820 there. With both
    // axes snapping, the extents use the final position: the vertical guide starts at y 440, not
    // at the dragged 436.
    const std::vector<SnapCase> cases = {
        {"slide edge", {}, {5, 100, 100, 50, 0}, 8, {0, 100, 100, 50, 0}, {{0, 0, 1080, vertical}}},
        {"nothing near", {{a}}, {1000, 200, 100, 50, 0}, 8, {1000, 200, 100, 50, 0}, {}},
        {"a nearer later candidate wins", {{a}, {small}}, {406, 200, 100, 50, 0}, 8,
         {403, 200, 100, 50, 0}, {{453, 200, 820, vertical}}},
        {"equally near: the first stays", {{a}, {beside}}, {406, 200, 100, 50, 0}, 8,
         {400, 200, 100, 50, 0}, {{400, 200, 600, vertical}}},
        {"threshold 0, exact alignment", {{a}}, {400, 200, 100, 50, 0}, 0, {400, 200, 100, 50, 0},
         {{400, 200, 600, vertical}}},
        {"threshold 0, near miss", {{a}}, {400.5, 200, 100, 50, 0}, 0, {400.5, 200, 100, 50, 0}, {}},
        {"locked candidate", {{a, true}}, {406, 200, 100, 50, 0}, 8, {400, 200, 100, 50, 0},
         {{400, 200, 600, vertical}}},
        {"turned candidate by its box", {{turned}}, {553, 100, 40, 40, 0}, 8, {550, 100, 40, 40, 0},
         {{550, 100, 650, vertical}}},
        // The moved box of a quarter-turned 200 × 100 frame spans x 550..650.
        {"turned moved element by its box", {{{300, 500, 245, 10, 0}}}, {500, 100, 200, 100, 90}, 8,
         {495, 100, 200, 100, 90}, {{545, 50, 510, vertical}}},
        {"both axes", {{a}}, {405, 436, 50, 60, 0}, 8, {400, 440, 50, 60, 0},
         {{400, 440, 600, vertical}, {500, 300, 450, horizontal}}},
    };
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(c.name);
        Slide slide = slide_of(c.others);
        // The moved element sits where it is dragged, second in the list: were it
        // its own candidate, it would snap to itself in every case.
        Element moved = element_of({c.dragged});
        // An empty list has no second place, and stepping past its end would be undefined.
        auto second = slide.elements.empty() ? slide.elements.end() : slide.elements.begin() + 1;
        slide.elements.insert(second, moved);
        SnapResult result = snap_move(slide, moved.id, c.dragged, c.threshold);
        expect_near(result.transform, c.expected);
        // Stops the case on a mismatch, since the loop below indexes both lists by the expected
        // count.
        ASSERT_EQ(result.guides.size(), c.guides.size());
        for (std::size_t i = 0; i < c.guides.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(result.guides[i].orientation, c.guides[i].orientation);
            EXPECT_NEAR(result.guides[i].position, c.guides[i].position, 1e-9);
            EXPECT_NEAR(result.guides[i].start, c.guides[i].start, 1e-9);
            EXPECT_NEAR(result.guides[i].end, c.guides[i].end, 1e-9);
        }
    }
}

}  // namespace
}  // namespace brivane::geometry
