// Transparent pixels of chart pictures take the colour around them.

#include <array>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/src/pptx/alpha_bleed.hpp"

namespace brivane::app::pptx_flows {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

// Black under alpha 0, so that a colour taken from a neighbour shows up in the comparison.
constexpr Rgba clear{0, 0, 0, 0};
constexpr Rgba red{255, 0, 0, 255};
constexpr Rgba blue{0, 0, 255, 255};

// Lays the pixels out as four bytes each, row after row, the form bleed_into_transparent takes.
std::vector<std::uint8_t> pixels_of(const std::vector<Rgba>& pixels) {
    std::vector<std::uint8_t> out;
    for (const Rgba& p : pixels) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The bleeding changes its buffer in place; here it works on a copy and the result is regrouped
// into pixels.
std::vector<Rgba> bled(const std::vector<Rgba>& pixels, std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> rgba = pixels_of(pixels);
    bleed_into_transparent(rgba, width, height);
    std::vector<Rgba> out;
    for (std::size_t at = 0; at < rgba.size(); at += 4) out.push_back({rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]});
    return out;
}

TEST(AlphaBleed, TransparentPixelsTakeTheColourOfTheNearestVisibleOnesAndKeepTheirAlpha) {
    struct Case {
        const char* label;
        std::uint32_t width;
        std::uint32_t height;
        std::vector<Rgba> pixels;
        std::vector<Rgba> expected;
    };
    const Rgba faint_green{0, 200, 0, 1};
    // In the row of five the middle pixel is two steps from both ends: 255 / 2 = 127.5 gives 128
    // for red and for blue. With alphas 255 and 85 the weights are 3 to 1: 255 * 255 / 340 =
    // 191.25 gives 191, and 255 * 85 / 340 = 63.75 gives 64.
    const Case cases[] = {
        {"nothing visible: nothing changes", 3, 1, {clear, clear, clear}, {clear, clear, clear}},
        {"each side takes its nearest", 5, 1, {red, clear, clear, clear, blue},
         {red, {255, 0, 0, 0}, {128, 0, 128, 0}, {0, 0, 255, 0}, blue}},
        {"as near: averaged by alpha", 3, 1, {red, clear, {0, 0, 255, 85}},
         {red, {191, 0, 64, 0}, {0, 0, 255, 85}}},
        {"a diagonal step is one step", 3, 3, {red, clear, clear, clear, clear, clear, clear, clear, blue},
         {red, {255, 0, 0, 0}, {128, 0, 128, 0}, {255, 0, 0, 0}, {128, 0, 128, 0}, {0, 0, 255, 0},
          {128, 0, 128, 0}, {0, 0, 255, 0}, blue}},
        {"the faintest pixel is visible", 2, 1, {faint_green, clear}, {faint_green, {0, 200, 0, 0}}},
        {"far away still", 1, 4, {blue, clear, clear, clear}, {blue, {0, 0, 255, 0}, {0, 0, 255, 0}, {0, 0, 255, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(bled(c.pixels, c.width, c.height), c.expected);
    }
}

// Three pixels are 12 bytes where 2 by 2 needs 16, so the buffer must come back unchanged.
TEST(AlphaBleed, PixelsShortOfTheSizeAreLeftAlone) {
    std::vector<std::uint8_t> rgba = pixels_of({red, clear, clear});
    const std::vector<std::uint8_t> before = rgba;
    bleed_into_transparent(rgba, 2, 2);
    EXPECT_EQ(rgba, before);
    // A width of zero describes no pixels, so nothing may change here either.
    bleed_into_transparent(rgba, 0, 3);
    EXPECT_EQ(rgba, before);
}

}  // namespace
}  // namespace brivane::app::pptx_flows
