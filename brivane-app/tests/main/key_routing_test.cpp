// The main window's keys: each press goes to one taker, the first that is
// open (the presentation, the gallery, a panel's field, the slide text), else
// the Command keys, else the canvas; releases change nothing.

#include <chrono>
#include <functional>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "brivane-app/tests/main/modifier_keys.hpp"
#include "brivane-app/tests/main/window_event_fixture.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"

namespace brivane::app {
namespace {

using platform::KeyEvent;
using platform::Modifiers;
using platform::NamedKey;
using platform::PhysicalKey;

// What is open when the key comes.
enum class State { Canvas, SelectedA, SelectedB, SelectedAB, ZoomedIn, EditingA, Presenting, Gallery, Notes };

// Recorded once the row's state is in place and before its key is delivered, so whatever the setup
// itself changed does not count against the key.
struct Before {
    std::uint64_t revision;
    editor::viewport::Viewport view;
    // The view a refit gives.
    editor::viewport::Viewport fitted;
};

// Slide 'A' holds texts 'a' and 'b' ("Titre", 100 × 50 at (0, 100) and
// (150, 100)), slide 'B' the text 'c'; the view fitted, nothing selected.
struct Editor : WindowEventHarness {
    // start() has to come first: reset() goes through app, which the harness creates there.
    Editor() {
        start();
        reset();
    }

    // Back to the two slides with nothing open, after a pause in typing.
    void reset() {
        backend.clock().advance(std::chrono::seconds(2));
        // What the previous row left open is closed first, so that the new deck opens with no mode
        // still holding on to the old one.
        if (app->presentation()) presenter_part().toggle();
        // The same action that opens the gallery in enter() closes it here, so it acts as a
        // toggle. Without the condition, a reset with the gallery shut would open it.
        if (app->gallery()) act(panels::actions::Action::InsertFromTemplate);
        // The notes field is dropped directly, without going through a commit; the deck it
        // belonged to is replaced on the next line.
        panels().inspector.notes_editor.reset();
        open(test::editor_with({"ab", "c"}));
    }

    // Expects the state reset() leaves, and puts exactly one thing on top of it. It returns void
    // because ASSERT_TRUE needs that; a failed assertion leaves this function, not the calling
    // test.
    void enter(State state) {
        switch (state) {
            case State::Canvas: break;
            case State::SelectedA: select(test::ids("a")); break;
            case State::SelectedB: select(test::ids("b")); break;
            case State::SelectedAB: select(test::ids("ab")); break;
            case State::ZoomedIn: view()->zoom_to(1, {800, 450}); break;
            // The edit starts with the whole text selected, which the editing rows rely on: r
            // turns "Titre" into "r", Enter turns it into "\n" and Delete leaves "".
            case State::EditingA:
                ASSERT_TRUE(document().begin_text_edit(text_cx(), test::element_id('a')));
                break;
            case State::Presenting: present(false); break;
            case State::Gallery: act(panels::actions::Action::InsertFromTemplate); break;
            case State::Notes: panels().inspector.begin_notes_edit(text_cx(), "notes", app->scale()); break;
        }
    }

    // Looks at the first slide unless told otherwise, whichever slide is current. The reference
    // points into the live deck, so the checks ask again after the key instead of keeping one.
    const std::vector<model::Element>& elements(std::size_t slide = 0) const {
        return app->editor().deck.slides[slide].elements;
    }
    // The text stored in the deck, not what an open edit shows; edited_text() gives that. The
    // std::get calls throw if the element is not a text.
    const std::string& content(char id) const {
        for (const model::Element& e : elements()) {
            if (e.id == test::element_id(id)) {
                return std::get<model::TextElement>(std::get<model::KnownElementKind>(e.kind)).content;
            }
        }
        // Static because the function returns a reference, which must outlive the call. The
        // parentheses make a missing element easy to tell from an empty text.
        static const std::string none = "(none)";
        return none;
    }
    // "(closed)" keeps the absence of an edit apart from an edit whose text is empty, which is
    // what the Delete row expects.
    std::string edited_text() const { return app->editor().text_edit ? app->editor().text_edit->text() : "(closed)"; }
    // Compared before and after arrow keys: 'a' starts at (0, 100). An unknown id gives a default
    // transform instead of failing.
    const model::Transform& frame(char id) const {
        for (const model::Element& e : elements()) {
            if (e.id == test::element_id(id)) return e.transform;
        }
        static const model::Transform none{};
        return none;
    }
    // Names the last element of the first slide, where the insertion rows expect the new one. The
    // list must not be empty, since back() has no result then; inserted() asserts the count first.
    // Text is tested separately because it is its own element type and not a ShapeElement with a
    // tag.
    std::string last_shape() const {
        const auto& kind = std::get<model::KnownElementKind>(elements().back().kind);
        if (std::holds_alternative<model::TextElement>(kind)) return "text";
        const auto* shape = std::get_if<model::ShapeElement>(&kind);
        return shape ? std::string(shape->shape.tag_text()) : "other";
    }
};

// GoogleTest builds a new fixture for each TEST_F, so each test gets its own application. The rows
// of the table below share one, and depend on reset() to be independent of each other.
class KeyRouting : public ::testing::Test, public Editor {};

// Each row resets the editor, enters a state, records Before, delivers one press and runs its
// check. The same key appears under several states with different results: r inserts a rectangle
// on the canvas, replaces the text in an edit and does nothing in the gallery.
TEST_F(KeyRouting, EachPressGoesToTheFirstTakerThatIsOpen) {
    using Check = std::function<void(const Editor&, const App&, const Before&)>;
    struct Row {
        const char* name;
        State state;
        Modifiers modifiers;
        KeyEvent key;
        Check check;
    };
    // Compares the revision, the number of elements on the first slide and the view. It does not
    // look at the selection, the element order or what is open, so rows that care about those add
    // their own expectation.
    const auto unchanged = [](const Editor& t, const App& a, const Before& b) {
        EXPECT_EQ(a.editor().revision, b.revision);
        EXPECT_EQ(t.elements().size(), 2u);
        EXPECT_EQ(a.viewport(), b.view);
    };
    // Returns a check for a given slide index, counted from 0. The inner lambda copies the index
    // because it runs long after this call has returned. The revision must hold too: moving
    // through a presentation is no edit.
    const auto presenting_at = [](std::size_t index) {
        return [index](const Editor&, const App& a, const Before& b) {
            ASSERT_TRUE(a.presentation());
            EXPECT_EQ(a.presentation()->current, index);
            EXPECT_EQ(a.editor().revision, b.revision);
        };
    };
    const auto ended = [](const Editor&, const App& a, const Before&) { EXPECT_FALSE(a.presentation()); };
    // Typing lives in the open edit and leaves the document's revision where it was. The F2 rows
    // use this as well: opening an edit is no change either, and "(closed)" means that none was
    // opened.
    const auto edited = [](std::string text) {
        return [text](const Editor& t, const App& a, const Before& b) {
            EXPECT_EQ(t.edited_text(), text);
            EXPECT_EQ(t.elements().size(), 2u) << "nothing inserted";
            EXPECT_EQ(a.editor().revision, b.revision);
        };
    };
    // Two elements to begin with, so one insertion makes three. The assertion stops the check
    // before last_shape() describes an element that was there already.
    const auto inserted = [](std::string kind) {
        return [kind](const Editor& t, const App&, const Before&) {
            ASSERT_EQ(t.elements().size(), 3u);
            EXPECT_EQ(t.last_shape(), kind);
        };
    };
    // Exact comparison is fine, as the positions are whole numbers. From (0, 100), Right gives (1,
    // 100) and Shift+Right (10, 100); Up gives (0, 99), since y grows downwards.
    const auto a_at = [](double x, double y) {
        return [x, y](const Editor& t, const App&, const Before&) {
            EXPECT_EQ(t.frame('a').x, x);
            EXPECT_EQ(t.frame('a').y, y);
        };
    };
    // The letters in list order, so "ab" becomes "ba" when 'a' is brought forward. A deletion
    // shows as well: "ab" without 'a' is "b".
    const auto order = [](std::string letters) {
        return [letters](const Editor& t, const App&, const Before&) {
            EXPECT_EQ(test::letters(t.elements()), letters);
        };
    };
    const auto refitted = [](const Editor&, const App& a, const Before& b) { EXPECT_EQ(a.viewport(), b.fitted); };
    // A factor of 1.25 zooms in and 1 / 1.25 = 0.8 zooms out. The slide point that lay under (800,
    // 450) before the key must still be there afterwards; the small tolerance absorbs rounding in
    // the two conversions.
    const auto zoomed_by = [](double factor) {
        return [factor](const Editor&, const App& a, const Before& b) {
            EXPECT_DOUBLE_EQ(a.viewport()->zoom, b.view.zoom * factor);
            // About the window's centre.
            const Point centre = b.view.to_slide({800, 450});
            EXPECT_NEAR(a.viewport()->to_window(centre).x, 800, 1e-9);
            EXPECT_NEAR(a.viewport()->to_window(centre).y, 450, 1e-9);
        };
    };

    const KeyEvent r = typing("r");
    // Auto-repeat is treated differently by kind of key: a held r must not pile up rectangles,
    // while a held arrow keeps moving the element.
    KeyEvent repeated_r = r;
    repeated_r.repeat = true;
    KeyEvent repeated_right = named(NamedKey::ArrowRight);
    repeated_right.repeat = true;
    KeyEvent zero_key = typing("\xC3\xA0");  // à, on the key of 0 in a French layout
    zero_key.physical = PhysicalKey::Digit0;
    // The opposite case: the text is "0" but the physical key is not Digit0, so matching on the
    // physical key alone would miss it.
    KeyEvent keypad_zero = typing("0");
    keypad_zero.physical = PhysicalKey::Numpad0;

    const Row rows[] = {
        // 1. A presentation takes every key.
        {"presenting, Command+Z", State::Presenting, command, typing("z"), presenting_at(0)},
        {"presenting, r", State::Presenting, none, r, presenting_at(0)},
        {"presenting, Space", State::Presenting, none, named(NamedKey::Space, " "), presenting_at(1)},
        {"presenting, Right", State::Presenting, none, named(NamedKey::ArrowRight), presenting_at(1)},
        {"presenting, Page Down", State::Presenting, none, named(NamedKey::PageDown), presenting_at(1)},
        {"presenting, Command+Right", State::Presenting, command, named(NamedKey::ArrowRight), presenting_at(0)},
        {"presenting, Left at the first", State::Presenting, none, named(NamedKey::ArrowLeft), presenting_at(0)},
        {"presenting, Escape", State::Presenting, none, named(NamedKey::Escape), ended},
        {"presenting, Command+Enter", State::Presenting, command, named(NamedKey::Enter), ended},
        // 2. The gallery.
        {"gallery, Down", State::Gallery, none, named(NamedKey::ArrowDown),
         [](const Editor&, const App& a, const Before&) { EXPECT_EQ(a.gallery().value().highlight, 1u); }},
        {"gallery, Up at the first", State::Gallery, none, named(NamedKey::ArrowUp),
         [](const Editor&, const App& a, const Before&) { EXPECT_EQ(a.gallery().value().highlight, 0u); }},
        {"gallery, r", State::Gallery, none, r,
         [=](const Editor& t, const App& a, const Before& b) {
             unchanged(t, a, b);
             EXPECT_TRUE(a.gallery());
         }},
        {"gallery, Escape", State::Gallery, none, named(NamedKey::Escape),
         [](const Editor&, const App& a, const Before&) {
             EXPECT_FALSE(a.gallery());
             EXPECT_EQ(a.editor().deck.slides.size(), 2u);
         }},
        {"gallery, Enter", State::Gallery, none, named(NamedKey::Enter, "\r"),
         [](const Editor&, const App& a, const Before&) {
             // The new slide goes after the current one and becomes current: from index 0 of two
             // slides to index 1 of three.
             EXPECT_FALSE(a.gallery());
             ASSERT_EQ(a.editor().deck.slides.size(), 3u);
             EXPECT_EQ(a.editor().current_slide, 1u);
             EXPECT_TRUE(a.editor().current().template_);
         }},
        // 6. The speaker notes take what the canvas would.
        {"notes, r", State::Notes, none, r, unchanged},
        {"notes, Command+0", State::Notes, command, typing("0"), unchanged},
        // 7. The slide text.
        {"editing, r", State::EditingA, none, r, edited("r")},
        {"editing, Tab", State::EditingA, none, named(NamedKey::Tab, "\t"), edited("Titre")},
        {"editing, Control+r", State::EditingA, control, r, edited("Titre")},
        {"editing, Command+z", State::EditingA, command, typing("z"), edited("Titre")},
        {"editing, Enter", State::EditingA, none, named(NamedKey::Enter, "\r"), edited("\n")},
        {"editing, Delete", State::EditingA, none, named(NamedKey::Delete, "\x7f"), edited("")},
        {"editing, Page Down", State::EditingA, none, named(NamedKey::PageDown),
         [=](const Editor& t, const App& a, const Before& b) {
             edited("Titre")(t, a, b);
             // On the canvas the same key goes to slide 1; an open edit keeps it from turning the
             // page.
             EXPECT_EQ(a.editor().current_slide, 0u);
         }},
        {"editing, Escape", State::EditingA, none, named(NamedKey::Escape, "\x1b"),
         [](const Editor& t, const App& a, const Before& b) {
             EXPECT_EQ(t.edited_text(), "(closed)");
             EXPECT_EQ(t.content('a'), "Titre");
             EXPECT_EQ(a.editor().revision, b.revision);
         }},
        // 8. Command.
        {"Command+Up without Option", State::SelectedA, command, named(NamedKey::ArrowUp),
         [=](const Editor& t, const App& a, const Before& b) {
             // unchanged() counts the elements without looking at their order, hence the second
             // check.
             unchanged(t, a, b);
             order("ab")(t, a, b);
         }},
        {"Command+Option+Up", State::SelectedA, command_option, named(NamedKey::ArrowUp), order("ba")},
        {"Command+Option+Down", State::SelectedB, command_option, named(NamedKey::ArrowDown), order("ba")},
        {"Command+]", State::SelectedA, command, typing("]"), order("ba")},
        {"Command+[", State::SelectedB, command, typing("["), order("ba")},
        {"Command+=", State::Canvas, command, typing("="), zoomed_by(1.25)},
        {"Command++", State::Canvas, {.shift = true, .command = true}, typing("+"), zoomed_by(1.25)},
        {"Command+-", State::Canvas, command, typing("-"), zoomed_by(1 / 1.25)},
        {"Command+0", State::ZoomedIn, command, typing("0"), refitted},
        {"Command and the zero key typing à", State::ZoomedIn, command, zero_key, refitted},
        {"Command and the keypad's zero", State::ZoomedIn, command, keypad_zero, refitted},
        {"Command+r", State::Canvas, command, r, unchanged},
        // 9. The canvas.
        {"r", State::Canvas, none, r, inserted("rectangle")},
        {"R", State::Canvas, shift, typing("R"), inserted("rectangle")},
        {"o", State::Canvas, none, typing("o"), inserted("ellipse")},
        {"l", State::Canvas, none, typing("l"), inserted("line")},
        {"t", State::Canvas, none, typing("t"), inserted("text")},
        {"a repeated r", State::Canvas, none, repeated_r, unchanged},
        {"a repeated Right", State::SelectedA, none, repeated_right, a_at(1, 100)},
        {"Shift+Right", State::SelectedA, shift, named(NamedKey::ArrowRight), a_at(10, 100)},
        {"Up", State::SelectedA, none, named(NamedKey::ArrowUp), a_at(0, 99)},
        {"Shift+Down", State::SelectedA, shift, named(NamedKey::ArrowDown), a_at(0, 110)},
        {"Left", State::SelectedA, none, named(NamedKey::ArrowLeft), a_at(-1, 100)},
        {"Page Down", State::Canvas, none, named(NamedKey::PageDown),
         [](const Editor&, const App& a, const Before&) { EXPECT_EQ(a.editor().current_slide, 1u); }},
        {"Page Up on the first slide", State::Canvas, none, named(NamedKey::PageUp),
         [](const Editor&, const App& a, const Before&) { EXPECT_EQ(a.editor().current_slide, 0u); }},
        {"Backspace", State::SelectedA, none, named(NamedKey::Backspace, "\b"), order("b")},
        {"Delete", State::SelectedB, none, named(NamedKey::Delete, "\x7f"), order("a")},
        {"F2 on one element", State::SelectedA, none, named(NamedKey::F2), edited("Titre")},
        {"F2 on two elements", State::SelectedAB, none, named(NamedKey::F2), edited("(closed)")},
        {"Escape with nothing selected", State::ZoomedIn, none, named(NamedKey::Escape, "\x1b"), refitted},
        {"Escape with a selection", State::SelectedA, none, named(NamedKey::Escape, "\x1b"),
         [=](const Editor& t, const App& a, const Before& b) {
             unchanged(t, a, b);
             // Clearing the selection is not an edit, so the revision holds while the selection
             // goes.
             EXPECT_TRUE(a.editor().selection.empty());
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Editor& t = *this;
        t.reset();
        t.enter(row.state);
        App& a = *t.app;
        // A refit is run here just to learn the view it gives, then the row's own view is put
        // back. Without that, the refit rows would start from the expected view and pass even if
        // the key did nothing.
        const editor::viewport::Viewport view = *a.viewport();
        t.windows_part().refit_viewport();
        const Before before{a.editor().revision, view, *a.viewport()};
        *t.view() = view;
        // The modifiers are sent in each row, even when none are held, so that Command from one
        // row does not carry over to the next. They precede the key, which is read with them.
        t.deliver({held(row.modifiers), key(row.key)});
        row.check(t, a, before);
        // Every key brings the title and the input method up to date.
        EXPECT_EQ(t.window(a.main_window()).title, a.editor().window_title(unsaved_changes(a.editor(), a.chrome())));
        // The expected value comes from the state after the press, so Escape in an edit must also
        // switch the input method off.
        EXPECT_EQ(t.window(a.main_window()).ime_allowed,
                  a.editor().text_edit.has_value() || a.chrome().inspector.notes_open());
    }
}

TEST_F(KeyRouting, AFieldsKeyShowsItsCaretAtOnce) {
    enter(State::EditingA);
    // Time has to pass between opening the edit and the key; otherwise the epoch could equal the
    // present moment without the key having set it.
    backend.clock().advance(std::chrono::seconds(3));
    deliver({key(named(NamedKey::ArrowLeft))});
    EXPECT_EQ(app->blink_epoch(), backend.now());
    // A canvas key leaves the blink alone.
    document().escape(text_cx());
    // Again the clock moves first: the arrow key has just set the epoch to now, and the strict
    // comparison below needs a gap.
    backend.clock().advance(std::chrono::seconds(3));
    deliver({key(named(NamedKey::PageDown))});
    EXPECT_LT(app->blink_epoch(), backend.now());
}

TEST_F(KeyRouting, AReleaseChangesNothingButStillUpdatesTheWindows) {
    const std::string json = test::deck_json(app->editor().deck);
    const std::uint64_t revision = app->editor().revision;
    // With 'a' selected, the releases of Delete, Right and F2 have an element they could act on if
    // they were taken for presses.
    select(test::ids("a"));
    for (KeyEvent released_key : {typing("r"), named(NamedKey::Delete), named(NamedKey::ArrowRight),
                                  named(NamedKey::PageDown), typing("t"), named(NamedKey::F2)}) {
        released_key.state = released;
        EXPECT_EQ(deliver({key(released_key)}), 1u);
    }
    for (KeyEvent released_key : {typing("z"), typing("0")}) {
        released_key.state = released;
        deliver({held(command), key(released_key)});
    }
    // Checked once after both loops. The serialized deck also shows a change that left the
    // revision alone.
    EXPECT_EQ(test::deck_json(app->editor().deck), json);
    EXPECT_EQ(app->editor().revision, revision);
    EXPECT_EQ(app->editor().current_slide, 0u);
    EXPECT_FALSE(app->editor().text_edit);

    // While presenting, both windows redraw.
    present(true);
    // Read after the presentation has opened, so its own redraws are not counted and the release
    // must account for exactly one more.
    const std::size_t audience_redraws = window(app->audience()).redraw_requests;
    KeyEvent space = named(NamedKey::Space, " ");
    space.state = released;
    deliver({key(space)});
    EXPECT_EQ(app->presentation()->current, 0u);
    EXPECT_EQ(window(app->audience()).redraw_requests, audience_redraws + 1);
}

}  // namespace
}  // namespace brivane::app
