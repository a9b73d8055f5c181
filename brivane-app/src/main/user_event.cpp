// What the loop's user events do: menu ids, the open-file wake-up and the
// pictures decoded for the windows; and the one place where every action of
// the table is carried out, with the two actions that are the application's own.

#include <string>
#include <utility>
#include <variant>

#include "brivane-app/src/main/app.hpp"
#include "brivane-app/src/updater/updater.hpp"
#include "brivane-panels/src/chrome/offered.hpp"

namespace brivane::app {
namespace {

using panels::actions::Action;

// The flows that see to the open notes field themselves: those that may drop
// the document ask about unsaved changes counting what the fields hold
// (Annuler leaves them open as they were), and those that write a file land
// it and leave the fields open.
bool sees_to_open_fields(Action action) {
    using enum Action;
    switch (action) {
    case AppQuit:
    case FileNew:
    case FileOpen:
    case FileImportPptx:
    case FileSave:
    case FileSaveAs:
    case FileExportPdf:
    case FileExportPptx:
    case FileExportPng: return true;
    default: return false;
    }
}

}  // namespace

// One function per kind of user event: a new kind without its own does not
// compile. Each tells whether the windows owe a frame that no state says.
struct App::UserEventHandler {
    App& app;

    template <class Event>
    bool operator()(const Event&) const = delete;

    // A menu item taken is answered with a frame, also when it changed
    // nothing shown (an undo with nothing to take).
    bool operator()(const platform::UserEvent::Menu& menu) const {
        const std::optional<Action> action = panels::actions::action_of(menu.id);
        return action && app.perform(*action);
    }
    bool operator()(const platform::UserEvent::OpenFiles&) const {
        app.flows.on_open_files();
        return false;
    }
    // The pictures decoded in the background are the renderers', not the editor's.
    bool operator()(const platform::UserEvent::PicturesDecoded&) const { return true; }
};

void App::on_user_event(const platform::UserEvent& event) {
    if (std::visit(UserEventHandler{*this}, event.value)) windows.request_redraw();
}

bool App::perform(Action action) {
    const bool history_step = action == Action::EditUndo || action == Action::EditRedo;
    if (history_step && input.step_open_field(action == Action::EditRedo)) return true;
    // A refused action does nothing at all: no commit, nothing changed to show.
    if (!panels::actions::enabled(action, panels::chrome::moment(work.chrome, work.editor, presenter.session().has_value()))) {
        return false;
    }
    if (!sees_to_open_fields(action)) commit_notes_edit(work.chrome, work.editor);
    if (panels::actions::row(action).enabled.open_text == panels::actions::OpenText::Ended) {
        work.editor.commit_text_edit(work.text_cx);
    }
    carry_out(action);
    return true;
}

void App::carry_out(Action action) {
    using enum Action;
    editor::EditorState& editor = work.editor;
    const auto shape = [](model::ShapeKind::Tag tag) { return model::ShapeKind{.tag = tag, .other = {}}; };
    switch (action) {
    case FileNew: return flows.new_document();
    case FileOpen: return flows.open_document();
    case FileImportPptx: return flows.import_pptx();
    case FileSave: flows.save(false); return;
    case FileSaveAs: flows.save(true); return;
    case FileExportPdf: return flows.export_pdf();
    case FileExportPptx: return flows.export_pptx();
    case FileExportPng: return flows.export_pngs();
    case EditUndo: return editor.undo(work.text_cx);
    case EditRedo: return editor.redo(work.text_cx);
    case EditDuplicate: return editor.duplicate_selection();
    case EditDelete: return editor.delete_selection();
    case EditCycleColor: return editor.cycle_selection_color();
    case EditRevertToTemplate: return editor.revert_selection_to_template();
    case InsertText: return insert_text_box();
    case InsertRectangle: return editor.insert_shape(shape(model::ShapeKind::Rectangle));
    case InsertEllipse: return editor.insert_shape(shape(model::ShapeKind::Ellipse));
    case InsertLine: return editor.insert_shape(shape(model::ShapeKind::Line));
    case InsertImage: return flows.import_image();
    case InsertFromTemplate: return toggle_gallery();
    case SlideNew: return editor.add_slide();
    case SlideDelete: return editor.delete_current_slide();
    case SlideDetachTemplate: return editor.detach_template();
    case PresentationToggle: return presenter.toggle();
    case AppCheckUpdates: return updater::check_for_updates(backend);
    case AppQuit: flows.quit(); return;
    case ToggleShapeMenu: return work.chrome.toggle_shape_menu();
    case ToggleChartMenu: return work.chrome.toggle_chart_menu();
    case ZoomOut: return windows.zoom_step(false);
    case ZoomIn: return windows.zoom_step(true);
    case ZoomToFit: return windows.refit_viewport();
    case BringForward: return editor.reorder_selection(true);
    case SendBackward: return editor.reorder_selection(false);
    case SlidePrevious: return editor.prev_slide();
    case SlideNext: return editor.next_slide();
    }
}

void App::insert_text_box() {
    work.editor.insert_text(work.text_cx);
    work.blink_epoch = backend.now();
}

void App::toggle_gallery() {
    if (work.gallery) {
        work.gallery.reset();
        return;
    }
    // None when there is nothing to show: an open gallery always has an entry.
    work.gallery = editor::gallery::GalleryState::standard();
}

}  // namespace brivane::app
