#pragma once
// The one operation by which a window or an off-screen render turns a scene
// into pixels.

#include <expected>

#include "brivane-core/src/color.hpp"
#include "brivane-render/src/gpu_backend/render_target.hpp"
#include "brivane-render/src/render_error.hpp"
#include "brivane-render/src/vector/scene.hpp"

namespace brivane::render {

class SceneRenderer {
public:
    virtual ~SceneRenderer() = default;

    // Every pixel of the target becomes `base` (straight alpha), then the scene
    // is composited over it. A failure (out of memory) leaves the frame to be
    // dropped; no scene content makes it fail.
    virtual std::expected<void, RenderError> render(const Scene& scene, RenderTarget& target, Color base) = 0;
};

}  // namespace brivane::render
