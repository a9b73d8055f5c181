#pragma once
// Renders a scene for pixel checks in tests.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "brivane-render/src/gpu_backend/gpu_renderer.hpp"
#include "brivane-render/src/gpu_backend/render_target.hpp"

namespace brivane::render::test_support {

struct Pixels {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgba;  // straight alpha, as read back

    Color at(std::uint32_t x, std::uint32_t y) const {
        const std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Straight channels at low alpha carry the read-back's rounding: compare
    // premultiplied values.
    std::array<int, 4> premultiplied(std::uint32_t x, std::uint32_t y) const {
        const Color c = at(x, y);
        const auto mul = [&](int v) { return (v * c.a + 127) / 255; };
        return {mul(c.r), mul(c.g), mul(c.b), c.a};
    }
};

inline Pixels render_pixels(const Scene& scene, std::uint32_t width, std::uint32_t height, Color base = {}) {
    auto target = RenderTarget::make(width, height);
    EXPECT_TRUE(target.has_value());
    if (!target) return {};
    auto rendered = GpuRenderer().render(scene, *target, base);
    EXPECT_TRUE(rendered.has_value()) << (rendered ? "" : rendered.error().message);
    return {width, height, read_rgba(*target)};
}

}  // namespace brivane::render::test_support
