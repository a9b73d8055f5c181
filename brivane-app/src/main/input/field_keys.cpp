/*
 * Turns key presses and input-method events into edits of one open text field, holding no state of
 * its own: the session passed in carries the text, caret and selection. A key is tried as a
 * Command shortcut, then a caret move, then a deletion, and last as typed text, which is filtered
 * before it is inserted. A false result means the field was left untouched, so the caller may use
 * the key otherwise.
 */
#include "brivane-app/src/main/input/field_keys.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "brivane-core/src/overloaded.hpp"

namespace brivane::app {
namespace {

using platform::NamedKey;
using ui::text_edit::CaretMove;

// In a single-line field Up and Down give no move, so field_key goes on to its later tests with
// them.
std::optional<CaretMove> caret_move(const platform::LogicalKey& key, bool multi_line) {
    if (key.is(NamedKey::ArrowLeft)) return CaretMove::Left;
    if (key.is(NamedKey::ArrowRight)) return CaretMove::Right;
    if (key.is(NamedKey::Home)) return CaretMove::LineStart;
    if (key.is(NamedKey::End)) return CaretMove::LineEnd;
    if (multi_line && key.is(NamedKey::ArrowUp)) return CaretMove::Up;
    if (multi_line && key.is(NamedKey::ArrowDown)) return CaretMove::Down;
    return std::nullopt;
}

}  // namespace

std::string without_controls(std::string_view text) {
    std::string kept;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, bytes from 0x80 up would compare as negative and be dropped as
        // controls, losing the C3 A9 of é.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) continue;
        // U+0080 to U+009F are the two bytes C2 80 to C2 9F.
        if (byte == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            // C2 85 is skipped whole, the loop stepping past its second byte; C2 A0, a no-break
            // space, keeps both bytes, one per round.
            if (next >= 0x80 && next <= 0x9F) {
                ++i;
                continue;
            }
        }
        kept += text[i];
    }
    return kept;
}

bool field_key(ui::text_edit::TextEditSession& field, render::TextContext& cx, const platform::KeyEvent& key,
               platform::Modifiers modifiers, bool multi_line) {
    // Tested first, so that a Command combination never moves the caret, deletes or types its
    // letter.
    if (modifiers.command) {
        const std::string* c = key.logical.character();
        if (!c || (*c != "a" && *c != "A")) return false;
        field.editor.select_all();
        return true;
    }
    if (const std::optional<CaretMove> move = caret_move(key.logical, multi_line)) {
        field.move_caret(cx, *move, modifiers.shift);
        return true;
    }
    if (key.logical.is(NamedKey::Backspace)) {
        field.editor.delete_backward(cx);
        return true;
    }
    if (key.logical.is(NamedKey::Delete)) {
        field.editor.delete_forward(cx);
        return true;
    }
    if (!key.text || modifiers.control) return false;
    const std::string typed = without_controls(*key.text);
    // A key whose text is only controls, such as a lone carriage return, must not replace the
    // selection with nothing.
    if (typed.empty()) return false;
    field.editor.insert(typed);
    return true;
}

void field_ime(ui::text_edit::TextEditSession& field, render::TextContext& cx, const platform::Ime& ime) {
    // No catch-all here: a new kind of input-method event does not compile until it is handled.
    std::visit(Overloaded{
                   [](const platform::Ime::Enabled&) {},
                   [&](const platform::Ime::Preedit& p) { field.ime_preedit(cx, p.text, p.cursor); },
                   [&](const platform::Ime::Commit& c) { field.ime_commit(cx, c.text); },
                   [&](const platform::Ime::Disabled&) { field.ime_preedit(cx, "", std::nullopt); },
               },
               ime.value);
}

}  // namespace brivane::app
