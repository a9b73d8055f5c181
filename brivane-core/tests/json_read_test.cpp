/*
 * Checks the readers that turn a parsed JSON value into C++ types, and the exact wording of their
 * errors. Sample types come first, described by constexpr field tables, records and tag lists; the
 * tests pass parsed texts and these descriptions to the readers and compare the value or the
 * message. The order of a field table fixes the array positions, and the order of a tag list must
 * match its enum or variant. Record members are met in sorted key order, so for a text with
 * several faults the expected message depends on the key names, not on their order in the text.
 */
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/src/json/parse.hpp"
#include "brivane-core/src/json/read.hpp"
#include "brivane-core/tests/json_test_support.hpp"

namespace brivane::json {
namespace {

enum class Weight : std::uint8_t { Light, Regular, Medium, Semibold, Bold };
// Tags pair with enumerators by position: "semibold" is at index 3, as is Weight::Semibold.
// Reordering one list without the other would make texts read as the wrong weight.
constexpr std::array<std::string_view, 5> weight_tags = {"light", "regular", "medium", "semibold", "bold"};

enum class Side : std::uint8_t { Right, Bottom };
// Two tags, to cover the shorter wording "expected `right` or `bottom`" in place of "expected one
// of".
constexpr std::array<std::string_view, 2> side_tags = {"right", "bottom"};

// Defaults in the middle and at the end, and missing keys named in an order of its own.
struct Sample {
    std::string name;
    // The initializer is the default itself: a defaulted field that is absent leaves the member as
    // constructed, so an object without "ratio" gives 0.7.
    double ratio = 0.7;
    // The field table marks this one as required, so a successful read replaces the initializer.
    Weight weight = Weight::Regular;
    std::optional<std::string> title;
    std::vector<float> values;
    bool visible = true;

    // The tests compare whole records with EXPECT_EQ, so a member added here takes part in the
    // comparison by itself.
    bool operator==(const Sample&) const = default;
};
// The order here is also the array order: name is element 0, ratio 1, weight 2, title 3, values 4,
// visible 5. An array may stop before "visible", but "ratio" and "title" cannot be left out of
// one, because required fields follow them.
constexpr Field<Sample> sample_fields[] = {
    required<&Sample::name>("name"),
    defaulted<&Sample::ratio>("ratio"),
    required<&Sample::weight, read_enum<Weight, weight_tags>>("weight"),
    defaulted<&Sample::title>("title"),
    required<&Sample::values>("values"),
    defaulted<&Sample::visible>("visible"),
};
// Lists the required fields alone, since a defaulted one is not reported as missing. It differs
// from the table order on purpose: {} must name "values", although "name" comes first in the
// table.
constexpr std::string_view sample_missing_order[] = {"values", "name", "weight"};
constexpr Record<Sample> sample_record{
    .name = "struct Sample", .fields = sample_fields, .missing_order = sample_missing_order};

struct One {
    std::uint8_t n = 0;
    bool operator==(const One&) const = default;
};
constexpr Field<One> one_fields[] = {required<&One::n>("n")};
// With no missing order and no exact keys given, this record covers the plain behaviour: a missing
// "n" is still named, and unlisted keys are skipped.
constexpr Record<One> one_record{.name = "struct One", .fields = one_fields};

// A variant tagged inside its fields: {"type": "one", "n": 1} or ["one", 1].
struct Pair {
    std::uint8_t a = 0;
    std::optional<std::string> b;
    bool operator==(const Pair&) const = default;
};
// A nullable field may be absent from an object, but in an array its place must be filled, if need
// be with null. That sets it apart from a defaulted field at the end of a table.
constexpr Field<Pair> pair_fields[] = {required<&Pair::a>("a"), nullable<&Pair::b>("b")};
constexpr Record<Pair> pair_record{.name = "struct Pair", .fields = pair_fields};

struct Tagged {
    // The alternatives must stand in the order of the tag list below and of the records handed to
    // read_internally_tagged: "one" selects index 0, "pair" index 1.
    std::variant<One, Pair> value;
    bool operator==(const Tagged&) const = default;
};
constexpr std::string_view tagged_tags[] = {"one", "pair"};
constexpr InternalTag tagged_tag{.enum_name = "internally tagged enum Tagged", .key = "type", .tags = tagged_tags};
// The same tags, but the tag may also be given as an index, so {"type": 1, "a": 2} reads as a
// Pair.
constexpr InternalTag numbered_tag{
    .enum_name = "internally tagged enum Tagged", .key = "type", .tags = tagged_tags, .numbered = true};

// Fields shared by two records through one table.
struct Wide {
    std::uint8_t n = 0;
    std::uint8_t extra = 0;
    bool operator==(const Wide&) const = default;
};
constexpr std::array<Field<Wide>, 1> wide_head = {required<&Wide::n>("n")};
constexpr std::array<Field<Wide>, 1> wide_tail = {defaulted<&Wide::extra>("extra")};
// The joined table keeps the order of its parts, so n is array element 0 and extra is element 1:
// [4, 5] gives {4, 5}.
constexpr auto wide_fields = join_fields(wide_head, wide_tail);
constexpr Record<Wide> wide_record{.name = "struct Wide", .fields = wide_fields};

// A record whose keys are exactly its fields.
struct Exact {
    std::string key;
    bool flag = false;
    bool operator==(const Exact&) const = default;
};
constexpr Field<Exact> exact_fields[] = {required<&Exact::key>("key"), defaulted<&Exact::flag>("flag")};
// With exact keys, an unlisted key is an error instead of being skipped.
constexpr Record<Exact> exact_record{.name = "struct Exact", .fields = exact_fields, .exact_keys = true};

using test::outcome;
using test::parsed;

TEST(JsonRecords, ReadObjectsAndArrays) {
    Sample defaults{.name = "a", .ratio = 0.7, .weight = Weight::Bold, .title = {}, .values = {}, .visible = true};
    // The object leaves out ratio, title and visible, and its keys are in another order than the
    // table. The array on the next line must give null for title and a number for ratio, and can
    // drop visible alone.
    EXPECT_EQ(read_record(parsed(R"({"weight": "bold", "values": [], "name": "a"})"), sample_record), defaults);
    EXPECT_EQ(read_record(parsed(R"(["a", 0.7, "bold", null, []])"), sample_record), defaults);

    // Written as an integer, 2 is accepted for a floating-point member. 1.5 and 2 are exact as
    // floats, so comparing with == is sound here.
    Sample full{.name = "b", .ratio = 2, .weight = Weight::Light, .title = "t", .values = {1.5f, 2}, .visible = false};
    EXPECT_EQ(read_record(parsed(R"(["b", 2, {"light": null}, "t", [1.5, 2], false])"), sample_record), full);
    // Unlisted keys are skipped whatever they hold; a repeated key keeps its last value.
    EXPECT_EQ(read_record(parsed(R"({"name": "x", "ratio": 2, "weight": "light", "title": "t", "values": [1.5, 2],
                                     "visible": false, "other": {"deep": [1, {"x": null}]}, "name": "b"})"),
                          sample_record),
              full);
}

TEST(JsonRecords, Errors) {
    struct Case {
        const char* text;
        const char* message;
    };
    // A present null is not the same as an absent key: "visible" may be left out but not be null.
    // For arrays, ["a"] reports length 2, not 1, because ratio at position 1 has a default and
    // weight at position 2 is the first required value missing. Elements are read before an excess
    // is reported, so the last row names the bad null inside "values" and not the length 7.
    const Case cases[] = {
        // Missing keys are named after every present value was read, in the record's order.
        {"{}", "missing field `values`"},
        {R"({"values": []})", "missing field `name`"},
        {R"({"values": [], "name": "a"})", "missing field `weight`"},
        // Members are read in sorted key order: "name" before "weight".
        {R"({"weight": "Bold", "name": 1})", "invalid type: integer `1`, expected a string"},
        {R"({"weight": "Bold", "name": "a"})",
         "unknown variant `Bold`, expected one of `light`, `regular`, `medium`, `semibold`, `bold`"},
        {R"({"visible": null})", "invalid type: null, expected a boolean"},
        {R"({"title": 3})", "invalid type: integer `3`, expected a string or null"},
        {R"({"values": {}})", "invalid type: object, expected an array"},
        {R"({"values": [1, "x"]})", "invalid type: string \"x\", expected a 32-bit float"},
        {R"({"ratio": "0.5"})", "invalid type: string \"0.5\", expected a number"},
        {R"("x")", "invalid type: string \"x\", expected struct Sample"},
        {"null", "invalid type: null, expected struct Sample"},
        {"2.5", "invalid type: floating point `2.5`, expected struct Sample"},
        {"true", "invalid type: boolean `true`, expected struct Sample"},
        // Arrays: the position of the first missing required value, or the length of a long one.
        {"[]", "invalid length 0, expected struct Sample with 6 elements"},
        {R"(["a"])", "invalid length 2, expected struct Sample with 6 elements"},
        {R"(["a", 1, "bold", null])", "invalid length 4, expected struct Sample with 6 elements"},
        {R"(["a", 1, "bold", null, [], true, 3])", "invalid length 7, expected fewer elements in array"},
        {R"(["a", 1, "bold", null, [null], true, 3])", "invalid type: null, expected a 32-bit float"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outcome(read_record(parsed(c.text), sample_record)), c.message) << c.text;
    }
    // The unit is singular for a record of one field: "1 element", not "1 elements".
    EXPECT_EQ(outcome(read_record(parsed("[]"), one_record)), "invalid length 0, expected struct One with 1 element");
    EXPECT_EQ(outcome(read_record(parsed("[7]"), one_record)), "ok");
}

TEST(JsonRecords, ExactKeysRefuseAnyOtherKey) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Keys are case-sensitive, so "Flag" is unknown. In the row with "z", the bad "flag" sorts
    // first and its error wins; in the last row the unknown key is reported ahead of the missing
    // "key".
    const Case cases[] = {
        {R"({"key": "k"})", "ok"},
        {R"({"flag": true, "key": "k"})", "ok"},
        {R"(["k", true])", "ok"},
        {R"({"key": "k", "Flag": true})", "unknown field `Flag`, expected `key` or `flag`"},
        // Keys are met in sorted order: the unknown "a" before the bad "flag".
        {R"({"key": "k", "flag": 1, "a": null})", "unknown field `a`, expected `key` or `flag`"},
        {R"({"flag": 1, "z": null})", "invalid type: integer `1`, expected a boolean"},
        {R"({"z": null})", "unknown field `z`, expected `key` or `flag`"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outcome(read_record(parsed(c.text), exact_record)), c.message) << c.text;
    }
    // The contrast to the cases above: this record does not ask for exact keys, so "other" is
    // passed over and the missing field is what gets reported.
    EXPECT_EQ(outcome(read_record(parsed(R"({"other": 1})"), one_record)), "missing field `n`");
}

TEST(JsonMaps, MapMembersReadFromObjects) {
    using Map = std::map<std::string, std::uint8_t>;
    EXPECT_EQ(read_value<Map>(parsed(R"({"b": 2, "a": 1, "B": 3, "é": 4})")),
              (Map{{"B", 3}, {"a", 1}, {"b", 2}, {"é", 4}}));
    EXPECT_EQ(read_value<Map>(parsed("{}")), Map{});
    // An error in a member comes through with the wording of the value's own reader; the key "b"
    // is not named.
    EXPECT_EQ(outcome(read_value<Map>(parsed(R"({"a": 1, "b": 256})"))),
              "invalid value: integer `256`, expected an integer from 0 to 255");
    // Null is not taken for an empty map; that has to be written as {}.
    EXPECT_EQ(outcome(read_value<Map>(parsed("null"))), "invalid type: null, expected a map");
}

TEST(JsonEnumerations, TagStringOrSingleKeyObjectWithNull) {
    struct Case {
        const char* text;
        const char* message;
    };
    // An object must hold exactly one key, and its value must be null. The unknown tag is worded
    // alike in both forms. Rows expecting "ok" must name "semibold", since the loop below checks
    // for that one value.
    const Case cases[] = {
        {R"("semibold")", "ok"},
        {R"({"semibold": null})", "ok"},
        {R"("Semibold")", "unknown variant `Semibold`, expected one of `light`, `regular`, `medium`, `semibold`, `bold`"},
        {R"({"Semibold": null})",
         "unknown variant `Semibold`, expected one of `light`, `regular`, `medium`, `semibold`, `bold`"},
        {R"({"semibold": 1})", "invalid type: integer `1`, expected null"},
        {R"({"semibold": {}})", "invalid type: object, expected null"},
        {R"({})", "invalid value: object with 0 keys, expected an object with a single key"},
        {R"({"bold": null, "light": null})", "invalid value: object with 2 keys, expected an object with a single key"},
        {"1", "invalid type: integer `1`, expected variant identifier"},
        {"-1", "invalid type: integer `-1`, expected variant identifier"},
        {"null", "invalid type: null, expected variant identifier"},
        {"[\"bold\"]", "invalid type: array, expected variant identifier"},
    };
    for (const Case& c : cases) {
        auto weight = read_enum<Weight, weight_tags>(parsed(c.text));
        EXPECT_EQ(outcome(weight), c.message) << c.text;
        // The guard keeps the dereference to successful reads; the error rows end with the message
        // check.
        if (weight) {
            EXPECT_EQ(*weight, Weight::Semibold);
        }
    }
    EXPECT_EQ((read_enum<Side, side_tags>(parsed(R"("bottom")"))), Side::Bottom);
    EXPECT_EQ(outcome(read_enum<Side, side_tags>(parsed(R"("left")"))),
              "unknown variant `left`, expected `right` or `bottom`");
}

TEST(JsonValues, StrictSingleValues) {
    using Reader = std::string (*)(const JsonValue&);
    // Lambdas without captures convert to a plain function pointer, which lets readers with
    // different result types share one table. Turning the result into its message inside the
    // lambda hides that type.
    const Reader u8 = [](const JsonValue& v) { return outcome(read_u8(v)); };
    const Reader boolean = [](const JsonValue& v) { return outcome(read_bool(v)); };
    const Reader string = [](const JsonValue& v) { return outcome(read_string(v)); };
    const Reader optional_string = [](const JsonValue& v) { return outcome(read_optional_string(v)); };
    struct Case {
        Reader read;
        const char* text;
        const char* message;
    };
    // The way a number is written decides its type: 255.0 and 2.55e2 are floating point and are
    // refused, although their value would fit. 18446744073709551616 is 2^64, one more than an
    // unsigned 64-bit integer holds, so it arrives as a double and fails on type, not on range.
    const Case cases[] = {
        {u8, "0", "ok"},
        {u8, "255", "ok"},
        {u8, "256", "invalid value: integer `256`, expected an integer from 0 to 255"},
        {u8, "-1", "invalid value: integer `-1`, expected an integer from 0 to 255"},
        {u8, "255.0", "invalid type: floating point `255.0`, expected an integer from 0 to 255"},
        {u8, "2.55e2", "invalid type: floating point `255.0`, expected an integer from 0 to 255"},
        {u8, "18446744073709551616",
         "invalid type: floating point `1.8446744073709552e+19`, expected an integer from 0 to 255"},
        {u8, "\"1\"", "invalid type: string \"1\", expected an integer from 0 to 255"},
        {u8, "null", "invalid type: null, expected an integer from 0 to 255"},
        {boolean, "false", "ok"},
        {boolean, "0", "invalid type: integer `0`, expected a boolean"},
        {boolean, "null", "invalid type: null, expected a boolean"},
        {string, "\"\"", "ok"},
        {string, "null", "invalid type: null, expected a string"},
        {string, "[]", "invalid type: array, expected a string"},
        {optional_string, "null", "ok"},
        {optional_string, "{}", "invalid type: object, expected a string or null"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.read(parsed(c.text)), c.message) << c.text;
    }
    // The table above sees no more than "ok", so the values themselves are checked here, including
    // integers read as doubles.
    EXPECT_EQ(read_u8(parsed("255")), 255);
    EXPECT_EQ(read_optional_string(parsed("null")), std::nullopt);
    EXPECT_EQ(read_f64(parsed("1920")), 1920.0);
    EXPECT_EQ(read_f64(parsed("-3")), -3.0);
}

TEST(JsonUntagged, FirstShapeThatReadsWins) {
    // Two readers of the same type stay apart by position.
    constexpr auto read = read_untagged<&read_u8, &read_f64, &read_string, &read_string>;
    using Shape = std::variant<std::uint8_t, double, std::string, std::string>;
    // 7 would also read as a double, but the first reader that succeeds wins. 256 does not fit the
    // first reader and falls through to the second.
    EXPECT_EQ(read(parsed("7"), "Repr"), Shape(std::in_place_index<0>, std::uint8_t(7)));
    EXPECT_EQ(read(parsed("256"), "Repr"), Shape(std::in_place_index<1>, 256.0));
    EXPECT_EQ(read(parsed("-1.5"), "Repr"), Shape(std::in_place_index<1>, -1.5));
    // The variant holds std::string twice, so the expected value must be built by index. Variant
    // comparison includes the index, which proves that the third reader matched and not the
    // fourth.
    EXPECT_EQ(read(parsed(R"("x")"), "Repr"), Shape(std::in_place_index<2>, "x"));
    for (const char* text : {"null", "true", "[]", "{}", "[7]"}) {
        auto none = read(parsed(text), "Repr");
        ASSERT_FALSE(none.has_value()) << text;
        // The errors of the single readers are dropped in favour of one general message; the name
        // passed by the caller appears only there.
        EXPECT_EQ(none.error(),
                  (JsonError{JsonErrorKind::InvalidType, "data did not match any variant of untagged enum Repr"}));
    }
    // A record is one shape among others.
    constexpr auto one_or_text = read_untagged<&record_reader<one_record>, &read_string>;
    EXPECT_EQ(outcome(one_or_text(parsed(R"({"n": 3})"), "OneOrText")), "ok");
    // The object has the right shape, but 256 is out of range for n. Even so the general message
    // is given, not the range error.
    EXPECT_EQ(outcome(one_or_text(parsed(R"({"n": 256})"), "OneOrText")),
              "data did not match any variant of untagged enum OneOrText");
}

TEST(JsonRecords, NullableFieldsMayBeLeftOutOfObjectsOnly) {
    EXPECT_EQ(read_record(parsed(R"({"a": 1})"), pair_record), (Pair{1, std::nullopt}));
    EXPECT_EQ(read_record(parsed(R"([1, null])"), pair_record), (Pair{1, std::nullopt}));
    EXPECT_EQ(read_record(parsed(R"([1, "x"])"), pair_record), (Pair{1, "x"}));
    // The object {"a": 1} above may omit b, while the array [1] may not: length 1 is the position
    // of the missing element.
    EXPECT_EQ(outcome(read_record(parsed("[1]"), pair_record)), "invalid length 1, expected struct Pair with 2 elements");
    EXPECT_EQ(read_record(parsed(R"({"n": 4})"), wide_record), (Wide{4, 0}));
    EXPECT_EQ(read_record(parsed("[4, 5]"), wide_record), (Wide{4, 5}));
}

TEST(JsonInternallyTagged, TagFirstThenTheVariantsRecord) {
    // The records are listed in the order of the variant's alternatives and of the tags; the tag's
    // position picks the record that reads the rest.
    constexpr auto read = read_internally_tagged<Tagged, one_record, pair_record>;
    EXPECT_EQ(read(parsed(R"({"n": 7, "type": "one"})"), tagged_tag), (Tagged{One{7}}));
    // In an array the tag is the first element, and what follows is read as the record's own
    // array, here [7].
    EXPECT_EQ(read(parsed(R"(["one", 7])"), tagged_tag), (Tagged{One{7}}));
    EXPECT_EQ(read(parsed(R"(["pair", 2, "b"])"), tagged_tag), (Tagged{Pair{2, "b"}}));
    EXPECT_EQ(read(parsed(R"({"type": 1, "a": 2})"), numbered_tag), (Tagged{Pair{2, std::nullopt}}));

    struct Case {
        const char* text;
        const char* message;
    };
    // Lengths do not count the tag: ["one"] leaves an empty array, hence length 0, and ["one", 1,
    // 2] leaves two elements, hence 2. The object form {"one": null}, which read_enum accepts, is
    // refused as a tag. Without numbering, an integer tag is a type error even where it would be a
    // valid index.
    const Case cases[] = {
        {"{}", "missing field `type`"},
        {"[]", "missing field `type`"},
        // The tag is judged before the other keys, which sort before it.
        {R"({"type": "One", "a": "x"})", "unknown variant `One`, expected `one` or `pair`"},
        {R"({"type": 0})", "invalid type: integer `0`, expected variant identifier"},
        {R"({"type": null})", "invalid type: null, expected variant identifier"},
        {R"({"type": {"one": null}})", "invalid type: object, expected variant identifier"},
        {R"({"type": "one"})", "missing field `n`"},
        {R"(["one"])", "invalid length 0, expected struct One with 1 element"},
        {R"(["pair", 1])", "invalid length 1, expected struct Pair with 2 elements"},
        {R"(["one", 1, 2])", "invalid length 2, expected fewer elements in array"},
        {R"("one")", "invalid type: string \"one\", expected internally tagged enum Tagged"},
        {"null", "invalid type: null, expected internally tagged enum Tagged"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outcome(read(parsed(c.text), tagged_tag)), c.message) << c.text;
    }
    // Two variants allow the indices 0 and 1, so 2 is the first one past the end. It fails on
    // value; 1.0 further down is floating point and fails on type.
    EXPECT_EQ(outcome(read(parsed(R"({"type": 2})"), numbered_tag)),
              "invalid value: integer `2`, expected variant index 0 <= i < 2");
    EXPECT_EQ(outcome(read(parsed(R"({"type": -1})"), numbered_tag)),
              "invalid value: integer `-1`, expected variant index 0 <= i < 2");
    EXPECT_EQ(outcome(read(parsed(R"({"type": 1.0})"), numbered_tag)),
              "invalid type: floating point `1.0`, expected variant identifier");
}

TEST(JsonValues, MapsAndNonNegativeIntegers) {
    using Entries = std::vector<std::pair<std::string, std::uint64_t>>;
    // Entries come out in key order, "a" before "b", though the text starts with "b". The repeated
    // key keeps its last value, which is 2^64 - 1, the largest that std::uint64_t holds.
    EXPECT_EQ(read_map<&read_u64>(parsed(R"({"b": 2, "a": 0, "b": 18446744073709551615})")),
              (Entries{{"a", 0}, {"b", 18446744073709551615u}}));
    EXPECT_EQ(read_map<&read_u64>(parsed("{}")), Entries{});
    EXPECT_EQ(outcome(read_map<&read_u64>(parsed("[]"))), "invalid type: array, expected a map");
    EXPECT_EQ(outcome(read_map<&read_u64>(parsed(R"({"a": -1})"))),
              "invalid value: integer `-1`, expected a non-negative integer");
    // A whole number written with a fraction is still floating point, so 1.0 is refused just as
    // 1.5 is.
    EXPECT_EQ(outcome(read_u64(parsed("1.0"))), "invalid type: floating point `1.0`, expected a non-negative integer");
    EXPECT_EQ(outcome(read_u64(parsed("1.5"))), "invalid type: floating point `1.5`, expected a non-negative integer");
    EXPECT_EQ(outcome(read_u64(parsed("18446744073709551616"))),
              "invalid type: floating point `1.8446744073709552e+19`, expected a non-negative integer");
    EXPECT_EQ(outcome(read_u64(parsed("\"1\""))), "invalid type: string \"1\", expected a non-negative integer");
}

TEST(JsonValues, FoundStringsAreCutAfter64Bytes) {
    std::string long_text(70, 'a');
    // The mark for the cut comes after the 64 bytes kept and is not counted among them.
    EXPECT_EQ(describe(JsonValue(long_text)), "string \"" + std::string(64, 'a') + "…\"");
    // A character that straddles the limit is left out whole.
    std::string straddling = std::string(63, 'a') + "é";
    // 63 letters and the two bytes of the accented one make 65. A cut at byte 64 would split that
    // character, so 63 bytes remain.
    EXPECT_EQ(describe(JsonValue(straddling)), "string \"" + std::string(63, 'a') + "…\"");
    // Exactly 64 bytes still fit, so there is no cut and no mark.
    EXPECT_EQ(describe(JsonValue(std::string(64, 'a'))), "string \"" + std::string(64, 'a') + "\"");
    EXPECT_EQ(describe(JsonValue(false)), "boolean `false`");
}

}  // namespace
}  // namespace brivane::json
