#include "brivane-app/src/main/app.hpp"

#include <utility>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-app/src/file_open/file_open.hpp"
#include "brivane-app/src/main/wait_policy.hpp"
#include "brivane-app/src/quit_hook/quit_hook.hpp"
#include "brivane-app/src/updater/updater.hpp"
#include "brivane-core/src/stop.hpp"

namespace brivane::app {

App::App(platform::Backend& backend, editor::EditorState editor, menu::AppMenu menu, render::RenderAssets assets,
         render::TextContext text_cx, panels::chrome::Chrome chrome, platform::Instant blink_epoch,
         const LaunchOptions& options)
    : editor(std::move(editor)),
      chrome(std::move(chrome)),
      blink_epoch(blink_epoch),
      assets(std::move(assets)),
      text_cx(std::move(text_cx)),
      backend(backend),
      menu(std::move(menu)),
      launch_path(options.launch_path),
      probe_path(options.open_file_probe),
      quit_probe(options.quit_guard_probe),
      update_probe(options.update_probe) {}

App::Status App::status() const {
    return Status{.title = title_cache,
                  .ime_allowed = ime_allowed,
                  .clicks = clicks.count,
                  .launch_path = launch_path,
                  .probe_path = probe_path,
                  .quit_probe = quit_probe,
                  .update_probe = update_probe};
}

void App::on_resume() {
    if (main_window) return;
    backend.install_menu(menu.bar);
    open_main_window();

    if (auto path = std::exchange(launch_path, std::nullopt)) {
        editor.commit_text_edit(text_cx);
        if (confirm_discard()) load_document(std::move(*path));
    }
    drain_os_opens();
    // The path stays: the open-file wake-up reports against it. A refused path
    // posts no wake-up, so the report is made here.
    if (probe_path && !file_open::send_open_file_probe(backend, *probe_path)) {
        probe_path.reset();
        write_diagnostic("open-file-probe : ÉCHEC deck non chargé");
        backend.exit();
    }
    refit_viewport();
    updater::schedule_start(backend);

    if (std::exchange(update_probe, false)) {
        const bool present = updater::controller_class_present();
        write_diagnostic("update-probe : " + std::string(updater::display_name) +
                         (present ? " disponible" : " indisponible"));
        backend.exit();
    }
    // The quit hook turns the request into "app.quit": the run ends the way a
    // user's quit does.
    if (std::exchange(quit_probe, false)) quit_hook::request_terminate(backend);
}

void App::open_main_window() {
    auto window = backend.create_window(platform::WindowOptions{
        .title = "Brivane", .width = 1600, .height = 900, .fullscreen = std::nullopt, .menu_bar = true});
    if (!window) stop("failed to create the editor window");
    const platform::PixelSize size = backend.inner_size(*window);
    auto target = make_target(size);
    if (!target) stop("failed to create the window surface: " + target.error());
    main_window.emplace(Active{*window, std::move(*target), render::GpuRenderer{}});
    request_redraw();
}

void App::on_wake() { request_redraw(); }

void App::after_event() {
    post_held_opens();
    sync_ime();
    sync_title();
    const bool changed = editor.revision != shown_revision_ || viewport != shown_view_;
    if (!std::exchange(redraw_owed_, false) && !changed) return;
    shown_revision_ = editor.revision;
    shown_view_ = viewport;
    if (main_window) backend.request_redraw(main_window->window);
    if (audience) backend.request_redraw(audience->window);
}

platform::ControlFlow App::before_wait() {
    std::optional<platform::Instant> presenter_start;
    if (presentation && audience) presenter_start = presentation->start;
    return wait_policy(text_field_open(), blink_epoch, presenter_start, backend.now());
}

bool App::text_field_open() const {
    const panels::inspector::Inspector& inspector = chrome.inspector;
    return editor.text_edit || chrome.chart_data_open() || inspector.color_picker_open() ||
           inspector.font_picker_open() || inspector.notes_open();
}

void App::request_redraw() { redraw_owed_ = true; }

void App::apply_present_event(PresentEvent event) {
    if (!presentation) return;
    switch (event) {
    case PresentEvent::Next:
        if (presentation->current + 1 < presentation->count) ++presentation->current;
        return;
    case PresentEvent::Previous:
        if (presentation->current > 0) --presentation->current;
        return;
    case PresentEvent::Exit: return end_presentation();
    }
}

double App::scale() const { return main_window ? backend.scale_factor(main_window->window) : 1.0; }

void App::commit_notes_edit() {
    std::optional<std::string> notes = chrome.inspector.take_notes();
    if (!notes) return;
    if (notes->empty()) notes.reset();
    editor.set_notes(std::move(notes));
}

}  // namespace brivane::app
