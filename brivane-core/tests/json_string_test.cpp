/*
 * Checks how JsonWriter writes strings: which characters it escapes, what it makes of ill-formed
 * UTF-8, and that keys and strings held in a JsonValue come out the same as those written
 * directly. Texts go through the writer, are compared byte for byte, and are then parsed to show
 * that the output is valid JSON.
 */
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/json/parse.hpp"
#include "brivane-core/src/json/read.hpp"

namespace brivane::json {
namespace {

std::string written(std::string_view text) {
    std::string out;
    // The writer appends to the caller's string, so out must outlive it; here the writer is a
    // temporary that is gone at the end of the statement.
    JsonWriter::compact(out).string(text);
    return out;
}

TEST(JsonStrings, EscapesOnlyQuoteBackslashAndControlCharacters) {
    using namespace std::string_view_literals;
    struct Case {
        std::string_view text;
        std::string_view json;
    };
    const Case cases[] = {
        {"plain", R"("plain")"},
        {"\"", R"("\"")"},
        {"\\", R"("\\")"},
        {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {"\0"sv, R"("\u0000")"},
        {"\x01", R"("\u0001")"},
        {"\x0b", R"("\u000b")"},
        {"\x1b", R"("\u001b")"},
        {"\x1f", R"("\u001f")"},
        {" /\x7f", "\" /\x7f\""},
        {"é€😀", "\"é€😀\""},
        {"a\"b\\c\nd", R"("a\"b\\c\nd")"},
    };
    for (const Case& c : cases) {
        std::string json = written(c.text);
        EXPECT_EQ(json, c.json);
        auto back = parse(json);
        ASSERT_TRUE(back.has_value()) << json;
        EXPECT_EQ(read_string(*back), std::string(c.text));
    }
}

TEST(JsonStrings, IllFormedUtf8BecomesReplacementCharacters) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        std::string_view text;
        std::string expected;
    };
    // A truncated but so far valid sequence becomes one replacement, so E2 82 gives one. Where the
    // second byte cannot follow the lead, as A0 after ED, the bytes are replaced singly.
    const Case cases[] = {
        {"\xFF", fffd},
        {"\xC0\xAF", fffd + fffd},                // an overlong form: two bad lead bytes
        {"a\xE2\x82", "a" + fffd},                // a truncated sequence: one
        {"\xED\xA0\x80", fffd + fffd + fffd},     // a surrogate: each byte
        {"\xF0\x9F\x98", fffd},                   // three of four bytes
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},  // above U+10FFFF
        {"\x80x\xE2\x82\xACy", fffd + "x€y"},
        {"é\xFFé", "é" + fffd + "é"},
    };
    for (const Case& c : cases) {
        std::string json = written(c.text);
        EXPECT_EQ(json, "\"" + c.expected + "\"");
        auto back = parse(json);
        ASSERT_TRUE(back.has_value()) << json;
        EXPECT_EQ(read_string(*back), c.expected);
    }
}

TEST(JsonStrings, KeysAndHeldStringsAreWrittenTheSameWay) {
    JsonWriter builder = JsonWriter::value_builder();
    builder.begin_object().key("a\nb\xFF").string("\x01\xC0").end_object();
    // The value is built in memory by the same calls that write text below, so both routes start
    // from the same raw bytes.
    JsonValue held = builder.take_value();

    std::string direct;
    JsonWriter::compact(direct).begin_object().key("a\nb\xFF").string("\x01\xC0").end_object();
    std::string from_held;
    JsonWriter::compact(from_held).value(held);
    EXPECT_EQ(direct, "{\"a\\nb\xEF\xBF\xBD\":\"\\u0001\xEF\xBF\xBD\"}");
    // Going through a held value must neither lose the replacement nor escape twice.
    EXPECT_EQ(from_held, direct);
    EXPECT_TRUE(parse(direct).has_value());
}

}  // namespace
}  // namespace brivane::json
