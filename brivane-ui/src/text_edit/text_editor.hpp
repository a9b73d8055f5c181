#pragma once
// The plain-text editing model under every text field: a UTF-8 buffer, a
// selection, an input-method composition shown beside the buffer, and the
// paragraph laid out by the same layout builder that paints slide text, with
// the caret, hit-test and highlight geometry read from it.
//
// Positions are byte indices into the buffer, always on character boundaries.
// Geometry is in layout coordinates (origin at the text's top-left corner) and
// follows our own line alignment (render::TextLayout::lines[i].x), never the
// layout engine's.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "brivane-core/src/plane.hpp"
#include "brivane-render/src/scene/text_context.hpp"
#include "brivane-render/src/scene/text_layout.hpp"
#include "brivane-ui/src/text_edit/selection.hpp"
#include "brivane-ui/src/text_edit/typing_history.hpp"

namespace brivane::ui::text_edit {

// The caret movements of the arrow, Home and End keys.
enum class CaretMove : std::uint8_t {
    Left = 0,       // previous caret position in visual order
    Right = 1,      // next caret position in visual order
    Up = 2,         // one line up, keeping the horizontal position
    Down = 3,       // one line down, keeping the horizontal position
    LineStart = 4,  // start of the visual line
    LineEnd = 5,    // end of the visual line
};

// Text the input method is composing, shown in place of the selection.
struct Composition {
    std::string text;
    // Where the input method puts its cursor, bytes into `text`; none hides
    // the caret.
    std::optional<std::pair<std::size_t, std::size_t>> cursor;

    bool operator==(const Composition&) const = default;
};

class TextEditor {
public:
    // Empty, laid out with nothing (no size): every geometric answer is empty.
    TextEditor() = default;
    // `text` (ill-formed UTF-8 made well-formed) laid out with `style`, the
    // caret collapsed at its end.
    TextEditor(std::string_view text, render::LayoutStyle style);

    // A copy holds the text, selection and composition; it lays itself out
    // again on first use.
    TextEditor(const TextEditor& other);
    TextEditor& operator=(const TextEditor& other);
    TextEditor(TextEditor&&) = default;
    TextEditor& operator=(TextEditor&&) = default;

    const std::string& text() const { return buffer_; }
    const Selection& selection() const { return selection_; }
    const std::optional<Composition>& composition() const { return composition_; }
    // Changes whenever the text or the selection changes.
    std::uint64_t generation() const { return generation_; }
    // The layout no longer matches the text, composition or style.
    bool layout_dirty() const { return dirty_; }
    // The text shown: the buffer, with the composition in place of the selection.
    std::string display_text() const;

    // Lays the display text out again when it is out of date.
    void update_layout(render::TextContext& cx);
    // Up to date only after update_layout.
    const render::TextLayout& layout() const { return layout_; }

    // Editing. Typing replaces the selection and leaves the caret after the
    // insertion. Backspace removes the selection, else the grapheme before the
    // caret (only its last character where the script composes graphemes from
    // separately typed characters); Delete the selection, else the grapheme after.
    // Each is recorded in the field's history.
    void insert(std::string_view text);
    // The input method's committed text, typed as one step of the history.
    void insert_composed(std::string_view text);
    void delete_backward(render::TextContext& cx);
    void delete_forward(render::TextContext& cx);
    // A text the field is given rather than typed: the whole text replaced,
    // the caret at its end, and a history that starts afresh.
    void reset_text(std::string_view text);

    // The field's own undo and redo (TypingHistory): the text and the
    // selection as they were before the step, or after it. Nothing while
    // composing.
    bool can_undo() const { return history_.can_undo(); }
    bool can_redo() const { return history_.can_redo(); }
    void undo() { step_history(false); }
    void redo() { step_history(true); }
    void select_all();
    // Both ends clamped to the text and moved back onto a character boundary.
    void set_selection(std::size_t anchor, std::size_t focus);

    // Moves the focus; `extend` keeps the anchor, otherwise the selection
    // collapses at the new place. Nothing while composing.
    void move_caret(render::TextContext& cx, CaretMove move, bool extend);
    // The caret placed at the nearest caret position to `point`, collapsed.
    void place_caret(render::TextContext& cx, Point point);
    // The focus moved to the nearest caret position to `point`, anchor kept.
    void extend_to(render::TextContext& cx, Point point);
    // Selects the word (or the run of spaces or punctuation) under `point`.
    void select_word_at(render::TextContext& cx, Point point);

    // Replaces the composition; none ends it without changing the buffer.
    void set_composition(std::optional<Composition> composition);

    // Whether a caret is shown: always, except during a composition without cursor.
    bool shows_caret() const;
    // The caret of the focus (or the composition's cursor) `width` wide, centred
    // on its position, as tall as its line. None when no caret is shown or
    // nothing is laid out.
    std::optional<Rect> caret_rect(render::TextContext& cx, double width);
    // The selection's highlight, one rectangle per line segment; none for a
    // collapsed selection or while composing.
    std::vector<Rect> selection_rects(render::TextContext& cx);
    // Where the input method's candidates belong: the caret's (or the
    // composition cursor's) position, zero wide, as tall as its line.
    Rect ime_cursor_rect(render::TextContext& cx);

private:
    // One laid-out line: its bytes in the display text, its vertical extent and
    // what turns the engine's x into ours.
    struct LineBox {
        std::size_t start = 0;
        std::size_t length = 0;
        double top = 0;
        double bottom = 0;
        double shift = 0;
    };

    void changed_text();
    // Undo (or, `forward`, redo) one step of the history.
    void step_history(bool forward);
    // Puts `inserted` in place of the selection, the caret after it, and
    // records the change; `before` is the selection the user saw.
    void replace_selection(const std::string& inserted, TextChange::Kind kind, Selection before);
    void set_focus(std::size_t focus, bool upstream, bool extend);
    std::size_t to_display(std::size_t index) const;
    std::size_t to_buffer(std::size_t index) const;
    std::size_t line_of(std::size_t display_index, bool upstream) const;
    std::size_t line_at_y(double y) const;
    double x_of(std::size_t line, std::size_t display_index) const;
    Rect caret_at(std::size_t display_index, bool upstream, double width) const;
    // The caret position nearest to `point` and its affinity, in display bytes.
    std::pair<std::size_t, bool> hit(Point point) const;
    // Caret positions next to `index` in logical order, by grapheme.
    std::size_t previous_cursor(std::size_t index) const;
    std::size_t next_cursor(std::size_t index) const;
    // The caret position one line up or down at the sticky x, with its affinity.
    std::pair<std::size_t, bool> vertical_move(CaretMove move);
    void read_lines();

    std::string buffer_;
    Selection selection_;
    std::optional<Composition> composition_;
    // The x Up and Down keep across lines of different lengths.
    std::optional<double> sticky_x_;
    render::LayoutStyle style_;
    render::TextLayout layout_;
    std::vector<LineBox> lines_;
    bool dirty_ = true;
    std::uint64_t generation_ = 0;
    TypingHistory history_;
    // The generation right after the last recorded change: a change made at
    // the same generation carries that step on.
    std::optional<std::uint64_t> recorded_at_;
};

}  // namespace brivane::ui::text_edit
