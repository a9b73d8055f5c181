#pragma once
// The program's one editable text field: slide text edited in place, and the
// panels' fields (speaker notes, colour hex, font filter, chart data cells).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "brivane-core/src/color.hpp"
#include "brivane-core/src/command/command.hpp"
#include "brivane-core/src/model/element.hpp"
#include "brivane-core/src/model/ulid.hpp"
#include "brivane-render/src/painter/painter.hpp"
#include "brivane-render/src/scene/text_context.hpp"
#include "brivane-ui/src/text_edit/text_editor.hpp"

namespace brivane::ui::text_edit {

// The selection's highlight and the caret.
inline constexpr render::ColorWord selection_highlight = 0x4DFE620F;
inline constexpr render::ColorWord caret_color = 0xFFFE620F;

// A field as it shows: two fields with equal looks paint alike. The editor's
// generation counts every change of its text and its selection.
struct FieldLook {
    model::ElementId element;
    std::uint64_t generation = 0;
    std::size_t length = 0;
    Selection selection;
    std::optional<Composition> composition;

    bool operator==(const FieldLook&) const = default;
};

struct TextEditSession {
    // The element whose text is edited; fields that edit no element hold any id.
    model::ElementId element;
    // The text element as it was when the field opened: its content is the text
    // at opening, and its family, size, weight, colour and alignment are those a
    // committed edit keeps.
    model::TextElement style;
    // The text being edited, laid out as the element lays out its text. Callers
    // use its own operations for typing, deleting, selecting and pointing.
    TextEditor editor;
    // Set once what the field holds landed in the document while the field
    // stayed open (a file was written with it): the depth of the document's
    // history where its typing began. Undone back to its start, the field
    // takes the steps it landed back with it.
    std::optional<std::size_t> landed_since;

    // A field over `text`'s content in its style, lines wrapped at `wrap_width`
    // when it is above 0, the caret collapsed at the end.
    static TextEditSession make(render::TextContext& cx, model::ElementId element, const model::TextElement& text,
                                double wrap_width);

    // The text without the composition.
    const std::string& text() const { return editor.text(); }
    // The text differs from the one the field opened with.
    bool changed() const { return text() != style.content; }
    FieldLook look() const {
        return {element, editor.generation(), text().size(), editor.selection(), editor.composition()};
    }

    void move_caret(render::TextContext& cx, CaretMove move, bool extend);
    // Empty text ends the composition; `cursor` is in bytes of `text`.
    void ime_preedit(render::TextContext& cx, std::string_view text,
                     std::optional<std::pair<std::size_t, std::size_t>> cursor);
    // Ends the composition and types `text` in place of the selection, one
    // step of the field's history.
    void ime_commit(render::TextContext& cx, std::string_view text);

    // What committing the edit changes: nothing when the text is the one it
    // opened with, else the element's text kind with the new content in the
    // style it opened with.
    std::optional<command::Command> commit_command(const model::SlideId& slide) const;

    // The selection's highlight, the text in `color`, then, when `caret_visible`
    // and a caret is shown, the caret `caret_width` wide: all in `frame` (its
    // top-left corner the text's origin), so they turn with it.
    void paint(render::TextContext& cx, const model::Transform& frame, Color color, bool caret_visible,
               render::Painter& painter, double caret_width);
};

}  // namespace brivane::ui::text_edit
