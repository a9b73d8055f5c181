#include "brivane-interop/src/pptx/draw/brush.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string_view>

namespace brivane::interop::draw {
namespace {

// `from` moved `share` (0 to 1) of the way to `to`, channel by channel.
Color mixed(Color from, Color to, double share) {
    const auto mix = [&](std::uint8_t x, std::uint8_t y) {
        return std::uint8_t(std::lround(double(x) + (double(y) - double(x)) * share));
    };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

// The colour at `t` along the stops.
Color at_position(const std::vector<GradientStop>& stops, double t) {
    if (stops.empty()) return {0, 0, 0, 0};
    if (t <= stops.front().position) return stops.front().color;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        const GradientStop& a = stops[i - 1];
        const GradientStop& b = stops[i];
        if (t > b.position) continue;
        const double share = b.position > a.position ? (t - a.position) / (b.position - a.position) : 1.0;
        return mixed(a.color, b.color, share);
    }
    return stops.back().color;
}

// How far out from the focus rect [lo, hi] a coordinate lies, as a share of the
// room between that rect and the box's edge (0 to 1) on its side.
double outward(double v, double lo, double hi) {
    if (v < lo) return lo > 0 ? (lo - v) / lo : 1.0;
    if (v > hi) return hi < 1 ? (v - hi) / (1 - hi) : 1.0;
    return 0;
}

// Where each pixel centre (in shares of the box) lies along the gradient, 0 to 1.
std::function<double(double, double)> position_of(const Gradient& g, double width, double height) {
    if (g.kind == Gradient::Kind::Linear) {
        const double radians = g.angle * std::numbers::pi / 180;
        // In the box's pixels unless scaled, when the direction is that of a unit square.
        const double sx = g.scaled ? 1.0 : width;
        const double sy = g.scaled ? 1.0 : height;
        const double dx = std::cos(radians), dy = std::sin(radians);
        const double half = (std::abs(dx) * sx + std::abs(dy) * sy) / 2;
        return [=](double u, double v) {
            if (half <= 0) return 0.0;
            return ((u - 0.5) * sx * dx + (v - 0.5) * sy * dy) / half / 2 + 0.5;
        };
    }
    const double lo_x = g.left, hi_x = 1 - g.right, lo_y = g.top, hi_y = 1 - g.bottom;
    if (g.kind == Gradient::Kind::Rectangle) {
        return [=](double u, double v) { return std::max(outward(u, lo_x, hi_x), outward(v, lo_y, hi_y)); };
    }
    // Round circles about the focus's centre, whatever the box's shape, reaching
    // its farthest corner.
    const double cx = (lo_x + hi_x) / 2, cy = (lo_y + hi_y) / 2;
    const double reach = std::hypot(std::max(cx, 1 - cx) * width, std::max(cy, 1 - cy) * height);
    return [=](double u, double v) {
        return reach > 0 ? std::hypot((u - cx) * width, (v - cy) * height) / reach : 0.0;
    };
}

void put(std::vector<std::uint8_t>& rgba, std::size_t pixel, Color color) {
    rgba[4 * pixel] = color.r;
    rgba[4 * pixel + 1] = color.g;
    rgba[4 * pixel + 2] = color.b;
    rgba[4 * pixel + 3] = color.a;
}

// The 8 × 8 ordered dither threshold of a cell, 0 to 63.
int dither(std::uint32_t x, std::uint32_t y) {
    static constexpr std::array<std::uint8_t, 64> bayer = {
        0,  32, 8,  40, 2,  34, 10, 42, 48, 16, 56, 24, 50, 18, 58, 26, 12, 44, 4,  36, 14, 46,
        6,  38, 60, 28, 52, 20, 62, 30, 54, 22, 3,  35, 11, 43, 1,  33, 9,  41, 51, 19, 59, 27,
        49, 17, 57, 25, 15, 47, 7,  39, 13, 45, 5,  37, 63, 31, 55, 23, 61, 29, 53, 21};
    return bayer[(y % 8) * 8 + x % 8];
}

// Whether the cell (x, y) of the pattern's 8 × 8 tile shows the foreground. The
// percentages are dithered; lines, grids, checks and their kin drawn as such;
// the rest of the 54 shown as a half-tone.
bool foreground_at(std::string_view preset, std::uint32_t x, std::uint32_t y) {
    const int down = int(x + 8 - y % 8) % 8;  // constant along "\" lines
    const int up = int(x + y) % 8;            // constant along "/" lines
    if (preset.starts_with("pct")) {
        int percent = 0;
        for (const char c : preset.substr(3)) {
            if (c >= '0' && c <= '9') percent = percent * 10 + (c - '0');
        }
        return dither(x, y) < percent * 64 / 100;
    }
    if (preset == "horz") return y % 8 == 0;
    if (preset == "ltHorz") return y % 4 == 0;
    if (preset == "narHorz") return y % 2 == 0;
    if (preset == "dkHorz") return y % 4 < 2;
    if (preset == "dashHorz") return y % 4 == 0 && x % 8 < 4;
    if (preset == "vert") return x % 8 == 0;
    if (preset == "ltVert") return x % 4 == 0;
    if (preset == "narVert") return x % 2 == 0;
    if (preset == "dkVert") return x % 4 < 2;
    if (preset == "dashVert") return x % 4 == 0 && y % 8 < 4;
    if (preset == "dnDiag" || preset == "ltDnDiag") return down % 4 == 0;
    if (preset == "upDiag" || preset == "ltUpDiag") return up % 4 == 0;
    if (preset == "dkDnDiag") return down % 4 < 2;
    if (preset == "dkUpDiag") return up % 4 < 2;
    if (preset == "wdDnDiag") return down < 3;
    if (preset == "wdUpDiag") return up < 3;
    if (preset == "dashDnDiag") return down % 4 == 0 && y % 8 < 4;
    if (preset == "dashUpDiag") return up % 4 == 0 && y % 8 < 4;
    if (preset == "cross" || preset == "lgGrid") return x % 8 == 0 || y % 8 == 0;
    if (preset == "smGrid") return x % 4 == 0 || y % 4 == 0;
    if (preset == "diagCross") return down % 4 == 0 || up % 4 == 0;
    if (preset == "smCheck") return (x / 2 + y / 2) % 2 == 0;
    if (preset == "lgCheck") return (x / 4 + y / 4) % 2 == 0;
    if (preset == "dotGrid") return x % 4 == 0 && y % 4 == 0;
    if (preset == "horzBrick") return y % 4 == 0 || (x % 8 == (y % 8 < 4 ? 0u : 4u));
    return dither(x, y) < 32;
}

}  // namespace

BrushPixels gradient_pixels(const Gradient& gradient, std::uint32_t width, std::uint32_t height) {
    BrushPixels out{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
    const auto position = position_of(gradient, double(width), double(height));
    for (std::uint32_t y = 0; y < height; ++y) {
        const double v = (double(y) + 0.5) / double(height);
        for (std::uint32_t x = 0; x < width; ++x) {
            const double u = (double(x) + 0.5) / double(width);
            put(out.rgba, std::size_t(y) * width + x, at_position(gradient.stops, position(u, v)));
        }
    }
    return out;
}

BrushPixels pattern_pixels(const Pattern& pattern, std::uint32_t width, std::uint32_t height, double cell) {
    std::array<bool, 64> tile{};
    for (std::uint32_t y = 0; y < 8; ++y) {
        for (std::uint32_t x = 0; x < 8; ++x) tile[y * 8 + x] = foreground_at(pattern.preset, x, y);
    }
    // A tile seldom spans a whole number of pixels: each pixel takes the share of
    // it the foreground covers, sampled on a grid of 4 × 4 points.
    constexpr std::uint32_t samples = 4;
    const double step = 8 / std::max(cell, 1.0);
    // The tile's column (or row) under each sample point of each pixel.
    const auto cells = [&](std::uint32_t pixels) {
        std::vector<std::uint8_t> out(std::size_t(pixels) * samples);
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = std::uint8_t(std::uint64_t((double(i) + 0.5) / samples * step) % 8);
        return out;
    };
    const std::vector<std::uint8_t> columns = cells(width), rows = cells(height);
    BrushPixels out{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            std::uint32_t front = 0;
            for (std::uint32_t sy = 0; sy < samples; ++sy) {
                const std::uint8_t row = rows[y * samples + sy];
                for (std::uint32_t sx = 0; sx < samples; ++sx) front += tile[row * 8 + columns[x * samples + sx]];
            }
            put(out.rgba, std::size_t(y) * width + x,
                mixed(pattern.background, pattern.foreground, double(front) / (samples * samples)));
        }
    }
    return out;
}

}  // namespace brivane::interop::draw
