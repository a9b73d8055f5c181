#pragma once
// The user's input to the editor: the main window's pointer, keys and
// input-method composition, the audience window's keys and clicks, and what
// the chrome and the inspector ask for. Each press goes to the first that
// takes it; the actions of the table go back to the application's perform.

#include <cstdint>
#include <functional>

#include "brivane-app/src/main/workspace.hpp"
#include "brivane-core/src/plane.hpp"
#include "brivane-panels/src/actions/actions.hpp"
#include "brivane-panels/src/actions/keys.hpp"
#include "brivane-platform/src/backend.hpp"
#include "brivane-ui/src/text_edit/click_counter.hpp"

namespace brivane::panels::chrome {
struct OpenField;
}

namespace brivane::app {

class DocumentFlows;
class Presenter;
class Windows;

class InputRouter {
public:
    // Carries out an action of the table (the application's perform); false
    // when its rule refused it.
    using Perform = std::function<bool(panels::actions::Action)>;

    InputRouter(platform::Backend& backend, Workspace& workspace, Windows& windows, Presenter& presenter,
                DocumentFlows& flows, Perform perform);
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    // The main window's events, its redraws and resizes included.
    void on_main_event(const platform::WindowEvent& event);
    // The audience window's events: it shows the current slide on black,
    // steps on its keys and left clicks, and closing it ends the presentation.
    void on_audience_event(const platform::WindowEvent& event);

    // Applies what the chrome asked for (a toolbar button, a menu item, a
    // thumbnail, the placard's arrows, the inspector). The speaker notes are
    // stored first, unless the press placed the caret in their open field.
    void on_chrome_event(const panels::chrome::ChromeEvent& event);
    // Applies what the inspector or a picker asked for: a property of the
    // selection or of the current slide, a picker, the notes field, the chart
    // data panel, the slide's template.
    void on_inspector_event(const panels::inspector::InspectorEvent& event);
    // The second click of a double click at window point `at`: a chart of the
    // current slide under it becomes the only selection and its data panel
    // opens. True only for a chart; refused during a canvas gesture.
    bool chart_double_click(Point at, const editor::viewport::Viewport& view);

    // The canvas's clicks counted towards a double click.
    std::uint32_t clicks() const { return clicks_.count; }

    // Undo (or redo) from the menu or the pill while a text field is open
    // (chrome::undo_target): the field's own step, the field staying open, or
    // nothing when there is no step to take. False when the document's step
    // is to be taken instead: a picker's field is then closed, and the notes
    // and the slide text end as that step's caller ends them. False without a
    // field, and during a presentation.
    bool step_open_field(bool redo);
    // The end of every event, with whether a text field is open now: a field
    // that closed other than by the user's Escape, Enter or press holds the
    // canvas keys back until typing pauses, the pointer is pressed or Escape
    // is typed.
    void end_event(bool field_open);

private:
    struct WindowEventHandler;
    struct AudienceEventHandler;
    struct ChromeEventHandler;
    struct InspectorEventHandler;

    // The main window's pointer and keys, at `pointer`.
    void on_pointer_moved(Point at);
    void on_left_press();
    // A press the chrome missed: a click of the canvas, maybe a double click.
    void on_canvas_press();
    void on_left_release();
    void on_right_press();
    void on_wheel(const platform::WindowEvent::MouseWheel& wheel);
    void on_pinch(double delta);
    void on_resized(platform::PixelSize size);
    void on_close_requested();
    void on_key(const platform::KeyEvent& key);
    // A key press to the first that takes it: the presentation, the gallery,
    // an open field, the canvas.
    void route_key(const platform::KeyEvent& key);
    // The key table's row for `key` where `context` (panels::actions::key_context)
    // takes the keys: an action is performed at once and none is returned, a
    // step is returned for the caller to take; none when the key is not bound.
    const panels::actions::KeyBinding* key_step(std::uint8_t context, const platform::KeyEvent& key);
    // A key of a running presentation, in either window: the key table's
    // presentation rows step or end it.
    void on_presentation_key(const platform::KeyEvent& key);
    void on_gallery_key(const platform::KeyEvent& key);
    void on_font_picker_key(const platform::KeyEvent& key);
    void on_color_picker_key(const platform::KeyEvent& key);
    // Keys for the chart data panel and the speaker-notes field (Escape
    // closes the notes field storing its text, as a press elsewhere does).
    void on_chart_data_key(const platform::KeyEvent& key);
    void on_notes_key(const platform::KeyEvent& key);
    // A key for the slide text being edited: the field keys over several
    // lines, Enter a line break, Escape ends the edit keeping its text.
    void on_text_key(const platform::KeyEvent& key);
    // A key with no field open and no presentation, the Command keys
    // included (the menu's accelerators never arrive here).
    void on_canvas_key(const platform::KeyEvent& key);
    // Input-method composition into the open text field.
    void on_ime(const platform::Ime& ime);
    // The composition for a picker's field and for the speaker notes.
    void on_picker_ime(const platform::Ime& ime);
    void on_notes_ime(const platform::Ime& ime);
    // Opens the chart data panel on the single selected element when it is a
    // chart of the current slide with at least one series.
    void open_chart_data();
    // What the chrome answered a press or a release, applied; true unless it
    // missed (the canvas then takes the pointer).
    bool take_chrome_response(const panels::chrome::Response& response);
    // The press of a pointer button: the user's own way out of a field, and
    // the end of a burst of typing.
    void pointer_pressed();
    // A slide text or notes field undone back to where its typing began, its
    // text landed in the document meanwhile (a file was written while it
    // stayed open): it closes as it stands, and the document goes back to
    // where that typing began, so that the undo that follows takes the step
    // before it, as if no file had been written. Nothing for other fields.
    void take_back_landed(const panels::chrome::OpenField& field);
    // The caret shows from now on, for a full blink period.
    void reset_blink();
    void commit_notes_edit();

    platform::Backend& backend;
    editor::EditorState& editor;
    panels::chrome::Chrome& chrome;
    std::optional<editor::gallery::GalleryState>& gallery;
    platform::Instant& blink_epoch;
    std::optional<editor::viewport::Viewport>& viewport;
    render::TextContext& text_cx;
    Windows& windows;
    Presenter& presenter;
    DocumentFlows& flows;
    Perform perform;

    // Last pointer position in the main window, device pixels.
    Point pointer;
    platform::Modifiers modifiers;
    // Counts the canvas's clicks: two make a double click.
    ui::text_edit::ClickCounter clicks_;
    // The last key press, which tells a burst of typing.
    std::optional<platform::Instant> last_key_press;
    // The canvas keys do nothing: typing goes on into a field that closed.
    bool canvas_keys_held = false;
    // A text field was open at the end of the last event.
    bool field_was_open = false;
    // This event is the user's Escape, Enter or press, which may close a field.
    bool field_left_by_user = false;
};

}  // namespace brivane::app
