#pragma once
// What a painting function draws, for tests: the scene the GPU painter records
// and its pixels; with the values many of those tests paint with.

#include <cstdint>
#include <functional>
#include <limits>

#include "brivane-core/src/model/element.hpp"
#include "brivane-render/src/painter/gpu_painter.hpp"
#include "brivane-render/tests/support/render_pixels.hpp"

namespace brivane::render::test_support {

inline constexpr double nan = std::numeric_limits<double>::quiet_NaN();
inline constexpr double inf = std::numeric_limits<double>::infinity();
// Ops drawn straight in device space.
inline const model::Transform no_frame{};
inline constexpr ColorWord white_word = 0xFFFFFFFF;
inline const Color white{0xFF, 0xFF, 0xFF, 0xFF};
// A red that no other colour of the tests rounds to.
inline const Color red{0xE0, 0x20, 0x10, 0xFF};
inline const Color pure_red{255, 0, 0, 255};
inline const Color pure_blue{0, 0, 255, 255};
// The theme's first chart colour, #0F62FE, as a colour and as a painter word.
inline const Color blue{0x0F, 0x62, 0xFE, 0xFF};
inline constexpr ColorWord blue_word = 0xFFFE620F;

inline Scene painted(const std::function<void(Painter&)>& paint, const RenderAssets& assets = RenderAssets{}) {
    Scene scene;
    GpuPainter painter(scene, assets);
    paint(painter);
    return scene;
}

inline Pixels painted_pixels(const std::function<void(Painter&)>& paint, std::uint32_t width, std::uint32_t height,
                             Color base = {}) {
    return render_pixels(painted(paint), width, height, base);
}

inline int alpha_at(const Pixels& px, std::uint32_t x, std::uint32_t y) { return px.at(x, y).a; }

}  // namespace brivane::render::test_support
