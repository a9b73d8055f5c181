// The chrome's requests applied by the running editor: each toolbar button,
// slide event, popup item and zoom button changes the deck, the current
// slide, the selection and the slide list's focus as it should, is refused
// where it must be, stores the speaker notes first and brings the window up
// to date after.

#include <algorithm>
#include <stdexcept>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/tests/main/window_event_fixture.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"

namespace brivane::app {
namespace {

using E = panels::chrome::ChromeEvent;
using I = panels::inspector::InspectorEvent;
using panels::actions::Action;

// Slides 'A' ("ab"), 'B' ("c") and 'C' (empty), or 'A' alone.
model::Deck lettered_deck(std::size_t slides) {
    // Slides that make may have put in are dropped, so the deck holds exactly the count asked for.
    // The name "Bilan" comes back in the window titles tested below.
    model::Deck deck = model::Deck::make("Bilan");
    deck.slides.clear();
    // There are three strings, so `slides` may be 3 at most. The letters become elements: 'a' and
    // 'b' on slide A, 'c' on slide B, none on C.
    const std::string_view elements[] = {"ab", "c", ""};
    for (std::size_t i = 0; i < slides; ++i) deck.slides.push_back(test::lettered_slide(char('A' + i), elements[i]));
    return deck;
}

// The slides' letters in deck order; "?" for a slide made by the editor.
std::string slide_letters(const model::Deck& deck) {
    std::string out;
    for (const model::Slide& slide : deck.slides) {
        // The id is rebuilt from its low part and compared whole, so a generated id that merely
        // ends in a letter's code does not pass for a lettered slide.
        const bool lettered = slide.id == test::slide_id(char(slide.id.value.lo));
        // One character is added per slide whatever the outcome, so a place in the string is an
        // index in the deck: "A?BC" is a new slide at index 1.
        out += lettered && slide.id.value.lo >= 'A' && slide.id.value.lo <= 'Z' ? char(slide.id.value.lo) : '?';
    }
    return out;
}

// Sets up a drawn deck of three slides before the test body runs; a test needing another count
// calls use_deck again. Events go straight to the input part through send, or as pointer input
// through deliver when the hit areas are tested too.
class ChromeEvents : public WindowEvents {
protected:
    void SetUp() override {
        WindowEvents::SetUp();
        use_deck(3);
    }
    void use_deck(std::size_t slides) {
        open_deck(lettered_deck(slides));
        // A frame is drawn at once because the tests read what the frame lays out, such as the
        // thumbnails' places and the toolbar's hit areas.
        redraw();
    }
    // As a press delivers it: the event, then the end of the event.
    void send(E event) {
        input_part().on_chrome_event(event);
        // The title, the input method and the redraw requests are checked once both calls below
        // have run, so a test that bypasses send must not expect them to be up to date.
        app->after_event();
        backend.pump();
    }
    const model::Element& element(char letter) const {
        // All slides are searched, so an element is found even after the event has changed the
        // current slide. The reference points into the live deck: take it again after an event
        // that adds or removes elements.
        for (const model::Slide& slide : app->editor().deck.slides) {
            for (const model::Element& e : slide.elements) {
                if (e.id == test::element_id(letter)) return e;
            }
        }
        throw std::logic_error("no such element");
    }
    static const std::string& content(const model::Element& e) {
        // std::get throws on an element of another kind, so a wrong kind fails the test instead of
        // giving an empty text.
        return std::get<model::TextElement>(std::get<model::KnownElementKind>(e.kind)).content;
    }
};

// What the editor is doing when the event comes.
struct Before {
    std::size_t slides = 3;
    std::size_t current = 0;
    // The letters must belong to slide `current`: the default "a" fits slide 0, which is why rows
    // starting on slide 1 give "c" and those on slide 2 give "".
    std::string_view selected = "a";
    // Both gestures are started on element 'a', which lies on slide A, so rows using them keep
    // `current` at 0.
    enum Doing { Nothing, Drag, TextEdit } doing = Nothing;
};

// Where the event leaves the editor. A selection of "*" is one new element,
// the topmost of the current slide.
struct After {
    std::string_view slides;
    std::size_t current = 0;
    // Empty means that nothing is selected, as after a move to another slide.
    std::string_view selected;
    // Independent of whether anything changed: "previous at the first" stays on slide 0 and still
    // gives the slide list the focus.
    bool focus = false;
    // How many commands the event applied.
    std::uint64_t applied = 0;
};

struct Row {
    std::string_view name;
    Before before;
    E event;
    After after;
};

// Each row opens its own deck, puts the editor in the Before state, sends one event and compares
// with After. An index past the end is treated by kind: SelectSlide{9} and DeleteSlide{7} fall on
// the last slide, while MoveSlide{0, 3} is refused. A deletion makes current the slide that takes
// the removed one's place, or the new last one: deleting index 1 of "ABC" leaves "AC" on 1,
// deleting index 2 leaves "AB" on 1.
TEST_F(ChromeEvents, EachEventChangesTheDeckTheSlideTheSelectionAndTheFocus) {
    using enum Before::Doing;
    const auto shape = [](model::ShapeKind::Tag tag) { return model::ShapeKind{.tag = tag, .other = {}}; };
    // The slide events commit the edited text ("Z" over "Titre"): one command more.
    const Row rows[] = {
        // The text box that opens for typing: TheTextBoxOpensForTypingItsPlaceholderSelected.
        {"text box while dragging", {.doing = Drag}, {E::Act{Action::InsertText}}, {"ABC", 0, "a", false, 0}},
        {"ellipse", {}, {E::InsertShape{shape(model::ShapeKind::Ellipse)}}, {"ABC", 0, "*", false, 1}},
        {"shape while dragging", {.doing = Drag}, {E::InsertShape{shape(model::ShapeKind::Star)}},
         {"ABC", 0, "a", false, 0}},
        {"pie chart", {}, {E::InsertChart{editor::insert::ChartPreset::Pie}}, {"ABC", 0, "*", false, 1}},
        {"chart while editing text", {.doing = TextEdit}, {E::InsertChart{editor::insert::ChartPreset::Bars}},
         {"ABC", 0, "a", false, 0}},
        {"colour cycle", {}, {E::Act{Action::EditCycleColor}}, {"ABC", 0, "a", false, 1}},
        {"select a thumbnail", {}, {E::SelectSlide{2}}, {"ABC", 2, "", true, 0}},
        {"select past the last", {}, {E::SelectSlide{9}}, {"ABC", 2, "", true, 0}},
        {"select the current one", {}, {E::SelectSlide{0}}, {"ABC", 0, "a", true, 0}},
        {"select while dragging", {.doing = Drag}, {E::SelectSlide{1}}, {"ABC", 0, "a", false, 0}},
        {"select while editing text", {.doing = TextEdit}, {E::SelectSlide{1}}, {"ABC", 1, "", true, 1}},
        {"move the first after the current", {.current = 1, .selected = "c"}, {E::MoveSlide{0, 2}},
         {"BCA", 0, "c", true, 1}},
        {"move the current first", {.current = 2, .selected = ""}, {E::MoveSlide{2, 0}}, {"CAB", 0, "", true, 1}},
        {"move onto itself", {}, {E::MoveSlide{1, 1}}, {"ABC", 0, "a", false, 0}},
        {"move past the end", {}, {E::MoveSlide{0, 3}}, {"ABC", 0, "a", false, 0}},
        {"move from past the end", {}, {E::MoveSlide{3, 0}}, {"ABC", 0, "a", false, 0}},
        {"move while dragging", {.doing = Drag}, {E::MoveSlide{0, 2}}, {"ABC", 0, "a", false, 0}},
        {"move while editing text", {.doing = TextEdit}, {E::MoveSlide{0, 1}}, {"BAC", 1, "a", true, 2}},
        {"new slide", {}, {E::NewSlide{}}, {"A?BC", 1, "", true, 1}},
        {"new slide after the last", {.current = 2, .selected = ""}, {E::NewSlide{}}, {"ABC?", 3, "", true, 1}},
        {"new slide while dragging", {.doing = Drag}, {E::NewSlide{}}, {"ABC", 0, "a", false, 0}},
        {"delete another slide", {}, {E::DeleteSlide{1}}, {"AC", 1, "", true, 1}},
        {"delete the last", {.current = 2, .selected = ""}, {E::DeleteSlide{2}}, {"AB", 1, "", true, 1}},
        {"delete past the end", {}, {E::DeleteSlide{7}}, {"AB", 1, "", true, 1}},
        {"delete the only slide", {.slides = 1}, {E::DeleteSlide{0}}, {"A", 0, "a", true, 0}},
        {"delete while dragging", {.doing = Drag}, {E::DeleteSlide{1}}, {"ABC", 0, "a", false, 0}},
        {"previous", {.current = 1, .selected = "c"}, {E::PrevSlide{}}, {"ABC", 0, "", true, 0}},
        {"previous at the first", {}, {E::PrevSlide{}}, {"ABC", 0, "a", true, 0}},
        {"next", {}, {E::NextSlide{}}, {"ABC", 1, "", true, 0}},
        {"next at the last", {.current = 2, .selected = ""}, {E::NextSlide{}}, {"ABC", 2, "", true, 0}},
        {"next while dragging", {.doing = Drag}, {E::NextSlide{}}, {"ABC", 0, "a", false, 0}},
        {"undo with nothing done", {}, {E::Act{Action::EditUndo}}, {"ABC", 0, "a", false, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Opened again for each row, so no slide, command or gesture is carried from one row to
        // the next.
        use_deck(row.before.slides);
        editor::EditorState& editor = document();
        editor.current_slide = row.before.current;
        select(test::ids(row.before.selected));
        if (row.before.doing == Drag) test::start_test_drag(editor, test::element_id('a'));
        if (row.before.doing == TextEdit) {
            test::open_test_text_edit(editor, test::element_id('a'));
            // The opened edit has its whole text selected, so "Z" replaces "Titre" instead of
            // joining it.
            editor.text_edit->editor.insert("Z");
        }
        // Read after the preparation and before the event, so that the difference counts what the
        // event itself applied.
        const std::uint64_t undo_depth = editor.history.undo_stack.size();

        send(row.event);

        EXPECT_EQ(slide_letters(editor.deck), row.after.slides);
        EXPECT_EQ(editor.current_slide, row.after.current);
        if (row.after.selected == "*") {
            // A failed ASSERT leaves the whole test, so the rows after it do not run; it is needed
            // because the next line reads selection[0].
            ASSERT_EQ(editor.selection.size(), 1u);
            EXPECT_EQ(editor.selection[0], editor.current().elements.back().id);
        } else {
            EXPECT_EQ(test::letters(editor.selection), row.after.selected);
        }
        EXPECT_EQ(editor.slide_list_focus, row.after.focus);
        // For "move while editing text" the stack grows by 2, one step for the committed "Z" and
        // one for the move. "select while editing text" gives 1, the text alone.
        EXPECT_EQ(editor.history.undo_stack.size(), undo_depth + row.after.applied);
        // Refused events leave the gesture and the edit running.
        EXPECT_EQ(editor.drag.is_none(), row.before.doing != Drag);
        // An event that took the focus or applied a command must have ended the edit. "chart while
        // editing text" does neither, so its edit must still be open. For rows that open no edit,
        // both branches expect none.
        if (row.after.focus || row.after.applied > 0) {
            EXPECT_EQ(editor.text_edit.has_value(), false);
        } else {
            EXPECT_EQ(editor.text_edit.has_value(), row.before.doing == TextEdit);
        }
        if (row.before.doing == Drag) {
            // A command put into the drag's open transaction would not show in the depth compared
            // above, so the drag is ended and the stack measured again. Drag rows expect no
            // command at all, hence the bare undo_depth.
            editor.escape(text_cx());
            EXPECT_EQ(editor.history.undo_stack.size(), undo_depth) << "nothing joined the drag's transaction";
        }
    }
}

TEST_F(ChromeEvents, InsertedChartsAndShapesAreThoseAsked) {
    send({E::InsertChart{editor::insert::ChartPreset::Donut}});
    // This reference is used up before the next insertion, which adds to the same vector and may
    // move its elements.
    const model::Element& chart = app->editor().current().elements.back();
    EXPECT_EQ(chart, [&] {
        // The element expected is built from the same preset on a 1920 by 1080 slide and takes the
        // inserted one's id, which cannot be known beforehand. Comparing whole elements then
        // covers every other field.
        model::Element expected =
            editor::insert::default_chart_element_preset(editor::insert::ChartPreset::Donut, 1920, 1080);
        expected.id = chart.id;
        return expected;
    }());
    // The shape goes in above the chart, so back() now gives the star.
    send({E::InsertShape{model::ShapeKind::from_tag("star")}});
    const auto& shape = std::get<model::ShapeElement>(
        std::get<model::KnownElementKind>(app->editor().current().elements.back().kind));
    EXPECT_EQ(shape.shape.tag, model::ShapeKind::Star);
}

TEST_F(ChromeEvents, TheTextBoxOpensForTypingItsPlaceholderSelected) {
    editor::EditorState& editor = document();
    // A text being edited ends first, its text kept; the new box then takes the keys.
    test::open_test_text_edit(editor, test::element_id('a'));
    editor.text_edit->editor.insert("Z");
    send({E::Act{Action::InsertText}});
    EXPECT_EQ(content(element('a')), "Z");
    // 'a', 'b' and the new box.
    ASSERT_EQ(editor.current().elements.size(), 3u);
    const model::Element& box = editor.current().elements.back();
    EXPECT_EQ(content(box), "Texte");
    EXPECT_EQ(editor.selection, std::vector{box.id});
    ASSERT_TRUE(editor.text_edit);
    EXPECT_EQ(editor.text_edit->element, box.id);
    // "Texte" has five letters, so 0 to 5 covers the whole placeholder and the first typing
    // replaces it.
    EXPECT_EQ(editor.text_edit->editor.selection(), (ui::text_edit::Selection{0, 5, false}));
    EXPECT_TRUE(app->status().ime_allowed);
    // The title is already marked as changed while the box is open for typing.
    EXPECT_EQ(app->status().title, "Bilan • - Slide 1/3");
    // The insertion waits for the typed text: one step when the edit ends.
    EXPECT_EQ(editor.history.undo_stack.size(), 1u);
    editor.text_edit->editor.insert("Bonjour");
    send({E::Act{Action::EditUndo}});
    ASSERT_TRUE(editor.text_edit) << "the typing taken back first";
    EXPECT_EQ(editor.text_edit->text(), "Texte");
    // The field has nothing more to take back, so this undo reaches the document and removes the
    // box. The earlier "Z" is a step of its own and stays.
    send({E::Act{Action::EditUndo}});
    EXPECT_EQ(editor.current().elements.size(), 2u) << "the box and its text went together";
    EXPECT_EQ(content(element('a')), "Z");
    send({E::Act{Action::EditRedo}});
    ASSERT_EQ(editor.current().elements.size(), 3u);
    // The box comes back with its placeholder, not "Bonjour", since the typing had been undone
    // before the box was.
    EXPECT_EQ(content(editor.current().elements.back()), "Texte");
}

TEST_F(ChromeEvents, UndoAndRedoStepThroughTheEditedTextFirst) {
    test::open_test_text_edit(document(), test::element_id('a'));
    // This text lives in the field alone; the element keeps "Titre" until the edit ends, which the
    // checks on content(element('a')) rely on.
    document().text_edit->editor.insert("Nouveau");
    send({E::Act{Action::EditUndo}});
    ASSERT_TRUE(app->editor().text_edit);
    EXPECT_EQ(app->editor().text_edit->text(), "Titre");
    EXPECT_EQ(content(element('a')), "Titre");
    send({E::Act{Action::EditRedo}});
    ASSERT_TRUE(app->editor().text_edit);
    EXPECT_EQ(app->editor().text_edit->text(), "Nouveau");
    EXPECT_EQ(content(element('a')), "Titre") << "nothing lands while the field is open";
}

TEST_F(ChromeEvents, TheZoomButtonsZoomAboutTheMiddleOfTheWindow) {
    // A copy, since the zoom events change the viewport that app->viewport() points to.
    const editor::viewport::Viewport before = *app->viewport();
    const platform::PixelSize size = windows_part().surface_size();
    const Point middle{size.width / 2.0, size.height / 2.0};
    // The slide point under the window's middle is noted first; a zoom about any other point would
    // shift it.
    const Point under = before.to_slide(middle);
    send({E::Act{Action::ZoomIn}});
    EXPECT_DOUBLE_EQ(app->viewport()->zoom, before.zoom * 1.25);
    const Point after = app->viewport()->to_slide(middle);
    EXPECT_NEAR(after.x, under.x, 1e-9);
    EXPECT_NEAR(after.y, under.y, 1e-9);
    send({E::Act{Action::ZoomOut}});
    EXPECT_DOUBLE_EQ(app->viewport()->zoom, before.zoom);
    // Far out, the clamp keeps the slide in the stage.
    for (int i = 0; i < 30; ++i) send({E::Act{Action::ZoomOut}});
    // Thirty steps out divide the zoom by 1.25 to the power 30, about 800, so any start below 80
    // would pass 0.1 without the clamp.
    EXPECT_DOUBLE_EQ(app->viewport()->zoom, 0.1);
}

TEST_F(ChromeEvents, TheTogglesOpenAndCloseTheirMenusAndPanels) {
    send({E::Act{Action::ToggleShapeMenu}});
    EXPECT_TRUE(app->chrome().shape_menu);
    // Opening one menu closes the other: the chart menu's toggle is sent while the shape menu is
    // open, and one event changes both.
    send({E::Act{Action::ToggleChartMenu}});
    EXPECT_FALSE(app->chrome().shape_menu);
    EXPECT_TRUE(app->chrome().chart_menu);
    send({E::Act{Action::ToggleChartMenu}});
    EXPECT_FALSE(app->chrome().chart_menu);

    send({E::Act{Action::InsertFromTemplate}});
    ASSERT_TRUE(app->gallery());
    send({E::Act{Action::InsertFromTemplate}});
    EXPECT_FALSE(app->gallery());

    // The answer is queued before the event, since the dialog is asked for while the event is
    // handled.
    backend.script({platform::DialogAnswer::Cancel{}});
    send({E::Act{Action::InsertImage}});
    EXPECT_EQ(backend.dialogs().size(), 1u) << "the image is asked for";
    // Still 'a' and 'b': a cancelled dialog inserts nothing.
    EXPECT_EQ(app->editor().current().elements.size(), 2u);

    send({E::Act{Action::PresentationToggle}});
    EXPECT_TRUE(app->presentation());
    send({E::Act{Action::PresentationToggle}});
    EXPECT_FALSE(app->presentation());
}

TEST_F(ChromeEvents, TheNotesAreStoredBeforeEveryEventButAPressInTheirField) {
    input_part().on_inspector_event({I::EditNotes{}});
    // The text is typed into the field's own editor; the slide's notes stay unset until an event
    // stores them.
    panels().inspector.notes_editor->editor.insert("Parler lentement");
    send({E::Inspector{{I::NotesPointer{0, 0}}}});
    EXPECT_TRUE(app->chrome().inspector.notes_open()) << "a press in the field keeps it open";
    EXPECT_EQ(app->editor().current().notes, std::nullopt);
    // Storing must come before the slide changes; done after, the text would land on slide 1
    // instead of slide 0.
    send({E::NextSlide{}});
    EXPECT_FALSE(app->chrome().inspector.notes_open());
    EXPECT_EQ(app->editor().deck.slides[0].notes, "Parler lentement") << "stored on the slide it was opened on";
    EXPECT_EQ(app->editor().current_slide, 1u);
    // An emptied field removes the notes.
    send({E::PrevSlide{}});
    input_part().on_inspector_event({I::EditNotes{}});
    EXPECT_EQ(app->chrome().inspector.notes_editor->text(), "Parler lentement");
    panels().inspector.notes_editor->editor.select_all();
    panels().inspector.notes_editor->editor.delete_backward(text_cx());
    // Zooming does not touch the deck, yet it stores the notes too. The emptied field gives
    // nullopt, not an empty string.
    send({E::Act{Action::ZoomIn}});
    EXPECT_EQ(app->editor().current().notes, std::nullopt);
}

TEST_F(ChromeEvents, AfterEveryEventTheTitleTheInputMethodAndBothWindowsFollow) {
    // Counts are compared with an earlier value instead of a fixed number, because one event may
    // ask for more than one redraw.
    const std::size_t redraws = window(app->main_window()).redraw_requests;
    send({E::NewSlide{}});
    // The new slide goes in after the first and becomes current: index 1 of four, shown as 2/4.
    EXPECT_EQ(app->status().title, "Bilan • - Slide 2/4");
    EXPECT_EQ(window(app->main_window()).title, app->status().title);
    EXPECT_GT(window(app->main_window()).redraw_requests, redraws);
    // A refused event still brings the window up to date.
    const std::size_t later = window(app->main_window()).redraw_requests;
    test::start_test_drag(document(), test::element_id('a'));
    send({E::Act{Action::InsertText}});
    EXPECT_GT(window(app->main_window()).redraw_requests, later);
    // The refused insertion left the drag running, so it is dropped before the notes field is
    // opened.
    document().escape(text_cx());
    // Opening the notes field allows the input method.
    send({E::Inspector{{I::EditNotes{}}}});
    EXPECT_TRUE(app->status().ime_allowed);
    EXPECT_TRUE(window(app->main_window()).ime_allowed);
}

// The toolbar, the placard and the thumbnail menu, pressed as a user presses them.
TEST_F(ChromeEvents, PressesOnTheChromeReachTheDocument) {
    using ui::Hit;
    const auto press_hit = [&](const std::vector<Hit<E>>& hits, const E& event) {
        // The button is found by the event it sends, so the test does not depend on where the
        // toolbar places it.
        const auto hit = std::ranges::find(hits, event, &Hit<E>::item);
        // Guards the use of `hit` below. Inside the lambda it leaves the lambda alone, and the
        // test goes on with its next check.
        ASSERT_NE(hit, hits.end());
        const Point centre{hit->rect.x + hit->rect.w / 2, hit->rect.y + hit->rect.h / 2};
        deliver({at(centre), left(pressed), left(released)});
    };
    press_hit(app->chrome().toolbar_hits, {E::Act{Action::InsertText}});
    EXPECT_EQ(app->editor().current().elements.size(), 3u);
    // Nothing was typed into the box, so a single undo removes it.
    press_hit(app->chrome().undo_redo_hits, {E::Act{Action::EditUndo}});
    EXPECT_EQ(app->editor().current().elements.size(), 2u);
    press_hit(app->chrome().placard_hits, {E::NextSlide{}});
    EXPECT_EQ(app->editor().current_slide, 1u);

    // The thumbnail menu's one item removes the slide it was opened on.
    const auto& laid = app->chrome().navigator.laid_out.value();
    // Thumbnails follow each other every 118.75, so index 2 is reached at 237.5 + 40 = 277.5 below
    // the strip's top.
    const Point third{102, laid.top + 118.75 * 2 + 40};
    deliver({at(third), right()});
    ASSERT_TRUE(app->chrome().context_menu);
    // The menu's hit areas are read from a drawn frame, so one is drawn between opening the menu
    // and pressing its item.
    redraw();
    ASSERT_EQ(app->chrome().context_menu->hits.size(), 1u);
    // Copied, because the press that uses it also acts on the menu holding it.
    const Rect item = app->chrome().context_menu->hits[0].rect;
    deliver({at(item.x + item.w / 2, item.y + item.h / 2), left(pressed), left(released)});
    // Slide C went although B was current: the menu acts on the thumbnail that was right-clicked.
    EXPECT_EQ(slide_letters(app->editor().deck), "AB");
    EXPECT_TRUE(app->editor().slide_list_focus);
}

}  // namespace
}  // namespace brivane::app
