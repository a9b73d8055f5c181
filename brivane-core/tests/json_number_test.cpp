/*
 * Checks how numbers are written to JSON text and read back, for 64-bit and 32-bit floats and for
 * integers. Values go through an indented writer, a compact writer and an in-memory value that is
 * written out afterwards, and the resulting text is compared with exact strings. Random bit
 * patterns then go through text and back, and must return with the same bits. The last test covers
 * numbers too large for their type.
 */
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/json/parse.hpp"
#include "brivane-core/src/json/read.hpp"
#include "brivane-core/tests/json_test_support.hpp"

namespace brivane::json {
namespace {

// Sanitizers slow the parser down a lot; the normal build checks a million values.
#ifdef BRIVANE_SANITIZED
constexpr int random_count = 100'000;
#else
// Keep this a multiple of 100,000: check_round_trip rounds a count up to whole batches of 10,000,
// and one of its calls takes a tenth of this number.
constexpr int random_count = 1'000'000;
#endif

// Calls write twice, once per writer, so it must produce the same output each time. The two texts
// are expected to match, which suits single values, as they have no layout to indent.
template <class Write>
std::string text_of(Write write) {
    std::string indented;
    std::string compact;
    JsonWriter indented_writer = JsonWriter::indented(indented);
    JsonWriter compact_writer = JsonWriter::compact(compact);
    write(indented_writer);
    write(compact_writer);
    EXPECT_EQ(indented, compact);
    return indented;
}

// The value built in memory, then written out as a held value.
template <class Write>
std::string held_text_of(Write write) {
    // The value is stored before any text exists, so a 32-bit float is widened here and later gets
    // 64-bit digits: 0.1f comes out as 0.10000000149011612.
    JsonWriter builder = JsonWriter::value_builder();
    write(builder);
    JsonValue value = builder.take_value();
    return text_of([&](JsonWriter& w) { w.value(value); });
}

using test::parsed;

// Comparing bits tells -0.0 from 0.0, which == treats as equal.
bool same_bits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }
bool same_bits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

TEST(JsonNumbers, TableThroughEverySink) {
    struct Case {
        double value;
        const char* f64;  // null where the value is only a 32-bit one
        float value32;
        const char* f32;
        const char* f32_held;  // widened inside a JsonValue
    };
    // The decimal 7.038531e-26 lies almost exactly halfway between two 32-bit values, so reading
    // it through 64 bits can round to the wrong neighbour. The expected text has one more digit,
    // 7.0385307e-26, which is clear of the tie.
    const float tricky32 = 7.038531e-26f;
    // The switch to an exponent depends on the width: 1e15 is still plain in 64 bits and 1e16 is
    // not, while in 32 bits 1e12 is plain and 1e13 is not. A held 32-bit value follows the 64-bit
    // rule, so 1e13f becomes 9999999827968.0.
    const Case cases[] = {
        {0.0, "0.0", 0.0f, "0.0", "0.0"},
        {-0.0, "-0.0", -0.0f, "-0.0", "-0.0"},
        {1920.0, "1920.0", 1920.0f, "1920.0", "1920.0"},
        {0.1, "0.1", 0.1f, "0.1", "0.10000000149011612"},
        {0.8, "0.8", 0.8f, "0.8", "0.800000011920929"},
        {1.0 / 3, "0.3333333333333333", 1.0f / 3, "0.33333334", "0.3333333432674408"},
        {1e12, "1000000000000.0", 1e12f, "1000000000000.0", "999999995904.0"},
        {1e13, "10000000000000.0", 1e13f, "1e+13", "9999999827968.0"},
        {1e15, "1000000000000000.0", 1e15f, "1e+15", "999999986991104.0"},
        {1e16, "1e+16", 1e16f, "1e+16", "1.0000000272564224e+16"},
        {1e-5, "0.00001", 1e-5f, "0.00001", "9.999999747378752e-6"},
        {1e-6, "1e-6", 1e-6f, "0.000001", "9.999999974752427e-7"},
        {1.5e-7, "1.5e-7", 1.5e-7f, "1.5e-7", "1.500000053056283e-7"},
        {0.1 + 0.2, "0.30000000000000004", float(0.1 + 0.2), "0.3", "0.30000001192092896"},
        {5e-324, "5e-324", float(5e-324), "0.0", "0.0"},
        {FLT_MAX, "3.4028234663852886e+38", FLT_MAX, "3.4028235e+38", "3.4028234663852886e+38"},
        {tricky32, nullptr, tricky32, "7.0385307e-26", "7.038530691851209e-26"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f32);
        if (c.f64) {
            EXPECT_EQ(text_of([&](JsonWriter& w) { w.f64(c.value); }), c.f64);
            EXPECT_EQ(held_text_of([&](JsonWriter& w) { w.f64(c.value); }), c.f64);
            EXPECT_EQ(text_of([&](JsonWriter& w) { w.number(c.value); }), c.f64);
            auto back = read_f64(parsed(c.f64));
            ASSERT_TRUE(back.has_value());
            EXPECT_TRUE(same_bits(*back, c.value));
        }
        EXPECT_EQ(text_of([&](JsonWriter& w) { w.f32(c.value32); }), c.f32);
        EXPECT_EQ(held_text_of([&](JsonWriter& w) { w.f32(c.value32); }), c.f32_held);
        // Both spellings must narrow to the same 32-bit value, so 0.1 and 0.10000000149011612 each
        // give 0.1f.
        for (const char* text : {c.f32, c.f32_held}) {
            auto back = read_f32(parsed(text));
            ASSERT_TRUE(back.has_value()) << text;
            EXPECT_TRUE(same_bits(*back, c.value32)) << text;
        }
    }
}

TEST(JsonNumbers, NonFiniteIsNullBareAndTheFallbackInFields) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double value : {nan, inf, -inf}) {
        EXPECT_EQ(text_of([&](JsonWriter& w) { w.number(value); }), "null");
        EXPECT_EQ(held_text_of([&](JsonWriter& w) { w.number(value); }), "null");
        EXPECT_EQ(text_of([&](JsonWriter& w) { w.f64(value, 1080.0); }), "1080.0");
        // The fallback replaces the value as it is stored, so the held value is already 1080.0 and
        // not null.
        EXPECT_EQ(held_text_of([&](JsonWriter& w) { w.f64(value, 1080.0); }), "1080.0");
        // Without a fallback argument a field gets 0.0, unlike number, which writes null.
        EXPECT_EQ(text_of([&](JsonWriter& w) { w.f64(value); }), "0.0");
        EXPECT_EQ(text_of([&](JsonWriter& w) { w.f32(float(value), 1.0f); }), "1.0");
        EXPECT_EQ(held_text_of([&](JsonWriter& w) { w.f32(float(value), 1.0f); }), "1.0");
        // A held value built elsewhere may hold one: it is written as null.
        EXPECT_EQ(text_of([&](JsonWriter& w) { w.value(JsonValue(value)); }), "null");
    }
}

TEST(JsonNumbers, IntegersArePlainDigits) {
    EXPECT_EQ(text_of([](JsonWriter& w) { w.integer(-1); }), "-1");
    EXPECT_EQ(text_of([](JsonWriter& w) { w.integer(std::numeric_limits<std::int64_t>::min()); }),
              "-9223372036854775808");
    // This is above the largest signed 64-bit integer, so it needs the unsigned call.
    EXPECT_EQ(text_of([](JsonWriter& w) { w.unsigned_integer(std::numeric_limits<std::uint64_t>::max()); }),
              "18446744073709551615");
    EXPECT_EQ(held_text_of([](JsonWriter& w) { w.unsigned_integer(255); }), "255");
}

// Writes `count` values as one array, parses it and checks that each reads back.
template <class Float, class Bits, class Write, class Read>
void check_round_trip(std::mt19937_64& random, int count, Write write, Read read) {
    constexpr int batch = 10'000;
    std::vector<Float> values;
    // Works in full batches, so a count that is not a multiple of the batch size is rounded up.
    for (int done = 0; done < count; done += batch) {
        values.clear();
        std::string text;
        JsonWriter writer = JsonWriter::compact(text);
        writer.begin_array();
        while (int(values.size()) < batch) {
            // For float, the cast to Bits keeps the low 32 bits of the random number. Random bits
            // spread over all exponents, so very small and very large values both turn up.
            auto value = std::bit_cast<Float>(Bits(random()));
            // NaN and infinity would be written as the fallback and could not read back. Skipped
            // values don't count towards the batch.
            if (!std::isfinite(value)) continue;
            values.push_back(value);
            write(writer, value);
        }
        writer.end_array();
        JsonValue array = parsed(text);
        // Must stop here on a mismatch, as the loop below indexes the array by the number of
        // values.
        ASSERT_EQ(array.size(), values.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            auto back = read(array[i]);
            ASSERT_TRUE(back.has_value());
            ASSERT_TRUE(same_bits(*back, values[i])) << array[i].template get<double>();
        }
    }
}

TEST(JsonNumbers, RandomBitPatternsRoundTrip) {
    // The fixed seed repeats the same values on every run. The three calls share the generator, so
    // changing one count also changes the values the later calls get.
    std::mt19937_64 random(20240611);
    check_round_trip<double, std::uint64_t>(
        random, random_count, [](JsonWriter& w, double v) { w.f64(v); }, read_f64);
    check_round_trip<float, std::uint32_t>(
        random, random_count, [](JsonWriter& w, float v) { w.f32(v); }, read_f32);
    // Widened inside a JsonValue, a 32-bit value is written with 64-bit digits.
    check_round_trip<float, std::uint32_t>(
        random, random_count / 10, [](JsonWriter& w, float v) { w.f64(double(v)); }, read_f32);
}

TEST(JsonNumbers, ThirtyTwoBitOverflowIsRefused) {
    struct Case {
        const char* text;
        JsonErrorKind kind;
        const char* message;
    };
    // The message shows the number as parsed and written again, so 1e39 appears as 1e+39. A wrong
    // type is a different kind of error from a number out of range.
    const Case cases[] = {
        {"1e39", JsonErrorKind::InvalidValue, "invalid value: floating point `1e+39`, expected a 32-bit float"},
        {"-3.5e38", JsonErrorKind::InvalidValue, "invalid value: floating point `-3.5e+38`, expected a 32-bit float"},
        {"\"1\"", JsonErrorKind::InvalidType, "invalid type: string \"1\", expected a 32-bit float"},
        {"null", JsonErrorKind::InvalidType, "invalid type: null, expected a 32-bit float"},
    };
    for (const Case& c : cases) {
        auto value = read_f32(parsed(c.text));
        ASSERT_FALSE(value.has_value()) << c.text;
        EXPECT_EQ(value.error(), (JsonError{c.kind, c.message}));
    }
    // FLT_MAX as written reads above FLT_MAX as a 64-bit value, yet narrows to it.
    EXPECT_EQ(read_f32(parsed("3.4028235e+38")), FLT_MAX);
    // Too long for a 64-bit integer, so it is parsed as a floating-point number and narrows like
    // the line above.
    EXPECT_EQ(read_f32(parsed("340282350000000000000000000000000000000")), FLT_MAX);
    // A number too large for 64 bits does not even parse.
    auto huge = parse("1e400");
    // The error comes from parse itself, so it is Malformed and not the InvalidValue that read_f32
    // gives for 1e39.
    ASSERT_FALSE(huge.has_value());
    EXPECT_EQ(huge.error().message, "number overflow parsing '1e400'");
    EXPECT_EQ(huge.error().kind, JsonErrorKind::Malformed);
}

}  // namespace
}  // namespace brivane::json
