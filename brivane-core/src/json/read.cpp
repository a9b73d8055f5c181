/*
 * Turns parsed JSON values into typed C++ values or a JsonError. The scalar readers test the JSON
 * type before converting: a wrong type gives invalid_type, while a number of an accepted type that
 * does not fit gives invalid_value. The variant readers compare a tag with a caller's list and
 * return its position there, which the templates in the header use to pick an enumerator or a
 * record reader. Tag results carry pointers or spans into the value read, so that value must
 * outlive them and stay unmodified.
 */
#include "brivane-core/src/json/read.hpp"

#include <charconv>
#include <cmath>

namespace brivane::json {
namespace {

// How the library holds a number, as a 64-bit float (an integer is rounded).
double number_of(const JsonValue& value) {
    // Callers check is_number() first, because anything that is not an integer falls to the
    // default case. Integers past 2^53 can lose their last digits: 9007199254740993 becomes
    // 9007199254740992.
    switch (value.type()) {
        case JsonValue::value_t::number_integer:
            return double(value.get<std::int64_t>());
        case JsonValue::value_t::number_unsigned:
            return double(value.get<std::uint64_t>());
        default:
            return value.get<double>();
    }
}

// The tag of a string or of a single-key object, and the value under it (null for a string).
std::expected<VariantData, JsonError> read_tag(const JsonValue& value, std::span<const std::string_view> tags) {
    const std::string* tag = nullptr;
    const JsonValue* data = nullptr;
    if (value.is_string()) {
        tag = &value.get_ref<const std::string&>();
    } else if (value.is_object()) {
        const auto& members = value.get_ref<const JsonValue::object_t&>();
        // The size is tested before begin() is dereferenced, so {} is refused here along with
        // objects of two or more keys.
        if (members.size() != 1) return std::unexpected(not_single_key(members.size()));
        tag = &members.begin()->first;
        data = &members.begin()->second;
    } else {
        return std::unexpected(invalid_type(value, "variant identifier"));
    }
    // The position found is the variant's index, so the order of `tags` is part of the contract
    // with the caller.
    for (std::size_t i = 0; i < tags.size(); ++i) {
        if (tags[i] == *tag) return VariantData{i, data};
    }
    return std::unexpected(unknown_variant(*tag, tags));
}

}  // namespace

std::expected<std::string, JsonError> read_string(const JsonValue& value) {
    if (!value.is_string()) return std::unexpected(invalid_type(value, "a string"));
    return value.get_ref<const std::string&>();
}

std::expected<std::optional<std::string>, JsonError> read_optional_string(const JsonValue& value) {
    if (value.is_null()) return std::nullopt;
    if (!value.is_string()) return std::unexpected(invalid_type(value, "a string or null"));
    return value.get_ref<const std::string&>();
}

std::expected<bool, JsonError> read_bool(const JsonValue& value) {
    if (!value.is_boolean()) return std::unexpected(invalid_type(value, "a boolean"));
    return value.get<bool>();
}

std::expected<std::uint8_t, JsonError> read_u8(const JsonValue& value) {
    constexpr std::string_view expected = "an integer from 0 to 255";
    // The unsigned test must come first, since is_number_integer() is also true for unsigned
    // values. 300 and -1 both end as invalid_value, while 255.0 is held as a float and falls
    // through to invalid_type.
    if (value.is_number_unsigned()) {
        auto n = value.get<std::uint64_t>();
        if (n > 255) return std::unexpected(invalid_value(value, expected));
        return std::uint8_t(n);
    }
    if (value.is_number_integer()) {  // the library keeps only negative integers signed
        auto n = value.get<std::int64_t>();
        if (n < 0 || n > 255) return std::unexpected(invalid_value(value, expected));
        return std::uint8_t(n);
    }
    return std::unexpected(invalid_type(value, expected));
}

std::expected<double, JsonError> read_f64(const JsonValue& value) {
    constexpr std::string_view expected = "a number";
    if (!value.is_number()) return std::unexpected(invalid_type(value, expected));
    double n = number_of(value);
    // The parser never gives a non-finite number, but a value built in memory can.
    if (!std::isfinite(n)) return std::unexpected(invalid_value(value, expected));
    return n;
}

std::expected<float, JsonError> read_f32(const JsonValue& value) {
    constexpr std::string_view expected = "a 32-bit float";
    if (!value.is_number()) return std::unexpected(invalid_type(value, expected));
    double wide = number_of(value);
    // Test the narrowed value, not the range: 3.4028235e+38 reads above FLT_MAX as a
    // 64-bit float, yet it is how FLT_MAX is written and must read back.
    auto narrow = float(wide);
    // 1e39 is finite as a 64-bit float but narrows to infinity, so it is refused here; an infinity
    // or NaN built in memory is caught by the same test.
    if (!std::isfinite(narrow)) return std::unexpected(invalid_value(value, expected));
    return narrow;
}

std::expected<std::uint64_t, JsonError> read_u64(const JsonValue& value) {
    constexpr std::string_view expected = "a non-negative integer";
    // Taken before the integer test below, which is true for unsigned values too and would refuse
    // them all if it ran first.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>();
    // The library keeps only negative integers signed.
    if (value.is_number_integer()) return std::unexpected(invalid_value(value, expected));
    return std::unexpected(invalid_type(value, expected));
}

// No input is refused; the expected return type lets it serve as a Reader like the others.
std::expected<JsonBox, JsonError> read_raw(const JsonValue& value) { return JsonBox(value); }

std::expected<std::size_t, JsonError> read_unit_variant(const JsonValue& value,
                                                        std::span<const std::string_view> tags) {
    auto tag = BRIVANE_TRY(read_tag(value, tags));
    // Both "center" and {"center": null} pass, but {"center": 1} fails with an error about the 1,
    // not about the object around it.
    if (tag.data && !tag.data->is_null()) return std::unexpected(invalid_type(*tag.data, "null"));
    return tag.index;
}

std::expected<VariantData, JsonError> read_data_variant(const JsonValue& value,
                                                        std::span<const std::string_view> tags) {
    auto tag = BRIVANE_TRY(read_tag(value, tags));
    // Only the bare string form leaves `data` null. {"center": null} passes with `data` pointing
    // at a JSON null, which the reader of the payload has to judge.
    if (!tag.data) {
        return std::unexpected(
            invalid_type(value, "an object with the single key `" + std::string(tags[tag.index]) + "`"));
    }
    return tag;
}

namespace {

// A tag given as its index: only where the tags are numbered.
std::expected<std::size_t, JsonError> read_tag_index(const JsonValue& value, std::size_t tag_count) {
    std::string expected = "variant index 0 <= i < ";
    char count[24];
    expected.append(count, std::to_chars(count, count + sizeof count, tag_count).ptr);
    // With three tags, 2 is accepted, while 3 and -1 both fail with "variant index 0 <= i < 3".
    if (value.is_number_unsigned() && value.get<std::uint64_t>() < tag_count) {
        return std::size_t(value.get<std::uint64_t>());
    }
    return std::unexpected(invalid_value(value, expected));
}

std::expected<std::size_t, JsonError> read_internal_tag_value(const JsonValue& value, const InternalTag& tag) {
    // Without `numbered`, an integer falls to the string test and is refused as not being a
    // variant identifier; 1.0 goes that way even with it, being held as a float.
    if (tag.numbered && value.is_number_integer()) return read_tag_index(value, tag.tags.size());
    if (!value.is_string()) return std::unexpected(invalid_type(value, "variant identifier"));
    const auto& text = value.get_ref<const std::string&>();
    for (std::size_t i = 0; i < tag.tags.size(); ++i) {
        if (tag.tags[i] == text) return i;
    }
    return std::unexpected(unknown_variant(text, tag.tags));
}

}  // namespace

std::expected<TaggedFields, JsonError> read_internal_tag(const JsonValue& value, const InternalTag& tag) {
    const JsonValue* tag_value = nullptr;
    if (value.is_object()) {
        auto found = value.find(tag.key);
        if (found != value.end()) tag_value = &*found;
    } else if (value.is_array()) {
        if (!value.empty()) tag_value = &value.front();
    } else {
        return std::unexpected(invalid_type(value, tag.enum_name));
    }
    // Reached with null by an object lacking the key and by an empty array, so past this point an
    // array has at least one item.
    if (!tag_value) return std::unexpected(missing_field(tag.key));
    auto index = BRIVANE_TRY(read_internal_tag_value(*tag_value, tag));
    // The whole object is passed on, tag key included, so the variant's record meets that key as
    // well: it skips it when unlisted, unless `exact_keys` is set.
    if (value.is_object()) return TaggedFields{index, &value, {}};
    // ["list", 1, 5] leaves the items 1 and 5, so field positions, also those in length errors,
    // count from the value after the tag.
    return TaggedFields{index, nullptr, std::span(value.get_ref<const JsonValue::array_t&>()).subspan(1)};
}

std::string array_expectation(std::string_view record_name, std::size_t field_count) {
    char count[24];
    std::string text(record_name);
    text += " with ";
    // to_chars writes no terminator, so its end pointer bounds the append; 24 characters hold the
    // 20 digits of the largest 64-bit count.
    text.append(count, std::to_chars(count, count + sizeof count, field_count).ptr);
    text += field_count == 1 ? " element" : " elements";
    return text;
}

}  // namespace brivane::json
