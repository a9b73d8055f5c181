#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-app/src/frame/frame.hpp"
#include "brivane-app/src/main/present/presenter.hpp"
#include "brivane-app/src/main/windows/render_to.hpp"
#include "brivane-app/src/main/windows/windows.hpp"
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

Presenter::Presenter(platform::Backend& backend, Workspace& workspace, Windows& windows)
    : backend(backend),
      editor(workspace.editor),
      gallery(workspace.gallery),
      assets(workspace.assets),
      text_cx(workspace.text_cx),
      windows(windows) {}

void Presenter::toggle() {
    if (session_) return end();
    start();
}

void Presenter::start() {
    gallery.reset();
    session_ = panels::present::Session::begin(editor.deck.slides.size(), editor.current_slide, backend.now());
    if (!windows.main()) return;

    // Coming back to this size afterwards, the editor keeps its view.
    const platform::WindowId window = windows.main()->window;
    refit_memo_ = backend.inner_size(window);
    const std::vector<platform::Display> displays = backend.displays();
    const std::optional<platform::DisplayId> main = main_display(backend, window, displays);
    if (main) backend.set_fullscreen(window, main);
    // Only that one display is tried: an audience window that cannot open
    // leaves the presentation in the main window.
    if (const auto other = audience_display(displays, main)) open_audience_window(*other);
}

void Presenter::open_audience_window(platform::DisplayId display) {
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
        write_diagnostic("présentation : surface publique impossible : " + target.error().message);
        backend.destroy_window(*window);
        return;
    }
    backend.request_redraw(*window);
    audience_.emplace(Active{*window, std::move(*target), render::GpuRenderer(render::PictureDecode::in_background)});
}

void Presenter::end() {
    session_.reset();
    if (audience_) {
        backend.destroy_window(audience_->window);
        audience_.reset();
    }
    if (!windows.main()) return;
    backend.set_fullscreen(windows.main()->window, std::nullopt);
}

void Presenter::apply(PresentEvent event) {
    if (!session_) return;
    switch (event) {
    case PresentEvent::Next:
        if (session_->current + 1 < session_->count) ++session_->current;
        return;
    case PresentEvent::Previous:
        if (session_->current > 0) --session_->current;
        return;
    case PresentEvent::Exit: return end();
    }
}

const model::Slide& Presenter::presented_slide() const {
    // The session is clamped to the deck when it starts, and the deck cannot
    // change while it runs.
    if (!session_ || session_->current >= editor.deck.slides.size()) {
        stop("presented slide index out of range");
    }
    return editor.deck.slides[session_->current];
}

void Presenter::redraw_audience() {
    if (!session_) return;
    Active& window = *audience_;
    const render::Scene scene =
        frame::build_present_frame(presented_slide(), assets, text_cx, window.target.width(), window.target.height());
    render_to(backend, window, scene, frame::slide_alone_base);
}

void Presenter::resize_audience(platform::PixelSize size) {
    resize_target(*audience_, size);
    backend.request_redraw(audience_->window);
}

void Presenter::request_audience_redraw() {
    if (audience_) backend.request_redraw(audience_->window);
}

}  // namespace brivane::app
