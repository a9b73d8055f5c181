#pragma once
// The editor window drawn off screen, as the snapshot mode prepares it: the
// chrome with its panels, the view of the slide, the open popups.

#include <cstdint>
#include <expected>
#include <string>

#include "brivane-app/src/snapshot/args.hpp"
#include "brivane-app/src/snapshot/editors.hpp"
#include "brivane-editor/src/viewport/viewport.hpp"
#include "brivane-panels/src/chrome/chrome.hpp"
#include "brivane-render/src/scene/text_context.hpp"
#include "brivane-render/src/vector/scene.hpp"

namespace brivane::app::snapshot {

// Device pixels and the scale factor of a window.
struct Canvas {
    std::uint32_t width = 1;
    std::uint32_t height = 1;
    double scale = 1;
};

// What the mode renders: a 1448 × 906-point window at scale factor 2.
inline constexpr Canvas snapshot_canvas{2896, 1812, 2};

struct Window {
    Canvas canvas;
    panels::chrome::Chrome chrome;
    editor::viewport::Viewport view;
    // The deck's fonts registered.
    render::TextContext cx;
};

// The selection `args` ask for, then the family and fill setters:
// - none empties it; text and shape select the first element of that kind on
//   the current slide in paint order (nothing when there is none);
// - image decodes the built-in picture into the render assets under the
//   asset name the editor is about to give it and inserts it 760 × 420 pixels;
// - chart inserts the demonstration chart of `chart_kind` with max(rows, 1)
//   rows (4 when not given).
// Fails only when the picture cannot be decoded or the fill no longer reads.
std::expected<void, SnapshotError> prepare_document(const SnapshotArgs& args, LoadedEditor& loaded);

// The window over the prepared editor: the chrome with the panels shown, the
// inspector expanded when asked; the slide fitted in the stage, then zoomed
// about the stage's centre and panned as asked (logical pixels × the scale),
// each time kept on the stage; the notes field, the font picker (its filter
// typed), the shape, chart and thumbnail menus, the colour picker, the chart
// data panel (scrolled when rows were given) and the inspector's scroll, in
// that order, each after a layout pass that lets the chrome record where
// things are. Fails when the colour picker has no single selected shape or
// text, or the data panel no single selected chart.
std::expected<Window, SnapshotError> open_window(const SnapshotArgs& args, LoadedEditor& loaded, Canvas canvas);

// The whole editor frame of the window, the panels' caret shown as asked.
render::Scene draw(Window& window, LoadedEditor& loaded, bool caret_visible);

}  // namespace brivane::app::snapshot
