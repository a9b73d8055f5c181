#include <string>

#include <gtest/gtest.h>

#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/json/parse.hpp"

namespace brivane::json {
namespace {

// Writes one small document in both text forms: keys in the caller's order, a held
// value with sorted keys continuing the indentation, empty containers in place.
void write_sample(JsonWriter& w, const JsonValue& held) {
    w.begin_object();
    w.key("z").boolean(true);
    w.key("empty").begin_array().end_array();
    w.key("held").value(held);
    w.key("list").begin_array().integer(1).begin_object().end_object().null().end_array();
    w.end_object();
}

TEST(JsonWriterLayout, IndentedAndCompact) {
    auto held = parse(R"({"b": [[], {}], "a": {"y": false, "x": "1"}})");
    ASSERT_TRUE(held.has_value());

    std::string indented;
    JsonWriter indented_writer = JsonWriter::indented(indented);
    write_sample(indented_writer, *held);
    EXPECT_EQ(indented,
              "{\n"
              "  \"z\": true,\n"
              "  \"empty\": [],\n"
              "  \"held\": {\n"
              "    \"a\": {\n"
              "      \"x\": \"1\",\n"
              "      \"y\": false\n"
              "    },\n"
              "    \"b\": [\n"
              "      [],\n"
              "      {}\n"
              "    ]\n"
              "  },\n"
              "  \"list\": [\n"
              "    1,\n"
              "    {},\n"
              "    null\n"
              "  ]\n"
              "}");

    std::string compact;
    JsonWriter compact_writer = JsonWriter::compact(compact);
    write_sample(compact_writer, *held);
    EXPECT_EQ(compact, R"({"z":true,"empty":[],"held":{"a":{"x":"1","y":false},"b":[[],{}]},"list":[1,{},null]})");

    JsonWriter builder = JsonWriter::value_builder();
    write_sample(builder, *held);
    JsonValue built = builder.take_value();
    EXPECT_EQ(built, parse(compact).value());
    // Its keys are sorted when it is written in turn.
    std::string rewritten;
    JsonWriter::compact(rewritten).value(built);
    EXPECT_EQ(rewritten, R"({"empty":[],"held":{"a":{"x":"1","y":false},"b":[[],{}]},"list":[1,{},null],"z":true})");
}

}  // namespace
}  // namespace brivane::json
