// The keys every text field shares: caret moves, deletion, select all with
// Command, and typed text without its control characters.

#include "brivane-app/src/main/input/field_keys.hpp"

#include <string>

#include <gtest/gtest.h>

#include "brivane-app/tests/main/modifier_keys.hpp"
#include "brivane-core/tests/command_test_support.hpp"
#include "brivane-render/tests/support/test_font.hpp"

namespace brivane::app {
namespace {

using platform::KeyEvent;
using platform::Modifiers;
using platform::NamedKey;
using ui::text_edit::Selection;

// The text is separate because some named keys come with one, such as "\t" for Tab or "\b" for
// Backspace, and a field must not insert it as typed text.
KeyEvent named(NamedKey key, std::optional<std::string> text = std::nullopt) {
    return {.logical = {key}, .text = std::move(text)};
}
KeyEvent typing(std::string text) { return {.logical = {text}, .text = text}; }

TEST(WithoutControls, DropsC0DeleteAndC1AndKeepsEverythingElse) {
    struct Case {
        std::string text;
        std::string kept;
    };
    // In UTF-8 the C1 controls are the pairs C2 80 to C2 9F, and C2 A0 is the first character kept
    // after them. The emoji contains the bytes 9F, 98 and 80, so dropping single bytes of that
    // range would break it. The "\x01" literal is split before the "b" because a hex escape takes
    // every hex digit that follows.
    const Case cases[] = {
        {"abc", "abc"},
        {"\t", ""},
        {"\r\n\x1b", ""},
        {"a\x01" "b\x7f" "c", "abc"},
        {"\xC2\x80x\xC2\x85y\xC2\x9F", "xy"},             // U+0080, U+0085 (next line), U+009F
        {"\xC2\xA0\xC3\xA9\xE2\x82\xAC", "\xC2\xA0\xC3\xA9\xE2\x82\xAC"},  // no-break space, é, €
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"\xC2", "\xC2"},  // a lone lead byte is no control character
    };
    // PrintToString escapes the unprintable bytes, so a failing case can be identified.
    for (const Case& c : cases) EXPECT_EQ(without_controls(c.text), c.kept) << testing::PrintToString(c.text);
}

class FieldKeys : public testing::Test {
protected:
    // The fonts are registered before a field is made, since the session is laid out with the test
    // family through this context.
    void SetUp() override { cx.register_bundle_fonts(render::test_support::test_font_store()); }

    // "ab cd" on one line, every character 10 wide, the caret at the end.
    ui::text_edit::TextEditSession field(std::string content = "ab cd") {
        model::TextElement text{.content = std::move(content),
                                .font_family = render::test_support::test_family,
                                .font_size = 20,
                                .weight = model::FontWeight::Regular,
                                .color = {0, 0, 0, 255},
                                .align = model::TextAlign::Left};
        return ui::text_edit::TextEditSession::make(cx, test::element_id('f'), text, 0);
    }

    render::TextContext cx = render::TextContext::make();
};

TEST_F(FieldKeys, EachKeyActsOnTheTextAndTheSelectionAsAFieldShould) {
    struct Case {
        const char* name;
        KeyEvent key;
        Modifiers modifiers;
        bool multi_line;
        bool handled;
        std::string text;
        Selection selection;
    };
    // Selections are byte offsets: the euro sign takes three bytes, which moves the caret from 5
    // to 8. An unhandled key leaves text and selection untouched for the caller to deal with, as
    // for Enter even over several lines. A handled one may still change nothing, as Right and
    // Delete do at the end. Up is taken only when multi_line is set; on the first line it then
    // goes to the start.
    const Case cases[] = {
        {"a letter", typing("x"), none, false, true, "ab cdx", {6, 6}},
        {"with Shift", typing("X"), shift, false, true, "ab cdX", {6, 6}},
        {"with Option", typing("e"), option, false, true, "ab cde", {6, 6}},
        {"AltGr text", typing("\xE2\x82\xAC"), none, false, true, "ab cd\xE2\x82\xAC", {8, 8}},
        {"Space", named(NamedKey::Space, " "), none, false, true, "ab cd ", {6, 6}},
        {"with Control", typing("x"), control, false, false, "ab cd", {5, 5}},
        {"Tab", named(NamedKey::Tab, "\t"), none, false, false, "ab cd", {5, 5}},
        {"Enter", named(NamedKey::Enter, "\r"), none, true, false, "ab cd", {5, 5}},
        {"Escape", named(NamedKey::Escape, "\x1b"), none, false, false, "ab cd", {5, 5}},
        {"Command+a", typing("a"), command, false, true, "ab cd", {0, 5}},
        {"Command+Shift+A", typing("A"), {.shift = true, .command = true}, false, true, "ab cd", {0, 5}},
        {"Command+c", typing("c"), command, false, false, "ab cd", {5, 5}},
        {"Command+Left", named(NamedKey::ArrowLeft), command, false, false, "ab cd", {5, 5}},
        {"Command+Backspace", named(NamedKey::Backspace, "\b"), command, false, false, "ab cd", {5, 5}},
        {"Left", named(NamedKey::ArrowLeft), none, false, true, "ab cd", {4, 4}},
        {"Shift+Left", named(NamedKey::ArrowLeft), shift, false, true, "ab cd", {5, 4}},
        {"Right at the end", named(NamedKey::ArrowRight), none, false, true, "ab cd", {5, 5}},
        {"Home", named(NamedKey::Home), none, false, true, "ab cd", {0, 0}},
        {"Shift+Home", named(NamedKey::Home), shift, false, true, "ab cd", {5, 0}},
        {"Up on one line", named(NamedKey::ArrowUp), none, false, false, "ab cd", {5, 5}},
        {"Down on one line", named(NamedKey::ArrowDown), none, false, false, "ab cd", {5, 5}},
        {"Up over several lines", named(NamedKey::ArrowUp), none, true, true, "ab cd", {0, 0}},
        {"Backspace", named(NamedKey::Backspace, "\b"), none, false, true, "ab c", {4, 4}},
        {"Delete at the end", named(NamedKey::Delete, "\x7f"), none, false, true, "ab cd", {5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new field for each case, so that every one starts from "ab cd" with the caret at 5.
        ui::text_edit::TextEditSession f = field();
        EXPECT_EQ(field_key(f, cx, c.key, c.modifiers, c.multi_line), c.handled);
        EXPECT_EQ(f.text(), c.text);
        // Anchor and focus are checked separately because direction matters: Shift+Home gives 5 to
        // 0, Command+a gives 0 to 5, over the same text.
        EXPECT_EQ(f.editor.selection().anchor, c.selection.anchor);
        EXPECT_EQ(f.editor.selection().focus, c.selection.focus);
    }
}

TEST_F(FieldKeys, TypingAndDeletingReplaceTheSelection) {
    ui::text_edit::TextEditSession f = field();
    // Offsets 1 to 4 cover "b c". The typed text loses its two control characters and "Z" takes
    // the place of the selection, giving "aZd".
    f.editor.set_selection(1, 4);
    EXPECT_TRUE(field_key(f, cx, typing("\x01Z\x02"), none, false));
    EXPECT_EQ(f.text(), "aZd");
    // Delete removes the selected "aZ" and nothing after it, so "d" remains.
    f.editor.set_selection(0, 2);
    EXPECT_TRUE(field_key(f, cx, named(NamedKey::Delete, "\x7f"), none, false));
    EXPECT_EQ(f.text(), "d");
    // Nothing left of the text: the selection stays as it was.
    f.editor.select_all();
    // U+0085 is stripped, which leaves nothing to insert. Inserting the empty text would replace
    // the selection and erase "d", so the key is reported as unhandled instead.
    EXPECT_FALSE(field_key(f, cx, typing("\xC2\x85"), none, false));
    EXPECT_EQ(f.text(), "d");
    EXPECT_EQ(f.editor.selection(), (Selection{0, 1}));
}

}  // namespace
}  // namespace brivane::app
