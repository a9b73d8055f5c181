#pragma once
// Reading typed values from a parsed JsonValue. Every reader is a function
//     std::expected<V, JsonError> reader(const JsonValue&)
// that takes nothing but the exact JSON forms of its type (no number from a string,
// no 255.0 for an integer) and reports the first problem in the program's wording
// (json_error.hpp). Readers compose: read_optional<reader>, read_array<reader>,
// read_map<reader>.
//
// Records. A record is declared once as a table of fields in declaration order:
//
//     constexpr json::Field<Size> size_fields[] = {
//         json::required<&Size::w>("w"),
//         json::required<&Size::h>("h"),
//     };
//     constexpr json::Record<Size> size_record{.name = "struct Size", .fields = size_fields};
//     ... return json::read_record(value, size_record);
//
// A record that admits no key beyond its fields sets `exact_keys`: a key it does not
// list then fails the read instead of being skipped.
//
// The member's type picks its reader (read_value below); give another as the second
// template argument: json::defaulted<&Slide::notes, json::read_optional_string>("notes").
// A defaulted field keeps the value it has in the record's `defaults()` (T{} when
// none is given); a nullable one (json::nullable) too, but only when an object leaves
// it out: an array form must give it, null for none. A field that does not map onto
// one member is a Field built by hand, with any function (const JsonValue&, T&) that
// reads into the record. Records sharing runs of fields build their tables with
// json::join_fields.
//
// read_record reads
//   - an object: its members in sorted key order (the library keeps them so), each
//     listed key by its field's reader, stopping at the first value that does not read;
//     unlisted keys are skipped (refused with `exact_keys`). Then the first required
//     key that is missing is named, in the order of `missing_order`, then of the fields;
//   - an array: the values in field order. An array may stop early only where every
//     field left off has a default ("invalid length N" names the position of the first
//     missing required field); after all fields are read an extra value is refused;
//   - anything else: an invalid type with the record's name as the expectation.
// read_record_items reads the array form from a run of values, such as those after a tag.
//
// Enumerations. Tags are listed in declaration order, the enumerator of value i
// having tag i; a tag is read byte for byte from a string or from an object whose
// single key is the tag (`{"center": null}`), never from a number:
//     constexpr std::array<std::string_view, 3> align_tags = {"left", "center", "right"};
//     json::read_enum<TextAlign, align_tags>(value)
// A variant that carries data is read only from its object: read_data_variant.
//
// Internally tagged variants carry their tag inside their own fields, as an object
// {"type": "list", "min": 1, …} or as an array ["list", 1, …]; each variant is a record:
//     json::read_internally_tagged<SlotDef, text_slot_record, list_slot_record, …>(value, slot_tag)
//
// Untagged values. A value JSON may give in several shapes (a colour literal or a
// token name, a number or "fill") is read by trying one reader per shape, in order;
// the first that reads wins, as the alternative of its position:
//     auto shape = json::read_untagged<&Color::deserialize, &json::read_string>(value, "ColorRef");
//     // std::variant<Color, std::string>, or "data did not match any variant of
//     // untagged enum ColorRef" when neither reads

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "brivane-core/src/json/json_box.hpp"
#include "brivane-core/src/json/json_error.hpp"
#include "brivane-core/src/try.hpp"

namespace brivane::json {

// --- Single values -------------------------------------------------------------

std::expected<std::string, JsonError> read_string(const JsonValue& value);
// null gives none.
std::expected<std::optional<std::string>, JsonError> read_optional_string(const JsonValue& value);
std::expected<bool, JsonError> read_bool(const JsonValue& value);
// An integer token from 0 to 255: 255.0 and 2.55e2 are refused.
std::expected<std::uint8_t, JsonError> read_u8(const JsonValue& value);
// Any number; an integer is converted.
std::expected<double, JsonError> read_f64(const JsonValue& value);
// Any number, narrowed to the nearest 32-bit float; one that narrows to infinity is refused.
std::expected<float, JsonError> read_f32(const JsonValue& value);
// An integer token from 0 up: -1, 1.5 and 1.0 are refused.
std::expected<std::uint64_t, JsonError> read_u64(const JsonValue& value);
// Any value, held as it is.
std::expected<JsonBox, JsonError> read_raw(const JsonValue& value);

// An identifier's 26-character text, for any type with
// `static std::expected<Id, JsonError> parse(std::string_view)`.
template <class Id>
std::expected<Id, JsonError> read_ulid(const JsonValue& value) {
    if (!value.is_string()) return std::unexpected(invalid_type(value, "a string"));
    return Id::parse(value.get_ref<const std::string&>());
}

// The value type a reader gives.
template <auto Reader>
using read_type = typename std::invoke_result_t<decltype(Reader), const JsonValue&>::value_type;

// null gives none; anything else is read by Reader.
template <auto Reader>
std::expected<std::optional<read_type<Reader>>, JsonError> read_optional(const JsonValue& value) {
    if (value.is_null()) return std::nullopt;
    auto item = BRIVANE_TRY(Reader(value));
    return std::optional<read_type<Reader>>(std::move(item));
}

// An array whose every element is read by Reader; the first that does not read fails it.
template <auto Reader>
std::expected<std::vector<read_type<Reader>>, JsonError> read_array(const JsonValue& value) {
    if (!value.is_array()) return std::unexpected(invalid_type(value, "an array"));
    std::vector<read_type<Reader>> items;
    items.reserve(value.size());
    for (const JsonValue& element : value) {
        auto item = BRIVANE_TRY(Reader(element));
        items.push_back(std::move(item));
    }
    return items;
}

// An object whose every member is read by Reader, as (key, value) pairs in the
// object's byte-wise key order.
template <auto Reader>
std::expected<std::vector<std::pair<std::string, read_type<Reader>>>, JsonError> read_map(const JsonValue& value) {
    if (!value.is_object()) return std::unexpected(invalid_type(value, "a map"));
    std::vector<std::pair<std::string, read_type<Reader>>> entries;
    entries.reserve(value.size());
    for (const auto& [key, member] : value.get_ref<const JsonValue::object_t&>()) {
        auto item = BRIVANE_TRY(Reader(member));
        entries.emplace_back(key, std::move(item));
    }
    return entries;
}

// --- Enumerations ------------------------------------------------------------

// The index of the tag given as a string or as {"tag": null}.
std::expected<std::size_t, JsonError> read_unit_variant(const JsonValue& value,
                                                        std::span<const std::string_view> tags);

// A variant that carries data: {"tag": data}. The tag alone is refused.
struct VariantData {
    std::size_t index;
    const JsonValue* data;  // inside the value read; never null
};
std::expected<VariantData, JsonError> read_data_variant(const JsonValue& value,
                                                        std::span<const std::string_view> tags);

template <class E, const auto& Tags>
std::expected<E, JsonError> read_enum(const JsonValue& value) {
    auto index = BRIVANE_TRY(read_unit_variant(value, Tags));
    return E(index);
}

// --- Untagged values -----------------------------------------------------------

namespace detail {

template <class Result, std::size_t Index, auto Reader, auto... Rest>
std::optional<Result> first_reading(const JsonValue& value) {
    auto item = Reader(value);
    if (item) return Result(std::in_place_index<Index>, std::move(*item));
    if constexpr (sizeof...(Rest) > 0) {
        return first_reading<Result, Index + 1, Rest...>(value);
    } else {
        return std::nullopt;
    }
}

}  // namespace detail

// The reading of the first of Readers that reads `value`, as the alternative of that
// reader's position (two readers may give the same type). The readers' own errors are
// dropped: when none reads, the error names only `enum_name`.
template <auto... Readers>
std::expected<std::variant<read_type<Readers>...>, JsonError> read_untagged(const JsonValue& value,
                                                                           std::string_view enum_name) {
    using Result = std::variant<read_type<Readers>...>;
    auto result = detail::first_reading<Result, 0, Readers...>(value);
    if (!result) return std::unexpected(no_variant_matched(enum_name));
    return std::move(*result);
}

// --- Records -------------------------------------------------------------------

template <class T>
struct Field {
    std::string_view key;
    std::expected<void, JsonError> (*read)(const JsonValue& value, T& record);
    bool required;
    // Not required, yet an array form must still give it (null for none).
    bool array_required = false;
};

template <class T>
struct Record {
    std::string_view name;  // the expectation for a value of another JSON type: "struct Deck"
    std::span<const Field<T>> fields;  // declaration order, also the array form's order; at most 64
    T (*defaults)() = nullptr;  // the record before reading; T{} when null
    // Required keys named first when missing, where the fields' order is not the one
    // to report in; required keys it leaves out follow in the fields' order.
    std::span<const std::string_view> missing_order = {};
    bool exact_keys = false;  // refuse the keys the fields do not list
};

// "struct Deck with 7 elements": the expectation of an array form that is too short.
std::string array_expectation(std::string_view record_name, std::size_t field_count);

template <class T>
std::expected<T, JsonError> read_record(const JsonValue& value, const Record<T>& record);
template <class T>
std::expected<T, JsonError> read_record_items(std::span<const JsonValue> items, const Record<T>& record);

// A record's reader as a plain function, for tables of readers:
// &json::record_reader<size_record>.
template <const auto& record>
auto record_reader(const JsonValue& value) {
    return read_record(value, record);
}

// The reader a member of type V gets unless its field names another.
template <class V>
std::expected<V, JsonError> read_value(const JsonValue& value);

namespace detail {

template <class M>
struct MemberPointer;
template <class C, class V>
struct MemberPointer<V C::*> {
    using record = C;
    using value = V;
};

template <class V>
struct IsOptional : std::false_type {};
template <class V>
struct IsOptional<std::optional<V>> : std::true_type {};

template <class V>
struct IsVector : std::false_type {};
template <class V>
struct IsVector<std::vector<V>> : std::true_type {};

template <class V>
struct IsStringMap : std::false_type {};
template <class V>
struct IsStringMap<std::map<std::string, V>> : std::true_type {};

template <class V>
inline constexpr bool no_default_reader = false;

template <auto Member, auto Reader>
std::expected<void, JsonError> read_member(const JsonValue& value,
                                           typename MemberPointer<decltype(Member)>::record& record) {
    auto item = BRIVANE_TRY(Reader(value));
    record.*Member = std::move(item);
    return {};
}

template <class T>
std::optional<std::size_t> field_index(std::span<const Field<T>> fields, std::string_view key) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].key == key) return i;
    }
    return std::nullopt;
}

template <class T>
JsonError unknown_key(std::string_view key, std::span<const Field<T>> fields) {
    std::vector<std::string_view> keys;
    for (const Field<T>& field : fields) keys.push_back(field.key);
    return unknown_field(key, keys);
}

}  // namespace detail

template <auto Member>
using member_type = typename detail::MemberPointer<decltype(Member)>::value;
template <auto Member>
using member_record = typename detail::MemberPointer<decltype(Member)>::record;

template <auto Member, auto Reader = &read_value<member_type<Member>>>
constexpr Field<member_record<Member>> required(std::string_view key) {
    return {key, &detail::read_member<Member, Reader>, true, false};
}

template <auto Member, auto Reader = &read_value<member_type<Member>>>
constexpr Field<member_record<Member>> defaulted(std::string_view key) {
    return {key, &detail::read_member<Member, Reader>, false, false};
}

template <auto Member, auto Reader = &read_value<member_type<Member>>>
constexpr Field<member_record<Member>> nullable(std::string_view key) {
    return {key, &detail::read_member<Member, Reader>, false, true};
}

// The fields of several tables, in order, as one table.
template <class T, std::size_t... N>
constexpr std::array<Field<T>, (N + ...)> join_fields(const std::array<Field<T>, N>&... parts) {
    std::array<Field<T>, (N + ...)> out{};
    std::size_t next = 0;
    ((std::copy(parts.begin(), parts.end(), out.begin() + next), next += N), ...);
    return out;
}

template <class T>
std::expected<T, JsonError> read_record(const JsonValue& value, const Record<T>& record) {
    const auto fields = record.fields;
    assert(fields.size() <= 64);
    T out = record.defaults ? record.defaults() : T{};

    if (value.is_object()) {
        std::uint64_t seen = 0;
        for (const auto& [key, member] : value.get_ref<const JsonValue::object_t&>()) {
            auto index = detail::field_index(fields, key);
            if (!index) {
                if (record.exact_keys) return std::unexpected(detail::unknown_key(key, fields));
                continue;
            }
            BRIVANE_TRY(fields[*index].read(member, out));
            seen |= std::uint64_t(1) << *index;
        }
        auto missing = [&](std::size_t i) { return fields[i].required && !(seen >> i & 1); };
        for (std::string_view key : record.missing_order) {
            auto index = detail::field_index(fields, key);
            if (index && missing(*index)) return std::unexpected(missing_field(key));
        }
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (missing(i)) return std::unexpected(missing_field(fields[i].key));
        }
        return out;
    }

    if (value.is_array()) return read_record_items(std::span(value.get_ref<const JsonValue::array_t&>()), record);
    return std::unexpected(invalid_type(value, record.name));
}

template <class T>
std::expected<T, JsonError> read_record_items(std::span<const JsonValue> items, const Record<T>& record) {
    const auto fields = record.fields;
    T out = record.defaults ? record.defaults() : T{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i >= items.size()) {
            if (!fields[i].required && !fields[i].array_required) continue;
            return std::unexpected(invalid_length(i, array_expectation(record.name, fields.size())));
        }
        BRIVANE_TRY(fields[i].read(items[i], out));
    }
    if (items.size() > fields.size()) return std::unexpected(invalid_length(items.size(), "fewer elements in array"));
    return out;
}

// --- Internally tagged variants -------------------------------------------------

struct InternalTag {
    std::string_view enum_name;  // the expectation for a value of another JSON type
    std::string_view key;        // the tag's key in the object form: "type"
    std::span<const std::string_view> tags;
    bool numbered = false;  // a tag may also be given as its index, 0 for the first
};

// The variant a value names and where its fields are read from.
struct TaggedFields {
    std::size_t index;
    const JsonValue* object;           // the object form (its tag key is not a field), or null
    std::span<const JsonValue> items;  // else the array form's values after the tag
};

// The tag is judged before any field: a missing one (also in an empty array) is named
// as a missing field; one that is not a string is not a "variant identifier"; an
// unknown one lists the tags.
std::expected<TaggedFields, JsonError> read_internal_tag(const JsonValue& value, const InternalTag& tag);

template <class T>
std::expected<T, JsonError> read_record(const TaggedFields& fields, const Record<T>& record) {
    if (fields.object) return read_record(*fields.object, record);
    return read_record_items(fields.items, record);
}

namespace detail {

template <class V, const auto& record>
std::expected<V, JsonError> read_tagged_alternative(const TaggedFields& fields) {
    auto item = BRIVANE_TRY(read_record(fields, record));
    return V{std::move(item)};
}

}  // namespace detail

// The record of the variant the tag names, the variant of tag i being records[i], made
// into a V: V{record}.
template <class V, const auto&... records>
std::expected<V, JsonError> read_internally_tagged(const JsonValue& value, const InternalTag& tag) {
    using Reader = std::expected<V, JsonError> (*)(const TaggedFields&);
    static constexpr Reader readers[] = {&detail::read_tagged_alternative<V, records>...};
    assert(tag.tags.size() == sizeof...(records));
    auto fields = BRIVANE_TRY(read_internal_tag(value, tag));
    return readers[fields.index](fields);
}

template <class V>
std::expected<V, JsonError> read_value(const JsonValue& value) {
    if constexpr (std::is_same_v<V, std::string>) {
        return read_string(value);
    } else if constexpr (std::is_same_v<V, std::optional<std::string>>) {
        return read_optional_string(value);
    } else if constexpr (std::is_same_v<V, bool>) {
        return read_bool(value);
    } else if constexpr (std::is_same_v<V, std::uint8_t>) {
        return read_u8(value);
    } else if constexpr (std::is_same_v<V, std::uint64_t>) {
        return read_u64(value);
    } else if constexpr (std::is_same_v<V, double>) {
        return read_f64(value);
    } else if constexpr (std::is_same_v<V, float>) {
        return read_f32(value);
    } else if constexpr (std::is_same_v<V, JsonBox>) {
        return read_raw(value);
    } else if constexpr (detail::IsOptional<V>::value) {
        return read_optional<&read_value<typename V::value_type>>(value);
    } else if constexpr (detail::IsVector<V>::value) {
        return read_array<&read_value<typename V::value_type>>(value);
    } else if constexpr (detail::IsStringMap<V>::value) {
        auto entries = BRIVANE_TRY(read_map<&read_value<typename V::mapped_type>>(value));
        return V(std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
    } else if constexpr (requires { V::deserialize(value); }) {
        return V::deserialize(value);
    } else if constexpr (requires(std::string_view text) { V::parse(text); }) {
        return read_ulid<V>(value);
    } else {
        static_assert(detail::no_default_reader<V>, "name the field's reader");
    }
}

}  // namespace brivane::json
