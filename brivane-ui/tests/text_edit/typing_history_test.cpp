// The field's own undo history over the editing model: the steps a person
// takes back (a word with the spaces after it, a run of deletions, one
// composed text), what breaks a step, and the text and selection each undo
// and redo give back.

#include "brivane-ui/src/text_edit/text_editor.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-render/tests/support/test_font.hpp"

namespace brivane::ui::text_edit {
namespace {

class TypingHistoryTest : public testing::Test {
protected:
    void SetUp() override { cx.register_bundle_fonts(render::test_support::test_font_store()); }

    TextEditor editor(const std::string& text) {
        render::LayoutStyle style;
        style.families = {render::test_support::test_family};
        style.size = 100;
        TextEditor e(text, style);
        e.update_layout(cx);
        return e;
    }

    // Types `text` a character at a time, as keys arrive.
    static void type(TextEditor& e, const std::string& text) {
        for (std::size_t at = 0; at < text.size();) {
            std::size_t end = at + 1;
            while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
            e.insert(text.substr(at, end - at));
            at = end;
        }
    }

    // The texts undo steps back through, until nothing is left to undo.
    static std::vector<std::string> undo_all(TextEditor& e) {
        std::vector<std::string> texts;
        while (e.can_undo()) {
            e.undo();
            texts.push_back(e.text());
        }
        return texts;
    }

    render::TextContext cx = render::TextContext::make();
};

TEST_F(TypingHistoryTest, EachWordWithTheSpacesAfterItIsOneStep) {
    struct Case {
        std::string typed;
        std::vector<std::string> undone;
    };
    const Case cases[] = {
        {"hello world", {"hello ", ""}},
        {"un  deux\ntrois", {"un  deux\n", "un  ", ""}},
        {"  indent", {"  ", ""}},
        {"l'été, enfin", {"l'été, ", ""}},
    };
    for (const Case& c : cases) {
        TextEditor e = editor("");
        type(e, c.typed);
        EXPECT_EQ(undo_all(e), c.undone) << c.typed;
    }
}

TEST_F(TypingHistoryTest, UndoGivesTheSelectionBackAndRedoTheCaretAfter) {
    // A text opened with all of it selected, then typed over: the selection comes back with the text.
    TextEditor e = editor("Texte");
    e.select_all();
    type(e, "Un mot");
    e.undo();
    EXPECT_EQ(e.text(), "Un ");
    EXPECT_EQ(e.selection(), (Selection{3, 3, false}));
    e.undo();
    EXPECT_EQ(e.text(), "Texte");
    EXPECT_EQ(e.selection(), (Selection{0, 5, false}));
    EXPECT_FALSE(e.can_undo());

    e.redo();
    EXPECT_EQ(e.text(), "Un ");
    EXPECT_EQ(e.selection(), (Selection{3, 3, false}));
    e.redo();
    EXPECT_EQ(e.text(), "Un mot");
    EXPECT_FALSE(e.can_redo());

    // A new change after an undo drops what was to redo.
    e.undo();
    e.insert("x");
    EXPECT_FALSE(e.can_redo());
    EXPECT_EQ(undo_all(e), (std::vector<std::string>{"Un ", "Texte"}));
}

TEST_F(TypingHistoryTest, ARunOfDeletionsIsOneStepEachWay) {
    TextEditor e = editor("abcdef");
    for (int i = 0; i < 3; ++i) e.delete_backward(cx);
    EXPECT_EQ(e.text(), "abc");
    e.set_selection(1, 1);
    for (int i = 0; i < 2; ++i) e.delete_forward(cx);
    EXPECT_EQ(e.text(), "a");
    EXPECT_EQ(undo_all(e), (std::vector<std::string>{"abc", "abcdef"}));
    EXPECT_EQ(e.selection(), (Selection{6, 6, false}));
}

TEST_F(TypingHistoryTest, AMoveOfTheCaretOrAKindOfChangeStartsANewStep) {
    TextEditor e = editor("");
    type(e, "abc");
    e.move_caret(cx, CaretMove::Left, false);
    type(e, "X");  // abXc
    e.delete_backward(cx);
    e.delete_backward(cx);  // ac
    type(e, "Y");           // aYc
    EXPECT_EQ(undo_all(e), (std::vector<std::string>{"ac", "abXc", "abc", ""}));
}

TEST_F(TypingHistoryTest, AComposedTextIsAStepOfItsOwn) {
    TextEditor e = editor("");
    type(e, "ni");
    e.set_composition(Composition{"hao", std::nullopt});
    e.set_composition(std::nullopt);
    e.insert_composed("\xE5\xA5\xBD");  // 好
    e.insert_composed("\xE5\x90\x97");  // 吗
    type(e, "!");
    EXPECT_EQ(undo_all(e), (std::vector<std::string>{"ni\xE5\xA5\xBD\xE5\x90\x97", "ni\xE5\xA5\xBD", "ni", ""}));
}

TEST_F(TypingHistoryTest, AGivenTextStartsAFreshHistoryAndNothingIsTakenWhileComposing) {
    TextEditor e = editor("#FF0000");
    type(e, "12");
    e.reset_text("#00FF00");
    EXPECT_FALSE(e.can_undo());
    EXPECT_EQ(e.selection(), (Selection{7, 7, false}));

    type(e, "ab");
    e.set_composition(Composition{"x", std::nullopt});
    e.undo();
    EXPECT_EQ(e.text(), "#00FF00ab");
    e.set_composition(std::nullopt);
    e.undo();
    EXPECT_EQ(e.text(), "#00FF00");
}

TEST_F(TypingHistoryTest, AKeyThatChangesNothingRecordsNothing) {
    TextEditor e = editor("ab");
    e.set_selection(0, 0);
    e.delete_backward(cx);
    e.set_selection(2, 2);
    e.delete_forward(cx);
    e.insert("");
    EXPECT_FALSE(e.can_undo());
}

}  // namespace
}  // namespace brivane::ui::text_edit
