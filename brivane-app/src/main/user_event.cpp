// What the loop's user events do: menu ids and the open-file wake-up; and the
// one place where every action of the table is carried out.

#include <string>
#include <utility>
#include <variant>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-app/src/main/app.hpp"
#include "brivane-app/src/updater/updater.hpp"

namespace brivane::app {
namespace {

using panels::actions::Action;
using panels::actions::Enabled;

}  // namespace

// One function per kind of user event: a new kind without its own does not compile.
struct App::UserEventHandler {
    App& app;

    template <class Event>
    void operator()(const Event&) const = delete;

    void operator()(const platform::UserEvent::Menu& menu) const { app.on_menu(menu.id); }
    void operator()(const platform::UserEvent::OpenFiles&) const { app.on_open_files(); }
};

void App::on_user_event(const platform::UserEvent& event) {
    std::visit(UserEventHandler{*this}, event.value);
}

void App::on_menu(std::string_view id) {
    if (const std::optional<Action> action = panels::actions::action_of(id)) perform(*action);
}

bool App::enabled(Action action) const {
    switch (panels::actions::row(action).enabled) {
    case Enabled::Always: return true;
    case Enabled::UnlessChartData: return !chrome.chart_data_open();
    case Enabled::Editing: return !presentation && !chrome.chart_data_open();
    }
    return false;
}

void App::perform(Action action) {
    // A refused action does nothing at all: no commit, no redraw.
    if (!enabled(action)) return;
    commit_notes_edit();
    carry_out(action);
    request_redraw();
}

void App::carry_out(Action action) {
    using enum Action;
    const auto shape = [](model::ShapeKind::Tag tag) { return model::ShapeKind{.tag = tag, .other = {}}; };
    switch (action) {
    case FileNew: return new_document();
    case FileOpen: return open_document();
    case FileImportPptx: return import_pptx();
    case FileSave: save(false); return;
    case FileSaveAs: save(true); return;
    case FileExportPdf: return export_pdf();
    case FileExportPptx: return export_pptx();
    case FileExportPng: return export_pngs();
    case EditUndo: return editor.undo(text_cx);
    case EditRedo: return editor.redo(text_cx);
    case EditDuplicate: return editor.duplicate_selection();
    case EditDelete: return editor.delete_selection();
    case EditCycleColor: return editor.cycle_selection_color();
    case EditRevertToTemplate: return editor.revert_selection_to_template();
    case InsertText: return insert_text_box();
    case InsertRectangle: return editor.insert_shape(shape(model::ShapeKind::Rectangle));
    case InsertEllipse: return editor.insert_shape(shape(model::ShapeKind::Ellipse));
    case InsertLine: return editor.insert_shape(shape(model::ShapeKind::Line));
    case InsertImage: return import_image();
    case InsertFromTemplate: return toggle_gallery();
    case SlideNew: return editor.add_slide();
    case SlideDelete: return editor.delete_current_slide();
    case SlideDetachTemplate: return editor.detach_template();
    case PresentationToggle: return toggle_presentation();
    case AppCheckUpdates: return updater::check_for_updates(backend);
    case AppQuit: quit(); return;
    case ToggleShapeMenu: return chrome.toggle_shape_menu();
    case ToggleChartMenu: return chrome.toggle_chart_menu();
    case ZoomOut: return zoom_step(false);
    case ZoomIn: return zoom_step(true);
    case ZoomToFit: return refit_viewport();
    case BringForward: return editor.reorder_selection(true);
    case SendBackward: return editor.reorder_selection(false);
    }
}

bool App::quit() {
    editor.commit_text_edit(text_cx);
    if (!confirm_discard()) return false;
    backend.exit();
    return true;
}

void App::on_open_files() {
    drain_os_opens();
    // The probe's report waits with the paths a presentation or the chart data
    // panel holds back.
    if (!probe_path || opens_held()) return;
    const std::filesystem::path probe = *std::exchange(probe_path, std::nullopt);
    // Path equality compares component by component.
    const bool loaded = editor.path && *editor.path == probe;
    write_diagnostic(loaded ? "open-file-probe : deck chargé" : "open-file-probe : ÉCHEC deck non chargé");
    backend.exit();
    // Loading asked for its own redraw: nothing more here.
}

}  // namespace brivane::app
