// Shapes, connectors and text boxes: kinds from presets, corner radii, fills and
// outlines, text bodies flattened into one text element, and which elements a
// shape gives.

#include <algorithm>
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
using Tag = model::ShapeKind::Tag;

// Fields are x, y, width, height and rotation in deck units. At 2 units a point, one unit is 6350
// EMU, so the EMU lengths in the XML below become deck lengths by dividing by 6350: 25400 gives 4.
const model::Transform frame200x100{10, 20, 200, 100, 0};
// The text frame of that shape, inside the format's default insets: 0.1 inch on the
// sides and 0.05 inch above and below, at 2 units a point.
const model::Transform inset200x100{24.4, 27.2, 171.2, 85.6, 0};
// Puts each shape that uses it at frame200x100. The numbers here and in that constant have to
// change together, and inset200x100 with them.
const std::string geometry = xfrm_xml(10, 20, 200, 100);
const std::string solid_red = R"(<a:solidFill><a:srgbClr val="FF0000"/></a:solidFill>)";

// Builds the element a case expects. What a test leaves out stands for "none": no fill, no
// outline, square corners. A case that names only a tag therefore also asserts that the import
// invented no colour.
model::ShapeElement shape(Tag tag, std::optional<Color> fill = std::nullopt,
                          std::optional<model::Stroke> stroke = std::nullopt, double radius = 0) {
    return {.shape = {tag, {}}, .fill = fill, .stroke = stroke, .corner_radius = radius};
}

// The import of one slide whose tree is `tree`.
PptxImport slide_of(const std::string& tree) { return imported(slide_with_tree(tree)); }

// Each case is a shape of the same frame with its own geometry, so the radii can be worked out
// from the 100-unit short side. Cases without a warning text check that the import stays silent.
TEST(ImportShape, KindsComeFromThePresetGeometry) {
    struct Case {
        const char* label;
        std::string properties;  // spPr after its xfrm
        Tag tag;
        double radius = 0;
        std::string warning = {};
        std::string element = "p:sp";
    };
    // The empty avLst leaves the preset's adjustments at their defaults, which is why the plain
    // rightArrow reports lost proportions while the one with its own adj2 does not.
    const auto preset = [](std::string_view name) {
        return R"(<a:prstGeom prst=")" + std::string(name) + R"("><a:avLst/></a:prstGeom>)";
    };
    const auto round_rect = [](std::string_view guides) {
        return R"(<a:prstGeom prst="roundRect"><a:avLst>)" + std::string(guides) + "</a:avLst></a:prstGeom>";
    };
    // An arrow head is adj2 hundred-thousandths of the short side: the default 50000 gives 50
    // units, a quarter of the width, and is reported; 80000 gives 80 units, 0.4 of 200, and is
    // not. A corner radius follows the same rule: 25000 gives 25, and the default 16667 gives
    // 16.667. A radius past half the side is kept as read, so 80000.5 gives 80.0005 and not 50. A
    // guide that can't be read falls back to the default without a warning.
    const Case cases[] = {
        {"rect", preset("rect"), Tag::Rectangle},
        {"no prst is a rectangle", "<a:prstGeom/>", Tag::Rectangle},
        {"neither prstGeom nor custGeom", "", Tag::Rectangle},
        {"ellipse", preset("ellipse"), Tag::Ellipse},
        {"triangle", preset("triangle"), Tag::Triangle},
        {"rightArrow, its head half its height long", preset("rightArrow"), Tag::Arrow, 0,
         "proportions de la flèche non portées, flèche de l'éditeur"},
        {"rightArrow, its head 0.4 of its width long",
         R"(<a:prstGeom prst="rightArrow"><a:avLst><a:gd name="adj2" fmla="val 80000"/></a:avLst></a:prstGeom>)",
         Tag::Arrow},
        {"star5, as the deck draws it",
         R"(<a:prstGeom prst="star5"><a:avLst><a:gd name="hf" fmla="val 100000"/>)"
         R"(<a:gd name="vf" fmla="val 100000"/></a:avLst></a:prstGeom>)",
         Tag::Star},
        {"line", preset("line"), Tag::Line},
        {"a straight connector", preset("straightConnector1"), Tag::Line, 0, "", "p:cxnSp"},
        {"cloud", preset("cloud"), Tag::Rectangle, 0, "forme \"cloud\" non prise en charge, importée comme rectangle"},
        {"names are exact", preset("Ellipse"), Tag::Rectangle, 0,
         "forme \"Ellipse\" non prise en charge, importée comme rectangle"},
        {"roundRect without avLst", R"(<a:prstGeom prst="roundRect"/>)", Tag::Rectangle, 100 * 16667 / 100000.0},
        {"roundRect val 50000", round_rect(R"(<a:gd name="adj" fmla="val 50000"/>)"), Tag::Rectangle, 50},
        {"the value trimmed, past half the side", round_rect(R"(<a:gd name="adj" fmla="val  80000.5 "/>)"),
         Tag::Rectangle, 80.0005},
        {"the first adj decides",
         round_rect(
             R"(<a:gd name="x" fmla="val 1"/><a:gd name="adj" fmla="val 25000"/><a:gd name="adj" fmla="val 1"/>)"),
         Tag::Rectangle, 25},
        {"an unreadable value", round_rect(R"(<a:gd name="adj" fmla="val abc"/>)"), Tag::Rectangle, 16.667},
        {"another formula", round_rect(R"(<a:gd name="adj" fmla="*/ 1 2 3"/>)"), Tag::Rectangle, 16.667},
        {"\"val\" without its space", round_rect(R"(<a:gd name="adj" fmla="val5000"/>)"), Tag::Rectangle, 16.667},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const PptxImport result = slide_of(sp_xml("F", geometry + c.properties, "", "", c.element));
        // A line runs along its frame's diagonal (import_line_test).
        const model::Transform diagonal{110 - std::hypot(200, 100) / 2, 70, std::hypot(200, 100), 0,
                                        std::atan2(100, 200) * 180 / std::numbers::pi};
        // The diagonal keeps the centre of the frame, (110, 70), and turns about it. Its length is
        // hypot(200, 100), about 223.6, so x is 110 - 111.8 = -1.8; the height is 0 and the angle
        // about 26.57 degrees. The other kinds keep the frame as it is.
        const std::vector<Shown> expected = {
            {c.tag == Tag::Line ? diagonal : frame200x100, shape(c.tag, std::nullopt, std::nullopt, c.radius)}};
        EXPECT_EQ(shown(result.deck.slides.at(0)), expected);
        // The whole list is compared, so an unexpected extra warning fails the case too. The 1 is
        // the slide's number, counted from one, and "F" the name given to the shape above.
        std::vector<InteropWarning> warnings;
        if (!c.warning.empty()) warnings.push_back({1, "F", c.warning});
        EXPECT_EQ(result.report.warnings, warnings);
    }
}

TEST(ImportShape, AHugeCornerRadiusDropsTheShape) {
    // 2 × 10^12 EMU a side: a corner of 10^300 % of it leaves the double range.
    const std::string huge =
        R"(<a:xfrm><a:off x="0" y="0"/><a:ext cx="2000000000000" cy="2000000000000"/></a:xfrm>)"
        R"(<a:prstGeom prst="roundRect"><a:avLst><a:gd name="adj" fmla="val 1e300"/></a:avLst></a:prstGeom>)" +
        solid_red;
    // The second shape shows that dropping one shape doesn't stop the import of those after it.
    const PptxImport result =
        slide_of(sp_xml("Énorme", huge, R"(<p:txBody><a:p><a:r><a:t>reste</a:t></a:r></a:p></p:txBody>)") +
                 sp_xml("Petit", geometry));
    // Two elements from two shapes: the text of the first, whose own rectangle is gone, then the
    // second shape. The size is asserted before the indexing below, since ASSERT_EQ leaves the
    // test when it fails.
    const std::vector<Shown> elements = shown(result.deck.slides.at(0));
    // The text over it has no radius and stays.
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<model::TextElement>(elements[0].kind));
    EXPECT_EQ(elements[1].transform, frame200x100);
    // One warning for the whole shape: keeping its text adds no second one.
    const std::vector<InteropWarning> expected = {{1, "Énorme", geometry_out_of_range}};
    EXPECT_EQ(result.report.warnings, expected);
}

// Covers the order of precedence: a fill or line element in spPr decides, and the p:style
// reference counts only when there is none. The two are settled apart, so a shape can refuse the
// style's fill and still take its outline.
TEST(ImportShape, FillsAndOutlines) {
    struct Case {
        const char* label;
        std::string properties;  // spPr after its xfrm and preset
        std::string style;       // p:style
        std::optional<Color> fill;
        std::optional<model::Stroke> stroke;
        std::string warning = {};
    };
    // Offers both a fill (accent2, C0504D in the test theme) and a green outline. Cases that
    // expect no fill use it so that a wrong fall back to the style would show up as C0504D.
    const std::string accent2_ref = R"(<p:style><a:lnRef idx="2"><a:srgbClr val="00FF00"/></a:lnRef>)"
                                    R"(<a:fillRef idx="1"><a:schemeClr val="accent2"/></a:fillRef></p:style>)";
    // The theme of these tests has no line styles: three quarters of a point.
    const model::Stroke green_outline{rgb(0x00FF00), 1.5};
    // Has no lnRef, so the case that uses it expects neither fill nor outline.
    const std::string none_ref = R"(<p:style><a:fillRef idx="0"><a:schemeClr val="accent2"/></a:fillRef></p:style>)";
    // The stop at position 0 is also the first one written, so the case can't tell the two
    // readings of "first" apart.
    const std::string gradient = R"(<a:gradFill><a:gsLst><a:gs pos="0"><a:srgbClr val="0000FF"/></a:gs>)"
                                 R"(<a:gs pos="100000"><a:srgbClr val="FF0000"/></a:gs></a:gsLst></a:gradFill>)";
    const auto line = [](std::string_view attributes, std::string_view inner) {
        return "<a:ln" + std::string(attributes) + ">" + std::string(inner) + "</a:ln>";
    };
    // Half alpha is 50000 of 100000, and 127.5 of 255 rounds to 128. Widths go from EMU to deck
    // units: 25400 is 2 points, so 4 units, and a missing or unreadable w is 0.75 point, so 1.5
    // units. An element that is present but gives no colour (an unknown scheme colour, a group
    // fill outside a group, a picture that can't be used) still counts as the shape's own choice,
    // so the style's fill stays out. An outline whose colour doesn't resolve is dropped and not
    // drawn in some default colour.
    const Case cases[] = {
        {"solid", solid_red, "", rgb(0xFF0000), std::nullopt},
        {"a scheme colour at half alpha",
         R"(<a:solidFill><a:schemeClr val="accent2"><a:alpha val="50000"/></a:schemeClr></a:solidFill>)", "",
         rgb(0xC0504D, 128), std::nullopt},
        {"noFill wins", "<a:noFill/>" + solid_red, accent2_ref, std::nullopt, green_outline},
        {"a picture fill whose media is no picture", R"(<a:blipFill><a:blip r:embed="rId1"/></a:blipFill>)",
         accent2_ref, std::nullopt, green_outline,
         "média \"ppt/slideLayouts/slideLayout1.xml\" ignoré (formats pris en charge : PNG, JPEG)"},
        {"a solid fill that does not resolve keeps the style out",
         R"(<a:solidFill><a:schemeClr val="accent6"/></a:solidFill>)", accent2_ref, std::nullopt, green_outline},
        {"a group fill keeps it out too", "<a:grpFill/>", accent2_ref, std::nullopt, green_outline},
        {"no fill element: the style's fill reference", "", accent2_ref, rgb(0xC0504D), green_outline},
        {"a reference of idx 0 is no fill", "", none_ref, std::nullopt, std::nullopt},
        {"an outline without w is three quarters of a point", line("", solid_red), "", std::nullopt,
         model::Stroke{rgb(0xFF0000), 1.5}},
        {"w in EMU", line(R"( w="25400")", solid_red), "", std::nullopt, model::Stroke{rgb(0xFF0000), 4}},
        {"an unreadable w", line(R"( w="2pt")", solid_red), "", std::nullopt, model::Stroke{rgb(0xFF0000), 1.5}},
        {"an outline with noFill", line(R"( w="25400")", "<a:noFill/>" + solid_red), "", std::nullopt, std::nullopt},
        {"a gradient outline takes its first stop", line(R"( w="25400")", gradient), "", std::nullopt,
         model::Stroke{rgb(0x0000FF), 4}, "contour en dégradé ou à motif tracé de sa première couleur"},
        {"an outline whose colour does not resolve", line("", R"(<a:solidFill><a:prstClr val="red"/></a:solidFill>)"),
         "", std::nullopt, std::nullopt},
        {"without a line of its own, the style's line reference", "",
         R"(<p:style><a:lnRef idx="2"><a:srgbClr val="00FF00"/></a:lnRef></p:style>)", std::nullopt, green_outline},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Every case keeps the ellipse, a kind other than the rectangle used as fallback, so a
        // fill that disturbed the reading of the geometry would be noticed.
        const PptxImport result =
            slide_of(sp_xml("F", geometry + R"(<a:prstGeom prst="ellipse"/>)" + c.properties, c.style));
        const std::vector<Shown> expected = {{frame200x100, shape(Tag::Ellipse, c.fill, c.stroke)}};
        EXPECT_EQ(shown(result.deck.slides.at(0)), expected);
        std::vector<InteropWarning> warnings;
        if (!c.warning.empty()) warnings.push_back({1, "F", c.warning});
        EXPECT_EQ(result.report.warnings, warnings);
    }
}

// A shadow without blur is the shape again under it, in the shadow's colour,
// moved by its distance in its direction; a blurred one is only said.
TEST(ImportShape, AHardShadowIsTheShapeAgainUnderIt) {
    // 10 points to the right, at 2 units a point.
    const auto shadowed = [](std::string_view preset, std::string_view look, std::string_view blur) {
        return sp_xml("Ombrée", geometry + R"(<a:prstGeom prst=")" + std::string(preset) + R"("/>)" + std::string(look) +
                                    R"(<a:effectLst><a:outerShdw dist="127000" dir="0" blurRad=")" + std::string(blur) +
                                    R"("><a:srgbClr val="000000"><a:alpha val="50000"/></a:srgbClr></a:outerShdw></a:effectLst>)");
    };
    // 127000 EMU are 10 points, so 20 units: x goes from 10 to 30. Direction 0 points right, which
    // leaves y, and the size never changes.
    const model::Transform moved{30, 20, 200, 100, 0};
    // The shadow's own alpha is kept: 50000 of 100000 is 128 of 255.
    const Color shade = rgb(0x000000, 128);
    // 12700 EMU are 1 point, so 2 units. The noFill matters: the shadow of an unfilled shape must
    // stay unfilled, or it would show through the shape.
    const std::string red_line = R"(<a:noFill/><a:ln w="12700"><a:solidFill><a:srgbClr val="FF0000"/></a:solidFill></a:ln>)";

    // The shadow comes first in the list because later elements lie over earlier ones. It replaces
    // the shape's colour by its own and keeps the kind.
    PptxImport result = slide_of(shadowed("ellipse", solid_red, "0"));
    EXPECT_EQ(shown(result.deck.slides.at(0)), (std::vector<Shown>{{moved, shape(Tag::Ellipse, shade)},
                                                                    {frame200x100, shape(Tag::Ellipse, rgb(0xFF0000))}}));
    EXPECT_TRUE(result.report.warnings.empty());

    result = slide_of(shadowed("rect", red_line, "0"));
    EXPECT_EQ(shown(result.deck.slides.at(0)),
              (std::vector<Shown>{{moved, shape(Tag::Rectangle, std::nullopt, model::Stroke{shade, 2})},
                                  {frame200x100, shape(Tag::Rectangle, std::nullopt, model::Stroke{rgb(0xFF0000), 2})}}))
        << "an outline's shadow is its outline";

    // A drawn shape's shadow is drawn too.
    result = slide_of(shadowed("hexagon", solid_red, "0"));
    // A hexagon is not one of the plain kinds, so only the count and the offset between the two
    // drawings are checked: 20 units in x and none in y, whatever frame the drawing itself gets.
    const std::vector<Shown> drawn = shown(result.deck.slides.at(0));
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_DOUBLE_EQ(drawn[0].transform.x, drawn[1].transform.x + 20);
    EXPECT_DOUBLE_EQ(drawn[0].transform.y, drawn[1].transform.y);

    // With a blur nothing is added under the shape. The one element left is the shape itself, and
    // the loss is reported in its place.
    result = slide_of(shadowed("ellipse", solid_red, "50800"));
    EXPECT_EQ(shown(result.deck.slides.at(0)).size(), 1u);
    ASSERT_EQ(result.report.warnings.size(), 1u);
    EXPECT_EQ(result.report.warnings[0].message, "ombre, lueur ou reflet non portés") << "blurred";
}

// Depth the deck cannot draw is named: a bevel, an extrusion or a camera that
// does not face the shape, the shape's own or its effect style's.
TEST(ImportShape, DepthIsNamedAsLost) {
    const std::string rect = geometry + R"(<a:prstGeom prst="rect"/>)" + solid_red;
    const std::string light = R"(<a:lightRig rig="threePt" dir="t"/>)";
    // The light rig comes along with each camera. The last case shows that a scene holding one is
    // not reported for that alone; what counts is where the camera looks from.
    const auto camera = [&](std::string_view inner) { return "<a:scene3d>" + std::string(inner) + light + "</a:scene3d>"; };
    struct Case {
        const char* label;
        std::string own;  // after the fill, in spPr
        bool lost;
    };
    // A camera counts as facing the shape when its preset is a front one and no rotation turns it.
    // The lon of 1200000 is in 60000ths of a degree, so 20 degrees, and is enough to be reported.
    // An empty sp3d has neither bevel nor extrusion and loses nothing.
    const Case cases[] = {
        {"a bevel", "<a:sp3d><a:bevelT/></a:sp3d>", true},
        {"an extrusion", R"(<a:sp3d extrusionH="76200"/>)", true},
        {"a camera from above", camera(R"(<a:camera prst="isometricTopUp"/>)"), true},
        {"a front camera turned",
         camera(R"(<a:camera prst="orthographicFront"><a:rot lat="0" lon="1200000" rev="0"/></a:camera>)"), true},
        {"a front camera on a flat shape", camera(R"(<a:camera prst="perspectiveFront"/>)") + "<a:sp3d/>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const PptxImport result = slide_of(sp_xml("D", rect + c.own));
        const std::vector<InteropWarning> expected =
            c.lost ? std::vector<InteropWarning>{{1, "D", "relief ou perspective 3-D non portés"}} : std::vector<InteropWarning>{};
        EXPECT_EQ(result.report.warnings, expected);
    }

    // The shape has no 3-D properties of its own here, and its line and fill references are idx 0,
    // so the warning can only come from the theme. An effectRef of idx 1 picks the first
    // effectStyle of the list.
    Parts parts = slide_with_tree(
        sp_xml("D", rect, R"(<p:style><a:lnRef idx="0"><a:srgbClr val="000000"/></a:lnRef><a:fillRef idx="0">)"
                          R"(<a:srgbClr val="000000"/></a:fillRef><a:effectRef idx="1"><a:srgbClr val="000000"/>)"
                          R"(</a:effectRef></p:style>)"));
    // A reference into parts, so the edit below is in place when parts is imported.
    std::string& theme = parts["ppt/theme/theme1.xml"];
    // The 28 is the length of the searched tag and must change with it, or the theme would no
    // longer be well-formed. If the tag is not in the theme, find gives npos and replace throws
    // std::out_of_range, so the test can't pass by leaving the theme unedited.
    theme.replace(theme.find(R"(<a:fmtScheme name="Office"/>)"), 28,
                  R"(<a:fmtScheme name="Office"><a:fillStyleLst/><a:lnStyleLst/><a:effectStyleLst><a:effectStyle>)"
                  R"(<a:effectLst/><a:sp3d><a:bevelT w="63500" h="25400"/></a:sp3d></a:effectStyle></a:effectStyleLst>)"
                  R"(<a:bgFillStyleLst/></a:fmtScheme>)");
    const std::vector<InteropWarning> styled = {{1, "D", "relief ou perspective 3-D non portés"}};
    EXPECT_EQ(imported(parts).report.warnings, styled) << "the effect style's bevel";
}

// A group fill is the fill of the nearest group around that names one of its own.
TEST(ImportShape, AGroupFillIsTheGroupsFill) {
    // The member only says that it wants its group's fill; any red in the result has to come from
    // a group around it.
    const std::string member = sp_xml("F", geometry + R"(<a:prstGeom prst="ellipse"/><a:grpFill/>)");
    // Frame and child frame are the same 1 by 1 square at the origin, so the group neither moves
    // nor scales its children and members keep frame200x100 even when groups are nested.
    const auto group = [](std::string_view fill, const std::string& children) {
        return group_xml("G", std::string(R"(<a:xfrm><a:off x="0" y="0"/><a:ext cx="1" cy="1"/><a:chOff x="0" y="0"/>)"
                                          R"(<a:chExt cx="1" cy="1"/></a:xfrm>)") +
                                  std::string(fill),
                         children);
    };
    // Three groups: one with a fill; one whose inner group passes the question on with a grpFill
    // of its own, so the search goes out to the red one; and one that names no fill, where the
    // member ends up unfilled and not in a default colour.
    const PptxImport result = imported(slide_with_tree(group(solid_red, member) +
                                                       group(solid_red, group("<a:grpFill/>", member)) +
                                                       group("", member)));
    const std::vector<Shown> expected = {
        {frame200x100, shape(Tag::Ellipse, rgb(0xFF0000))},
        {frame200x100, shape(Tag::Ellipse, rgb(0xFF0000))},
        {frame200x100, shape(Tag::Ellipse)},
    };
    EXPECT_EQ(shown(result.deck.slides.at(0)), expected) << "a group without a fill fills nothing";
}

// A shape filled with the background shows the page's fill: the slide's own, else
// its layout's or master's, else the theme's bg1.
TEST(ImportShape, ABackgroundFillIsThePagesFill) {
    std::string cut_out = sp_xml("B", geometry + R"(<a:prstGeom prst="ellipse"/>)");
    // Adds the attribute to the opening tag, at offset 5. This relies on sp_xml starting its
    // result with "<p:sp".
    cut_out.insert(std::string("<p:sp").size(), R"( useBgFill="1")");
    // The background goes right before the shape tree, where the format wants it, and the layout
    // is replaced as a whole. An empty string leaves that level without a background, so the
    // search goes on to the next one.
    const auto with_backgrounds = [&](std::string_view slide_bg, std::string_view layout_bg) {
        Parts parts = slide_with_tree(cut_out);
        std::string& slide = parts["ppt/slides/slide1.xml"];
        slide.insert(slide.find("<p:spTree>"), slide_bg);
        parts["ppt/slideLayouts/slideLayout1.xml"] = sheet_xml("p:sldLayout", layout_bg);
        return imported(parts);
    };
    struct Case {
        const char* label;
        std::string slide_bg, layout_bg;
        std::optional<Color> fill;
    };
    // The first case gives both levels a colour, so it proves the order and not just that a
    // background is found. With none at all the fill is bg1, white in the test theme, and not "no
    // fill".
    const Case cases[] = {
        {"the slide's own", solid_bg("00FF00"), solid_bg("0000FF"), rgb(0x00FF00)},
        {"the layout's", "", solid_bg("0000FF"), rgb(0x0000FF)},
        {"none: bg1", "", "", rgb(0xFFFFFF)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const PptxImport result = with_backgrounds(c.slide_bg, c.layout_bg);
        // The raw elements are counted as well: taking the page's fill must not add an element for
        // the background itself.
        const std::vector<model::Element>& elements = result.deck.slides.at(0).elements;
        ASSERT_EQ(elements.size(), 1u);
        EXPECT_EQ(shown(result.deck.slides.at(0)).at(0), (Shown{frame200x100, shape(Tag::Ellipse, c.fill)}));
        EXPECT_TRUE(result.report.warnings.empty());
    }

    // A picture can't be carried over as a shape's fill, so the shape stays, unfilled, with a
    // warning. any_of is used because the picture background may bring warnings of its own.
    const PptxImport pictured =
        with_backgrounds(R"(<p:bg><p:bgPr><a:blipFill><a:blip r:embed="rId9"/></a:blipFill></p:bgPr></p:bg>)", "");
    const std::vector<Shown> unfilled = {{frame200x100, shape(Tag::Ellipse)}};
    EXPECT_EQ(shown(pictured.deck.slides.at(0)), unfilled);
    EXPECT_TRUE(std::ranges::any_of(pictured.report.warnings, [](const InteropWarning& w) {
        return w.message == "forme remplie de l'image du fond : remplissage non porté";
    }));
}

// The title has no spPr, hence no frame of its own; it takes that of the layout's title
// placeholder. The style offers both a fill and a line, but only the fill is taken.
TEST(ImportShape, AShapeWithoutSpPrTakesTheStyleFillButNoOutline) {
    Parts parts = slide_with_tree(
        R"(<p:sp><p:nvSpPr><p:cNvPr id="2" name="F"/><p:cNvSpPr/><p:nvPr><p:ph type="title"/></p:nvPr></p:nvSpPr>)"
        R"(<p:style><a:lnRef idx="1"><a:srgbClr val="00FF00"/></a:lnRef>)"
        R"(<a:fillRef idx="3"><a:srgbClr val="0000FF"/></a:fillRef></p:style>)"
        R"(<p:txBody><a:bodyPr/><a:p><a:r><a:t>Titre</a:t></a:r></a:p></p:txBody></p:sp>)");
    // The type "title" is what ties the two shapes together. Without this layout shape nothing in
    // the test would give the title its frame200x100.
    parts["ppt/slideLayouts/slideLayout1.xml"] =
        tree_sheet_xml("p:sldLayout", sp_xml("T", geometry, "", R"(<p:ph type="title"/>)"));
    const PptxImport result = imported(parts);
    const std::vector<Shown> elements = shown(result.deck.slides.at(0));
    ASSERT_EQ(elements.size(), 2u) << "the shape and its text";
    EXPECT_EQ(elements[0], (Shown{frame200x100, shape(Tag::Rectangle, rgb(0x0000FF))}));
    EXPECT_TRUE(result.report.warnings.empty());
}

// The defaults are what a run without properties becomes: 18 points, so 36 at 2 units a point,
// regular, black, Calibri, left. Each case then names only what its XML changes.
model::TextElement text(std::string content, float size = 36, model::FontWeight weight = model::FontWeight::Regular,
                        Color color = rgb(0x000000), std::string family = "Calibri",
                        model::TextAlign align = model::TextAlign::Left) {
    return {.content = std::move(content),
            .font_family = std::move(family),
            .font_size = size,
            .weight = weight,
            .color = color,
            .align = align};
}

// The first run that isn't blank sets the style of the whole text. A later run that differs keeps
// its words, loses its look and causes one warning.
TEST(ImportShape, TextBodiesFlattenIntoOneTextElement) {
    struct Case {
        const char* label;
        std::string paragraphs;  // inside txBody
        model::TextElement expected;
        bool flattened = false;
        std::string lost = {};  // what the text-format warning names
    };
    const auto run = [](std::string_view properties, std::string_view t) {
        return "<a:r>" + std::string(properties) + "<a:t>" + std::string(t) + "</a:t></a:r>";
    };
    const auto p = [](std::string_view inner) { return "<a:p>" + std::string(inner) + "</a:p>"; };
    // Both run properties carry the same lang, and some runs have none at all; since those mix
    // without a warning, a language is not a difference of style.
    const std::string bold = R"(<a:rPr lang="fr-FR" b="1"/>)";
    const std::string plain = R"(<a:rPr lang="fr-FR"/>)";
    // Differences are judged on what is set and not on what shows: b="0" beside no b is reported
    // although both look regular. Alignment is not part of that check: a centred paragraph
    // followed by a right one gives centred text and no warning. Each paragraph end and each break
    // becomes one newline, so an empty paragraph leaves two in a row. A slide number shows 1, the
    // slide's real place, and not the stored 3. A size of 1000 is 10 points, so 20 units.
    const Case cases[] = {
        {"bold then regular: bold, flattened", p(run(bold, "Gras") + run(plain, " et maigre")),
         text("Gras et maigre", 36, model::FontWeight::Bold), true},
        {"a run of white space does not count", p(run(bold, "Gras") + run(plain, " ") + run(bold, "encore")),
         text("Gras encore", 36, model::FontWeight::Bold)},
        {"\"true\" is bold, other values are set but not bold",
         p(run(R"(<a:rPr b="true"/>)", "a")) + p(run(R"(<a:rPr b="0"/>)", "b")),
         text("a\nb", 36, model::FontWeight::Bold), true},
        {"b=\"0\" differs from no b", p(run(R"(<a:rPr b="0"/>)", "a") + run(plain, "b")), text("ab"), true},
        {"sz 2400 at scale 2", p(run(R"(<a:rPr sz="2400"/>)", "x")), text("x", 48)},
        {"an unreadable sz is none", p(run(R"(<a:rPr sz="24pt"/>)", "x")), text("x", 36)},
        {"colour and typeface of the first run, the theme's minor font by its reference",
         p(run(R"(<a:rPr><a:solidFill><a:schemeClr val="accent2"/></a:solidFill><a:latin typeface="+mn-lt"/></a:rPr>)",
               "x")),
         text("x", 36, model::FontWeight::Regular, rgb(0xC0504D), "Calibri")},
        {"a colour that does not resolve is the default",
         p(run(R"(<a:rPr><a:solidFill><a:schemeClr val="accent6"/></a:solidFill></a:rPr>)", "x")), text("x")},
        {"a later typeface differs", p(run(plain, "a") + run(R"(<a:rPr><a:latin typeface="Arial"/></a:rPr>)", "b")),
         text("ab"), true},
        {"a field counts as a run, a slide number's showing its slide",
         p(run(plain, "Page ") + R"(<a:fld id="{1}" type="slidenum"><a:rPr b="1"/><a:t>3</a:t></a:fld>)"),
         text("Page 1"), true},
        {"and another field its own text",
         p(run(plain, "Le ") + R"(<a:fld id="{2}" type="datetime1"><a:t>3/4/2024</a:t></a:fld>)"),
         text("Le 3/4/2024")},
        {"a space run between runs is kept", p(run(plain, "a") + R"(<a:r><a:t> </a:t></a:r>)" + run(plain, "b")),
         text("a b")},
        {"paragraphs and breaks, untrimmed",
         p(run(plain, " un ")) + p("") + p(run(plain, "deux") + "<a:br/>" + run(plain, "trois ")),
         text(" un \n\ndeux\ntrois ")},
        {"leading blank runs fix nothing", p(run(bold, "  ") + run(R"(<a:rPr sz="1000"/>)", "x")), text("  x", 20)},
        {"centred by the first paragraph",
         R"(<a:p><a:pPr algn="ctr"/>)" + run(plain, "a") + "</a:p>" + R"(<a:p><a:pPr algn="r"/>)" + run(plain, "b") +
             "</a:p>",
         text("a\nb", 36, model::FontWeight::Regular, rgb(0x000000), "Calibri", model::TextAlign::Center)},
        {"right", R"(<a:p><a:pPr algn="r"/>)" + run(plain, "a") + "</a:p>",
         text("a", 36, model::FontWeight::Regular, rgb(0x000000), "Calibri", model::TextAlign::Right)},
        {"justified is left, said", R"(<a:p><a:pPr algn="just"/>)" + run(plain, "a") + "</a:p>", text("a"), false,
         "justification, alignée à gauche"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The noFill leaves the shape nothing to draw, so the text is the only element expected,
        // in the inset frame and not in the shape's own.
        const PptxImport result =
            slide_of(sp_xml("T", geometry + "<a:noFill/>", "<p:txBody><a:bodyPr/>" + c.paragraphs + "</p:txBody>"));
        const std::vector<Shown> expected = {{inset200x100, c.expected}};
        EXPECT_EQ(shown(result.deck.slides.at(0)), expected);
        std::vector<InteropWarning> warnings;
        if (c.flattened)
            warnings.push_back({1, "T", "styles de texte multiples aplatis sur le style du premier segment"});
        if (!c.lost.empty()) warnings.push_back({1, "T", "mise en forme du texte non portée : " + c.lost});
        EXPECT_EQ(result.report.warnings, warnings);
    }
}

TEST(ImportShape, AShapeGivesItsShapeAndTextAsTheyShow) {
    struct Case {
        const char* label;
        std::string properties, body;
        std::vector<model::KnownElementKind> expected;
    };
    // The bold run comes first, so the whole text is expected bold, and the plain "!" after it
    // causes the flattening warning counted at the end.
    const std::string body = R"(<p:txBody><a:bodyPr/><a:p><a:r><a:rPr b="1"/><a:t>Bonjour</a:t></a:r>)"
                             R"(<a:r><a:t>!</a:t></a:r></a:p></p:txBody>)";
    // A run of one space and an empty paragraph: there is a text body, but nothing in it to show.
    const std::string blank = R"(<p:txBody><a:bodyPr/><a:p><a:r><a:t> </a:t></a:r></a:p><a:p/></p:txBody>)";
    const model::TextElement hello = text("Bonjour!", 36, model::FontWeight::Bold);
    // A shape gives an element of its own if it has a fill or an outline, and also if it has no
    // text to show, so that it never vanishes from the deck. Text always comes after its shape, to
    // lie over it.
    const Case cases[] = {
        {"text without fill or outline: a text element", "<a:noFill/>", body, {hello}},
        {"text on a filled ellipse: the ellipse, then the text",
         R"(<a:prstGeom prst="ellipse"/>)" + solid_red,
         body,
         {shape(Tag::Ellipse, rgb(0xFF0000)), hello}},
        {"text on an outlined shape",
         R"(<a:ln><a:solidFill><a:srgbClr val="FF0000"/></a:solidFill></a:ln>)",
         body,
         {shape(Tag::Rectangle, std::nullopt, model::Stroke{rgb(0xFF0000), 1.5}), hello}},
        {"a blank text is no text", solid_red, blank, {shape(Tag::Rectangle, rgb(0xFF0000))}},
        {"an empty, unfilled shape is still there", "<a:noFill/>", blank, {shape(Tag::Rectangle)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const PptxImport result = slide_of(sp_xml("T", geometry + c.properties, c.body));
        std::vector<Shown> expected;
        for (const model::KnownElementKind& kind : c.expected) {
            // The frame follows from the kind: text sits inside the insets, while the shape keeps
            // its full frame.
            expected.push_back({std::holds_alternative<model::TextElement>(kind) ? inset200x100 : frame200x100, kind});
        }
        EXPECT_EQ(shown(result.deck.slides.at(0)), expected);
        // The mixed bold and plain runs.
        const std::size_t warnings = c.body == body ? 1 : 0;
        // Only the number is checked here; the wording of the flattening warning is checked in
        // TextBodiesFlattenIntoOneTextElement.
        EXPECT_EQ(result.report.warnings.size(), warnings);
    }
}

}  // namespace
}  // namespace brivane::interop
