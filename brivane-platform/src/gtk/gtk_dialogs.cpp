// Modal dialogs, run to completion inside the handler call that asks for them.

#include "brivane-platform/src/gtk/gtk_state.hpp"
#include "brivane-platform/src/gtk/gtk_strings.hpp"

namespace brivane::platform::gtk {
namespace {

GtkMessageType message_type(MessageLevel level) {
    switch (level) {
        case MessageLevel::Info: return GTK_MESSAGE_INFO;
        case MessageLevel::Warning: return GTK_MESSAGE_WARNING;
        case MessageLevel::Error: return GTK_MESSAGE_ERROR;
    }
    return GTK_MESSAGE_OTHER;
}

// Closes a dialog after the backend's dialog timeout, as Escape would.
class DialogTimer {
public:
    // Lives in a block around the modal run, whose nested main loop is what fires the timeout.
    // GLib holds the address of this object, so it can be neither copied nor moved.
    DialogTimer(const std::optional<std::chrono::milliseconds>& delay, void (*close)(gpointer), gpointer dialog)
        : close_(close), dialog_(dialog) {
        if (delay) id_ = g_timeout_add(guint(delay->count()), fire, this);
    }
    ~DialogTimer() {
        // Zero means nothing is pending: no delay was asked for, or the timeout has fired already.
        if (id_) g_source_remove(id_);
    }
    DialogTimer(const DialogTimer&) = delete;
    DialogTimer& operator=(const DialogTimer&) = delete;

private:
    static gboolean fire(gpointer data) {
        auto& timer = *static_cast<DialogTimer*>(data);
        // Cleared first because returning G_SOURCE_REMOVE ends the source: the destructor must not
        // remove an id that no longer exists.
        timer.id_ = 0;
        timer.close_(timer.dialog_);
        return G_SOURCE_REMOVE;
    }

    void (*close_)(gpointer);
    gpointer dialog_;
    guint id_ = 0;
};

// A negative response, which message_box turns into no answer.
void close_message_box(gpointer dialog) { gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_DELETE_EVENT); }

void close_file_chooser(gpointer dialog) {
    gtk_native_dialog_hide(GTK_NATIVE_DIALOG(dialog));
    // Hiding alone ends no run: answer as the cancel button would.
    g_signal_emit_by_name(dialog, "response", GTK_RESPONSE_CANCEL);
}

// Borrows from the request, which must outlive the run. The callers build it as a temporary inside
// the call to run_chooser. A null filter or default_name leaves that part of the dialog unset.
struct Chooser {
    const char* title;
    GtkFileChooserAction action;
    const char* accept;
    const StartFolder& folder;
    const FileFilter* filter = nullptr;
    const std::string* default_name = nullptr;
};

// Shared by the three path dialogs. It blocks in a nested main loop, so other events of the
// program are still handled while the dialog is open.
PathAnswer run_chooser(const GtkBackend::State& state, const Chooser& chooser) {
    GtkFileChooserNative* native =
        gtk_file_chooser_native_new(chooser.title, state.dialog_parent(), chooser.action, chooser.accept, "Annuler");
    GtkFileChooser* files = GTK_FILE_CHOOSER(native);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(native), TRUE);
    if (chooser.filter) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, chooser.filter->name.c_str());
        for (const std::string& extension : chooser.filter->extensions) {
            gtk_file_filter_add_pattern(filter, extension_pattern(extension).c_str());
        }
        // The chooser takes over the filter's floating reference, so there is nothing to release
        // here.
        gtk_file_chooser_add_filter(files, filter);
    }
    // Always a folder of its own: GTK's defaults (the recent files, or the
    // folder the program was started in) follow neither the document nor the user.
    gtk_file_chooser_set_current_folder(files, chooser.folder ? chooser.folder->c_str() : g_get_home_dir());
    // Only save_file gives a name: GTK accepts a suggested name in save mode alone, and that is
    // also where replacing an existing file needs a confirmation.
    if (chooser.default_name) {
        gtk_file_chooser_set_do_overwrite_confirmation(files, TRUE);
        gtk_file_chooser_set_current_name(files, chooser.default_name->c_str());
    }
    gint response;
    {
        // The block ends the timer before the dialog is released below, so it cannot fire on a
        // freed object.
        DialogTimer timer(state.dialog_timeout, close_file_chooser, native);
        response = gtk_native_dialog_run(GTK_NATIVE_DIALOG(native));
    }
    PathAnswer answer;
    if (response == GTK_RESPONSE_ACCEPT) {
        // None for a place that is no local file (a network location).
        if (gchar* path = gtk_file_chooser_get_filename(files)) {
            answer = std::filesystem::path(path);
            g_free(path);
        }
    }
    // A native chooser is no widget: the reference from its creation is ours, and dropping it
    // replaces gtk_widget_destroy.
    g_object_unref(native);
    return answer;
}

}  // namespace

MessageAnswer GtkBackend::message_box(const MessageBox& request) {
    const State& s = *state_;
    // The title goes through "%s" so that a percent sign in it is shown, not read as a format; the
    // secondary text does the same.
    GtkWidget* dialog = gtk_message_dialog_new(s.dialog_parent(), GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                               message_type(request.level), GTK_BUTTONS_NONE, "%s", request.title.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), request.title.c_str());
    if (!request.text.empty()) gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", request.text.c_str());
    for (std::size_t i = 0; i < request.buttons.size(); ++i) {
        // A button's response is its index, so the third one answers 2. Indexes are never negative
        // and cannot meet GTK's own responses, which are.
        gtk_dialog_add_button(GTK_DIALOG(dialog), literal_label(request.buttons[i]).c_str(), gint(i));
    }
    // Kept alive through the run: closing its parent destroys the dialog.
    g_object_ref_sink(dialog);
    gint response;
    {
        DialogTimer timer(s.dialog_timeout, close_message_box, dialog);
        response = gtk_dialog_run(GTK_DIALOG(dialog));
    }
    // Destroying takes the dialog off the screen and drops GTK's references; the unref gives back
    // the one taken before the run. Both are needed on each path.
    gtk_widget_destroy(dialog);
    g_object_unref(dialog);
    // Escape, the close button or a destroyed parent give negative responses.
    if (response < 0 || std::size_t(response) >= request.buttons.size()) return std::nullopt;
    return std::size_t(response);
}

PathAnswer GtkBackend::open_file(const OpenFileRequest& request) {
    return run_chooser(*state_,
                       {request.title.c_str(), GTK_FILE_CHOOSER_ACTION_OPEN, "Ouvrir", request.folder, &request.filter});
}

// The default name also turns on the question before an existing file is replaced.
PathAnswer GtkBackend::save_file(const SaveFileRequest& request) {
    return run_chooser(*state_, {request.title.c_str(), GTK_FILE_CHOOSER_ACTION_SAVE, "Enregistrer", request.folder,
                                 &request.filter, &request.default_name});
}

PathAnswer GtkBackend::choose_folder(const FolderRequest& request) {
    return run_chooser(*state_,
                       {request.title.c_str(), GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "Choisir", request.folder});
}

// The list is made of property names and values, ended by a null. Unlike the other dialogs this
// one returns at once and has no timer, so the dialog timeout does not touch it.
void show_about_panel(const GtkBackend::State& state, const AboutRequest& request) {
    gtk_show_about_dialog(state.dialog_parent(), "program-name", request.name.c_str(), "version",
                          request.version.c_str(), nullptr);
}

void GtkBackend::show_about(const AboutRequest& request) { show_about_panel(*state_, request); }

void GtkBackend::set_dialog_timeout(std::optional<std::chrono::milliseconds> delay) {
    // Read when a dialog starts its run: one that is already open keeps the delay it began with.
    state_->dialog_timeout = delay;
}

}  // namespace brivane::platform::gtk
