#pragma once
// An open window and the pixels its frames are rendered into.

#include <expected>
#include <string>

#include "brivane-platform/src/backend.hpp"
#include "brivane-render/src/gpu_backend/gpu_renderer.hpp"
#include "brivane-render/src/gpu_backend/render_target.hpp"

namespace brivane::app {

// One open window and what draws into it.
struct Active {
    platform::WindowId window;
    // The window's pixels: its inner size in device pixels, each side at least 1.
    render::RenderTarget target;
    // Decodes pictures in the background: a frame never waits for one.
    render::GpuRenderer renderer;
    // The window changed size and no target of the new size could be made:
    // its frames are dropped (the window keeps its last image) until a later
    // resize gives it one.
    bool stale = false;
};

// Pixels for a window of `size`, each side at least 1; Cairo's reason when
// they cannot be made.
std::expected<render::RenderTarget, render::RenderError> make_target(platform::PixelSize size);
// Gives the window pixels of its new size. When they cannot be made the old
// ones stay, `stale` is set and a diagnostic line says so.
void resize_target(Active& active, platform::PixelSize size);

}  // namespace brivane::app
