#include <string_view>

#include <gtest/gtest.h>

#include "brivane-core/src/text/plain_name.hpp"

namespace brivane::text {
namespace {

TEST(PlainName, OneDashPerCharacterThatIsNotPlain) {
    struct Case {
        std::string_view name;
        std::string_view plain;
    };
    const Case cases[] = {
        {"", ""},
        {"Az09-._", "Az09-._"},
        {"Photo été 2024.PNG", "Photo--t--2024.PNG"},
        {"a/b\\c:d", "a-b-c-d"},
        {"日本語", "---"},
        {"\xF0\x9F\x98\x80.png", "-.png"},  // one character of four bytes
        // Ill-formed: each maximal sequence is one character; a truncated one at the end too.
        {"a\xFF\xFE" "b", "a--b"},
        {"a\xE2\x82" "b", "a-b"},
        {"a\xE2\x82", "a-"},
        {"\xC0\xAF", "--"},
    };
    for (const Case& c : cases) EXPECT_EQ(plain_name(c.name), c.plain) << c.name;
}

}  // namespace
}  // namespace brivane::text
