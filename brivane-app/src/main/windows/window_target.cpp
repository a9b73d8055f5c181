// The pixels a window's frames are rendered into, made for its size.

#include <algorithm>
#include <utility>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-app/src/main/windows/window_target.hpp"

namespace brivane::app {

std::expected<render::RenderTarget, render::RenderError> make_target(platform::PixelSize size) {
    return render::RenderTarget::make(std::max(size.width, 1u), std::max(size.height, 1u));
}

void resize_target(Active& active, platform::PixelSize size) {
    // A target has no resize: a new one replaces it.
    auto target = make_target(size);
    if (!target) {
        if (!active.stale) write_diagnostic("fenêtre : pixels non redimensionnés, images abandonnées : " + target.error().message);
        active.stale = true;
        return;
    }
    active.target = std::move(*target);
    active.stale = false;
}

}  // namespace brivane::app
