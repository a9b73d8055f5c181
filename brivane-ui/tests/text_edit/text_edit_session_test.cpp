// The text field around the editing model: opening, the commit command, the
// input method, painting; and the click counter.

#include "brivane-ui/src/text_edit/text_edit_session.hpp"

#include <chrono>
#include <variant>

#include <gtest/gtest.h>

#include "brivane-core/tests/command_test_support.hpp"
#include "brivane-render/src/painter/recording.hpp"
#include "brivane-render/src/scene/paint_text.hpp"
#include "brivane-render/tests/support/test_font.hpp"
#include "brivane-ui/src/text_edit/click_counter.hpp"

namespace brivane::ui::text_edit {
namespace {

using test::element_id;
using test::slide_id;

// Checks the text field from opening to painting, with a test font whose even advances make
// positions exact. The session tests open the same element, drive it through the editor or the
// input method calls, then read back the text, the commit command or the recorded painter calls.
// The layout context lives in the fixture, and the test font has to be registered in it before a
// session is made. The click counter test stands apart: it needs no font and passes in its own
// times.
class TextEditSessionTest : public testing::Test {
protected:
    void SetUp() override { cx.register_bundle_fonts(render::test_support::test_font_store()); }

    // "XX XX" in the test font at 100, light, right-aligned: every character 50 wide.
    static model::TextElement box_text() {
        return {.content = "XX XX",
                .font_family = render::test_support::test_family,
                .font_size = 100,
                .weight = model::FontWeight::Light,
                .color = {10, 20, 30, 255},
                .align = model::TextAlign::Right};
    }

    render::TextContext cx = render::TextContext::make();
};

TEST_F(TextEditSessionTest, OpensAsTheSlidePaintsTheElementWithTheCaretAtTheEnd) {
    const TextEditSession session = TextEditSession::make(cx, element_id('a'), box_text(), 400);
    EXPECT_EQ(session.text(), "XX XX");
    EXPECT_EQ(session.editor.selection(), (Selection{5, 5, false}));
    EXPECT_EQ(session.style, box_text());
    EXPECT_EQ(session.element, element_id('a'));
    // Light is 300 and the box widens with weight: the same glyph runs as the slide's.
    const render::TextLayout slide = render::build_layout(cx, "XX XX", render::text_element_style(box_text(), 400));
    // Stops the test on a mismatch, since the next line reads runs[0] of both layouts.
    ASSERT_EQ(session.editor.layout().runs.size(), slide.runs.size());
    EXPECT_EQ(session.editor.layout().runs[0].glyphs.glyphs, slide.runs[0].glyphs.glyphs);
    EXPECT_EQ(session.editor.layout().lines, slide.lines);

    // No width: no wrapping.
    model::TextElement long_text = box_text();
    long_text.content = "XXXX XXXX XXXX XXXX";
    // 19 characters at 50 make 950: width 0 leaves them on one line, while 400 holds eight
    // characters and so has to wrap.
    EXPECT_EQ(TextEditSession::make(cx, element_id('a'), long_text, 0).editor.layout().lines.size(), 1u);
    EXPECT_GT(TextEditSession::make(cx, element_id('a'), long_text, 400).editor.layout().lines.size(), 1u);
}

TEST_F(TextEditSessionTest, TheCommitKeepsTheOpeningStyleAndOnlyAChangedText) {
    TextEditSession session = TextEditSession::make(cx, element_id('a'), box_text(), 400);
    // The caret opens at the end, so the character goes in there and is taken back. What counts
    // for the command is the resulting text, not that edits took place: "XX XX" again gives
    // nullopt.
    session.editor.insert("!");
    session.editor.delete_backward(cx);
    EXPECT_EQ(session.commit_command(slide_id('A')), std::nullopt);

    session.move_caret(cx, CaretMove::LineStart, false);
    session.editor.insert("Y");
    // Copies the whole opening element because the command carries a complete element kind, style
    // included, and not just the new text.
    model::TextElement expected = box_text();
    expected.content = "YXX XX";
    EXPECT_EQ(session.commit_command(slide_id('A')),
              (command::Command{command::SetElementKind{slide_id('A'), element_id('a'), model::KnownElementKind{expected}}}));
}

TEST_F(TextEditSessionTest, TheCompositionStaysOutOfTheTextUntilCommitted) {
    TextEditSession session = TextEditSession::make(cx, element_id('a'), box_text(), 0);
    session.ime_preedit(cx, "ab", std::nullopt);
    EXPECT_EQ(session.text(), "XX XX");
    EXPECT_EQ(session.editor.display_text(), "XX XXab");
    EXPECT_FALSE(session.editor.shows_caret());
    // The pair is the input method's cursor in bytes within "abc", here after its last one. Given
    // a cursor the caret shows; with nullopt, as above, it stays hidden.
    session.ime_preedit(cx, "abc", std::pair<std::size_t, std::size_t>{3, 3});
    EXPECT_TRUE(session.editor.shows_caret());
    // An empty preedit ends the composition and leaves the buffer as it was.
    session.ime_preedit(cx, "", std::nullopt);
    EXPECT_EQ(session.editor.display_text(), "XX XX");
    session.ime_preedit(cx, "ab", std::nullopt);
    // The committed text takes the composition's place: "AB" follows "XX XX", with no "ab" left
    // before it.
    session.ime_commit(cx, "AB");
    EXPECT_EQ(session.text(), "XX XXAB");
    EXPECT_FALSE(session.editor.composition());
}

TEST_F(TextEditSessionTest, PaintsHighlightTextThenCaretInTheFrame) {
    TextEditSession session = TextEditSession::make(cx, element_id('a'), box_text(), 400);
    // Rotated by 30, yet the rectangles below are expected in unrotated coordinates: the rotation
    // travels in each call's frame.
    const model::Transform frame{100, 200, 400, 300, 30};
    const Color color{10, 20, 30, 128};
    struct Case {
        const char* name;
        bool select;
        bool caret_visible;
        std::size_t highlights;
        bool caret;
    };
    // The focus is byte 2 in all three cases, so the caret has a single expected place. The
    // recorded calls come to 2, 1 and 3 in turn.
    for (const Case& c : {Case{"collapsed, caret on", false, true, 0, true}, Case{"collapsed, caret off", false, false, 0, false},
                          Case{"selected", true, true, 1, true}}) {
        SCOPED_TRACE(c.name);
        session.editor.set_selection(c.select ? 0 : 2, 2);
        render::Recording recording;
        session.paint(cx, frame, color, c.caret_visible, recording, 3);
        ASSERT_EQ(recording.ops.size(), c.highlights + 1 + (c.caret ? 1 : 0));
        std::size_t at = 0;
        for (; at < c.highlights; ++at) {
            // std::get throws when the call is of another kind, so these reads check the painting
            // order too.
            const auto& highlight = std::get<render::ops::FillRect>(recording.ops[at]);
            // "XX" of the right-aligned line (250 wide in 400), in the frame.
            EXPECT_EQ(highlight.rect, (Rect{100 + 150, 200, 100, session.editor.layout().height}));
            EXPECT_EQ(highlight.frame, frame);
            EXPECT_EQ(highlight.color, 0x4DFE620Fu);
            EXPECT_EQ(highlight.radius, 0);
        }
        const auto& glyphs = std::get<render::GlyphRun>(recording.ops[at++]);
        EXPECT_EQ(glyphs.frame, frame);
        EXPECT_EQ(glyphs.color, color.to_word());
        if (c.caret) {
            const auto& caret = std::get<render::ops::FillRect>(recording.ops[at]);
            // Frame left 100, line left 400 - 250 = 150 and two characters of 50 put the caret's
            // middle at 350; half its width of 3 comes off.
            EXPECT_EQ(caret.rect.x, 100 + 150 + 100 - 1.5);
            EXPECT_EQ(caret.rect.w, 3);
            EXPECT_EQ(caret.frame, frame);
            EXPECT_EQ(caret.color, 0xFFFE620Fu);
        }
    }
}

TEST(ClickCounter, CountsFastCloseClicksAsOneSeries) {
    using std::chrono::milliseconds;
    using std::chrono::microseconds;
    const std::chrono::steady_clock::time_point t0{std::chrono::seconds(100)};
    struct Case {
        const char* name;
        std::chrono::steady_clock::duration after;
        double dx;
        std::uint32_t second;
    };
    // Both limits are inclusive: 400 ms and a distance of 6 still join the series. Time is cut to
    // whole milliseconds first, so 400.9 ms passes and 401 ms does not.
    const Case cases[] = {
        {"400 ms, at the distance", milliseconds(400), 6, 2},
        {"400.9 ms counts as 400", microseconds(400'900), 0, 2},
        {"401 ms", milliseconds(401), 0, 1},
        {"too far", milliseconds(10), 6.01, 1},
        {"a clock gone backwards", -milliseconds(5000), 0, 2},
    };
    for (const Case& c : cases) {
        ClickCounter counter;
        EXPECT_EQ(counter.register_click(t0, 10, 10, 6), 1u) << c.name;
        EXPECT_EQ(counter.register_click(t0 + c.after, 10 + c.dx, 10, 6), c.second) << c.name;
    }
    ClickCounter counter;
    // Each click comes 100 ms after the one before, and the count goes on past a double click.
    for (std::uint32_t n = 1; n <= 3; ++n) EXPECT_EQ(counter.register_click(t0 + milliseconds(100 * n), 0, 0, 6), n);
}

}  // namespace
}  // namespace brivane::ui::text_edit
