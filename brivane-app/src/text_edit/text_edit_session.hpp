#pragma once
// Editable text fields: slide text edited in place, and the panels' fields.

#include "brivane-core/src/model/element.hpp"
#include "brivane-core/src/model/ulid.hpp"

namespace brivane::app::text_edit {

// One open text field. The editor state reads which element it edits and the
// style it was opened with; the editing itself (buffer, selection, layout) lives
// beside these.
struct TextEditSession {
    // The element whose text is edited; fields that edit no element hold any id.
    model::ElementId element;
    // The text element as it was when the field opened: its content is the text
    // at opening, and its family, size, weight, colour and alignment are those a
    // committed edit keeps.
    model::TextElement style;
};

}  // namespace brivane::app::text_edit
