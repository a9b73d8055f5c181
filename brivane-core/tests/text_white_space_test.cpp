/*
 * Checks that trim_white_space cuts whole white space characters, some of them two or three bytes
 * long in UTF-8, from both ends of a text. One test runs over the characters that count, the other
 * over near misses and broken bytes that must stay.
 */
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "brivane-core/src/text/white_space.hpp"

namespace brivane::text {
namespace {

TEST(WhiteSpace, TrimsEveryWhiteSpaceCharacterFromBothEnds) {
    const std::string_view white_space[] = {
        "\t",     "\n",     "\v",     "\f",     "\r",     " ",      "\u0085", "\u00A0", "\u1680",
        "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007", "\u2008",
        "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000",
    };
    for (std::string_view space : white_space) {
        // The same character also stands between a and b, where it must survive.
        std::string inner = std::string("a").append(space).append("b");
        // Two at the end, so that a trim stopping after one character would fail.
        std::string text = std::string(space).append(inner).append(space).append(space);
        EXPECT_EQ(trim_white_space(text), inner) << text;
        EXPECT_EQ(trim_white_space(space), "");
    }
}

TEST(WhiteSpace, KeepsWhatIsNotWhiteSpace) {
    struct Case {
        std::string_view text;
        std::string_view trimmed;
    };
    // The lone bytes 0x85 and 0xA0 have the numbers of U+0085 and U+00A0, but in UTF-8 those begin
    // with 0xC2.
    const Case cases[] = {
        {"", ""},
        {"a", "a"},
        {" \t\u00A0\u3000 7 \u2003\n", "7"},
        // Near misses: zero-width space, Mongolian vowel separator, byte order mark,
        // the information separators U+001C to U+001F.
        {"\u200Ba\u200B", "\u200Ba\u200B"},
        {"\u180Ea\u180E", "\u180Ea\u180E"},
        {"\uFEFFa\uFEFF", "\uFEFFa\uFEFF"},
        {"\x1C" "a\x1F", "\x1C" "a\x1F"},
        // Bytes that are not well-formed UTF-8 are kept.
        {"\x85" "a\xA0", "\x85" "a\xA0"},
        {"\xC2 a \xC2", "\xC2 a \xC2"},
    };
    for (const Case& c : cases) EXPECT_EQ(trim_white_space(c.text), c.trimmed) << c.text;
}

}  // namespace
}  // namespace brivane::text
