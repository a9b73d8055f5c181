// Lines and connectors: along the diagonal of their frame that their flips name,
// turned with the frame; their colour and width from the shape style's line
// reference when their outline names none.

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-interop/tests/import_test_support.hpp"

namespace brivane::interop {
namespace {

using namespace test;

// The deck's frame of the segment from (x0, y0) to (x1, y1): as long as the
// segment, 0 high, centred on its middle, turned by its angle.
model::Transform line_segment(double x0, double y0, double x1, double y1) {
    // The order of the ends matters: swapping them turns the angle by 180 degrees. Since y points
    // down, a positive angle runs clockwise on the slide.
    double angle = std::atan2(y1 - y0, x1 - x0) * 180 / std::numbers::pi;
    // atan2 gives -180 to 180, while the expected frames use 0 to 360. From (10, 120) to (210, 20)
    // it gives -26.57, which becomes 333.43.
    if (angle < 0) angle += 360;
    const double length = std::hypot(x1 - x0, y1 - y0);
    // The frame is stored unturned, so x is the middle less half the length, and y is the middle
    // itself as the height is 0. From (10, 20) to (210, 120) the length is 223.607 and the middle
    // (110, 70), which gives x = -1.803 and y = 70.
    return {(x0 + x1) / 2 - length / 2, (y0 + y1) / 2, length, 0, angle};
}

// Checks field by field, as a square root and an arctangent seldom round to equal doubles. None of
// the checks stops the test, so a failure shows all the fields that differ. Rotations are not
// reduced first: 0 and 360 count as different.
void expect_line_near(const model::Transform& got, const model::Transform& expected) {
    EXPECT_NEAR(got.x, expected.x, 1e-9);
    EXPECT_NEAR(got.y, expected.y, 1e-9);
    EXPECT_NEAR(got.w, expected.w, 1e-9);
    EXPECT_NEAR(got.h, expected.h, 1e-9);
    EXPECT_NEAR(got.rotation, expected.rotation, 1e-9);
}

// Names colour and width in full, so the cases about geometry do not depend on any style
// reference.
const std::string black_line = R"(<a:ln w="12700"><a:solidFill><a:srgbClr val="000000"/></a:solidFill></a:ln>)";

TEST(ImportLine, ALineRunsAlongTheDiagonalItsFlipsName) {
    struct Case {
        const char* label;
        std::string xfrm;
        model::Transform expected;
    };
    // The line starts at the frame's top left corner unless a flip moves the start: flipH to the
    // right edge, flipV to the bottom. A box from (10, 20) to (210, 120) flipped across thus runs
    // from (210, 20) to (10, 120). The vertical line flipped up has length 100 and angle 270, so
    // its frame is (0, 70, 100, 0), wider than the file's frame of width 0.
    const Case cases[] = {
        {"down to the right", xfrm_xml(10, 20, 200, 100), line_segment(10, 20, 210, 120)},
        {"flipped across", xfrm_xml(10, 20, 200, 100, R"( flipH="1")"), line_segment(210, 20, 10, 120)},
        {"flipped up", xfrm_xml(10, 20, 200, 100, R"( flipV="1")"), line_segment(10, 120, 210, 20)},
        {"flipped both ways", xfrm_xml(10, 20, 200, 100, R"( flipH="1" flipV="1")"), line_segment(210, 120, 10, 20)},
        {"horizontal", xfrm_xml(10, 20, 200, 0), {10, 20, 200, 0, 0}},
        {"turned a quarter", xfrm_xml(10, 20, 200, 0, R"( rot="5400000")"), {10, 20, 200, 0, 90}},
        {"vertical, up", xfrm_xml(50, 20, 0, 100, R"( flipV="1")"), line_segment(50, 120, 50, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The last argument replaces the default shape tag, so these lines are read as connectors.
        const PptxImport result = imported(slide_with_tree(
            sp_xml("L", c.xfrm + R"(<a:prstGeom prst="straightConnector1"/>)" + black_line, "", "", "p:cxnSp")));
        const std::vector<Shown> elements = shown(result.deck.slides.at(0));
        ASSERT_EQ(elements.size(), 1u);
        expect_line_near(elements[0].transform, c.expected);
        // get_if gives null when the element is of another kind, so the assertion below must come
        // before the pointer is used.
        const auto* line = std::get_if<model::ShapeElement>(&elements[0].kind);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->shape.tag, model::ShapeKind::Line);
        EXPECT_TRUE(result.report.warnings.empty()) << "a line's flips are carried";
    }
}

// Here the line is an ordinary shape with the preset "line", not a connector. The ratio is 2 both
// ways, so the angle of 45 degrees survives and only the length doubles.
TEST(ImportLine, ALineInsideAScaledGroupKeepsItsEnds) {
    // The group doubles its children: the segment from (10, 20) to (60, 70) in the
    // group's space lands from (20, 40) to (120, 140).
    const PptxImport result = imported(slide_with_tree(group_xml(
        "G",
        R"(<a:xfrm><a:off x="0" y="0"/><a:ext cx=")" + emu(400) + R"(" cy=")" + emu(400) +
            R"("/><a:chOff x="0" y="0"/><a:chExt cx=")" + emu(200) + R"(" cy=")" + emu(200) + R"("/></a:xfrm>)",
        sp_xml("L", xfrm_xml(10, 20, 50, 50) + R"(<a:prstGeom prst="line"/>)" + black_line))));
    const std::vector<Shown> elements = shown(result.deck.slides.at(0));
    ASSERT_EQ(elements.size(), 1u);
    expect_line_near(elements[0].transform, line_segment(20, 40, 120, 140));
}

TEST(ImportLine, TheShapeStylesLineReferenceGivesColourAndWidth) {
    struct Case {
        const char* label;
        std::string outline, style;
        // nullopt stands for a line that comes in without a stroke; the element itself is still
        // expected.
        std::optional<model::Stroke> expected;
    };
    const std::string accent = R"(<a:schemeClr val="accent1"/>)";
    // The fill reference has idx 0, which means no fill although it names a colour; the last check
    // of the loop relies on it.
    const auto reference = [&](std::string_view idx) {
        return R"(<p:style><a:lnRef idx=")" + std::string(idx) + R"(">)" + accent +
               R"(</a:lnRef><a:fillRef idx="0"><a:schemeClr val="accent1"/></a:fillRef></p:style>)";
    };
    // The idx counts from 1 in the theme's line styles. 12700 EMU are one point or 2 slide units,
    // so the second style's 25400 gives 4 and the first one's 9525 gives 1.5. Colour and width are
    // settled separately: an outline of 50800 takes the style's colour with its own width of 8,
    // and one that names red keeps the style's width of 4.
    const Case cases[] = {
        {"no ln: the style's colour and its line style's width", "", reference("2"), model::Stroke{rgb(0x4F81BD), 4}},
        {"the first line style", "", reference("1"), model::Stroke{rgb(0x4F81BD), 1.5}},
        {"a line style the theme lacks: three quarters of a point", "", reference("7"),
         model::Stroke{rgb(0x4F81BD), 1.5}},
        {"an ln naming only its width", R"(<a:ln w="50800"/>)", reference("1"), model::Stroke{rgb(0x4F81BD), 8}},
        {"an ln's own colour wins", R"(<a:ln><a:solidFill><a:srgbClr val="FF0000"/></a:solidFill></a:ln>)",
         reference("2"), model::Stroke{rgb(0xFF0000), 4}},
        {"noFill wins", R"(<a:ln><a:noFill/></a:ln>)", reference("2"), std::nullopt},
        {"idx 0 is no line", "", reference("0"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Parts parts = slide_with_tree(
            sp_xml("L", xfrm_xml(10, 20, 200, 0) + R"(<a:prstGeom prst="line"/>)" + c.outline, c.style, "", "p:cxnSp"));
        std::string& theme = parts["ppt/theme/theme1.xml"];
        // 28 is the length of the empty fmtScheme tag being searched for, so the two must change
        // together. If the theme no longer held that tag, replace would throw on the failed search
        // and the test would fail here. The three styles put in are what idx 1 and 2 find and idx
        // 7 misses.
        theme.replace(theme.find(R"(<a:fmtScheme name="Office"/>)"), 28,
                      R"(<a:fmtScheme name="Office"><a:fillStyleLst/><a:lnStyleLst><a:ln w="9525"/>)"
                      R"(<a:ln w="25400"/><a:ln w="38100"/></a:lnStyleLst></a:fmtScheme>)");
        const PptxImport result = imported(parts);
        const std::vector<Shown> elements = shown(result.deck.slides.at(0));
        ASSERT_EQ(elements.size(), 1u);
        const auto* line = std::get_if<model::ShapeElement>(&elements[0].kind);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->stroke, c.expected);
        EXPECT_EQ(line->fill, std::nullopt);
    }
}

}  // namespace
}  // namespace brivane::interop
