#pragma once
// A text field's selection: byte indices into its text, on character boundaries.

#include <cstddef>

namespace brivane::ui::text_edit {

struct Selection {
    std::size_t anchor = 0;
    std::size_t focus = 0;
    // At a soft line wrap one index ends a line and starts the next: true when
    // the focus sits at the end of the earlier line.
    bool upstream = false;

    std::size_t start() const { return anchor < focus ? anchor : focus; }
    std::size_t end() const { return anchor < focus ? focus : anchor; }
    bool collapsed() const { return anchor == focus; }

    bool operator==(const Selection&) const = default;
};

}  // namespace brivane::ui::text_edit
