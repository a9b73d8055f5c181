#pragma once
// What the windows show, as a value. The end of every event compares it with
// what the last frame showed, and any difference redraws both windows: state
// that shows on screen belongs here, not in a request for a redraw.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "brivane-core/src/geometry.hpp"
#include "brivane-core/src/model/ulid.hpp"
#include "brivane-editor/src/drag.hpp"
#include "brivane-editor/src/viewport/viewport.hpp"
#include "brivane-panels/src/chrome/look.hpp"
#include "brivane-platform/src/events.hpp"
#include "brivane-ui/src/text_edit/text_edit_session.hpp"

namespace brivane::app {

struct Shown {
    // The document, by its edit revision.
    std::uint64_t revision = 0;
    std::optional<editor::viewport::Viewport> view;
    platform::PixelSize surface;
    double scale = 1;
    // The editing around the document.
    std::size_t current_slide = 0;
    std::vector<model::ElementId> selection;
    std::vector<geometry::Guide> guides;
    editor::Drag drag;
    std::optional<ui::text_edit::FieldLook> slide_text;
    bool slide_list_focus = false;
    // The caret shows for a full period from here.
    platform::Instant blink_epoch;
    panels::chrome::Look panels;
    // The template gallery's highlighted entry, while it is open.
    std::optional<std::size_t> gallery;
    // The presented slide, while a presentation runs.
    std::optional<std::size_t> presented;

    bool operator==(const Shown&) const = default;
};

}  // namespace brivane::app
