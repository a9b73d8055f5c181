/*
 * Routes the loop's calls to the windows, presenter, document flows and input, which all work on
 * the one workspace held here. The first resume creates the main window, and later events go to
 * the presenter's or the main window's handler. Each event is bracketed by before_event and
 * after_event, which compare what the windows show to decide on redraws; before_wait then sets how
 * long the loop may sleep.
 */
#include "brivane-app/src/main/app.hpp"

#include <utility>

#include "brivane-app/src/main/wait_policy.hpp"
#include "brivane-app/src/updater/updater.hpp"

namespace brivane::app {

// The later members keep using the earlier ones, so the declaration order in the class, which is
// the order of construction, matters.
App::App(platform::Backend& backend, Workspace workspace, menu::AppMenu menu, const LaunchOptions& options,
         document::EarlyRead early)
    : backend(backend),
      menu(std::move(menu)),
      work(std::move(workspace)),
      windows(backend, work),
      presenter(backend, work, windows),
      flows(backend, work, windows, presenter, options, std::move(early)),
      input(backend, work, windows, presenter, flows, [this](panels::actions::Action action) { return perform(action); }) {}

App::Status App::status() const {
    return Status{.title = windows.title(),
                  .ime_allowed = windows.ime_allowed(),
                  .clicks = input.clicks(),
                  .launch_path = flows.launch_path(),
                  .probe_path = flows.probe_path(),
                  .quit_probe = flows.quit_probe(),
                  .update_probe = flows.update_probe()};
}

void App::on_resume() {
    // The main window doubles as the mark that start-up has run.
    if (windows.main()) return;
    backend.install_menu(menu.bar);
    windows.open_main();
    flows.open_at_start();
    windows.refit_viewport();
    updater::schedule_start(backend);
    flows.run_start_probes();
}

void App::on_window_event(platform::WindowId window, const platform::WindowEvent& event) {
    if (presenter.shows(window)) {
        input.on_audience_event(event);
    } else if (windows.main() && window == windows.main()->window) {
        input.on_main_event(event);
    }
}

// Time alone moves the caret's blink and the presenter's clock: no state says it.
void App::on_wake() { windows.request_redraw(); }

void App::before_event() { windows.begin_event(presenter); }

void App::after_event() {
    flows.post_held_opens();
    // Read once the event has been handled, so the input and the windows both act on the same
    // answer.
    const bool field_open = text_field_open(work.editor, work.chrome);
    input.end_event(field_open);
    windows.sync_menu(panels::chrome::offered(work.chrome, work.editor, presenter.session().has_value()));
    if (windows.end_event(field_open, presenter)) presenter.request_audience_redraw();
}

platform::ControlFlow App::before_wait() {
    const std::optional<panels::present::Session>& session = presenter.session();
    std::optional<platform::Instant> presenter_start;
    // A session without an audience window passes no start, so the presenter's clock has no part
    // in the wait.
    if (session && presenter.audience()) presenter_start = session->start;
    return wait_policy(text_field_open(work.editor, work.chrome), work.blink_epoch, presenter_start, backend.now());
}

}  // namespace brivane::app
