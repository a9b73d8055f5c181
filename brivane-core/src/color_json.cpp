/*
 * Writes a colour as an object of four integer channels and reads it back through one field table.
 */
#include "brivane-core/src/color.hpp"

#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/json/read.hpp"

namespace brivane {
namespace {

// The order gives the array form its meaning: [255, 0, 0, 128] is red at alpha 128. Alpha is
// required too, so three channels are not enough.
constexpr json::Field<Color> color_fields[] = {
    json::required<&Color::r>("r"),
    json::required<&Color::g>("g"),
    json::required<&Color::b>("b"),
    json::required<&Color::a>("a"),
};
constexpr json::Record<Color> color_record{.name = "struct Color", .fields = color_fields};

}  // namespace

void Color::serialize(json::JsonWriter& writer) const {
    writer.begin_object();
    writer.key("r").unsigned_integer(r);
    writer.key("g").unsigned_integer(g);
    writer.key("b").unsigned_integer(b);
    writer.key("a").unsigned_integer(a);
    writer.end_object();
}

std::expected<Color, json::JsonError> Color::deserialize(const json::JsonValue& value) {
    return json::read_record(value, color_record);
}

}  // namespace brivane
