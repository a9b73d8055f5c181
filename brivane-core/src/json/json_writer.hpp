#pragma once
// Writing JSON. One writer interface serves the three forms a value is written in:
//   - indented text (files): each member and array element on a line of its own,
//     two spaces per level, "key": value, "{}" and "[]" when empty, no final line break;
//   - compact text (fingerprints): the indented text without white space outside strings;
//   - a JsonValue (property-override values), whose objects keep their keys sorted.
// A type writes itself with `void serialize(JsonWriter&) const`, keys in its own order:
//
//     void Size::serialize(json::JsonWriter& writer) const {
//         writer.begin_object();
//         writer.key("w").f64(w, 1920.0);
//         writer.key("h").f64(h, 1080.0);
//         writer.end_object();
//     }
//
// and is written with to_indented(size), to_compact(size) or to_json_value(size). A
// held JsonValue is written with its object keys in sorted order, continuing the
// surrounding indentation.
//
// Numbers: integers in plain digits; floats as the shortest text that reads back
// (number_text.hpp), "1920.0" for whole values. Strings: only '"', '\' and U+0000 to
// U+001F are escaped (\b \t \n \f \r, otherwise \u00xx); every ill-formed UTF-8
// sequence becomes U+FFFD. Text is appended to one string without an allocation per
// value; the writer never fails.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "brivane-core/src/json/json_fwd.hpp"

namespace brivane::json {

class JsonWriter {
public:
    // Appends to `out`, which must outlive the writer.
    static JsonWriter indented(std::string& out);
    static JsonWriter compact(std::string& out);
    // Builds a JsonValue, handed over by take_value() once it is complete.
    static JsonWriter value_builder();

    JsonWriter(JsonWriter&&) noexcept;
    JsonWriter& operator=(JsonWriter&&) noexcept;
    ~JsonWriter();

    JsonWriter& begin_object();
    JsonWriter& end_object();
    JsonWriter& begin_array();
    JsonWriter& end_array();
    // The key of the next value, inside an object.
    JsonWriter& key(std::string_view name);

    JsonWriter& null();
    JsonWriter& boolean(bool value);
    JsonWriter& integer(std::int64_t value);
    JsonWriter& unsigned_integer(std::uint64_t value);
    JsonWriter& string(std::string_view text);
    // A float field. A value that is not finite writes `fallback` (the field's default,
    // or 0) instead, so that every written document reads back.
    JsonWriter& f64(double value, double fallback = 0.0);
    // A 32-bit float field: its own shortest digits in text, widened to 64 bits in a
    // JsonValue.
    JsonWriter& f32(float value, float fallback = 0.0f);
    // A bare number, null when it is not finite: for held values and for the fields
    // whose readers take null back.
    JsonWriter& number(double value);
    // A held value, objects with their keys in sorted order.
    JsonWriter& value(const JsonValue& held);

    // A value of a type that writes itself: `item.serialize(w)`, or, for enumerations,
    // a free `serialize(item, w)` found by argument-dependent lookup; a held value, a
    // string, or a container of values `write` takes, as an array.
    template <class T>
    JsonWriter& write(const T& item) {
        if constexpr (std::is_same_v<T, JsonValue>) {
            value(item);
        } else if constexpr (std::is_same_v<T, std::string>) {
            string(item);
        } else if constexpr (requires { item.serialize(*this); }) {
            item.serialize(*this);
        } else if constexpr (requires { item.begin() != item.end(); }) {
            array(item);
        } else {
            serialize(item, *this);
        }
        return *this;
    }

    // An optional value of a type `write` takes, null when absent.
    template <class T>
    JsonWriter& write_or_null(const std::optional<T>& item) {
        if (item) return write(*item);
        return null();
    }

    // An array of values of a type that writes itself.
    template <class Range>
    JsonWriter& array(const Range& items) {
        begin_array();
        for (const auto& item : items) write(item);
        return end_array();
    }

    // The value built by a value_builder() writer; the writer is left empty.
    JsonValue take_value();

private:
    enum class Form : std::uint8_t { Indented, Compact, Value };
    struct Builder;

    JsonWriter(Form form, std::string* out);

    // A value that is not a container: put in the JsonValue, or its text appended.
    template <class Value, class AppendText>
    JsonWriter& scalar(const Value& value, AppendText append_text);
    JsonWriter& open_container(JsonValue::value_t type, char bracket);
    JsonWriter& close_container(char bracket);

    // Text forms: the separator, line break and indentation before a key or value.
    void begin_text_value();
    // A large text grows four times over instead of doubling: fewer copies, and
    // far fewer fresh pages for the allocator to map (each a page fault).
    void reserve_ahead();
    void append_quoted(std::string_view text);
    void write_held_text(const JsonValue& held);

    Form form_;
    std::string* out_ = nullptr;
    int depth_ = 0;
    bool container_empty_ = false;
    bool after_key_ = false;
    std::unique_ptr<Builder> builder_;
};

template <class T>
std::string to_indented(const T& item) {
    std::string out;
    JsonWriter::indented(out).write(item);
    return out;
}

template <class T>
std::string to_compact(const T& item) {
    std::string out;
    JsonWriter::compact(out).write(item);
    return out;
}

template <class T>
JsonValue to_json_value(const T& item) {
    JsonWriter writer = JsonWriter::value_builder();
    writer.write(item);
    return writer.take_value();
}

}  // namespace brivane::json
