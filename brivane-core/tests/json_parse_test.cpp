#include <string>

#include <gtest/gtest.h>

#include "brivane-core/src/json/parse.hpp"
#include "brivane-core/src/json/read.hpp"

namespace brivane::json {
namespace {

std::string nested_arrays(int depth) { return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']'); }

std::string nested_objects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "{\"a\":";
    text += "1";
    text.append(std::size_t(depth), '}');
    return text;
}

TEST(JsonParse, ReadsOneValueWithWhiteSpaceAroundIt) {
    for (const char* text : {"{}", " \n\t{} \r\n", "\xEF\xBB\xBF{}", "[1, 2.5, \"x\", null, true]", "3"}) {
        EXPECT_TRUE(parse(text).has_value()) << text;
    }
}

TEST(JsonParse, RefusesWhatIsNotOneValue) {
    struct Case {
        const char* text;
        const char* message;
    };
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
    EXPECT_EQ(bad_byte.error().message,
              "parse error at line 1, column 3: syntax error while parsing value - invalid string: ill-formed "
              "UTF-8 byte; last read: '\"a\xEF\xBF\xBD'");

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
    EXPECT_EQ(parse(std::string(100'000, '[')).error(), too_deep);
    // Brackets inside strings, escaped quotes included, are text.
    std::string in_string = "[\"\\\"" + std::string(1000, '[') + "\"]";
    EXPECT_TRUE(parse(in_string).has_value());
}

TEST(JsonParse, RepeatedKeyKeepsTheLastValue) {
    auto value = parse(R"({"title": "first", "title": "second"})");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->size(), 1u);
    EXPECT_EQ(read_string(value->at("title")), "second");
}

}  // namespace
}  // namespace brivane::json
