// What the chrome's requests do: the toolbar's buttons and the undo pill are
// actions of the table; the navigator's thumbnails and the placard's arrows,
// the popup menus' items and the inspector each become an editor operation or
// a change of a panel. The chrome only asks; nothing here changes the chrome's own layout.

#include <algorithm>
#include <variant>

#include "brivane-app/src/main/input/input_router.hpp"
#include "brivane-app/src/main/windows/windows.hpp"
#include "brivane-editor/src/insert/defaults.hpp"

namespace brivane::app {
namespace {

using panels::chrome::ChromeEvent;
using panels::inspector::InspectorEvent;

// A press that placed the caret in the open notes field keeps the field open,
// and so do the pill's arrows, which step through the field's typing first.
bool keeps_notes_open(const ChromeEvent& event) {
    if (const auto* act = std::get_if<ChromeEvent::Act>(&event.value)) {
        return act->action == panels::actions::Action::EditUndo || act->action == panels::actions::Action::EditRedo;
    }
    const auto* inspector = std::get_if<ChromeEvent::Inspector>(&event.value);
    return inspector && std::holds_alternative<InspectorEvent::NotesPointer>(inspector->event.value);
}

}  // namespace

// One function per kind of chrome event: a new kind without its own does not compile.
struct InputRouter::ChromeEventHandler {
    InputRouter& app;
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

    // The pill's arrows act as the menu's undo and redo (App::perform).
    void operator()(const ChromeEvent::Act& e) const { app.perform(e.action); }
    void operator()(const ChromeEvent::InsertShape& e) const { editor.insert_shape(e.kind); }
    void operator()(const ChromeEvent::InsertChart& e) const {
        if (!editor.is_idle()) return;
        const model::Size& size = editor.current().size;
        editor.insert_element(editor::insert::default_chart_element_preset(e.preset, size.w, size.h));
    }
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
    void operator()(const ChromeEvent::NewSlide&) const { app.perform(panels::actions::Action::SlideNew); }
    void operator()(const ChromeEvent::DeleteSlide& e) const {
        if (!slides_free()) return;
        show_slide(e.index);
        // The deck keeps its last slide.
        editor.delete_current_slide();
    }
    // The placard's arrows act as Page Up and Page Down, and focus the slide list.
    void operator()(const ChromeEvent::PrevSlide&) const {
        if (app.perform(panels::actions::Action::SlidePrevious)) editor.slide_list_focus = true;
    }
    void operator()(const ChromeEvent::NextSlide&) const {
        if (app.perform(panels::actions::Action::SlideNext)) editor.slide_list_focus = true;
    }
    void operator()(const ChromeEvent::Inspector& e) const {
        editor.commit_text_edit(app.text_cx);
        app.on_inspector_event(e.event);
    }
};

void InputRouter::on_chrome_event(const ChromeEvent& event) {
    if (!keeps_notes_open(event)) commit_notes_edit();
    std::visit(ChromeEventHandler{*this}, event.value);
}

}  // namespace brivane::app
