// The colour rules of the import: which child of a colour element gives the colour,
// how the theme's colour map and scheme answer, the alpha, and fills.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "brivane-interop/src/pptx/read/importer.hpp"
#include "brivane-interop/src/pptx/xml/parse.hpp"
#include "brivane-interop/tests/import_test_support.hpp"

namespace brivane::interop::read {
namespace {

using test::rgb;

// Shared setup for the colour and fill tests: an importer with a tiny theme, and a parser for XML
// fragments. gtest builds a fresh fixture for each test, so a theme entry or warning added in one
// test is gone in the next.
class ImportColor : public ::testing::Test {
protected:
    // The map renames a key before the scheme is asked: bg1 becomes lt1, then white. accent2 is
    // left out of the map on purpose for the cases below, where a key without a mapping is looked
    // up under its own name.
    ImportColor() {
        importer_.theme.color_map = {{"bg1", "lt1"}, {"tx1", "dk1"}};
        importer_.theme.scheme = {{"lt1", rgb(0xFFFFFF)}, {"dk1", rgb(0x111111)}, {"accent2", rgb(0xC0504D)}};
    }

    // The first element of `text`, kept alive by the fixture.
    xml::Node element(const std::string& text) {
        // The wrapper element declares the `a` prefix so that the fragments need not. Empty text
        // would leave it without a child, so callers pass a whole element.
        auto parsed = xml::parse("colors.xml", R"(<x xmlns:a="urn:a">)" + text + "</x>", 1 << 20);
        // EXPECT rather than ASSERT, because gtest's fatal assertions only compile in functions
        // returning void. The streamed error is evaluated only on failure, so a parsed document is
        // not asked for an error it lacks.
        EXPECT_TRUE(parsed.has_value()) << parsed.error().display();
        documents_.push_back(std::move(parsed).value_or(xml::Document{}));
        return documents_.back().document_element().first_child();
    }

    // Declared before `importer_` because members are built in declaration order and the
    // importer's initializer uses it.
    Package package_;
    Importer importer_{.default_font = "Inter", .report = {}, .theme = {}, .package = package_, .scale = 2,
                       .assets = {}, .media = {}, .media_by_content = {}, .default_color = {}, .summaries = {},
                       .media_counters = {}, .chart_cells = {}, .default_text_style = {}, .contents = {},
                       .slide_size = {}};
    // Grows by one document per call of `element()`; nothing is removed before the fixture is
    // destroyed at the end of the test.
    std::vector<xml::Document> documents_;
};

// Two failures must stay apart: a child without a usable colour is passed over, while a child
// whose value is present but malformed ends the walk with no colour, even when a good sibling
// follows.
TEST_F(ImportColor, TheFirstChildThatGivesAValueWins) {
    struct Case {
        const char* label;
        std::string children;
        std::optional<Color> expected;
    };
    // Alpha counts in 100000ths: 50000 is half of 255, 127.5, rounded to 128. Values outside 0 to
    // 100000 are clamped, so 150000 gives 255 and -1 gives 0. In an eight-digit value the last two
    // digits are the alpha, so 11223344 has alpha 0x44 until an alpha child replaces it. An alpha
    // that does not read, such as "50%", leaves the colour as it was.
    const Case cases[] = {
        {"sRGB", R"(<a:srgbClr val="1a2B3c"/>)", rgb(0x1A2B3C)},
        {"sRGB with its own alpha", R"(<a:srgbClr val="11223344"/>)", rgb(0x112233, 0x44)},
        {"a system colour's last value", R"(<a:sysClr val="window" lastClr="FAFAFA"/>)", rgb(0xFAFAFA)},
        {"a system colour without one lets the walk go on",
         R"(<a:sysClr val="window"/><a:srgbClr val="010203"/>)", rgb(0x010203)},
        {"a value that does not read ends the walk", R"(<a:srgbClr val="12345G"/><a:srgbClr val="010203"/>)",
         std::nullopt},
        {"so does a bad last value", R"(<a:sysClr lastClr="#12"/><a:srgbClr val="010203"/>)", std::nullopt},
        {"a scheme colour through the map", R"(<a:schemeClr val="bg1"/>)", rgb(0xFFFFFF)},
        {"a key the map lacks stands for itself", R"(<a:schemeClr val="accent2"/>)", rgb(0xC0504D)},
        {"a scheme colour not found lets the walk go on",
         R"(<a:schemeClr val="accent6"/><a:prstClr val="red"/><a:srgbClr val="010203"/>)", rgb(0x010203)},
        {"other forms give nothing", R"(<a:prstClr val="red"/><a:hslClr hue="0" sat="0" lum="0"/>)", std::nullopt},
        {"alpha 50000", R"(<a:schemeClr val="accent2"><a:alpha val="50000"/></a:schemeClr>)", rgb(0xC0504D, 128)},
        {"alpha replaces the hex alpha", R"(<a:srgbClr val="11223344"><a:alpha val="100000"/></a:srgbClr>)",
         rgb(0x112233)},
        {"alpha clamped above", R"(<a:srgbClr val="112233"><a:alpha val="150000"/></a:srgbClr>)", rgb(0x112233)},
        {"alpha clamped below", R"(<a:srgbClr val="112233"><a:alpha val="-1"/></a:srgbClr>)", rgb(0x112233, 0)},
        {"an alpha that does not read", R"(<a:srgbClr val="112233"><a:alpha val="50%"/></a:srgbClr>)",
         rgb(0x112233)},
        {"nothing", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The element passed is the parent, not the colour itself: `color_from` walks its
        // children.
        EXPECT_EQ(importer_.color_from(element("<a:solidFill>" + c.children + "</a:solidFill>")), c.expected);
    }
    // Checked once after the loop, so it covers all the cases: a colour that is missing or does
    // not read is not reported here.
    EXPECT_TRUE(importer_.report.warnings.empty());
}

// The values PowerPoint's own palette shows for its theme shades and tints.
TEST_F(ImportColor, ModifiersChangeTheColourInDocumentOrder) {
    // Two more theme colours for the cases below; `color_map` has no entry for either, so they are
    // found by their own names.
    importer_.theme.scheme.insert_or_assign("accent3", rgb(0x9BBB59));
    importer_.theme.scheme.insert_or_assign("dk2", rgb(0x1F497D));
    struct Case {
        const char* label;
        std::string form;
        Color expected;
    };
    // Traced: 1F497D has HSL luminance 0.306; times 0.75 that is 0.229, which with hue and
    // saturation kept gives 17375E. The tint of black leaves 0.25 in linear light, which is 0.537
    // in sRGB, or 0x89. Hue counts in 60000ths of a degree, so 10800000 is 180 degrees, red to
    // cyan. Black plus 50 % then halved is 25 %, 0x40; the other order would give about 0x80.
    const Case cases[] = {
        {"lighter 60 %", R"(<a:schemeClr val="accent3"><a:lumMod val="40000"/><a:lumOff val="60000"/></a:schemeClr>)",
         rgb(0xD7E4BD)},
        {"darker 25 %", R"(<a:schemeClr val="dk2"><a:lumMod val="75000"/></a:schemeClr>)", rgb(0x17375E)},
        {"a tint in linear light", R"(<a:srgbClr val="000000"><a:tint val="75000"/></a:srgbClr>)", rgb(0x898989)},
        {"a shade in linear light", R"(<a:srgbClr val="FFFFFF"><a:shade val="50000"/></a:srgbClr>)", rgb(0xBCBCBC)},
        {"saturation off", R"(<a:srgbClr val="9BBB59"><a:satMod val="0"/></a:srgbClr>)", rgb(0x8A8A8A)},
        {"a luminance past white stays white", R"(<a:srgbClr val="808080"><a:lumOff val="90000"/></a:srgbClr>)",
         rgb(0xFFFFFF)},
        {"hue turned half round", R"(<a:srgbClr val="FF0000"><a:hueOff val="10800000"/></a:srgbClr>)", rgb(0x00FFFF)},
        {"alpha then its modulation", R"(<a:srgbClr val="112233"><a:alpha val="50000"/><a:alphaMod val="50000"/></a:srgbClr>)",
         rgb(0x112233, 64)},
        {"order matters", R"(<a:srgbClr val="000000"><a:lumOff val="50000"/><a:lumMod val="50000"/></a:srgbClr>)",
         rgb(0x404040)},
        {"a value that does not read is passed over", R"(<a:srgbClr val="9BBB59"><a:lumMod val="x"/></a:srgbClr>)",
         rgb(0x9BBB59)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(importer_.color_from(element("<a:solidFill>" + c.form + "</a:solidFill>")), c.expected);
    }
}

// Checks which fill element decides, and what brush comes of it when its colours only partly
// resolve.
TEST_F(ImportColor, AFillIsTheFirstFillElementOfItsProperties) {
    // `named` tells whether the properties hold a fill element at all, `brush` what it yields.
    // Named without a brush covers both an explicit "no fill" and a fill whose colour fails; not
    // named means the properties say nothing about a fill.
    struct Case {
        const char* label;
        std::string properties;
        bool named;
        std::optional<draw::Brush> brush;
    };
    // The stops are made awkward: the first has a scheme key that the theme lacks and must be
    // dropped, and the other two stand in reverse order and must come out sorted, 0.5 before 1.
    // The angle is 2700000 / 60000 = 45 degrees.
    const std::string two_stops = R"(<a:gradFill><a:gsLst><a:gs pos="0"><a:schemeClr val="missing"/></a:gs>)"
                                  R"(<a:gs pos="100000"><a:srgbClr val="FF0000"/></a:gs>)"
                                  R"(<a:gs pos="50000"><a:srgbClr val="0000FF"/></a:gs></a:gsLst>)"
                                  R"(<a:lin ang="2700000" scaled="0"/></a:gradFill>)";
    draw::Gradient gradient{.kind = draw::Gradient::Kind::Linear,
                            .stops = {{0.5, rgb(0x0000FF)}, {1, rgb(0xFF0000)}},
                            .angle = 45,
                            .scaled = false};
    // Starts from the linear gradient to share its stops, then resets the angle, since the path
    // form has no direction. The edges are the `fillToRect` values over 100000: 25000 becomes 0.25
    // and 75000 becomes 0.75.
    draw::Gradient circle = gradient;
    circle.kind = draw::Gradient::Kind::Circle;
    circle.angle = 0;
    circle.left = circle.top = 0.25;
    circle.right = circle.bottom = 0.75;
    const std::string path = R"(<a:gradFill><a:gsLst><a:gs pos="50000"><a:srgbClr val="0000FF"/></a:gs>)"
                             R"(<a:gs pos="100000"><a:srgbClr val="FF0000"/></a:gs></a:gsLst><a:path path="circle">)"
                             R"(<a:fillToRect l="25000" t="25000" r="75000" b="75000"/></a:path></a:gradFill>)";
    // The bad solid colour followed by a good gradient shows that there is no falling back: the
    // first fill element decides even when it yields nothing. The pattern has no background
    // colour, and white is expected in its place. The last case nests a solid fill in the outline,
    // which must not count as the shape's own fill.
    const Case cases[] = {
        {"solid", R"(<a:solidFill><a:srgbClr val="112233"/></a:solidFill>)", true, rgb(0x112233)},
        {"solid first, whatever follows", R"(<a:solidFill><a:srgbClr val="bad"/></a:solidFill>)" + two_stops, true,
         std::nullopt},
        {"a gradient's stops that resolve, in order, and its direction", two_stops, true, gradient},
        {"a gradient out from its focus", path, true, circle},
        {"no stop resolves", R"(<a:gradFill><a:gsLst><a:gs pos="0"><a:prstClr val="red"/></a:gs></a:gsLst></a:gradFill>)",
         true, std::nullopt},
        {"a pattern", R"(<a:pattFill prst="dkVert"><a:fgClr><a:srgbClr val="000000"/></a:fgClr></a:pattFill>)", true,
         draw::Pattern{"dkVert", rgb(0x000000), rgb(0xFFFFFF)}},
        {"no fill", "<a:noFill/>", true, std::nullopt},
        {"no fill element", R"(<a:ln><a:solidFill><a:srgbClr val="112233"/></a:solidFill></a:ln>)", false,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const FillChoice choice = importer_.fill_choice(element("<p:spPr>" + c.properties + "</p:spPr>"));
        EXPECT_EQ(choice.named, c.named);
        EXPECT_EQ(choice.brush, c.brush);
        // None of the cases holds a picture fill, so the picture part of the choice must stay
        // unset throughout.
        EXPECT_FALSE(choice.picture);
    }
    // The first stop means the first after sorting and dropping, here the blue one at 0.5.
    EXPECT_EQ(page_color(gradient), rgb(0x0000FF)) << "a page under a gradient takes its first stop";
}

}  // namespace
}  // namespace brivane::interop::read
