// Presenting: the deck full screen, one slide at a time. The main window goes
// full screen on its own display; with another display an audience window
// shows the slide there, full screen too, while the main window shows the
// presenter view. Every way out ends the session through end_presentation.

#include <algorithm>
#include <string>
#include <utility>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-app/src/main/app.hpp"
#include "brivane-core/src/stop.hpp"

namespace brivane::app {
namespace {

// The display the main window presents on: the one it is on, else the primary,
// else the first listed; none when the system lists none.
std::optional<platform::DisplayId> main_display(const platform::Backend& backend, platform::WindowId window,
                                                const std::vector<platform::Display>& displays) {
    if (auto current = backend.current_display(window)) return current;
    if (auto primary = backend.primary_display()) return primary;
    if (!displays.empty()) return displays.front().id;
    return std::nullopt;
}

// The audience's display: the first listed that is not the main one, when
// there are several.
std::optional<platform::DisplayId> audience_display(const std::vector<platform::Display>& displays,
                                                    std::optional<platform::DisplayId> main) {
    if (displays.size() < 2) return std::nullopt;
    const auto other = std::ranges::find_if(displays, [&](const platform::Display& d) { return d.id != main; });
    if (other == displays.end()) return std::nullopt;
    return other->id;
}

}  // namespace

void App::toggle_presentation() {
    if (presentation) return end_presentation();
    start_presentation();
}

void App::start_presentation() {
    if (!editor.drag.is_none()) return;
    editor.commit_text_edit(text_cx);
    gallery.reset();
    presentation = panels::present::Session::begin(editor.deck.slides.size(), editor.current_slide, backend.now());
    if (!main_window) return;

    // Coming back to this size afterwards, the editor keeps its view.
    const platform::WindowId window = main_window->window;
    refit_memo = backend.inner_size(window);
    const std::vector<platform::Display> displays = backend.displays();
    const std::optional<platform::DisplayId> main = main_display(backend, window, displays);
    if (main) backend.set_fullscreen(window, main);
    // Only that one display is tried: an audience window that cannot open
    // leaves the presentation in the main window.
    if (const auto other = audience_display(displays, main)) open_audience_window(*other);
}

void App::open_audience_window(platform::DisplayId display) {
    // Every other attribute as the window layer has it.
    platform::WindowOptions options;
    options.title = "Présentation";
    options.fullscreen = display;
    auto window = backend.create_window(options);
    if (!window) {
        write_diagnostic("présentation : impossible d'ouvrir la fenêtre publique");
        return;
    }
    auto target = make_target(backend.inner_size(*window));
    if (!target) {
        write_diagnostic("présentation : surface publique impossible : " + target.error());
        backend.destroy_window(*window);
        return;
    }
    backend.request_redraw(*window);
    audience.emplace(Active{*window, std::move(*target), render::GpuRenderer{}});
}

void App::end_presentation() {
    presentation.reset();
    if (audience) {
        backend.destroy_window(audience->window);
        audience.reset();
    }
    if (!main_window) return;
    backend.set_fullscreen(main_window->window, std::nullopt);
    request_redraw();
}

const model::Slide& App::presented_slide() const {
    // The session is clamped to the deck when it starts, and the deck cannot
    // change while it runs.
    if (!presentation || presentation->current >= editor.deck.slides.size()) {
        stop("presented slide index out of range");
    }
    return editor.deck.slides[presentation->current];
}

}  // namespace brivane::app
