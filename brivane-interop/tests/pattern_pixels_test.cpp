// A pattern's tile spans the pixels it is asked to, whole or not.

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-interop/src/pptx/draw/brush.hpp"

namespace brivane::interop::draw {
namespace {

const Color black{0, 0, 0, 255};
const Color white{255, 255, 255, 255};

// The red channel of each pixel of the first row of `pattern` drawn over
// `width` pixels with a tile `cell` pixels across.
std::vector<int> first_row(const char* preset, std::uint32_t width, double cell) {
    const BrushPixels pixels = pattern_pixels(Pattern{preset, black, white}, width, 1, cell);
    std::vector<int> out;
    for (std::uint32_t x = 0; x < width; ++x) out.push_back(pixels.rgba[4 * x]);
    return out;
}

TEST(PatternPixels, ATileSpansItsCellWholeOrNot) {
    // "vert": one line at the tile's left edge, one eighth of it wide.
    const std::vector<int> whole = first_row("vert", 17, 8);
    EXPECT_EQ(whole[0], 0);
    EXPECT_EQ(whole[8], 0) << "the next tile 8 pixels on";
    EXPECT_EQ(whole[16], 0);
    for (const int x : {1, 4, 7, 9, 15}) EXPECT_EQ(whole[std::size_t(x)], 255) << x;

    // A 12-pixel tile: its line is 1.5 pixels wide, the next one 12 pixels on.
    const std::vector<int> wider = first_row("vert", 26, 12);
    EXPECT_EQ(wider[0], 0);
    EXPECT_EQ(wider[1], 128) << "half covered";
    EXPECT_EQ(wider[12], 0);
    EXPECT_EQ(wider[24], 0);
    for (const int x : {2, 6, 11, 14, 23}) EXPECT_EQ(wider[std::size_t(x)], 255) << x;
}

}  // namespace
}  // namespace brivane::interop::draw
