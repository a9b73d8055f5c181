/*
 * Checks the conversion between text and floating point in both directions. Tables of cases go
 * through parse_decimal, which gives an optional, and shortest_fixed, which writes digits without
 * an exponent. Finite doubles written by the second are fed back into the first and must come out
 * equal. Floats are held to the digits a float needs, not to those of the double it widens to.
 */
#include "brivane-core/src/text/decimal.hpp"

#include <cmath>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

namespace brivane::text {
namespace {

TEST(ParseDecimal, ReadsPlainDecimalsAndRefusesEverythingElse) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // Numbers outside the range of double are refused at both ends: 1e400 does not become
    // infinity, nor 1e-400 zero.
    const Case cases[] = {
        {"12", 12},
        {"-3.5", -3.5},
        {"+0.25", 0.25},
        {"1e3", 1000},
        {"2.5E-1", 0.25},
        {"1.", 1},
        {".5", 0.5},
        {"007", 7},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1,5", std::nullopt},
        {"1.2.3", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"1e", std::nullopt},
        {"e5", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e400", std::nullopt},
        {"-1e400", std::nullopt},
        {"1e-400", std::nullopt},
        {" 12", std::nullopt},
        {"12 ", std::nullopt},
        {"12\n", std::nullopt},
        {"5%", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_decimal(c.text), c.value);
    }
    // A sign survives on zero.
    EXPECT_TRUE(std::signbit(parse_decimal("-0").value()));
}

TEST(ShortestFixed, WritesTheShortestPlainTextThatReadsBack) {
    struct Case {
        double value;
        const char* text;
    };
    // 0.2f widened to double is no longer the double nearest to 0.2, so it takes 17 digits where
    // the literal 0.2 takes one.
    const Case cases[] = {
        {1920, "1920"},
        {0.2, "0.2"},
        {double(0.2f), "0.20000000298023224"},
        {1920.3, "1920.3"},
        {-12.5, "-12.5"},
        {1e21, "1000000000000000000000"},
        {1e-7, "0.0000001"},
        {0, "0"},
        {-0.0, "-0"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(shortest_fixed(c.value), c.text);
        // Infinity is written as "inf", which parse_decimal refuses, so only finite values can
        // make the round trip.
        if (std::isfinite(c.value)) {
            EXPECT_EQ(parse_decimal(shortest_fixed(c.value)), c.value);
        }
    }
    // The largest and the smallest doubles still fit.
    EXPECT_EQ(shortest_fixed(std::numeric_limits<double>::max()).size(), 309u);
    // This value, about 4.9e-324, is still read, while 1e-400 in the first test is refused.
    EXPECT_EQ(parse_decimal(shortest_fixed(std::numeric_limits<double>::denorm_min())),
              std::numeric_limits<double>::denorm_min());
}

TEST(Decimal, FloatsInTheirOwnShortestForm) {
    struct Case {
        float value;
        const char* text;
    };
    // 1e21f holds exactly 1000000020040877342720, and a large whole number is written with all its
    // digits.
    const Case cases[] = {
        {1920.0f, "1920"}, {0.2f, "0.2"}, {0.5f, "0.5"}, {1920.3f, "1920.3"}, {1e21f, "1000000020040877342720"},
    };
    for (const Case& c : cases) EXPECT_EQ(shortest_fixed(c.value), c.text) << c.text;
    // The largest float has 39 digits, the smallest 45 decimals and more.
    EXPECT_EQ(shortest_fixed(std::numeric_limits<float>::max()).size(), 39u);
    // The value is about 1.4e-45, but a single 1 in the 45th decimal is enough to tell it from its
    // neighbours.
    EXPECT_EQ(shortest_fixed(std::numeric_limits<float>::denorm_min()), "0.000000000000000000000000000000000000000000001");
}

}  // namespace
}  // namespace brivane::text
