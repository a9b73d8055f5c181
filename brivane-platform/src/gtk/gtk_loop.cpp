// The loop: user events and the wait policy as GLib sources of our own, the
// main queue as GLib idles.

#include <climits>

#include "brivane-platform/src/gtk/gtk_state.hpp"

namespace brivane::platform::gtk {
namespace {

struct LoopSource {
    GSource source;
    GtkBackend::State* state;
};

GtkBackend::State& state_of(GSource* source) { return *reinterpret_cast<LoopSource*>(source)->state; }

// --- User events: one per dispatch, in post order, at the priority of window
// events.

gboolean user_prepare(GSource* source, gint* timeout) {
    *timeout = -1;
    return !state_of(source).posted->empty();
}

gboolean user_check(GSource* source) { return !state_of(source).posted->empty(); }

gboolean user_dispatch(GSource* source, GSourceFunc, gpointer) {
    GtkBackend::State& state = state_of(source);
    if (auto event = state.posted->pop(); event && state.dispatcher) state.dispatcher->user_event(std::move(*event));
    return G_SOURCE_CONTINUE;
}

GSourceFuncs user_funcs = {user_prepare, user_check, user_dispatch, nullptr, nullptr, nullptr};

// --- The wait policy, below everything else: GLib prepares it only when no
// source of higher priority is ready, so its prepare is "about to wait".

gint milliseconds_until(Instant deadline, Instant now) {
    if (deadline <= now) return 0;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - now).count();
    // Rounded up: waking a little early would find the instant not reached yet.
    const auto ms = (ns + 999'999) / 1'000'000;
    return ms > INT_MAX ? INT_MAX : gint(ms);
}

gboolean wait_prepare(GSource* source, gint* timeout) {
    GtkBackend::State& state = state_of(source);
    *timeout = -1;
    if (!state.dispatcher) return FALSE;
    Instant now = std::chrono::steady_clock::now();
    // A passed instant is woken before the handler is asked again, or a blink
    // edge reached during a long handler call would be lost.
    if (state.dispatcher->wake_due(now)) {
        *timeout = 0;
        return TRUE;
    }
    const std::optional<Instant> until = state.dispatcher->about_to_wait();
    // GLib drops the wake-up of a quit asked for while it prepares to wait:
    // run's loop (not a dialog's, inside a dispatch) would sleep until
    // something else happened.
    if (state.exiting && g_main_depth() == 0) {
        *timeout = 0;
        return TRUE;
    }
    if (!until) return FALSE;
    now = std::chrono::steady_clock::now();
    *timeout = milliseconds_until(*until, now);
    return *timeout == 0;
}

gboolean wait_check(GSource* source) {
    GtkBackend::State& state = state_of(source);
    return state.dispatcher && state.dispatcher->wake_due(std::chrono::steady_clock::now());
}

gboolean wait_dispatch(GSource* source, GSourceFunc, gpointer) {
    GtkBackend::State& state = state_of(source);
    if (state.dispatcher && state.dispatcher->wake_due(std::chrono::steady_clock::now())) state.dispatcher->wake();
    return G_SOURCE_CONTINUE;
}

GSourceFuncs wait_funcs = {wait_prepare, wait_check, wait_dispatch, nullptr, nullptr, nullptr};

GSource* attach(GtkBackend::State& state, GSourceFuncs* funcs, gint priority, const char* name) {
    GSource* source = g_source_new(funcs, sizeof(LoopSource));
    reinterpret_cast<LoopSource*>(source)->state = &state;
    g_source_set_priority(source, priority);
    // Dialogs opened by the handler run nested loops: events keep flowing
    // there, and the dispatcher holds them until the handler returns.
    g_source_set_can_recurse(source, TRUE);
    g_source_set_name(source, name);
    g_source_attach(source, nullptr);
    return source;
}

void destroy(GSource*& source) {
    if (!source) return;
    g_source_destroy(source);
    g_source_unref(source);
    source = nullptr;
}

gboolean run_task(gpointer data) {
    (*static_cast<MainTask*>(data))();
    return G_SOURCE_REMOVE;
}

void free_task(gpointer data) { delete static_cast<MainTask*>(data); }

void on_activate(GApplication*, gpointer data) {
    auto& state = *static_cast<GtkBackend::State*>(data);
    // Again: another run of the program handed over without a file.
    if (state.resumed) return present_main_window(state);
    if (!state.dispatcher) return;
    state.resumed = true;
    state.dispatcher->resume();
}

}  // namespace

void attach_loop_sources(GtkBackend::State& state) {
    state.user_source = attach(state, &user_funcs, G_PRIORITY_DEFAULT, "brivane user events");
    state.wait_source = attach(state, &wait_funcs, G_PRIORITY_DEFAULT_IDLE, "brivane wait policy");
}

void detach_loop_sources(GtkBackend::State& state) {
    destroy(state.user_source);
    destroy(state.wait_source);
}

void GtkBackend::run(Handler& handler) {
    State& s = *state_;
    if (s.ran) return;
    s.ran = true;
    s.dispatcher.emplace(handler);
    attach_loop_sources(s);
    const gulong activate = g_signal_connect(s.app, "activate", G_CALLBACK(on_activate), &s);
    // The program name only: the command line is the program's, not GTK's.
    std::string name = s.program_name;
    char* argv[] = {name.data(), nullptr};
    g_application_run(G_APPLICATION(s.app), 1, argv);
    g_signal_handler_disconnect(s.app, activate);
    s.posted->close();
    detach_loop_sources(s);
    // The handler may be gone once run returns: later signals reach nothing.
    s.dispatcher.reset();
}

void GtkBackend::exit() {
    state_->exiting = true;
    g_application_quit(G_APPLICATION(state_->app));
}

LoopProxy GtkBackend::proxy() { return LoopProxy(state_->posted); }

void GtkBackend::post_main(MainTask task) {
    g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, run_task, new MainTask(std::move(task)), free_task);
}

Instant GtkBackend::now() const { return std::chrono::steady_clock::now(); }

}  // namespace brivane::platform::gtk
