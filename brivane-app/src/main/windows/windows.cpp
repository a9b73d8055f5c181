#include "brivane-app/src/main/windows/windows.hpp"

#include <utility>

#include "brivane-app/src/export/slide_pixels.hpp"
#include "brivane-core/src/stop.hpp"

namespace brivane::app {

Windows::Windows(platform::Backend& backend, Workspace& workspace)
    : backend(backend),
      editor(workspace.editor),
      chrome(workspace.chrome),
      gallery(workspace.gallery),
      blink_epoch(workspace.blink_epoch),
      viewport(workspace.viewport),
      assets(workspace.assets),
      text_cx(workspace.text_cx) {}

void Windows::open_main() {
    auto window = backend.create_window(platform::WindowOptions{
        .title = "Brivane", .width = 1600, .height = 900, .fullscreen = std::nullopt, .menu_bar = true});
    if (!window) stop("failed to create the editor window");
    const platform::PixelSize size = backend.inner_size(*window);
    auto target = make_target(size);
    if (!target) stop("failed to create the window surface: " + target.error().message);
    main_.emplace(Active{*window, std::move(*target), render::GpuRenderer(render::PictureDecode::in_background)});
    request_redraw();
}

void Windows::resize_main(platform::PixelSize size) { resize_target(*main_, size); }

bool Windows::end_event(bool field_open) {
    sync_ime(field_open);
    sync_title();
    const bool changed = editor.revision != shown_revision_ || viewport != shown_view_;
    if (!std::exchange(redraw_owed_, false) && !changed) return false;
    shown_revision_ = editor.revision;
    shown_view_ = viewport;
    if (main_) backend.request_redraw(main_->window);
    return true;
}

double Windows::scale() const { return main_ ? backend.scale_factor(main_->window) : 1.0; }

export_::Progress Windows::title_progress(std::string label) {
    // The next sync_title then puts the document's title back.
    title_.clear();
    if (!main_) return {};
    return [this, label = std::move(label)](std::size_t step, std::size_t count) {
        backend.set_title(main_->window,
                          label + " " + export_::decimal(step) + " sur " + export_::decimal(count) + "\u2026");
    };
}

}  // namespace brivane::app
