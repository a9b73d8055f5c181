// The small pieces every exported part is written with: rounding, lengths, safe
// texts, lines and colours.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-interop/src/pptx/write/color.hpp"
#include "brivane-interop/src/pptx/write/lines.hpp"
#include "brivane-interop/src/pptx/write/units.hpp"
#include "brivane-interop/src/pptx/write/xml_safe.hpp"

namespace brivane::interop::write {
namespace {

// The two bounds are what out-of-range values are expected to saturate to in the tests below.
constexpr std::int64_t int64_max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t int64_min = std::numeric_limits<std::int64_t>::min();

// Converting a double that does not fit into an integer is undefined in C++, so the range has to
// be checked before the conversion. Too large or infinite values give the nearest bound, and NaN
// gives 0.
TEST(WriteRounding, GoesHalfAwayFromZeroAndNeverLeavesTheRange) {
    struct Case {
        double value;
        std::int64_t rounded;
    };
    const double infinity = std::numeric_limits<double>::infinity();
    // 0.49999999999999994 is the largest double below one half. Adding 0.5 to it gives exactly 1
    // in floating point, so rounding by adding a half and truncating would return 1 instead of 0.
    // Just below 2^63 doubles are 1024 apart, which is why the last value ends in 4784; it fits
    // and must come through exact, not clamped.
    const Case cases[] = {
        {0.5, 1},
        {1.5, 2},
        {-0.5, -1},
        {4762.5, 4763},
        {-4762.5, -4763},
        {0.49999999999999994, 0},
        {-0.0, 0},
        {std::nan(""), 0},
        {infinity, int64_max},
        {-infinity, int64_min},
        {1e300, int64_max},
        {-1e300, int64_min},
        {9223372036854775808.0, int64_max},  // 2^63, one past the largest
        {-9223372036854775808.0, int64_min},
        {9223372036854774784.0, 9223372036854774784},  // the largest double below 2^63
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(round_half_away(c.value), c.rounded);
    }
}

// The second argument is the number of deck units in a point: 1920 / 2 is 960 points, times 12700
// is 12192000.
TEST(WriteUnits, DividesBeforeScalingToEmu) {
    EXPECT_EQ(emu(1920, 2), 12192000);
    EXPECT_EQ(emu(1080, 2), 6858000);
    EXPECT_EQ(emu(-3, 2), -19050);
    EXPECT_EQ(emu(0.75, 2), 4763);  // 4762.5, away from zero
    // 1000 / (1000 / 960) is not exactly 960 in floating point; rounding gives it back.
    EXPECT_EQ(emu(1000, 1000.0 / 960), 12192000);
    EXPECT_EQ(emu(std::nan(""), 2), 0);
}

TEST(WriteUnits, ConvertsSizesAnglesAndSharesWithinTheirRanges) {
    const double nan = std::nan("");
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(emu(-0.75, 2), -4763);
    // An extent is a width or height, so a negative one becomes 0, while emu() above keeps the
    // sign for positions.
    EXPECT_EQ(emu_extent(0.75, 2), 4763);
    EXPECT_EQ(emu_extent(-0.75, 2), 0);
    EXPECT_EQ(emu_extent(infinity, 2), int64_max);
    EXPECT_EQ(emu_extent(nan, 2), 0);

    struct Size {
        float size;
        std::int64_t sz;
    };
    const float fnan = std::nanf("");
    const float finf = std::numeric_limits<float>::infinity();
    // 1 to 4000 points; NaN rounds to 0, then is raised to the least.
    for (const Size& c : {Size{24, 1200}, Size{0.5f, 100}, Size{1e7f, 400000}, Size{fnan, 100}, Size{finf, 400000},
                          Size{-finf, 100}, Size{2.02f, 101}, Size{7999.99f, 400000}}) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(font_size_hundredths(c.size, 2), c.sz);
    }

    // Angles are in 60000ths of a degree and keep their sign.
    EXPECT_EQ(angle_60000ths(90), 5400000);
    EXPECT_EQ(angle_60000ths(-90), -5400000);
    EXPECT_EQ(angle_60000ths(1e-9), 0);
    EXPECT_EQ(angle_60000ths(nan), 0);
    EXPECT_EQ(angle_60000ths(infinity), int64_max);

    EXPECT_EQ(share_100000ths(0.25), 25000);
    // The share is computed in float and then widened, as for an alpha of 128, and still rounds to
    // 50196.
    EXPECT_EQ(share_100000ths(double(128.0f / 255.0f)), 50196);
    // An adjustment is the first value as a share of the second, in 100000ths. 80 of 100 gives
    // 80000, so nothing is capped at half here.
    EXPECT_EQ(adjustment(10, 100), 10000);
    EXPECT_EQ(adjustment(80, 100), 80000);
    EXPECT_EQ(adjustment(infinity, 100), int64_max);
    EXPECT_EQ(adjustment(-infinity, 100), int64_min);
}

TEST(WriteUnits, WritesPlainDecimals) {
    EXPECT_EQ(decimal(0), "0");
    EXPECT_EQ(decimal(-12), "-12");
    EXPECT_EQ(decimal(12192000), "12192000");
    // The least value has no positive counterpart in 64 bits, so negating it before writing the
    // digits would overflow.
    EXPECT_EQ(decimal(int64_min), "-9223372036854775808");
}

TEST(XmlSafe, ReplacesEachCharacterXmlCannotCarryByOneSpace) {
    struct Case {
        const char* label;
        std::string text;
        std::string safe;
    };
    // Replacement goes by ill-formed sequence, not by byte. E2 82 is the valid start of a
    // three-byte character, so it gives one space. FF and FE can never start one, so each gives
    // its own. After ED only 80 to 9F may follow, so ED A0 80 breaks into three. The C0 case
    // passes its length of 7 because it contains a NUL, and literals are split where a following
    // letter would be read as a hex digit.
    const Case cases[] = {
        {"empty", "", ""},
        {"tab, line feed and carriage return stay", "a\tb\nc\rd", "a\tb\nc\rd"},
        {"markup stays for the writer to escape", "& \" ' < >", "& \" ' < >"},
        {"DEL and U+0085 are allowed", "\x7F\xC2\x85", "\x7F\xC2\x85"},
        {"U+FFFD and an emoji are allowed", "\xEF\xBF\xBD \xF0\x9F\x98\x80", "\xEF\xBF\xBD \xF0\x9F\x98\x80"},
        {"C0 controls", std::string("a\x07" "b\x1F" "c\0d", 7), "a b c d"},
        {"U+FFFE and U+FFFF", "x\xEF\xBF\xBEy\xEF\xBF\xBFz", "x y z"},
        {"a lone continuation byte", "a\x80" "b", "a b"},
        {"a truncated sequence is one character", "a\xE2\x82", "a "},
        {"two invalid bytes are two characters", "\xFF\xFE", "  "},
        {"a surrogate's maximal subparts", "\xED\xA0\x80", "   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const SafeText safe = xml_safe(c.text);
        EXPECT_EQ(safe.view(), c.safe);
        // All three answers must agree: a text is safe exactly when cleaning changes nothing, and
        // cleaned() reports the opposite.
        EXPECT_EQ(is_xml_safe(c.text), c.text == c.safe);
        EXPECT_EQ(safe.cleaned(), c.text != c.safe);
    }
}

TEST(XmlSafe, KeepsASafeTextWithoutCopyingIt) {
    const std::string text = "Chiffres clés 2024";
    const SafeText safe = xml_safe(text);
    // Comparing the pointers proves that no copy was made. The result therefore borrows from
    // `text`, which must outlive it.
    EXPECT_EQ(safe.view().data(), text.data());
    // A moved cleaned text still reads right (no view into a moved-from buffer).
    SafeText moved = xml_safe("\x01");
    // A cleaned text owns its characters, and a string this short is usually stored inside the
    // object itself, so a view kept from before the move would point into the old one.
    const SafeText target = std::move(moved);
    EXPECT_EQ(target.view(), " ");
}

TEST(ForEachLine, SplitsAtEveryLineFeed) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // There is always one line more than there are line feeds: an empty text gives one empty line,
    // and a final line feed adds an empty last one. A carriage return is not a separator and stays
    // at the end of its line.
    const Case cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\n", {"a", ""}},
        {"\n", {"", ""}},
        {"a\r\nb", {"a\r", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> lines;
        // The lines arrive as views, so they are copied into strings to be kept.
        for_each_line(c.text, [&](std::string_view line) { lines.emplace_back(line); });
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(SrgbClr, WritesTheAlphaOnlyBelowOpaque) {
    struct Case {
        const char* label;
        Color color;
        float opacity;
        std::string xml;
    };
    const float nan = std::nanf("");
    // The written alpha is the colour's alpha / 255 times the opacity held to 0 to 1: 128 / 255 *
    // 0.5 gives 25098. Full opacity leaves the element out, but 0 is written, since omitting it
    // would mean opaque. NaN compares false with both limits, so it needs handling beyond a plain
    // clamp.
    const Case cases[] = {
        {"opaque", {15, 98, 254, 255}, 1.0f, R"(<a:srgbClr val="0F62FE"/>)"},
        {"half alpha", {15, 98, 254, 128}, 1.0f, R"(<a:srgbClr val="0F62FE"><a:alpha val="50196"/></a:srgbClr>)"},
        {"half opacity", {0, 0, 0, 255}, 0.5f, R"(<a:srgbClr val="000000"><a:alpha val="50000"/></a:srgbClr>)"},
        {"both", {255, 255, 255, 128}, 0.5f, R"(<a:srgbClr val="FFFFFF"><a:alpha val="25098"/></a:srgbClr>)"},
        {"transparent", {1, 2, 3, 0}, 1.0f, R"(<a:srgbClr val="010203"><a:alpha val="0"/></a:srgbClr>)"},
        {"opacity above 1 clamps", {10, 171, 205, 255}, 1.5f, R"(<a:srgbClr val="0AABCD"/>)"},
        {"negative opacity clamps", {10, 171, 205, 255}, -1.0f,
         R"(<a:srgbClr val="0AABCD"><a:alpha val="0"/></a:srgbClr>)"},
        {"NaN opacity is 0", {10, 171, 205, 255}, nan, R"(<a:srgbClr val="0AABCD"><a:alpha val="0"/></a:srgbClr>)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        xml::Writer w;
        srgb_clr(w, c.color, c.opacity);
        EXPECT_EQ(w.str(), c.xml);
        xml::Writer fill;
        solid_fill(fill, c.color, c.opacity);
        // The fill adds only the wrapping element, so it must treat the alpha in the same way.
        EXPECT_EQ(fill.str(), "<a:solidFill>" + c.xml + "</a:solidFill>");
    }
}

}  // namespace
}  // namespace brivane::interop::write
