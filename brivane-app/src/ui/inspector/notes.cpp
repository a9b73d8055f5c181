// The speaker-notes field: a text field over the current slide's notes that
// edits no slide element.

#include "brivane-app/src/ui/inspector/inspector.hpp"
#include "brivane-app/src/ui/text/families.hpp"
#include "brivane-app/src/ui/widgets/palette.hpp"

namespace brivane::app::ui::inspector {
namespace {

constexpr double notes_size = 12;
// The notes box less its 10-point insets.
constexpr double notes_wrap = 212;

}  // namespace

void Inspector::begin_notes_edit(render::TextContext& cx, std::string notes, double scale) {
    notes_editor.reset();
    const model::TextElement style{std::move(notes),      text::system_family(cx),
                                   float(notes_size * scale), model::FontWeight::Regular,
                                   Color::from_word(palette::ink), model::TextAlign::Left};
    notes_editor = text_edit::TextEditSession::make(cx, model::ElementId::make(), style, notes_wrap * scale);
}

std::optional<std::string> Inspector::take_notes() {
    if (!notes_editor) return std::nullopt;
    std::string text = notes_editor->text();
    notes_editor.reset();
    return text;
}

}  // namespace brivane::app::ui::inspector
