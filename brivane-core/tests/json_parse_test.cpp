/*
 * Checks the JSON text parser at its edges: what counts as one value, how failures are worded, how
 * deep a text may nest and how much memory its value may need. Small builders make the long texts,
 * and results are compared with a value or with a whole JsonError, kind and message together. The
 * message strings are thus part of what is tested, and rewording one in the parser breaks these
 * cases.
 */
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "brivane-core/src/json/parse.hpp"
#include "brivane-core/src/json/read.hpp"

namespace brivane::json {
namespace {

// Depth 2 gives "[[]]": the innermost array is empty, so the depth equals the number of opening
// brackets.
std::string nested_arrays(int depth) { return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']'); }

// Depth 2 gives {"a":{"a":1}}. The number in the innermost object adds no level of its own.
std::string nested_objects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "{\"a\":";
    text += "1";
    text.append(std::size_t(depth), '}');
    return text;
}

TEST(JsonParse, ReadsOneValueWithWhiteSpaceAroundIt) {
    // The third text starts with the UTF-8 byte order mark, which is skipped like white space. The
    // last shows that a bare number is a complete text.
    for (const char* text : {"{}", " \n\t{} \r\n", "\xEF\xBB\xBF{}", "[1, 2.5, \"x\", null, true]", "3"}) {
        EXPECT_TRUE(parse(text).has_value()) << text;
    }
}

TEST(JsonParse, RefusesWhatIsNotOneValue) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Columns count from 1, so what follows "{} " is at column 4. 1e400 is well-formed but too
    // large for a double, and its message carries no position.
    const Case cases[] = {
        {"{} x",
         "parse error at line 1, column 4: syntax error while parsing value - invalid literal; last read: '{} x'; "
         "expected end of input"},
        {"{} {}", "parse error at line 1, column 4: syntax error while parsing value - unexpected '{'; expected end of input"},
        {"", "parse error at line 1, column 1: syntax error while parsing value - unexpected end of input; "
             "expected '[', '{', or a literal"},
        {"1e400", "number overflow parsing '1e400'"},
        {"[1,]", "parse error at line 1, column 4: syntax error while parsing value - unexpected ']'; "
                 "expected '[', '{', or a literal"},
    };
    for (const Case& c : cases) {
        auto value = parse(c.text);
        ASSERT_FALSE(value.has_value()) << c.text;
        EXPECT_EQ(value.error(), (JsonError{JsonErrorKind::Malformed, c.message}));
    }
}

TEST(JsonParse, MessagesAreWellFormedAndShort) {
    // The library quotes the bytes it read, which may be ill-formed or long.
    auto bad_byte = parse("\"a\xFF\"");
    ASSERT_FALSE(bad_byte.has_value());
    // The quote, the letter and 0xFF are three bytes, hence column 3. The bad byte is quoted as
    // U+FFFD, which keeps the message itself valid UTF-8.
    EXPECT_EQ(bad_byte.error().message,
              "parse error at line 1, column 3: syntax error while parsing value - invalid string: ill-formed "
              "UTF-8 byte; last read: '\"a\xEF\xBF\xBD'");

    // The raw control character makes the string fail after more than 300 bytes were read, so
    // quoting them whole would exceed the limit below.
    auto long_token = parse("\"" + std::string(300, 'e') + "é\x01\"");
    ASSERT_FALSE(long_token.has_value());
    EXPECT_LE(long_token.error().message.size(), 200u);
    EXPECT_TRUE(long_token.error().message.starts_with("parse error at line 1"));
}

TEST(JsonParse, NestingDeeperThan512IsRefused) {
    const JsonError too_deep{JsonErrorKind::Malformed, "JSON nested deeper than 512 levels"};
    EXPECT_TRUE(parse(nested_arrays(512)).has_value());
    EXPECT_TRUE(parse(nested_objects(512)).has_value());
    EXPECT_EQ(parse(nested_arrays(513)).error(), too_deep);
    EXPECT_EQ(parse(nested_objects(513)).error(), too_deep);
    EXPECT_EQ(parse(nested_arrays(100'000)).error(), too_deep);
    // These brackets are not closed, yet the depth is what gets reported: the limit takes effect
    // before the missing end is noticed.
    EXPECT_EQ(parse(std::string(100'000, '[')).error(), too_deep);
    // Brackets inside strings, escaped quotes included, are text.
    std::string in_string = "[\"\\\"" + std::string(1000, '[') + "\"]";
    // If the escaped quote ended the string, the 1000 brackets after it would count as nesting and
    // exceed 512.
    EXPECT_TRUE(parse(in_string).has_value());
}

// `item` `count` times, comma-separated, between `open` and `close`.
std::string repeated(std::string_view open, std::string_view item, std::size_t count, std::string_view close) {
    std::string text(open);
    // The comma goes before an item, except the first, so three "{}" in brackets give [{},{},{}]
    // without the trailing comma that the parser refuses.
    for (std::size_t i = 0; i < count; ++i) text.append(i == 0 ? "" : ",").append(item);
    return text.append(close);
}

TEST(JsonParse, RefusesTextsWhoseValueWouldTakeFarMoreMemoryThanTheText) {
    struct Case {
        const char* label;
        std::string text;
        bool refused;
    };
    // For the single digits the text is 600,001 bytes, so the limit is 16 * 600,001 + 1,048,576 =
    // 10,648,592 bytes, while 300,000 elements at 48 bytes need 14,400,000.
    const Case cases[] = {
        // Past sixteen times the text and the 1 MiB allowance, before any value is built.
        {"empty objects", repeated("[", "{}", 30'000, "]"), true},
        {"empty arrays", repeated("[", "[]", 60'000, "]"), true},
        {"empty strings", repeated("[", "\"\"", 40'000, "]"), true},
        {"members holding empty objects", repeated("{", "\"k\":{}", 60'000, "}"), true},
        {"single digits", repeated("[", "0", 300'000, "]"), true},
        // Under it: small texts, ordinary numbers, long strings, deep nesting.
        {"a few tiny values", repeated("[", "{}", 10'000, "]"), false},
        {"decimals", repeated("[", "1234.5", 50'000, "]"), false},
        {"a long string", "[\"" + std::string(2 << 20, 'a') + "\"]", false},
        {"512 levels", nested_objects(512), false},
        // Brackets and commas inside strings are text.
        {"brackets in a string", "\"" + repeated("", "{}", 300'000, "") + "\"", false},
    };
    // A caller may hold a value to less; 48 bytes an element, 32 for the array.
    EXPECT_EQ(parse("[1, 2, 3]", 175).error().message, "too many JSON values");
    // 3 * 48 + 32 = 176, so this limit is just enough and the 175 above is one byte short.
    EXPECT_TRUE(parse("[1, 2, 3]", 176).has_value());
    for (const Case& c : cases) {
        // The label stands in for the text in failure output, since some of these texts are
        // megabytes long.
        SCOPED_TRACE(c.label);
        auto value = parse(c.text);
        if (c.refused) {
            ASSERT_FALSE(value.has_value());
            EXPECT_EQ(value.error(), (JsonError{JsonErrorKind::Malformed, "too many JSON values"}));
        } else {
            // The streamed part is evaluated on failure alone, so error() is not called on a
            // result that holds a value.
            EXPECT_TRUE(value.has_value()) << value.error().message;
        }
    }
}

TEST(JsonParse, RepeatedKeyKeepsTheLastValue) {
    auto value = parse(R"({"title": "first", "title": "second"})");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->size(), 1u);
    EXPECT_EQ(read_string(value->at("title")), "second");
}

}  // namespace
}  // namespace brivane::json
