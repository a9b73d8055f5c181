// The speaker-notes field: a text field over the current slide's notes that
// edits no slide element.

#include "brivane-panels/src/inspector/inspector.hpp"
#include "brivane-ui/src/text_edit/panel_field.hpp"

namespace brivane::panels::inspector {
namespace {

// The notes box less its 10-point insets.
constexpr double notes_wrap = 212;

}  // namespace

void Inspector::begin_notes_edit(render::TextContext& cx, std::string notes, double scale) {
    notes_editor.reset();
    notes_editor = ui::text_edit::panel_field(cx, std::move(notes), notes_wrap * scale, scale);
}

std::optional<std::string> Inspector::take_notes() {
    if (!notes_editor) return std::nullopt;
    std::string text = notes_editor->text();
    notes_editor.reset();
    return text;
}

}  // namespace brivane::panels::inspector
