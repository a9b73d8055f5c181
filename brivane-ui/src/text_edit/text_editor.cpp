/*
 * Edits a UTF-8 string with a caret, a selection, an input method's composition and an undo
 * history, and uses Pango to find where they lie on screen. Typing and deleting go through
 * replace_selection, which changes the buffer, records the step and marks the layout stale;
 * update_layout rebuilds it when a position is next needed. There are two index spaces: the
 * buffer, and the display text, where a composition stands in place of the selection. Pango knows
 * only the second. The const helpers read layout_ and lines_ as they are, so their callers run
 * update_layout first.
 */
#include "brivane-ui/src/text_edit/text_editor.hpp"

#include <glib.h>
#include <pango/pango.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <span>

namespace brivane::ui::text_edit {
namespace {

double units(int pango_units) { return double(pango_units) / PANGO_SCALE; }

// Clamping to a million keeps the product, 1,024,000,000 at a PANGO_SCALE of 1024, inside a 32-bit
// int. Infinity and NaN become 0, as lround has no usable result for them.
int pango_units(double value) {
    if (!std::isfinite(value)) return 0;
    return int(std::lround(std::clamp(value, -1e6, 1e6) * PANGO_SCALE));
}

// Pango and the GLib offset functions need valid UTF-8. Given a length, GLib also rejects a NUL
// byte, so one comes out as U+FFFD and the text can be read as a C string.
std::string well_formed(std::string_view text) {
    if (g_utf8_validate(text.data(), gssize(text.size()), nullptr)) return std::string(text);
    gchar* valid = g_utf8_make_valid(text.data(), gssize(text.size()));
    std::string out(valid);
    g_free(valid);
    return out;
}

// The index moved back onto the start of the character it falls in.
std::size_t char_boundary(std::string_view text, std::size_t index) {
    // An index past the end becomes the size, itself a boundary. In "é", two bytes long, index 1
    // moves back to 0.
    index = std::min(index, text.size());
    while (index > 0 && index < text.size() && (static_cast<unsigned char>(text[index]) & 0xC0) == 0x80) --index;
    return index;
}

// The display text's characters as the engine numbers its log attributes.
struct CharIndex {
    const char* text;

    std::size_t offset_of(std::size_t byte) const { return std::size_t(g_utf8_pointer_to_offset(text, text + byte)); }
    std::size_t byte_of(std::size_t offset) const {
        return std::size_t(g_utf8_offset_to_pointer(text, glong(offset)) - text);
    }
};

// One entry per character and one for the position after the last, so "abc" gives four.
std::span<const PangoLogAttr> log_attrs(PangoLayout* layout) {
    int count = 0;
    const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout, &count);
    return {attrs, std::size_t(count)};
}

}  // namespace

TextEditor::TextEditor(std::string_view text, render::LayoutStyle style)
    : buffer_(well_formed(text)), style_(std::move(style)) {
    selection_ = {buffer_.size(), buffer_.size(), false};
}

// The layout, its lines and the dirty flag are left to their default initialisers, so a copy does
// not share the PangoLayout, which update_layout changes in place.
TextEditor::TextEditor(const TextEditor& other)
    : buffer_(other.buffer_),
      selection_(other.selection_),
      composition_(other.composition_),
      sticky_x_(other.sticky_x_),
      style_(other.style_),
      generation_(other.generation_),
      history_(other.history_),
      recorded_at_(other.recorded_at_) {}

TextEditor& TextEditor::operator=(const TextEditor& other) {
    // The copy is a temporary, so this picks the move assignment; were that not declared, the line
    // would call itself without end.
    if (this != &other) *this = TextEditor(other);
    return *this;
}

// With "abcdef", bytes 2 to 4 selected and "xyz" being composed, this gives "abxyzef". The buffer
// keeps "cd" meanwhile.
std::string TextEditor::display_text() const {
    if (!composition_) return buffer_;
    const std::string_view all = buffer_;
    return std::string(all.substr(0, selection_.start())) + composition_->text +
           std::string(all.substr(selection_.end()));
}

// Buffer index to display index. In the example above 5 becomes 5 - 2 + 3 = 6, while 3, inside the
// hidden selection, falls back to 2.
std::size_t TextEditor::to_display(std::size_t index) const {
    if (!composition_) return index;
    const std::size_t start = selection_.start();
    const std::size_t end = selection_.end();
    if (index <= start) return index;
    if (index >= end) return index - (end - start) + composition_->text.size();
    return start;
}

// The way back: display index 6 becomes 6 - 3 + 2 = 5, and 3 or 4, inside the composed text, give
// the selection's start, 2.
std::size_t TextEditor::to_buffer(std::size_t index) const {
    if (!composition_) return index;
    const std::size_t start = selection_.start();
    const std::size_t shown_end = start + composition_->text.size();
    if (index <= start) return index;
    if (index >= shown_end) return index - composition_->text.size() + (selection_.end() - start);
    return start;
}

void TextEditor::update_layout(render::TextContext& cx) {
    if (!dirty_) return;
    dirty_ = false;
    layout_ = render::build_layout(cx, display_text(), style_);
    if (composition_ && layout_.pango && !composition_->text.empty()) {
        // The composed text is underlined, as every input method expects.
        PangoAttrList* attributes = pango_layout_get_attributes(layout_.pango.get());
        // The layout owns the list it returned, so a copy is changed. The insert takes over the
        // underline, and the layout takes its own reference to the list, hence the one unref of
        // ours.
        attributes = attributes ? pango_attr_list_copy(attributes) : pango_attr_list_new();
        PangoAttribute* underline = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
        underline->start_index = guint(selection_.start());
        underline->end_index = guint(selection_.start() + composition_->text.size());
        pango_attr_list_insert(attributes, underline);
        pango_layout_set_attributes(layout_.pango.get(), attributes);
        pango_attr_list_unref(attributes);
        render::walk_layout(cx, layout_);
    }
    read_lines();
}

void TextEditor::read_lines() {
    lines_.clear();
    PangoLayout* pango = layout_.pango.get();
    if (!pango) return;
    PangoLayoutIter* iter = pango_layout_get_iter(pango);
    std::size_t i = 0;
    do {
        const PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        // The shift leads from Pango's placing of the line to ours: a line Pango puts at 0 and we
        // put at 30 gets 30. selection_rects needs it, because Pango gives its ranges from the
        // layout's left edge.
        const double ours = i < layout_.lines.size() ? layout_.lines[i].x : 0;
        lines_.push_back({std::size_t(line->start_index), std::size_t(line->length), units(logical.y),
                          units(logical.y + logical.height), ours - units(logical.x)});
        ++i;
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
}

void TextEditor::changed_text() {
    dirty_ = true;
    sticky_x_.reset();
    ++generation_;
}

// Takes the focus as it is, so callers pass character boundaries. It leaves sticky_x_ alone, which
// lets repeated Up and Down keep their column.
void TextEditor::set_focus(std::size_t focus, bool upstream, bool extend) {
    const Selection before = selection_;
    selection_.focus = focus;
    selection_.upstream = upstream;
    if (!extend) selection_.anchor = focus;
    if (selection_ != before) ++generation_;
}

void TextEditor::set_selection(std::size_t anchor, std::size_t focus) {
    sticky_x_.reset();
    const Selection before = selection_;
    selection_ = {char_boundary(buffer_, anchor), char_boundary(buffer_, focus), false};
    if (selection_ != before) {
        ++generation_;
        // The composition stands in place of the selection.
        if (composition_) dirty_ = true;
    }
}

void TextEditor::select_all() { set_selection(0, buffer_.size()); }

// Leaves the caret after the inserted text. `before` is passed separately because the deletions
// widen selection_ first, and undo has to bring back the selection as it stood before that.
void TextEditor::replace_selection(const std::string& inserted, TextChange::Kind kind, Selection before) {
    const std::size_t start = selection_.start();
    const std::size_t length = selection_.end() - start;
    if (length == 0 && inserted.empty()) return;
    TextChange change{kind, start, buffer_.substr(start, length), inserted, before, {}};
    buffer_.replace(start, length, inserted);
    selection_ = {start + inserted.size(), start + inserted.size(), false};
    change.after = selection_;
    // Moving the caret, undoing or resetting raises generation_, so equality means none of these
    // came since the last recorded edit. It must be read before changed_text raises the number,
    // and recorded_at_ stored after.
    const bool continues = recorded_at_ == generation_;
    changed_text();
    history_.record(std::move(change), continues);
    recorded_at_ = generation_;
}

void TextEditor::insert(std::string_view text) { replace_selection(well_formed(text), TextChange::Kind::Typed, selection_); }

void TextEditor::insert_composed(std::string_view text) {
    replace_selection(well_formed(text), TextChange::Kind::Composed, selection_);
}

void TextEditor::delete_backward(render::TextContext& cx) {
    if (composition_) return;
    const Selection before = selection_;
    if (selection_.collapsed()) {
        const std::size_t caret = selection_.focus;
        if (caret == 0) return;
        update_layout(cx);
        std::size_t from = previous_cursor(caret);
        if (layout_.pango) {
            const CharIndex chars{pango_layout_get_text(layout_.pango.get())};
            const auto attrs = log_attrs(layout_.pango.get());
            const std::size_t at = chars.offset_of(caret);
            // Where graphemes are built from separately typed characters, Backspace
            // takes back only the last of them.
            if (at < attrs.size() && attrs[at].backspace_deletes_character) {
                // For "e" and a combining acute, three bytes in all, a caret at 3 goes back to 1,
                // so the accent goes and the letter stays.
                from = char_boundary(buffer_, caret - 1);
            }
        }
        selection_.anchor = from;
    }
    replace_selection("", TextChange::Kind::DeletedBackward, before);
}

void TextEditor::delete_forward(render::TextContext& cx) {
    if (composition_) return;
    const Selection before = selection_;
    if (selection_.collapsed()) {
        if (selection_.focus >= buffer_.size()) return;
        update_layout(cx);
        selection_.anchor = next_cursor(selection_.focus);
    }
    replace_selection("", TextChange::Kind::DeletedForward, before);
}

void TextEditor::reset_text(std::string_view text) {
    buffer_ = well_formed(text);
    selection_ = {buffer_.size(), buffer_.size(), false};
    composition_.reset();
    // Old steps hold offsets into the old text, so they go with it. With recorded_at_ cleared, the
    // next edit cannot count as continuing an earlier one.
    history_ = {};
    recorded_at_.reset();
    changed_text();
}

void TextEditor::step_history(bool forward) {
    if (composition_) return;
    const std::optional<TextChange> step = forward ? history_.redo() : history_.undo();
    if (!step) return;
    // What stands in the buffer now: undo finds the text the step inserted, redo the text it
    // removed. If "x" replaced "ab" at 3, undo swaps one byte at 3 for "ab".
    const std::string& now = forward ? step->removed : step->inserted;
    buffer_.replace(step->at, now.size(), forward ? step->inserted : step->removed);
    selection_ = forward ? step->after : step->before;
    changed_text();
}

std::size_t TextEditor::previous_cursor(std::size_t index) const {
    if (!layout_.pango) return char_boundary(buffer_, index == 0 ? 0 : index - 1);
    const CharIndex chars{pango_layout_get_text(layout_.pango.get())};
    const auto attrs = log_attrs(layout_.pango.get());
    std::size_t at = std::min(chars.offset_of(index), attrs.size());
    while (at > 0) {
        --at;
        if (attrs[at].is_cursor_position) break;
    }
    return chars.byte_of(at);
}

std::size_t TextEditor::next_cursor(std::size_t index) const {
    const std::size_t size = display_text().size();
    if (!layout_.pango) return std::min(size, index + 1);
    const CharIndex chars{pango_layout_get_text(layout_.pango.get())};
    const auto attrs = log_attrs(layout_.pango.get());
    std::size_t at = chars.offset_of(index);
    while (at + 1 < attrs.size()) {
        ++at;
        if (attrs[at].is_cursor_position) break;
    }
    return std::min(chars.byte_of(at), size);
}

std::size_t TextEditor::line_of(std::size_t index, bool upstream) const {
    if (lines_.empty()) return 0;
    int line = 0;
    int x = 0;
    pango_layout_index_to_line_x(layout_.pango.get(), int(index), 0, &line, &x);
    std::size_t at = std::size_t(std::clamp(line, 0, int(lines_.size()) - 1));
    // The same index ends the earlier line of a soft wrap.
    if (upstream && at > 0 && lines_[at].start == index && lines_[at - 1].start + lines_[at - 1].length == index) {
        --at;
    }
    return at;
}

// A point above the text gives the first line and one below it the last.
std::size_t TextEditor::line_at_y(double y) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (y < lines_[i].bottom) return i;
    }
    return lines_.empty() ? 0 : lines_.size() - 1;
}

double TextEditor::x_of(std::size_t line, std::size_t index) const {
    const LineBox& box = lines_[line];
    PangoLayoutLine* pango_line = pango_layout_get_line_readonly(layout_.pango.get(), int(line));
    int x = 0;
    if (index >= box.start + box.length && box.length > 0) {
        // The end of a line is the trailing edge of its last character.
        const CharIndex chars{pango_layout_get_text(layout_.pango.get())};
        // Going back a character, not a byte, keeps the index on a character's start. An empty
        // line has no last character and takes the other branch.
        const std::size_t last = chars.byte_of(chars.offset_of(box.start + box.length) - 1);
        pango_layout_line_index_to_x(pango_line, int(last), 1, &x);
    } else {
        pango_layout_line_index_to_x(pango_line, int(index), 0, &x);
    }
    // The engine counts from the line's own start, which our alignment places.
    return units(x) + layout_.lines[line].x;
}

Rect TextEditor::caret_at(std::size_t index, bool upstream, double width) const {
    const std::size_t line = line_of(index, upstream);
    const double x = x_of(line, index);
    return {x - width / 2, lines_[line].top, width, lines_[line].bottom - lines_[line].top};
}

std::pair<std::size_t, bool> TextEditor::hit(Point point) const {
    if (lines_.empty()) return {0, false};
    const std::size_t line = line_at_y(point.y);
    const LineBox& box = lines_[line];
    PangoLayoutLine* pango_line = pango_layout_get_line_readonly(layout_.pango.get(), int(line));
    int index = 0;
    int trailing = 0;
    pango_layout_line_x_to_index(pango_line, pango_units(point.x - layout_.lines[line].x), &index, &trailing);
    const char* text = pango_layout_get_text(layout_.pango.get());
    // `trailing` counts characters, 0 on the leading half of a grapheme, so the step from the
    // index is made in characters.
    const std::size_t at = std::size_t(g_utf8_offset_to_pointer(text + index, trailing) - text);
    // At a hard line break the newline lies between the two lines, so they do not meet and the
    // result is not upstream.
    const bool wraps_here = line + 1 < lines_.size() && box.start + box.length == at && lines_[line + 1].start == at;
    return {at, wraps_here};
}

void TextEditor::move_caret(render::TextContext& cx, CaretMove move, bool extend) {
    if (composition_) return;
    update_layout(cx);
    if (lines_.empty()) return;
    const std::size_t focus = selection_.focus;
    if (move != CaretMove::Up && move != CaretMove::Down) sticky_x_.reset();
    switch (move) {
    case CaretMove::Left:
    case CaretMove::Right: {
        int old_index = int(focus);
        int old_trailing = 0;
        if (selection_.upstream && focus > 0) {
            // At the end of the earlier line: the trailing edge of its last grapheme.
            old_index = int(previous_cursor(focus));
            old_trailing = 1;
        }
        int index = 0;
        int trailing = 0;
        // Left and Right go by what is seen, which in right-to-left text runs against the order of
        // the bytes. Pango reports -1 for leaving the start of the text and G_MAXINT for leaving
        // its end.
        pango_layout_move_cursor_visually(layout_.pango.get(), TRUE, old_index, old_trailing,
                                          move == CaretMove::Left ? -1 : 1, &index, &trailing);
        if (index < 0) return set_focus(0, false, extend);
        if (index == G_MAXINT) return set_focus(buffer_.size(), false, extend);
        const char* text = pango_layout_get_text(layout_.pango.get());
        const std::size_t at = std::size_t(g_utf8_offset_to_pointer(text + index, trailing) - text);
        // Looked up from the character moved over, not from `at`, which at a soft wrap already
        // starts the next line.
        const std::size_t line = line_of(std::size_t(index), false);
        const bool upstream = trailing > 0 && line + 1 < lines_.size() &&
                              lines_[line].start + lines_[line].length == at && lines_[line + 1].start == at;
        return set_focus(at, upstream, extend);
    }
    case CaretMove::Up:
    case CaretMove::Down: {
        const auto [at, upstream] = vertical_move(move);
        return set_focus(at, upstream, extend);
    }
    case CaretMove::LineStart:
        return set_focus(lines_[line_of(focus, selection_.upstream)].start, false, extend);
    case CaretMove::LineEnd: {
        const std::size_t line = line_of(focus, selection_.upstream);
        const std::size_t end = lines_[line].start + lines_[line].length;
        // If a line covers bytes 0 to 6 and the next starts at 6, the focus is 6 with upstream
        // set; without it the caret would show on the next line.
        return set_focus(end, line + 1 < lines_.size() && lines_[line + 1].start == end, extend);
    }
    }
}

std::pair<std::size_t, bool> TextEditor::vertical_move(CaretMove move) {
    const std::size_t focus = selection_.focus;
    const std::size_t line = line_of(focus, selection_.upstream);
    // Set by the first of a run of vertical moves. From x 80, through a line that ends at 30, the
    // caret comes back to 80 on the next long line.
    if (!sticky_x_) sticky_x_ = x_of(line, focus);
    const bool up = move == CaretMove::Up;
    if (up && line == 0) return {0, false};
    if (!up && line + 1 >= lines_.size()) return {buffer_.size(), false};
    const std::size_t target = up ? line - 1 : line + 1;
    return hit({*sticky_x_, (lines_[target].top + lines_[target].bottom) / 2});
}

void TextEditor::place_caret(render::TextContext& cx, Point point) {
    update_layout(cx);
    sticky_x_.reset();
    const auto [at, upstream] = hit(point);
    // The hit is a display index, while the selection holds buffer ones. During a composition the
    // wrap was found in the display text, so its upstream flag is dropped.
    set_focus(to_buffer(at), upstream && !composition_, false);
}

void TextEditor::extend_to(render::TextContext& cx, Point point) {
    update_layout(cx);
    sticky_x_.reset();
    const auto [at, upstream] = hit(point);
    set_focus(to_buffer(at), upstream && !composition_, true);
}

void TextEditor::select_word_at(render::TextContext& cx, Point point) {
    if (composition_) return;
    update_layout(cx);
    if (lines_.empty()) return;
    // The character under the point, not the nearest caret position: a click
    // on the last letter of a word selects that word, not the space after it.
    const std::size_t line = line_at_y(point.y);
    PangoLayoutLine* pango_line = pango_layout_get_line_readonly(layout_.pango.get(), int(line));
    int index = 0;
    int trailing = 0;
    pango_layout_line_x_to_index(pango_line, pango_units(point.x - layout_.lines[line].x), &index, &trailing);
    const CharIndex chars{pango_layout_get_text(layout_.pango.get())};
    const auto attrs = log_attrs(layout_.pango.get());
    const std::size_t last = attrs.empty() ? 0 : attrs.size() - 1;  // the offset after the text
    // `trailing` is left out on purpose: adding it would round to the nearer edge and could pass
    // the character under the point.
    std::size_t at = std::min(chars.offset_of(std::size_t(index)), last);
    if (at == last) {
        if (at == 0) return set_selection(0, 0);
        --at;
    }
    std::size_t start = at;
    while (start > 0 && !attrs[start].is_word_boundary) --start;
    // In "two words" a point on the second "o", offset 5, has walked back to 4 and now goes on to
    // 9, the end of the text.
    std::size_t end = at + 1;
    while (end < last && !attrs[end].is_word_boundary) ++end;
    set_selection(chars.byte_of(start), chars.byte_of(end));
}

void TextEditor::set_composition(std::optional<Composition> composition) {
    if (composition_ == composition) return;
    if (composition) composition->text = well_formed(composition->text);
    composition_ = std::move(composition);
    // The generation stays as it is, since a FieldLook compares the composition itself.
    dirty_ = true;
}

bool TextEditor::shows_caret() const { return !composition_ || composition_->cursor.has_value(); }

std::optional<Rect> TextEditor::caret_rect(render::TextContext& cx, double width) {
    update_layout(cx);
    if (lines_.empty() || !shows_caret()) return std::nullopt;
    if (composition_) {
        // `second` is in bytes of the composed text; adding the selection's start makes it a
        // display index.
        const std::size_t cursor = std::min(composition_->cursor->second, composition_->text.size());
        return caret_at(char_boundary(composition_->text, cursor) + selection_.start(), false, width);
    }
    return caret_at(selection_.focus, selection_.upstream, width);
}

std::vector<Rect> TextEditor::selection_rects(render::TextContext& cx) {
    update_layout(cx);
    std::vector<Rect> rects;
    if (composition_ || selection_.collapsed()) return rects;
    const std::size_t start = selection_.start();
    const std::size_t end = selection_.end();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const LineBox& box = lines_[i];
        // A line reaches to the next one's start, so a selected newline belongs to the line it
        // ends. With "ab", a newline and "cd", selecting 2 to 3 concerns the first line only.
        const std::size_t next = i + 1 < lines_.size() ? lines_[i + 1].start : SIZE_MAX;
        if (end <= box.start || start >= next) continue;
        PangoLayoutLine* line = pango_layout_get_line_readonly(layout_.pango.get(), int(i));
        int* ranges = nullptr;
        int count = 0;
        // The start is clamped because Pango stretches a range that begins before the line out to
        // the layout's edge.
        pango_layout_line_get_x_ranges(line, int(std::max(start, box.start)), int(std::min<std::size_t>(end, INT_MAX)),
                                       &ranges, &count);
        for (int r = 0; r < count; ++r) {
            const double x0 = units(ranges[2 * r]) + box.shift;
            const double x1 = units(ranges[2 * r + 1]) + box.shift;
            if (x1 > x0) rects.push_back({x0, box.top, x1 - x0, box.bottom - box.top});
        }
        g_free(ranges);
    }
    return rects;
}

Rect TextEditor::ime_cursor_rect(render::TextContext& cx) {
    update_layout(cx);
    if (lines_.empty()) return {};
    // caret_rect has a value here: there are lines, and a composition with a cursor shows its
    // caret.
    if (composition_ && composition_->cursor) return *caret_rect(cx, 0);
    if (composition_) return caret_at(selection_.start(), false, 0);
    return caret_at(selection_.focus, selection_.upstream, 0);
}

}  // namespace brivane::ui::text_edit
