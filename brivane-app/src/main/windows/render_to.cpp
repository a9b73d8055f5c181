/*
 * Renders a scene into a window's target and presents it only when the rendering succeeded. The
 * overload taking an Active adds the stale check, then hands its parts to the other.
 */
#include "brivane-app/src/diagnostics.hpp"
#include "brivane-app/src/main/windows/window_target.hpp"
#include "brivane-app/src/main/windows/render_to.hpp"

namespace brivane::app {

bool render_to(platform::Backend& backend, Active& active, const render::Scene& scene, Color base) {
    // Pixels of the old size are never shown in a resized window.
    if (active.stale) return false;
    return render_to(backend, active.window, active.target, active.renderer, scene, base);
}

bool render_to(platform::Backend& backend, platform::WindowId window, render::RenderTarget& target,
               render::SceneRenderer& renderer, const render::Scene& scene, Color base) {
    auto rendered = renderer.render(scene, target, base);
    if (!rendered) {
        // Nothing retries here, and redraw_main ignores the result: the next attempt comes with
        // the next redraw.
        write_diagnostic("fenêtre : image abandonnée : " + rendered.error().message);
        return false;
    }
    backend.present(window, target);
    return true;
}

}  // namespace brivane::app
