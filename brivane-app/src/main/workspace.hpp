#pragma once
// What the editor works on, shared by the application's parts: the document
// with its editing state, the drawn interface, the view of the canvas, the
// decoded images and the text context. Each part holds references to the
// members it reaches, and only to those.

#include <optional>

#include "brivane-editor/src/editor_state.hpp"
#include "brivane-editor/src/gallery/gallery_state.hpp"
#include "brivane-editor/src/viewport/viewport.hpp"
#include "brivane-panels/src/chrome/chrome.hpp"
#include "brivane-platform/src/events.hpp"
#include "brivane-render/src/painter/render_assets.hpp"
#include "brivane-render/src/scene/text_context.hpp"

namespace brivane::app {

struct Workspace {
    editor::EditorState editor;
    panels::chrome::Chrome chrome;
    std::optional<editor::gallery::GalleryState> gallery;
    // Phase origin of the text caret's blink; reset after each text edit or caret move.
    platform::Instant blink_epoch;
    // Where the canvas shows the current slide; none until the first refit.
    std::optional<editor::viewport::Viewport> viewport;
    render::RenderAssets assets;
    render::TextContext text_cx;
};

// A caret shows: the slide text, the chart data panel, a picker's field or
// the speaker notes is being edited.
bool text_field_open(const editor::EditorState& editor, const panels::chrome::Chrome& chrome);

// Closes the speaker-notes field, storing its text on the current slide when
// it was open (an empty text removes the notes).
void commit_notes_edit(panels::chrome::Chrome& chrome, editor::EditorState& editor);
// Stores the open speaker-notes field's text as commit_notes_edit does, for a
// file to be written with it, and keeps the field open as it was.
void land_notes_edit(panels::chrome::Chrome& chrome, editor::EditorState& editor);

// Applies the chart the data panel left as it closed ("Terminé", a press
// outside it, Escape) to its element, as one undo step.
void apply_pending_chart(panels::chrome::Chrome& chrome, editor::EditorState& editor);

// The document differs from its saved state (History::is_modified), or an
// open field holds a change that ending it would apply: slide text or notes
// typed, the chart data panel's grid edited.
bool unsaved_changes(const editor::EditorState& editor, const panels::chrome::Chrome& chrome);

}  // namespace brivane::app
