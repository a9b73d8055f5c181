#pragma once
// Renders scenes into render targets. It rasterises on the CPU with Cairo.

#include "brivane-render/src/painter/picture_level.hpp"
#include "brivane-render/src/scene_renderer.hpp"

namespace brivane::render {

// Antialiasing is Cairo's coverage (area) method, the only one any caller uses.
// Pictures are decoded as `decode` says (rasterize): at once for the
// off-screen renders, in the background for a window's.
class GpuRenderer final : public SceneRenderer {
public:
    explicit GpuRenderer(PictureDecode decode = PictureDecode::now) : decode_(decode) {}

    std::expected<void, RenderError> render(const Scene& scene, RenderTarget& target, Color base) override;

private:
    PictureDecode decode_;
};

}  // namespace brivane::render
