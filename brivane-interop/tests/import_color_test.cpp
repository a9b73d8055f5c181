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

class ImportColor : public ::testing::Test {
protected:
    ImportColor() {
        importer_.theme.color_map = {{"bg1", "lt1"}, {"tx1", "dk1"}};
        importer_.theme.scheme = {{"lt1", rgb(0xFFFFFF)}, {"dk1", rgb(0x111111)}, {"accent2", rgb(0xC0504D)}};
    }

    // The first element of `text`, kept alive by the fixture.
    xml::Node element(const std::string& text) {
        auto parsed = xml::parse("colors.xml", R"(<x xmlns:a="urn:a">)" + text + "</x>", 1 << 20);
        EXPECT_TRUE(parsed.has_value()) << parsed.error().display();
        documents_.push_back(std::move(parsed).value_or(xml::Document{}));
        return documents_.back().document_element().first_child();
    }

    Package package_;
    Importer importer_{.default_font = "Inter", .report = {}, .theme = {}, .package = package_, .scale = 2,
                       .assets = {}, .media = {}, .media_by_content = {}, .default_color = {}, .summaries = {},
                       .media_counters = {}, .chart_cells = {}, .default_text_style = {}, .contents = {},
                       .slide_size = {}};
    std::vector<xml::Document> documents_;
};

TEST_F(ImportColor, TheFirstChildThatGivesAValueWins) {
    struct Case {
        const char* label;
        std::string children;
        std::optional<Color> expected;
    };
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
        EXPECT_EQ(importer_.color_from(element("<a:solidFill>" + c.children + "</a:solidFill>")), c.expected);
    }
    EXPECT_TRUE(importer_.report.warnings.empty());
}

// The values PowerPoint's own palette shows for its theme shades and tints.
TEST_F(ImportColor, ModifiersChangeTheColourInDocumentOrder) {
    importer_.theme.scheme.insert_or_assign("accent3", rgb(0x9BBB59));
    importer_.theme.scheme.insert_or_assign("dk2", rgb(0x1F497D));
    struct Case {
        const char* label;
        std::string form;
        Color expected;
    };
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

TEST_F(ImportColor, FillsTakeTheSolidColourElseTheFirstGradientStop) {
    struct Case {
        const char* label;
        std::string properties;
        std::optional<Color> expected;
        bool warned = false;
    };
    const std::string two_stops = R"(<a:gradFill><a:gsLst><a:gs pos="0"><a:schemeClr val="missing"/></a:gs>)"
                                  R"(<a:gs pos="50000"><a:srgbClr val="0000FF"/></a:gs>)"
                                  R"(<a:gs pos="100000"><a:srgbClr val="FF0000"/></a:gs></a:gsLst></a:gradFill>)";
    const Case cases[] = {
        {"solid", R"(<a:solidFill><a:srgbClr val="112233"/></a:solidFill>)", rgb(0x112233)},
        {"solid first, whatever follows", R"(<a:solidFill><a:srgbClr val="bad"/></a:solidFill>)" + two_stops,
         std::nullopt},
        {"the first stop that resolves", two_stops, rgb(0x0000FF), true},
        {"no stop resolves", R"(<a:gradFill><a:gsLst><a:gs pos="0"><a:prstClr val="red"/></a:gs></a:gsLst></a:gradFill>)",
         std::nullopt},
        {"no fill", R"(<a:ln><a:solidFill><a:srgbClr val="112233"/></a:solidFill></a:ln>)", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        importer_.report.warnings.clear();
        EXPECT_EQ(importer_.fill_color(element("<p:spPr>" + c.properties + "</p:spPr>"), 4, "Forme 1"), c.expected);
        std::vector<InteropWarning> expected;
        if (c.warned) expected.push_back({4, "Forme 1", "remplissage dégradé approximé par sa première couleur"});
        EXPECT_EQ(importer_.report.warnings, expected);
    }
}

}  // namespace
}  // namespace brivane::interop::read
