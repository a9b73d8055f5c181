#pragma once
// Renders scenes into render targets. It rasterises on the CPU with Cairo.

#include "brivane-render/src/scene_renderer.hpp"

namespace brivane::render {

// Antialiasing is Cairo's coverage (area) method, the only one any caller uses.
class GpuRenderer final : public SceneRenderer {
public:
    std::expected<void, RenderError> render(const Scene& scene, RenderTarget& target, Color base) override;
};

}  // namespace brivane::render
