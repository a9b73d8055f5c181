// The editing model over the test font (every advance half an em, so positions
// are exact): caret moves by grapheme and by line, deletion, word selection,
// hit tests against the painted glyphs, wrapping, and the composition.

#include "brivane-ui/src/text_edit/text_editor.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-render/tests/support/test_font.hpp"

namespace brivane::ui::text_edit {
namespace {

using model::TextAlign;

class TextEditorTest : public testing::Test {
protected:
    void SetUp() override { cx.register_bundle_fonts(render::test_support::test_font_store()); }

    // Size 100: every character is 50 wide.
    TextEditor editor(const std::string& text, double wrap = 0, TextAlign align = TextAlign::Left) {
        render::LayoutStyle style;
        style.families = {render::test_support::test_family, "sans-serif"};
        style.size = 100;
        style.wrap_width = wrap;
        style.align = align;
        TextEditor e(text, style);
        e.update_layout(cx);
        return e;
    }

    std::size_t focus_after(TextEditor& e, std::size_t from, CaretMove move, bool extend = false) {
        e.set_selection(from, from);
        e.move_caret(cx, move, extend);
        return e.selection().focus;
    }

    render::TextContext cx = render::TextContext::make();
};

// Fallback fonts draw these: only byte indices are asserted.
const std::string accent = "e\xCC\x81";                                                     // e + U+0301
const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";  // man ZWJ woman ZWJ girl
const std::string flag = "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7";                                  // regional F, R

TEST_F(TextEditorTest, LeftRightAndDeletionStepOverWholeGraphemes) {
    for (const std::string& cluster : {accent, family, flag}) {
        const std::string text = "a" + cluster + "b";
        const std::size_t after = 1 + cluster.size();
        TextEditor e = editor(text);
        EXPECT_EQ(focus_after(e, 1, CaretMove::Right), after) << text;
        EXPECT_EQ(focus_after(e, after, CaretMove::Left), 1u) << text;

        e.set_selection(after, after);
        e.delete_backward(cx);
        EXPECT_EQ(e.text(), "ab") << text;
        EXPECT_EQ(e.selection().focus, 1u);

        e = editor(text);
        e.set_selection(1, 1);
        e.delete_forward(cx);
        EXPECT_EQ(e.text(), "ab") << text;
    }
}

TEST_F(TextEditorTest, TypingReplacesTheSelection) {
    TextEditor e = editor("XXXX");
    const std::uint64_t generation = e.generation();
    e.set_selection(1, 3);
    e.insert("ab\n");
    EXPECT_EQ(e.text(), "Xab\nX");
    EXPECT_EQ(e.selection(), (Selection{4, 4, false}));
    EXPECT_GT(e.generation(), generation);
    e.select_all();
    e.delete_backward(cx);
    EXPECT_EQ(e.text(), "");
}

TEST_F(TextEditorTest, LineEndStaysOnItsSoftWrappedLine) {
    // "XX XX" in 150: "XX " then "XX", the wrap at byte 3.
    TextEditor e = editor("XX XX", 150);
    ASSERT_EQ(e.layout().lines.size(), 2u);
    e.set_selection(1, 1);
    e.move_caret(cx, CaretMove::LineEnd, true);
    EXPECT_EQ(e.selection(), (Selection{1, 3, true}));
    // Painted at the end of the first line (its space hangs, zero wide), not
    // at the start of the second.
    const std::optional<Rect> caret = e.caret_rect(cx, 2);
    ASSERT_TRUE(caret);
    EXPECT_EQ(caret->x, 100 - 1);
    EXPECT_EQ(caret->y, 0);
    e.move_caret(cx, CaretMove::LineStart, false);
    EXPECT_EQ(e.selection(), (Selection{0, 0, false}));

    e.set_selection(4, 4);
    e.move_caret(cx, CaretMove::LineStart, false);
    EXPECT_EQ(e.selection().focus, 3u);
    EXPECT_GT(e.caret_rect(cx, 2)->y, 0);
}

TEST_F(TextEditorTest, UpThenDownComesBackToTheSameX) {
    TextEditor e = editor("XXXX\nX\nXXXX");
    e.set_selection(3, 3);
    const double x = e.caret_rect(cx, 0)->x;
    e.move_caret(cx, CaretMove::Down, false);
    EXPECT_EQ(e.selection().focus, 6u);  // the end of the short line
    e.move_caret(cx, CaretMove::Down, false);
    EXPECT_EQ(e.selection().focus, 10u);
    EXPECT_EQ(e.caret_rect(cx, 0)->x, x);
    e.move_caret(cx, CaretMove::Up, false);
    e.move_caret(cx, CaretMove::Up, false);
    EXPECT_EQ(e.selection().focus, 3u);
    // Up on the first line goes to the start, Down on the last to the end.
    e.move_caret(cx, CaretMove::Up, true);
    EXPECT_EQ(e.selection(), (Selection{3, 0, false}));
    e.set_selection(9, 9);
    e.move_caret(cx, CaretMove::Down, false);
    EXPECT_EQ(e.selection().focus, 11u);
}

TEST_F(TextEditorTest, AWordKeepsItsApostropheAndAccents) {
    // "l'été est là": "l'été" is bytes 0 to 7, "est" 8 to 11, "là" 12 to 15.
    TextEditor e = editor("l'\xC3\xA9t\xC3\xA9 est l\xC3\xA0");
    // Fallback fonts draw the accented letters: the point is taken just right
    // of the caret before the character at `at`.
    struct Case {
        std::size_t at;
        std::size_t start;
        std::size_t end;
    };
    for (const Case& c : {Case{0, 0, 7}, Case{5, 0, 7}, Case{7, 7, 8}, Case{8, 8, 11}, Case{13, 12, 15}}) {
        e.set_selection(c.at, c.at);
        const double x = e.caret_rect(cx, 0)->x + 1;
        e.select_word_at(cx, {x, 50});
        EXPECT_EQ(e.selection().start(), c.start) << c.at;
        EXPECT_EQ(e.selection().end(), c.end) << c.at;
    }
    TextEditor number = editor("3,5 kg");
    number.select_word_at(cx, {60, 50});
    EXPECT_EQ(number.selection(), (Selection{0, 3, false}));
}

TEST_F(TextEditorTest, RightAlignedCaretAndHitTestMatchThePaintedGlyphs) {
    TextEditor e = editor("XX", 300, TextAlign::Right);
    const render::TextLayout& layout = e.layout();
    ASSERT_EQ(layout.runs.size(), 1u);
    const double first_glyph = layout.runs[0].glyphs.glyphs[0].x;
    EXPECT_EQ(first_glyph, 200);
    e.set_selection(0, 0);
    EXPECT_EQ(e.caret_rect(cx, 0)->x, first_glyph);
    e.place_caret(cx, {first_glyph + 30, 50});  // past the middle of the first X
    EXPECT_EQ(e.selection().focus, 1u);
    e.place_caret(cx, {10, 50});
    EXPECT_EQ(e.selection().focus, 0u);
    e.extend_to(cx, {1000, 50});
    EXPECT_EQ(e.selection(), (Selection{0, 2, false}));
    EXPECT_EQ(e.selection_rects(cx), (std::vector<Rect>{{200, 0, 100, e.layout().height}}));
}

TEST_F(TextEditorTest, WrapWidthZeroKeepsParagraphsWholeAndLongWordsStayWhole) {
    EXPECT_EQ(editor("XXXX XXXX XXXX\nXX", 0).layout().lines.size(), 2u);
    // A word longer than the box stays on one line of its own.
    const TextEditor e = editor("XXXXXXXX X", 100);
    ASSERT_EQ(e.layout().lines.size(), 2u);
    EXPECT_EQ(e.layout().lines[0].width, 400);  // the word; its space hangs
}

TEST_F(TextEditorTest, CompositionIsShownBesideTheBuffer) {
    TextEditor e = editor("XXXX");
    e.set_selection(1, 3);
    e.set_composition(Composition{"ab", std::nullopt});
    EXPECT_EQ(e.text(), "XXXX");
    EXPECT_EQ(e.display_text(), "XabX");  // in place of the selection
    EXPECT_TRUE(e.layout_dirty());        // laid out on first use
    EXPECT_FALSE(e.shows_caret());
    EXPECT_FALSE(e.caret_rect(cx, 2));
    EXPECT_TRUE(e.selection_rects(cx).empty());
    std::size_t underlined = 0;
    for (const render::LayoutRun& run : e.layout().runs) underlined += run.underline ? run.glyphs.text.size() : 0;
    EXPECT_EQ(underlined, 2u);

    // The input method's cursor after "X" of "XX": display byte 2, at x 100.
    e.set_composition(Composition{"XX", std::pair<std::size_t, std::size_t>{1, 1}});
    EXPECT_EQ(e.caret_rect(cx, 0)->x, 100);
    EXPECT_EQ(e.ime_cursor_rect(cx).x, 100);
    // A press in the composition lands at its start in the buffer.
    e.place_caret(cx, {110, 50});
    EXPECT_EQ(e.selection().focus, 1u);

    e.set_selection(1, 3);
    e.set_composition(std::nullopt);
    e.insert("ab");
    EXPECT_EQ(e.text(), "XabX");
}

}  // namespace
}  // namespace brivane::ui::text_edit
