/*
 * Holds the editor window and decides when it needs painting. begin_event records what is shown as
 * a Shown value; end_event first brings the input method's permission and the title up to date,
 * then compares a fresh value with the recorded one and asks the backend for a redraw if they
 * differ. The document, chrome and viewport are references into the Workspace, which must outlive
 * this object.
 */
#include "brivane-app/src/main/windows/windows.hpp"

#include <utility>

#include "brivane-app/src/export/slide_pixels.hpp"
#include "brivane-app/src/main/present/presenter.hpp"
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
    // Filled only once both the window and its target exist, so main_ never holds a window without
    // pixels.
    main_.emplace(Active{*window, std::move(*target), render::GpuRenderer(render::PictureDecode::in_background)});
    // The new window has shown nothing yet.
    shown_.reset();
}

// Call only after open_main, as main_ is dereferenced.
void Windows::resize_main(platform::PixelSize size) { resize_target(*main_, size); }

bool Windows::end_event(bool field_open, const Presenter& presenter) {
    sync_ime(field_open);
    sync_title();
    Shown now = showing(presenter);
    // The exchange stands first so that it always runs: after the comparison, a difference would
    // skip it and leave the flag to cause a second redraw at the next event. An empty shown_
    // equals no value, so it leads to a redraw.
    if (!std::exchange(redraw_owed_, false) && now == shown_) return false;
    shown_ = std::move(now);
    if (main_) backend.request_redraw(main_->window);
    return true;
}

Shown Windows::showing(const Presenter& presenter) const {
    const std::optional<panels::present::Session>& session = presenter.session();
    // A Shown field left out here would keep its default on both sides of the comparison, and its
    // changes would cause no redraw.
    return Shown{.revision = editor.revision,
                 .view = viewport,
                 .surface = surface_size(),
                 .scale = scale(),
                 .current_slide = editor.current_slide,
                 .selection = editor.selection,
                 .guides = editor.guides,
                 .drag = editor.drag,
                 .slide_text = editor.text_edit ? std::optional(editor.text_edit->look()) : std::nullopt,
                 .slide_list_focus = editor.slide_list_focus,
                 .blink_epoch = blink_epoch,
                 .panels = panels::chrome::look(chrome),
                 .gallery = gallery ? std::optional(gallery->highlight) : std::nullopt,
                 .presented = session ? std::optional(session->current) : std::nullopt};
}

double Windows::scale() const { return main_ ? backend.scale_factor(main_->window) : 1.0; }

export_::Progress Windows::title_progress(std::string label) {
    // The next sync_title then puts the document's title back.
    title_.clear();
    if (!main_) return {};
    // The callback captures this and reads main_ at each step, so this object and its window must
    // last as long as the job reports.
    return [this, label = std::move(label)](std::size_t step, std::size_t count) {
        backend.set_title(main_->window,
                          label + " " + export_::decimal(step) + " sur " + export_::decimal(count) + "\u2026");
    };
}

}  // namespace brivane::app
