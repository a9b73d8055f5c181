/*
 * Pins down three conversions of Color with fixed values: parsing hex text, scaling alpha by an
 * opacity, and packing into a 32-bit word. The first two run tables of independent cases and print
 * the input of a failing row.
 */
#include "brivane-core/src/color.hpp"

#include <cmath>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

namespace brivane {
namespace {

TEST(ColorFromHex, AcceptsSixOrEightDigitsWithOptionalHash) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    // Six digits imply alpha 255. The refused rows cover wrong lengths, a doubled hash, outer
    // spaces and a sign in place of a digit.
    const Case cases[] = {
        {"#0F62FE", Color{15, 98, 254, 255}},
        {"0f62fe", Color{15, 98, 254, 255}},
        {"#0F62FE80", Color{15, 98, 254, 128}},
        {"aAbBcCdD", Color{0xAA, 0xBB, 0xCC, 0xDD}},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"#FFF", std::nullopt},
        {"#0F62F", std::nullopt},
        {"#0F62FE8", std::nullopt},
        {"##0F62FE", std::nullopt},
        {" #0F62FE", std::nullopt},
        {"#0F62FE ", std::nullopt},
        {"#0G62FE", std::nullopt},
        {"#+F62FE", std::nullopt},
        {"#0F62FE80FF", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Color::from_hex(c.text), c.expected) << c.text;
    }
}

TEST(ColorWithOpacity, ScalesAlphaOnly) {
    struct Case {
        std::uint8_t alpha;
        float opacity;
        std::uint8_t expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Opacity is held to 0..1 and NaN counts as 0. Halves round up: 10 * 0.25 = 2.5 gives 3, where
    // rounding to even would give 2.
    const Case cases[] = {
        {255, 1.0f, 255}, {200, 1.5f, 200}, {255, 0.5f, 128},  // 127.5 rounds up
        {3, 0.5f, 2},     {255, 0.0f, 0},   {255, -1.0f, 0},
        {255, nan, 0},    {10, 0.25f, 3},   {0, 0.5f, 0},
    };
    for (const auto& c : cases) {
        Color in{1, 2, 3, c.alpha};
        EXPECT_EQ(in.with_opacity(c.opacity), (Color{1, 2, 3, c.expected}))
            << int(c.alpha) << " at " << c.opacity;
    }
}

TEST(ColorWord, RedIsTheLowByte) {
    Color c{0x0F, 0x62, 0xFE, 0x80};
    // Four different bytes, so that swapping any two channels shows.
    EXPECT_EQ(c.to_word(), 0x80FE620Fu);
    EXPECT_EQ(Color::from_word(0x80FE620Fu), c);
}

}  // namespace
}  // namespace brivane
