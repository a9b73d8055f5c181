#pragma once
// A finished scene shown in a window.

#include "brivane-app/src/main/windows/window_target.hpp"
#include "brivane-core/src/color.hpp"
#include "brivane-platform/src/backend.hpp"
#include "brivane-render/src/gpu_backend/render_target.hpp"
#include "brivane-render/src/scene_renderer.hpp"
#include "brivane-render/src/vector/scene.hpp"

namespace brivane::app {

// Renders the scene over `base` into the window's pixels and shows them. A
// render that fails drops the frame: the window keeps the image it showed, one
// diagnostic line says why, and the next redraw tries again. Nothing is
// rendered into a stale window (see Active). True when shown.
bool render_to(platform::Backend& backend, Active& active, const render::Scene& scene, Color base);
// The same with any renderer: what render_to does with the window's own.
bool render_to(platform::Backend& backend, platform::WindowId window, render::RenderTarget& target,
               render::SceneRenderer& renderer, const render::Scene& scene, Color base);

}  // namespace brivane::app
