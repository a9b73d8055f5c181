// What the chrome's requests do: the toolbar's buttons, the undo pill, the
// navigator's thumbnails and the placard's arrows, the popup menus' items and
// the inspector each become an editor operation, a change of the view or of a
// panel. The chrome only asks; nothing here changes the chrome's own layout.

#include <algorithm>
#include <variant>

#include "brivane-app/src/main/app.hpp"
#include "brivane-editor/src/insert/defaults.hpp"

namespace brivane::app {
namespace {

using panels::chrome::ChromeEvent;
using panels::inspector::InspectorEvent;

// A press that placed the caret in the open notes field keeps the field open.
bool keeps_notes_open(const ChromeEvent& event) {
    const auto* inspector = std::get_if<ChromeEvent::Inspector>(&event.value);
    return inspector && std::holds_alternative<InspectorEvent::NotesPointer>(inspector->event.value);
}

}  // namespace

// One function per kind of chrome event: a new kind without its own does not compile.
struct App::ChromeEventHandler {
    App& app;
    editor::EditorState& editor = app.editor;

    template <class Event>
    void operator()(const Event&) const = delete;

    // The slide events end the slide text edit first, so that only a canvas
    // drag can still refuse them.
    bool slides_free() const {
        editor.commit_text_edit(app.text_cx);
        return editor.drag.is_none();
    }
    // Slide `index`, clamped to the deck, made current with the slide list focused.
    void show_slide(std::size_t index) const {
        editor.slide_list_focus = true;
        editor.go_to_slide(std::min(index, editor.deck.slides.size() - 1));
    }

    void operator()(const ChromeEvent::InsertText&) const { app.insert_text_box(); }
    void operator()(const ChromeEvent::ToggleShapeMenu&) const { app.chrome.toggle_shape_menu(); }
    void operator()(const ChromeEvent::InsertShape& e) const { editor.insert_shape(e.kind); }
    void operator()(const ChromeEvent::ToggleChartMenu&) const { app.chrome.toggle_chart_menu(); }
    void operator()(const ChromeEvent::InsertChart& e) const {
        if (!editor.is_idle()) return;
        const model::Size& size = editor.current().size;
        editor.insert_element(editor::insert::default_chart_element_preset(e.preset, size.w, size.h));
    }
    void operator()(const ChromeEvent::InsertImage&) const { app.import_image(); }
    void operator()(const ChromeEvent::ToggleGallery&) const { app.toggle_gallery(); }
    void operator()(const ChromeEvent::CycleColor&) const { editor.cycle_selection_color(); }
    void operator()(const ChromeEvent::ZoomOut&) const { app.zoom_step(false); }
    void operator()(const ChromeEvent::ZoomIn&) const { app.zoom_step(true); }
    void operator()(const ChromeEvent::TogglePresentation&) const { app.toggle_presentation(); }
    void operator()(const ChromeEvent::Undo&) const { editor.undo(app.text_cx); }
    void operator()(const ChromeEvent::Redo&) const { editor.redo(app.text_cx); }
    void operator()(const ChromeEvent::SelectSlide& e) const {
        if (!slides_free()) return;
        show_slide(e.index);
    }
    void operator()(const ChromeEvent::MoveSlide& e) const {
        if (!slides_free()) return;
        const std::size_t count = editor.deck.slides.size();
        if (e.from >= count || e.to >= count || e.from == e.to) return;
        // The slide shown stays shown, wherever the move puts it.
        const model::SlideId shown = editor.current().id;
        editor.apply(command::MoveSlide{editor.deck.slides[e.from].id, e.to});
        const auto at = std::ranges::find(editor.deck.slides, shown, &model::Slide::id);
        if (at != editor.deck.slides.end()) editor.current_slide = std::size_t(at - editor.deck.slides.begin());
        editor.slide_list_focus = true;
    }
    void operator()(const ChromeEvent::NewSlide&) const {
        if (!slides_free()) return;
        editor.add_slide();
    }
    void operator()(const ChromeEvent::DeleteSlide& e) const {
        if (!slides_free()) return;
        show_slide(e.index);
        // The deck keeps its last slide.
        editor.delete_current_slide();
    }
    void operator()(const ChromeEvent::PrevSlide&) const {
        if (!slides_free()) return;
        editor.slide_list_focus = true;
        editor.prev_slide();
    }
    void operator()(const ChromeEvent::NextSlide&) const {
        if (!slides_free()) return;
        editor.slide_list_focus = true;
        editor.next_slide();
    }
    void operator()(const ChromeEvent::Inspector& e) const {
        editor.commit_text_edit(app.text_cx);
        app.on_inspector_event(e.event);
    }
};

void App::on_chrome_event(const ChromeEvent& event) {
    if (!keeps_notes_open(event)) commit_notes_edit();
    std::visit(ChromeEventHandler{*this}, event.value);
    sync_ime();
    sync_title();
    request_redraw();
}

}  // namespace brivane::app
