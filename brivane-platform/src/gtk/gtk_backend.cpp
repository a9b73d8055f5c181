/*
 * Sets up the GTK application, its menus and the hooks for termination signals and opened files.
 * create builds the State whose address the GLib callbacks receive as their data, so it must
 * outlive the sources and handlers connected here. A run with an application id calls
 * find_running_editor first; when that gives true, hand_over or leave_running_editor ends the
 * run's part. Menu clicks and shortcuts both come back through application actions to on_menu,
 * which gets the item's id.
 */
#include "brivane-platform/src/gtk/gtk_backend.hpp"

#include <glib-unix.h>

#include <clocale>
#include <csignal>

#include "brivane-core/src/overloaded.hpp"
#include "brivane-platform/src/gtk/gtk_state.hpp"
#include "brivane-platform/src/gtk/gtk_strings.hpp"

namespace brivane::platform::gtk {
namespace {

// The item's id arrives as the action's string target. The string belongs to the variant, so a
// handler that wants to keep the id has to copy it.
void on_menu_action(GSimpleAction*, GVariant* parameter, gpointer data) {
    auto& state = *static_cast<GtkBackend::State*>(data);
    if (parameter && state.on_menu) state.on_menu(g_variant_get_string(parameter, nullptr));
}

// install_menu fills state.about from the menu's AboutItem; with no such item the action does
// nothing.
void on_about_action(GSimpleAction*, GVariant*, gpointer data) {
    auto& state = *static_cast<GtkBackend::State*>(data);
    if (state.about) show_about_panel(state, *state.about);
}

// The action map takes its own reference, so the local one is dropped at the end. Actions added
// here are named with the prefix "app." in menus and accelerators.
void add_action(GtkBackend::State& state, const char* name, const GVariantType* parameter, GCallback activate) {
    GSimpleAction* action = g_simple_action_new(name, parameter);
    g_signal_connect(action, "activate", activate, &state);
    g_action_map_add_action(G_ACTION_MAP(state.app), G_ACTION(action));
    g_object_unref(action);
}

// GLib calls this from the main loop, not inside the signal handler, so on_terminate may run
// ordinary code. Continuing keeps the source: a second signal calls the hook again.
gboolean on_terminate_signal(gpointer data) {
    auto& state = *static_cast<GtkBackend::State*>(data);
    if (state.on_terminate) state.on_terminate();
    return G_SOURCE_CONTINUE;
}

// Also runs for files sent by another run through hand_over. A file with no local path is still
// reported, as nullopt, and the hook's answer is not used here. The window comes forward once,
// after the last file.
void on_open_files(GApplication*, GFile** files, gint count, gchar*, gpointer data) {
    auto& state = *static_cast<GtkBackend::State*>(data);
    if (!state.on_open) return;
    for (gint i = 0; i < count; ++i) {
        gchar* path = g_file_get_path(files[i]);
        state.on_open(path ? std::optional<std::filesystem::path>(path) : std::nullopt);
        g_free(path);
    }
    // The user asked for the editor from the desktop: it comes to the front.
    present_main_window(state);
}

// The run of a second editor's application, which then leaves the bus
// cleanly; the hold kept for a loop of our own would make it wait for ever.
void run_remote(GApplication* app, std::vector<std::string> arguments) {
    // GLib wants a writable, null-terminated argv. The pointers lead into `arguments`, taken by
    // value so that it lives through the run and must not change after this loop; the count passed
    // leaves out the final null.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    g_application_release(app);
    g_application_run(app, int(argv.size() - 1), argv.data());
}

// Ends a run before it sends anything to the running editor.
gint end_before_sending(GApplication*, GVariantDict*, gpointer) { return 0; }

// Both sets carry HANDLES_OPEN, so file arguments reach the "open" signal. The second adds
// NON_UNIQUE, which claims no name on the bus; it serves runs without an id and runs whose
// registration failed.
constexpr GApplicationFlags unique_flags = G_APPLICATION_HANDLES_OPEN;
constexpr GApplicationFlags alone_flags = GApplicationFlags(G_APPLICATION_NON_UNIQUE | G_APPLICATION_HANDLES_OPEN);

}  // namespace

// --- State ------------------------------------------------------------------

GtkBackend::State::~State() {
    // Order matters: the idle source is removed before the windows go, and the application is
    // released last, after the windows and sources that were used with it. The signal sources
    // carry this State's address, so they must not survive it.
    if (retire_idle) g_source_remove(retire_idle);
    retired.clear();
    windows.clear();
    detach_loop_sources(*this);
    for (guint id : signal_sources) g_source_remove(id);
    // The queue is shared, so dropping this reference need not destroy it; closing it tells the
    // other holders that the loop is gone.
    if (posted) posted->close();
    if (menu_model) g_object_unref(menu_model);
    if (app) g_object_unref(app);
}

// Null for an unknown id, which callers check. The map keeps ownership: the pointer is good only
// while the entry stays.
WindowState* GtkBackend::State::window(WindowId id) const {
    auto it = windows.find(id);
    return it == windows.end() ? nullptr : it->second.get();
}

// Takes whichever window the map lists first; without one, dialogs open with no parent.
GtkWindow* GtkBackend::State::dialog_parent() const {
    return windows.empty() ? nullptr : GTK_WINDOW(windows.begin()->second->window);
}

void present_main_window(const GtkBackend::State& state) {
    if (GtkWindow* window = state.dialog_parent()) gtk_window_present(window);
}

// The one way from GTK callbacks to the dispatcher. Events are dropped while no dispatcher is set
// and once the window is closing, so signals that GTK still emits during a teardown go nowhere.
void GtkBackend::State::deliver(WindowState& w, WindowEvent event) {
    if (dispatcher && !w.closing) dispatcher->window_event(w.id, std::move(event));
}

// --- Creation ---------------------------------------------------------------

std::expected<std::unique_ptr<GtkBackend>, PlatformError> GtkBackend::create(
    std::string program_name, std::optional<std::string> application_id) {
    // Numbers are written and read in the "C" form whatever the user's locale:
    // GTK must not set LC_NUMERIC, only the categories for text and messages.
    gtk_disable_setlocale();
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
    g_set_prgname(program_name.c_str());
    // Unlike gtk_init, this returns when no display opens instead of ending the process, so the
    // caller gets an error it can show.
    if (!gtk_init_check(nullptr, nullptr)) {
        return std::unexpected(PlatformError{"cannot open a display (neither DISPLAY nor WAYLAND_DISPLAY reaches one)"});
    }

    // On the heap because the callbacks keep its address: moving the unique_ptr into the backend
    // leaves the State where it is.
    auto state = std::make_unique<State>();
    state->program_name = std::move(program_name);
    // Without an id each run is its own editor and no session bus is needed;
    // with one, a run finding no session bus goes on alone all the same.
    state->app = application_id ? gtk_application_new(application_id->c_str(), unique_flags)
                                : gtk_application_new(nullptr, alone_flags);
    // The loop runs also while no window is open.
    g_application_hold(G_APPLICATION(state->app));
    state->menu_model = g_menu_new();
    GMainContext* context = g_main_context_default();
    // The wakeup makes a sleeping loop look at the queue and may be called from any thread. The
    // lambda holds the context, not the State, so it does not depend on the State's lifetime.
    state->posted = std::make_shared<UserEventQueue>([context] { g_main_context_wakeup(context); });
    // One action with a string target serves the shortcuts of all items; the target says which
    // item is meant.
    add_action(*state, "menu", G_VARIANT_TYPE_STRING, G_CALLBACK(on_menu_action));
    add_action(*state, "about", nullptr, G_CALLBACK(on_about_action));
    // The constructor is private, out of reach of make_unique.
    return std::unique_ptr<GtkBackend>(new GtkBackend(std::move(state)));
}

GtkBackend::GtkBackend(std::unique_ptr<State> state) : state_(std::move(state)) {}

// Defined here, where State is a complete type, as unique_ptr needs to delete it.
GtkBackend::~GtkBackend() = default;

std::expected<bool, PlatformError> GtkBackend::find_running_editor() {
    GApplication* app = G_APPLICATION(state_->app);
    // Without an id there is no name to share, so no other run can be found.
    if (!g_application_get_application_id(app)) return false;
    GError* error = nullptr;
    if (!g_application_register(app, nullptr, &error)) {
        std::string message = error ? error->message : "unknown error";
        g_clear_error(&error);
        // Unregistered, the application may still change its flags: run's
        // own registration then asks for no name on the bus.
        g_application_set_flags(app, alone_flags);
        return std::unexpected(PlatformError{std::move(message)});
    }
    // Meaningful only after a successful registration: remote means that another process owns the
    // name and this one can only send to it.
    return g_application_get_is_remote(app) != FALSE;
}

void GtkBackend::hand_over(const std::vector<std::filesystem::path>& files) {
    // The application's own run sends the files (relative paths resolved in
    // this run's folder), or the request to show the window when there are
    // none.
    std::vector<std::string> arguments{state_->program_name};
    // The program name is element 0, as in any argv, so two files make three arguments.
    for (const std::filesystem::path& file : files) arguments.push_back(file.string());
    run_remote(G_APPLICATION(state_->app), std::move(arguments));
}

void GtkBackend::leave_running_editor() {
    // A result of zero or more from this signal stops g_application_run with that exit status; -1
    // would let it go on. It has to be connected before the run starts.
    g_signal_connect(state_->app, "handle-local-options", G_CALLBACK(end_before_sending), nullptr);
    run_remote(G_APPLICATION(state_->app), {state_->program_name});
}

// --- Menus ------------------------------------------------------------------

void GtkBackend::set_menu_handler(std::function<void(std::string_view id)> on_menu) {
    state_->on_menu = std::move(on_menu);
}

// Undoes what the previous call installed, then fills the same GMenu again, so that whatever shows
// the model follows the change. The new actions start enabled: greyed items have to be set again
// with set_menu_enabled after each call.
void GtkBackend::install_menu(const MenuBar& menu) {
    State& s = *state_;
    // GTK keeps accelerators apart from the action map, so removing an action would leave its
    // shortcut working. An empty list clears it.
    for (const std::string& action : s.accelerated_actions) {
        const char* none[] = {nullptr};
        gtk_application_set_accels_for_action(s.app, action.c_str(), none);
    }
    s.accelerated_actions.clear();
    for (const auto& [id, name] : s.item_actions) g_action_map_remove_action(G_ACTION_MAP(s.app), name.c_str());
    s.item_actions.clear();
    s.about.reset();
    g_menu_remove_all(s.menu_model);

    for (const Submenu& submenu : menu.submenus) {
        GMenu* items = g_menu_new();
        GMenu* section = g_menu_new();
        // Separators are the borders between sections of a GMenu.
        const auto close_section = [&] {
            // An empty section is not added, so a separator at the start, at the end or next to
            // another draws nothing: A, separator, separator, B gives two sections.
            if (g_menu_model_get_n_items(G_MENU_MODEL(section)) > 0) {
                g_menu_append_section(items, nullptr, G_MENU_MODEL(section));
            }
            g_object_unref(section);
            section = g_menu_new();
        };
        for (const Submenu::Entry& entry : submenu.entries) {
            std::visit(Overloaded{
                           [&](const MenuItem& item) {
                               // The item's own action greys it; its shortcut
                               // stays with "menu", whose handler decides.
                               const std::string name = "menu-item-" + std::to_string(s.item_actions.size());
                               // The number in the name is the count of entries so far, so the
                               // first item is "menu-item-0". Ids must be distinct within a menu:
                               // a repeated one would not raise the count, and the next item would
                               // take the same name.
                               add_action(s, name.c_str(), G_VARIANT_TYPE_STRING, G_CALLBACK(on_menu_action));
                               s.item_actions.emplace(item.id, name);
                               GMenuItem* native = g_menu_item_new(literal_label(item.label).c_str(), nullptr);
                               g_menu_item_set_action_and_target_value(native, ("app." + name).c_str(),
                                                                       g_variant_new_string(item.id.c_str()));
                               std::vector<std::string> names;
                               if (item.accelerator) names = accelerator_names(*item.accelerator);
                               // The shortcuts are registered below for "app.menu::" and the id,
                               // not for this item's own action, so the text beside the label is
                               // given here. It shows the first spelling.
                               if (!names.empty()) g_menu_item_set_attribute(native, "accel", "s", names[0].c_str());
                               g_menu_append_item(section, native);
                               g_object_unref(native);
                               // Leaves just this visitor; the loop goes on with the next entry.
                               if (names.empty()) return;
                               std::vector<const char*> accels;
                               for (const std::string& accel : names) accels.push_back(accel.c_str());
                               accels.push_back(nullptr);
                               // GTK's detailed form, action::target: the id file.save gives
                               // "app.menu::file.save", which reaches on_menu_action with
                               // file.save. The name is kept so that the next install_menu can
                               // clear it.
                               std::string action = "app.menu::" + item.id;
                               gtk_application_set_accels_for_action(s.app, action.c_str(), accels.data());
                               s.accelerated_actions.push_back(std::move(action));
                           },
                           [&](const MenuSeparator&) { close_section(); },
                           [&](const AboutItem& about) {
                               s.about = AboutRequest{about.name, about.version};
                               g_menu_append(section, literal_label(about.label).c_str(), "app.about");
                           },
                       },
                       entry);
        }
        close_section();
        // close_section has just left a fresh, empty section behind, which is released here.
        g_object_unref(section);
        g_menu_append_submenu(s.menu_model, literal_label(submenu.title).c_str(), G_MENU_MODEL(items));
        g_object_unref(items);
    }
}

// Ids without an item are ignored. This greys the item alone: its shortcut goes through "menu",
// which stays enabled.
void GtkBackend::set_menu_enabled(std::string_view id, bool enabled) {
    const auto found = state_->item_actions.find(id);
    if (found == state_->item_actions.end()) return;
    GAction* action = g_action_map_lookup_action(G_ACTION_MAP(state_->app), found->second.c_str());
    if (action) g_simple_action_set_enabled(G_SIMPLE_ACTION(action), enabled);
}

// GTK hands over a null-terminated array that the caller owns, so the names are copied before it
// is freed.
std::vector<std::string> GtkBackend::accelerators(const std::string& action) const {
    std::vector<std::string> names;
    gchar** accels = gtk_application_get_accels_for_action(state_->app, action.c_str());
    for (gchar** accel = accels; accel && *accel; ++accel) names.emplace_back(*accel);
    g_strfreev(accels);
    return names;
}

// --- System requests --------------------------------------------------------

HookInstall GtkBackend::install_terminate_hook(std::function<void()> on_terminate) {
    State& s = *state_;
    if (!s.app) return HookInstall::NoApplication;
    // The first hook stays; a second one is refused, not swapped in.
    if (s.on_terminate) return HookInstall::AlreadyPresent;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        const guint id = g_unix_signal_add(signal, on_terminate_signal, &s);
        if (id == 0) {
            // All three signals or none: the sources added so far are taken back. on_terminate is
            // set last, so a failed attempt can be repeated.
            for (guint added : s.signal_sources) g_source_remove(added);
            s.signal_sources.clear();
            return HookInstall::AddFailed;
        }
        s.signal_sources.push_back(id);
    }
    s.on_terminate = std::move(on_terminate);
    return HookInstall::Installed;
}

// Takes the same path as a signal from outside, so the hook runs later, from the loop. With no
// hook installed, the signal's default action ends the process.
void GtkBackend::request_terminate() { std::raise(SIGTERM); }

HookInstall GtkBackend::install_open_hook(std::function<bool(std::optional<std::filesystem::path>)> on_open) {
    State& s = *state_;
    if (!s.app) return HookInstall::NoApplication;
    const guint signal = g_signal_lookup("open", G_TYPE_APPLICATION);
    // A handler connected to "open" by other code counts as a hook too, so files are not opened
    // twice.
    if (s.on_open || g_signal_has_handler_pending(s.app, signal, 0, FALSE)) return HookInstall::AlreadyPresent;
    if (g_signal_connect(s.app, "open", G_CALLBACK(on_open_files), &s) == 0) return HookInstall::AddFailed;
    s.on_open = std::move(on_open);
    return HookInstall::Installed;
}

// Calls the hook directly, without the bus and without bringing the window forward. None means
// that no hook is installed; otherwise the answer is the hook's own.
std::optional<bool> GtkBackend::send_open_request(const std::filesystem::path& path) {
    if (!state_->on_open) return std::nullopt;
    return state_->on_open(path);
}

}  // namespace brivane::platform::gtk
