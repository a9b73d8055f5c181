/*
 * Ties a text editor to the element whose text it edits. Caret moves and input-method events
 * change the editor, and a commit turns its text into a document command. The style taken at
 * opening must stay unchanged, as both the check for a change and the command read it.
 */
#include "brivane-ui/src/text_edit/text_edit_session.hpp"

#include "brivane-render/src/scene/paint_text.hpp"

namespace brivane::ui::text_edit {

TextEditSession TextEditSession::make(render::TextContext& cx, model::ElementId element,
                                      const model::TextElement& text, double wrap_width) {
    TextEditSession session{element, text, TextEditor(text.content, render::text_element_style(text, wrap_width)),
                            std::nullopt};
    session.editor.update_layout(cx);
    return session;
}

void TextEditSession::move_caret(render::TextContext& cx, CaretMove move, bool extend) {
    editor.move_caret(cx, move, extend);
}

void TextEditSession::ime_preedit(render::TextContext& cx, std::string_view text,
                                  std::optional<std::pair<std::size_t, std::size_t>> cursor) {
    if (text.empty()) {
        editor.set_composition(std::nullopt);
    } else {
        editor.set_composition(Composition{std::string(text), cursor});
    }
    editor.update_layout(cx);
}

void TextEditSession::ime_commit(render::TextContext& cx, std::string_view text) {
    // The composition ends before the text is typed. An empty commit with nothing selected changes
    // no text, but ending a composition has marked the layout stale, so update_layout still takes
    // the composed text off the screen.
    editor.set_composition(std::nullopt);
    editor.insert_composed(text);
    editor.update_layout(cx);
}

std::optional<command::Command> TextEditSession::commit_command(const model::SlideId& slide) const {
    if (!changed()) return std::nullopt;
    model::TextElement changed = style;
    changed.content = text();
    return command::SetElementKind{slide, element, model::KnownElementKind{std::move(changed)}};
}

void TextEditSession::paint(render::TextContext& cx, const model::Transform& frame, Color color, bool caret_visible,
                            render::Painter& painter, double caret_width) {
    // The layout passed on below is read straight from the editor, so a stale one is rebuilt
    // first.
    editor.update_layout(cx);
    for (const Rect& r : editor.selection_rects(cx)) {
        painter.fill_rect({frame.x + r.x, frame.y + r.y, r.w, r.h}, frame, selection_highlight, 0);
    }
    render::paint_layout(editor.layout(), frame, color, painter);
    if (!caret_visible) return;
    if (const std::optional<Rect> caret = editor.caret_rect(cx, caret_width)) {
        painter.fill_rect({frame.x + caret->x, frame.y + caret->y, caret->w, caret->h}, frame, caret_color, 0);
    }
}

}  // namespace brivane::ui::text_edit
