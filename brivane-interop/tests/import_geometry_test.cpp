// Where imported elements land: offsets and extents from EMU into slide units,
// rotations, the transforms of groups around them (scaled, offset, turned, nested
// up to the limit) and the numbers that would leave the double range.

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-interop/tests/import_test_support.hpp"

namespace brivane::interop {
namespace {

using namespace test;

// Warnings are compared as whole values further down, so these texts must match the importer's
// character for character; rewording one there breaks the cases that expect it here.
const char* const flip_warning = "retournement (flipH/flipV) non porté, ignoré";
const char* const rotated_group = "groupe pivoté : la rotation est reportée sur chaque élément (approximation)";
const char* const too_deep = "groupes trop imbriqués, contenu ignoré";

// A filled rectangle named `name`, so that it gives exactly one shape element.
const std::string fill = R"(<a:solidFill><a:srgbClr val="112233"/></a:solidFill>)";

// The pieces are joined in the order the format gives a shape's properties: xfrm, then geometry,
// then fill. A rectangle looks the same after either flip, so it suits the cases about position
// and size.
std::string box(std::string_view name, std::string_view xfrm) {
    return sp_xml(name, std::string(xfrm) + R"(<a:prstGeom prst="rect"/>)" + fill);
}

// A filled triangle.
std::string triangle(std::string_view name, std::string_view xfrm) {
    // Unlike the rectangle, a triangle shows a vertical flip: one read from the file would turn
    // its frame by 180 degrees. That makes it the probe for which attribute values count as a
    // flip.
    return sp_xml(name, std::string(xfrm) + R"(<a:prstGeom prst="triangle"/>)" + fill);
}

// Slide units for the first four and degrees for the turn. The braces fill Transform by position,
// so the arguments must stay in the order of its fields.
model::Transform frame(double x, double y, double w, double h, double rotation = 0) { return {x, y, w, h, rotation}; }

// `depth` groups each inside the previous, each mapping its children one to one,
// around `inner`.
std::string nested_groups(int depth, const std::string& inner, const std::string& xfrm) {
    // Built from the inside out: the loop counts down, so G1 ends up outermost and the group
    // directly around `inner` carries the number `depth`. With a depth of 0 the loop does not run
    // and `inner` comes back bare.
    std::string out = inner;
    for (int level = depth; level >= 1; --level) out = group_xml("G" + std::to_string(level), xfrm, out);
    return out;
}

// Frames are compared with exact equality here, not within a tolerance, so a new case needs
// numbers that the scaling leaves exact, such as ratios of 2 or 0.5. Turned groups, which need
// sines and cosines, have their own test below.
TEST(ImportGeometry, TransformsComeFromTheShapeAndTheGroupsAroundIt) {
    struct Case {
        const char* label;
        std::string tree;
        std::vector<model::Transform> frames;
        // Empty unless a case names some, and compared either way: a case without warnings demands
        // a silent report.
        std::vector<InteropWarning> warnings = {};
    };
    // A group frame at the origin that leaves its children in place: the child box wrapped in 32
    // of these still lands at (10, 5).
    const std::string identity = xfrm_xml(0, 0, 100, 100);
    const std::string child_box = box("B", xfrm_xml(10, 5, 20, 10));
    // Passing nothing for `children` leaves out chOff and chExt, which is how the one to one case
    // is made.
    const auto group_xfrm = [](std::string_view off_ext, std::string_view children, std::string_view attributes = "") {
        return "<a:xfrm" + std::string(attributes) + ">" + std::string(off_ext) + std::string(children) + "</a:xfrm>";
    };
    // Takes slide units and lets emu write the file's EMU. `extent` picks the attribute names, cx
    // and cy for ext and chExt, x and y for off and chOff; the wrong pair would be read as missing
    // numbers, hence as 0.
    const auto point = [](std::string_view tag, double a, double b, bool extent = false) {
        return "<a:" + std::string(tag) + (extent ? R"( cx=")" : R"( x=")") + emu(a) +
               (extent ? R"(" cy=")" : R"(" y=")") + emu(b) + R"("/>)";
    };
    // A child's position is (position - chOff) × ratio + off, the ratio being ext / chExt. With
    // 200 over 100, the box at (10, 5) sized 20 by 10 lands at (20, 10) sized 40 by 20. A chExt of
    // 0 would divide by zero, so the ratio falls back to 1 and only the offset 50 acts: 10 becomes
    // 60. Without chOff and chExt even the group's offset (50, 60) has no effect. In the overflow
    // case 32 ratios of 9e18 multiply to about 1e606, past a double's 1.8e308.
    const Case cases[] = {
        {"points into slide units at scale 2",
         // (72, 36) and (144, 72) points.
         box("A", R"(<a:xfrm><a:off x="914400" y="457200"/><a:ext cx="1828800" cy="914400"/></a:xfrm>)"),
         {frame(144, 72, 288, 144)}},
        {"a rotation in 1/60000 degree",
         box("A", xfrm_xml(0, 0, 10, 10, R"( rot="5400000")")),
         {frame(0, 0, 10, 10, 90)}},
        {"rotations are not reduced",
         box("A", xfrm_xml(0, 0, 10, 10, R"( rot="-5400000")")),
         {frame(0, 0, 10, 10, -90)}},
        {"a group twice its child extent doubles sizes and positions",
         group_xml("G",
                   group_xfrm(point("off", 0, 0) + point("ext", 200, 100, true),
                              point("chOff", 0, 0) + point("chExt", 100, 50, true)),
                   child_box),
         {frame(20, 10, 40, 20)}},
        {"a child extent of 0 is a ratio of 1",
         group_xml("G",
                   group_xfrm(point("off", 50, 0) + point("ext", 200, 100, true),
                              point("chOff", 0, 0) + point("chExt", 0, 0, true)),
                   child_box),
         {frame(60, 5, 20, 10)}},
        {"without chOff and chExt the group maps one to one",
         group_xml("G", group_xfrm(point("off", 50, 60) + point("ext", 200, 100, true), ""), child_box),
         {frame(10, 5, 20, 10)}},
        {"a group without xfrm leaves its children as they are", group_xml("G", "", child_box), {frame(10, 5, 20, 10)}},
        {"the group's offset at its parent's scale, the child offset at its own",
         group_xml("Outer",
                   group_xfrm(point("off", 0, 0) + point("ext", 200, 100, true),
                              point("chOff", 0, 0) + point("chExt", 100, 50, true)),
                   group_xml("Inner",
                             group_xfrm(point("off", 10, 10) + point("ext", 50, 50, true),
                                        point("chOff", 100, 100) + point("chExt", 100, 100, true)),
                             box("B", xfrm_xml(100, 100, 10, 10)))),
         // Outer: × 2. Inner: × 0.5 inside it, so × 1; its offset 10 at × 2, less 100 at × 1.
         {frame(20, 20, 10, 10)}},
        {"only \"1\" flips", triangle("A", xfrm_xml(0, 0, 10, 10, R"( flipH="true" flipV="on")")), {frame(0, 0, 10, 10)}},
        {"a rectangle flipped both ways looks the same", box("A", xfrm_xml(0, 0, 10, 10, R"( flipH="1" flipV="1")")),
         {frame(0, 0, 10, 10)}},
        {"so does an ellipse",
         sp_xml("A", xfrm_xml(0, 0, 10, 10, R"( flipH="1" flipV="1")") + R"(<a:prstGeom prst="ellipse"/>)" + fill),
         {frame(0, 0, 10, 10)}},
        {"but not its text, upside down",
         sp_xml("A", xfrm_xml(0, 0, 10, 10, R"( flipV="1")") + R"(<a:prstGeom prst="ellipse"/>)" + fill,
                R"(<p:txBody><a:bodyPr lIns="0" tIns="0" rIns="0" bIns="0"/><a:p><a:r><a:t>Haut</a:t></a:r></a:p></p:txBody>)"),
         {frame(0, 0, 10, 10), frame(0, 0, 10, 10)},
         {{1, "A", flip_warning}}},
        {"32 nested groups are read", nested_groups(32, child_box, identity), {frame(10, 5, 20, 10)}},
        {"the 33rd is not",
         nested_groups(32, group_xml("G33", identity, child_box) + box("C", xfrm_xml(1, 2, 3, 4)), identity),
         {frame(1, 2, 3, 4)},
         {{1, "G33", too_deep}}},
        {"scales past the double range drop the element",
         nested_groups(
             32, box("Loin", xfrm_xml(1, 1, 1, 1)),
             R"(<a:xfrm><a:off x="0" y="0"/><a:ext cx="9000000000000000000" cy="1"/><a:chOff x="0" y="0"/><a:chExt cx="1" cy="1"/></a:xfrm>)") +
             box("Près", xfrm_xml(1, 2, 3, 4)),
         {frame(1, 2, 3, 4)},
         {{1, "Loin", geometry_out_of_range}}},
        {"missing and unreadable numbers are 0",
         box("A", R"(<a:xfrm rot="x"><a:off y="1.5"/><a:ext cx="12700" cy="-12700"/></a:xfrm>)"),
         {frame(0, 0, 2, -2)}},
    };
    // The depth and overflow cases put a sound box beside the lost one, so the list also shows
    // that what is dropped takes nothing else with it. The flipped ellipse with text expects two
    // equal frames because the shape and its text come in as two elements.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // One slide goes in, hence at(0) here and slide number 1 in the warnings. at throws when
        // the import gives no slide, which fails the test instead of reading past the end.
        const PptxImport result = imported(slide_with_tree(c.tree));
        std::vector<model::Transform> frames;
        for (const Shown& element : shown(result.deck.slides.at(0))) frames.push_back(element.transform);
        // Comparing the whole lists checks count and order along with the numbers.
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(result.report.warnings, c.warnings);
    }
}

// A flip across a kind's axis of symmetry shows nothing and one across the other
// is a half turn; a star gets the frame that puts its tips on the format's.
TEST(ImportGeometry, TheKindsCarryTheirFlipsAsTurns) {
    // No warnings field: the loop demands an empty report of each case, since a flip carried as a
    // turn loses nothing.
    struct Case {
        const char* label;
        std::string preset;
        std::string xfrm;
        model::Transform frame;
    };
    // Without guides the avLst is empty and the preset keeps the format's default proportions; the
    // star cases depend on that difference.
    const auto preset = [](std::string_view name, std::string_view guides = "") {
        return R"(<a:prstGeom prst=")" + std::string(name) + R"("><a:avLst>)" + std::string(guides) +
               "</a:avLst></a:prstGeom>";
    };
    // Both stretch factors at 100000, that is 1, make the tips lie on the ellipse of the frame
    // itself, so the 100 by 100 frame comes through unchanged.
    const std::string unstretched = R"(<a:gd name="hf" fmla="val 100000"/><a:gd name="vf" fmla="val 100000"/>)";
    // The deck's own arrow: its head 0.4 of its width.
    const std::string deck_head = R"(<a:gd name="adj2" fmla="val 40000"/>)";
    // The format's star5 is 1.05146 times as wide and 1.10557 times as tall as
    // the ellipse its tips lie on, and hangs from its frame's top edge.
    const double w = 105.146;
    // In a 100 by 100 frame the star's own frame starts at x = 50 - 52.573 = -2.573. Upside down
    // it hangs from the bottom edge, so y = 100 - 110.557 = -10.557. Under a quarter turn its
    // centre, 5.2785 below the middle of the file's frame, moves to 5.2785 left of it, at
    // (44.7215, 50).
    const double h = 110.557;
    // The triangle is symmetric left to right, so flipH changes nothing and flipV adds 180: with
    // rot at 90 the pair gives 270. The arrow is symmetric top to bottom, so the roles swap. A
    // left arrow is the right arrow turned by 180, and flipH adds another 180, which comes back as
    // 0 and not 360.
    const Case cases[] = {
        {"a triangle upside down", preset("triangle"), xfrm_xml(0, 0, 10, 10, R"( flipV="1")"), frame(0, 0, 10, 10, 180)},
        {"a triangle across", preset("triangle"), xfrm_xml(0, 0, 10, 10, R"( flipH="1")"), frame(0, 0, 10, 10)},
        {"both ways, turned", preset("triangle"), xfrm_xml(0, 0, 10, 10, R"( rot="5400000" flipH="1" flipV="1")"),
         frame(0, 0, 10, 10, 270)},
        {"an arrow across", preset("rightArrow", deck_head), xfrm_xml(0, 0, 10, 10, R"( flipH="1")"), frame(0, 0, 10, 10, 180)},
        {"an arrow upside down", preset("rightArrow", deck_head), xfrm_xml(0, 0, 10, 10, R"( flipV="1")"), frame(0, 0, 10, 10)},
        {"a left arrow", preset("leftArrow", deck_head), xfrm_xml(0, 0, 10, 10), frame(0, 0, 10, 10, 180)},
        {"a left arrow across", preset("leftArrow", deck_head), xfrm_xml(0, 0, 10, 10, R"( flipH="1")"), frame(0, 0, 10, 10)},
        {"a star as the deck draws it", preset("star5", unstretched), xfrm_xml(0, 0, 100, 100, R"( flipV="1")"),
         frame(0, 0, 100, 100, 180)},
        {"a star stretched to its frame", preset("star5"), xfrm_xml(0, 0, 100, 100),
         frame(50 - w / 2, 0, w, h)},
        {"upside down, from its bottom edge", preset("star5"), xfrm_xml(0, 0, 100, 100, R"( flipV="1")"),
         frame(50 - w / 2, 100 - h, w, h, 180)},
        {"its centre turned with it", preset("star5"), xfrm_xml(0, 0, 100, 100, R"( rot="5400000")"),
         frame(50 - (h - 100) / 2 - w / 2, 50 - h / 2, w, h, 90)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const PptxImport result = imported(slide_with_tree(sp_xml("A", c.xfrm + c.preset + fill)));
        const std::vector<Shown> elements = shown(result.deck.slides.at(0));
        // An assertion that stops the test, since the next line reads the first element.
        ASSERT_EQ(elements.size(), 1u);
        const model::Transform& got = elements[0].transform;
        // Spelling std::pair on the first entry is enough: the list's type is deduced from it and
        // the braced entries convert to it.
        for (const auto& [field, expected] : {std::pair{got.x, c.frame.x}, {got.y, c.frame.y}, {got.w, c.frame.w},
                                              {got.h, c.frame.h}, {got.rotation, c.frame.rotation}}) {
            // The star's factors are written to five decimals, so exact equality would be too
            // strict. Rotations are compared as plain numbers: 270 and -90 would not match.
            EXPECT_NEAR(field, expected, 1e-3);
        }
        EXPECT_TRUE(result.report.warnings.empty());
    }
}

// A rotated group turns as one piece: each child turns about its own centre,
// which the group's turn carries round the group's centre.
TEST(ImportGeometry, ARotatedGroupTurnsItsChildrenRoundItsCentre) {
    // The child frame has the group's height but its own width `child_w`, so a value other than
    // `w` stretches the children across and not down. Both offsets are 0, which puts the centre of
    // the turn at (w / 2, h / 2).
    const auto group = [](std::string_view name, double w, double h, double child_w, std::string_view rot,
                          const std::string& children) {
        return group_xml(name,
                         R"(<a:xfrm rot=")" + std::string(rot) + R"("><a:off x="0" y="0"/><a:ext cx=")" + emu(w) +
                             R"(" cy=")" + emu(h) + R"("/><a:chOff x="0" y="0"/><a:chExt cx=")" + emu(child_w) +
                             R"(" cy=")" + emu(h) + R"("/></a:xfrm>)",
                         children);
    };
    // With y pointing down, a turn by t takes an offset (dx, dy) from the centre to (dx cos t - dy
    // sin t, dx sin t + dy cos t). A's offset (-30, -30) becomes about (-10.98, -40.98), so its
    // frame starts near (29.02, -0.98).
    const double cos30 = std::cos(std::numbers::pi / 6), sin30 = std::sin(std::numbers::pi / 6);
    struct Case {
        const char* label;
        std::string tree;
        std::vector<model::Transform> frames;
        std::vector<InteropWarning> warnings = {};
    };
    // Rotations add up along the nesting: A's own 90 and the group's 30 give 120, two quarter
    // turns give 180. In the stretched group the box's centre (50, 50) scales to (100, 50), the
    // group's own centre, so it stays put while its width doubles to 40; the warning names the
    // group, not the box.
    const Case cases[] = {
        {"a turn of 30 degrees",
         group("Groupe", 100, 100, 100, "1800000",
               box("A", xfrm_xml(10, 10, 20, 20, R"( rot="5400000")")) + box("B", xfrm_xml(40, 40, 20, 20))),
         // A's centre (20, 20) turns about (50, 50); B's is the group's own.
         {frame(50 - 30 * cos30 + 30 * sin30 - 10, 50 - 30 * sin30 - 30 * cos30 - 10, 20, 20, 120), frame(40, 40, 20, 20, 30)}},
        {"a quarter turn inside a quarter turn",
         group("Outer", 100, 100, 100, "5400000", group("Inner", 50, 50, 50, "5400000", box("A", xfrm_xml(0, 0, 10, 10)))),
         // (5, 5) turns to (45, 5) about (25, 25), then to (95, 45) about (50, 50).
         {frame(90, 40, 10, 10, 180)}},
        {"a line across a group turned a quarter runs down it",
         group("Groupe", 100, 100, 100, "5400000",
               sp_xml("L", xfrm_xml(0, 50, 100, 0) + R"(<a:prstGeom prst="line"/><a:ln><a:solidFill>)"
                                                    R"(<a:srgbClr val="000000"/></a:solidFill></a:ln>)",
                      "", "", "p:cxnSp")),
         {frame(0, 50, 100, 0, 90)}},
        {"a group stretched one way leans what it turns: said",
         group("Groupe", 200, 100, 100, "1800000", box("A", xfrm_xml(40, 40, 20, 20))),
         {frame(100 - 20, 50 - 10, 40, 20, 30)},
         {{1, "Groupe", rotated_group}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const PptxImport result = imported(slide_with_tree(c.tree));
        const std::vector<Shown> elements = shown(result.deck.slides.at(0));
        // The loop indexes both lists together, so a difference in length has to stop the test
        // here.
        ASSERT_EQ(elements.size(), c.frames.size());
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const model::Transform& got = elements[i].transform;
            const model::Transform& want = c.frames[i];
            for (const auto& [field, expected] : {std::pair{got.x, want.x}, {got.y, want.y}, {got.w, want.w},
                                                  {got.h, want.h}, {got.rotation, want.rotation}}) {
                // A tolerance is needed because the expected values and the importer's may round
                // their sines and cosines differently.
                EXPECT_NEAR(field, expected, 1e-6);
            }
        }
        EXPECT_EQ(result.report.warnings, c.warnings);
    }
}

TEST(ImportGeometry, ContextsNameTheElementElseItsKind) {
    // A turn of one degree with a ratio of 2 across and 1 down is the mix that brings the rotated
    // group warning. The group has no children, and the warning is expected all the same.
    const std::string unnamed_group =
        R"(<p:grpSp><p:nvGrpSpPr><p:cNvPr id="3" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>)"
        R"(<p:grpSpPr><a:xfrm rot="60000"><a:off x="0" y="0"/><a:ext cx="2" cy="1"/><a:chOff x="0" y="0"/>)"
        R"(<a:chExt cx="1" cy="1"/></a:xfrm></p:grpSpPr></p:grpSp>)";
    // This connector has no nonvisual properties at all, so there is no name to read, and its
    // preset is one the importer replaces by a rectangle.
    const std::string bare_connector =
        R"(<p:cxnSp><p:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="1" cy="1"/></a:xfrm>)"
        R"(<a:prstGeom prst="cloud"/></p:spPr></p:cxnSp>)";
    const PptxImport result = imported(slide_with_tree(unnamed_group + bare_connector));
    // The context falls back to the tag without its prefix, and the warnings follow the order of
    // the tree.
    const std::vector<InteropWarning> expected = {
        {1, "grpSp", rotated_group}, {1, "cxnSp", "forme \"cloud\" non prise en charge, importée comme rectangle"}};
    EXPECT_EQ(result.report.warnings, expected);
}

}  // namespace
}  // namespace brivane::interop
