// Canvas gestures played as scripts of pointer events, then on a slide made
// from a built-in template, where a gesture becomes a transform override.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/stdlib.hpp"
#include "brivane-editor/src/editor_state.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"

namespace brivane::editor {
namespace {

using geometry::Guide;
using geometry::Orientation;
using test::element_id;
using test::letters;

// Slide 'A': 'a' (100, 100, 200 × 100) under 'b' (150, 120, 200 × 100), which
// covers a's bottom-right corner; 'c' (100, 600, 200 × 100) under 'k', locked,
// on the same frame. Nothing else lies near the slide's centre lines.
EditorState gesture_editor() {
    EditorState state = test::editor_with({""});
    auto& elements = state.deck.slides[0].elements;
    // Elements are listed from bottom to top, so the order of these calls decides which one a
    // press hits where two overlap.
    elements.push_back(test::text_element(element_id('a'), {100, 100, 200, 100, 0}));
    elements.push_back(test::text_element(element_id('b'), {150, 120, 200, 100, 0}));
    elements.push_back(test::text_element(element_id('c'), {100, 600, 200, 100, 0}));
    elements.push_back(test::text_element(element_id('k'), {100, 600, 200, 100, 0}));
    // Locks 'k', the last one added. It covers 'c' completely, so a press there reaches 'c' only
    // if locked elements are passed over.
    elements.back().locked = true;
    return state;
}

// One pointer event at a slide point, which the script turns into window pixels.
struct Event {
    enum Kind { Down, Move, Up, Escape } kind;
    Point at = {};
    bool shift = false;
};

Event down(double x, double y, bool shift = false) { return {Event::Down, {x, y}, shift}; }
Event move(double x, double y, bool shift = false) { return {Event::Move, {x, y}, shift}; }
// Has no position because pointer_up takes none: a gesture ends where its last move left it.
Event up() { return {Event::Up}; }
Event escape() { return {Event::Escape}; }

// A script states only what differs from the defaults, so an omitted undo depth, revision count or
// guide list is still checked, against zero or empty. The scripts use designated initializers,
// which must follow the order of declaration, so a new field has to be placed with that in mind.
struct Script {
    const char* name;
    double zoom = 1;
    double scale = 1;
    std::string_view selection = {};  // before the first event
    std::vector<Event> events;
    // Afterwards: element 'a''s frame, the selection, the undo depth, the
    // revision's growth, the guides and whether a gesture still runs.
    model::Transform a = {};
    std::string_view selected = {};
    std::size_t undo_depth = 0;
    std::uint64_t revisions = 0;
    std::vector<Guide> guides = {};
    bool dragging = false;
    char element = 'a';  // whose frame `a` is
};

void play(EditorState& state, const Script& script) {
    // The view is placed at 40, 30 rather than at the origin, so code that mistook window pixels
    // for slide units would miss the elements. The same view serves both the conversion and the
    // handlers, as the two have to agree.
    const viewport::Viewport view{40, 30, script.zoom};
    for (const Event& e : script.events) {
        const Point p = view.to_window(e.at);
        switch (e.kind) {
            case Event::Down: state.pointer_down(test::text_cx(), view, e.shift, p.x, p.y, script.scale); break;
            case Event::Move: state.pointer_move(view, e.shift, p.x, p.y, script.scale); break;
            case Event::Up: state.pointer_up(); break;
            case Event::Escape: state.escape(test::text_cx()); break;
        }
    }
}

// 'a' is grabbed at (120, 110), 20 and 10 units inside its corner: it lands
// where the pointer goes less (20, 10). Its centre line snaps to the slide's at
// x = 960 within 8 logical points: 8 × scale / zoom slide units.
const Script scripts[] = {
    {.name = "a move over many motion events is one step",
     .events = {down(120, 110), move(400, 300), move(480, 460), move(560, 760), up()},
     .a = {540, 750, 200, 100, 0}, .selected = "a", .undo_depth = 1, .revisions = 3},
    {.name = "a move back to its start leaves no step",
     .events = {down(120, 110), move(400, 300), move(560, 760), move(120, 110), up()},
     .a = {100, 100, 200, 100, 0}, .selected = "a", .undo_depth = 0, .revisions = 3},
    {.name = "resting the pointer applies nothing",
     .events = {down(120, 110), move(400, 300), move(400, 300), move(400, 300), up()},
     .a = {380, 290, 200, 100, 0}, .selected = "a", .undo_depth = 1, .revisions = 1},
    {.name = "the centre line snaps at 8 points",
     .events = {down(120, 110), move(880 + 8, 410)},
     .a = {860, 400, 200, 100, 0}, .selected = "a", .revisions = 1,
     .guides = {{960, 0, 1080, Orientation::Vertical}}, .dragging = true},
    {.name = "not at 9 points",
     .events = {down(120, 110), move(880 + 9, 410)},
     .a = {869, 400, 200, 100, 0}, .selected = "a", .revisions = 1, .dragging = true},
    {.name = "at scale 2 and zoom 0.5, 8 points are 32 units",
     .zoom = 0.5, .scale = 2,
     .events = {down(120, 110), move(880 + 32, 410)},
     .a = {860, 400, 200, 100, 0}, .selected = "a", .revisions = 1,
     .guides = {{960, 0, 1080, Orientation::Vertical}}, .dragging = true},
    {.name = "and 9 points 36",
     .zoom = 0.5, .scale = 2,
     .events = {down(120, 110), move(880 + 36, 410)},
     .a = {896, 400, 200, 100, 0}, .selected = "a", .revisions = 1, .dragging = true},
    {.name = "a handle of the single selection wins over the element on top",
     .selection = "a",
     .events = {down(300, 200), move(340, 260), up()},
     .a = {100, 100, 240, 160, 0}, .selected = "a", .undo_depth = 1, .revisions = 1},
    {.name = "a Shift press on a handle resizes, keeping the aspect",
     .selection = "a",
     .events = {down(300, 200, true), move(340, 240, true), up()},
     .a = {100, 100, 280, 140, 0}, .selected = "a", .undo_depth = 1, .revisions = 1},
    {.name = "Shift turns by 15 degrees",
     .selection = "a",
     .events = {down(200, 76), move(300, 70, true), move(300, 180, true), up()},
     .a = {100, 100, 200, 100, 105}, .selected = "a", .undo_depth = 1, .revisions = 2},
    {.name = "a rotation handle 24 points out at any zoom",
     .zoom = 0.5, .scale = 2, .selection = "a",
     .events = {down(200, 100 - 24 * 2 / 0.5), move(300, 150), up()},
     .a = {100, 100, 200, 100, 90}, .selected = "a", .undo_depth = 1, .revisions = 1},
    {.name = "Shift-click on a selected element drops it and starts nothing",
     .selection = "ab",
     .events = {down(120, 110, true), move(400, 300), up()},
     .a = {100, 100, 200, 100, 0}, .selected = "b"},
    {.name = "Shift-click on another adds it",
     .selection = "b",
     .events = {down(120, 110, true)},
     .a = {100, 100, 200, 100, 0}, .selected = "ba"},
    {.name = "Shift-click on empty canvas keeps the selection",
     .selection = "ab",
     .events = {down(1000, 1000, true)},
     .a = {100, 100, 200, 100, 0}, .selected = "ab"},
    {.name = "a click on empty canvas empties it",
     .selection = "ab",
     .events = {down(1000, 1000), move(1100, 1000), up()},
     .a = {100, 100, 200, 100, 0}, .selected = ""},
    {.name = "a locked element is never hit: the one below it is",
     .events = {down(200, 650), move(200, 660), up()},
     .a = {100, 610, 200, 100, 0}, .selected = "c", .undo_depth = 1, .revisions = 1, .element = 'c'},
    {.name = "Escape during a drag puts the element back and leaves no step",
     .events = {down(120, 110), move(400, 300), escape()},
     .a = {100, 100, 200, 100, 0}, .selected = "a", .revisions = 2},
    {.name = "Escape while idle empties the selection",
     .selection = "ab",
     .events = {escape()},
     .a = {100, 100, 200, 100, 0}, .selected = ""},
    {.name = "a press while a drag runs commits it first",
     .events = {down(120, 110), move(400, 300), down(340, 130), move(340, 130), up()},
     .a = {380, 290, 200, 100, 0}, .selected = "b", .undo_depth = 1, .revisions = 1},
};

// Each script starts from a fresh editor, so none depends on the one before it. Frames, selection,
// undo depth and revision are all compared after the last event, even when that leaves a gesture
// running.
TEST(Gestures, Scripts) {
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.name);
        EditorState state = gesture_editor();
        // Set directly rather than by clicking, so that it adds neither undo steps nor revisions
        // to the counts checked below.
        state.selection = test::ids(script.selection);
        play(state, script);
        const auto& elements = state.current().elements;
        // Looks the element up by id, since the script about the locked element checks 'c' instead
        // of 'a'.
        const auto found = std::ranges::find(elements, element_id(script.element), &model::Element::id);
        ASSERT_NE(found, elements.end());
        // For the Shift resize, the corner goes from (300, 200) to (340, 240), which asks for 240
        // × 140, or factors of 1.2 and 1.4. The larger one wins and gives 280 × 140. For the Shift
        // rotation, the last point (300, 180) lies about 106.7 degrees clockwise from straight
        // above the centre (200, 150), and the nearest multiple of 15 is 105.
        EXPECT_EQ(found->transform, script.a);
        // The order counts as well: a Shift-click appends, so adding 'a' to a selection of 'b'
        // gives "ba".
        EXPECT_EQ(letters(state.selection), script.selected);
        // A whole drag makes at most one step, and none if the element ends where it began or
        // Escape takes it back.
        EXPECT_EQ(state.history.undo_stack.size(), script.undo_depth);
        // The revision counts changes to the slide, not events. Three moves to different places
        // add 3, while two further moves to the same point add nothing. Escape adds one for
        // putting the element back, so one move and Escape make 2.
        EXPECT_EQ(state.revision, script.revisions);
        // With the pointer at x = 888, the left edge would be at 868 and the centre at 968, just 8
        // from the slide's centre line. The element snaps to 860 and the guide at 960 appears. At
        // 889 the distance is 9, so there is neither snap nor guide.
        EXPECT_EQ(state.guides, script.guides);
        EXPECT_EQ(!state.drag.is_none(), script.dragging);
        // Once no gesture runs, the transaction must be back to its empty state, whether the
        // gesture was released, cancelled or never started. A drag that is still running may hold
        // an open one, so it is left out.
        if (!script.dragging) {
            EXPECT_EQ(state.history.transaction, history::Transaction{});
        }
    }
}

TEST(Gestures, UndoTakesAWholeMoveBack) {
    EditorState state = gesture_editor();
    // Relies on the first script being the long move of 'a' that ends in a single step. Putting
    // another script in front of it would change what this test undoes.
    play(state, scripts[0]);
    state.undo(test::text_cx());
    EXPECT_EQ(state.current().elements[0].transform, (model::Transform{100, 100, 200, 100, 0}));
    EXPECT_FALSE(state.history.is_modified());
}

TEST(Gestures, APressWhileEditingTextOnlyTakesTheFocus) {
    EditorState state = gesture_editor();
    state.selection = test::ids("b");
    state.slide_list_focus = true;
    test::open_test_text_edit(state, element_id('b'));
    // The point lies on 'a' and outside 'b', whose left edge is at 150. Without the open text
    // edit, this press would select 'a' and start a drag.
    state.pointer_down(test::text_cx(), {0, 0, 1}, false, 120, 110, 1);
    EXPECT_FALSE(state.slide_list_focus);
    EXPECT_TRUE(state.drag.is_none());
    EXPECT_EQ(letters(state.selection), "b");

    // Escape then ends the edit: nothing was typed, so it leaves no step.
    state.text_drag = true;
    // While a text is being edited, Escape ends only the edit and the text drag. The selection
    // stays, unlike in the script where Escape is pressed with the editor idle.
    state.escape(test::text_cx());
    EXPECT_FALSE(state.text_edit);
    EXPECT_FALSE(state.text_drag);
    EXPECT_EQ(letters(state.selection), "b");
    EXPECT_EQ(state.revision, 0u);
}

TEST(Gestures, NudgeMovesEachSelectedElementByItsOwnStep) {
    EditorState state = gesture_editor();
    state.selection = test::ids("ba");
    // The offset is added to each element's own position: 'a' goes from (100, 100) to (90, 101)
    // and 'b' from (150, 120) to (140, 121).
    state.nudge(-10, 1);
    EXPECT_EQ(state.current().elements[0].transform, (model::Transform{90, 101, 200, 100, 0}));
    EXPECT_EQ(state.current().elements[1].transform, (model::Transform{140, 121, 200, 100, 0}));
    // One call records a step for each selected element, so taking back this nudge needs two
    // undos.
    EXPECT_EQ(state.history.undo_stack.size(), 2u);
    EXPECT_TRUE(state.guides.empty());

    // Not while a gesture runs.
    test::start_test_drag(state, element_id('a'));
    state.nudge(1, 0);
    // Still 90 from the first nudge, because the second one was ignored.
    EXPECT_EQ(state.current().elements[0].transform.x, 90);
}

// A slide made from the built-in "titre" template, its title selected.
struct TemplateSlide {
    EditorState state;
    model::ElementId title;
    model::Transform start;
    viewport::Viewport view{0, 0, 1};

    TemplateSlide() {
        for (const tmpl::Template& t : stdlib::standard_templates()) {
            if (t.id == "titre") {
                // An expectation, because GoogleTest's fatal assertions cannot be used in a
                // constructor.
                EXPECT_TRUE(state.insert_template_slide(stdlib::standard_pack, t));
            }
        }
        // Inserting the slide is only preparation. Clearing the history and the revision lets each
        // test count its own steps from zero.
        state.history = {};
        state.revision = 0;
        for (const model::Element& element : state.current().elements) {
            // Here "titre" is the key of an element within the template, while above it is the id
            // of the template itself.
            if (element.template_key == "titre") {
                title = element.id;
                start = element.transform;
            }
        }
        // The title must be linked to its template, or the gestures below would change it as an
        // ordinary element and record no override.
        EXPECT_TRUE(state.linked_key(title));
    }

    // Searches on each call instead of keeping a reference, since regenerating the slide may
    // replace its elements while the title keeps its id. The result is dereferenced unchecked, so
    // the title must still be on the slide.
    const model::Element& element() const {
        return *std::ranges::find(state.current().elements, title, &model::Element::id);
    }
    const std::vector<tmpl::Override>& overrides() const { return state.current().binding()->overrides; }

    // A press on the title's centre and a move by (dx, dy).
    void grab_and_move(double dx, double dy) {
        const Point centre{start.x + start.w / 2, start.y + start.h / 2};
        state.pointer_down(test::text_cx(), view, false, centre.x, centre.y, 1);
        EXPECT_EQ(state.selection, std::vector{title});
        state.pointer_move(view, false, centre.x + dx, centre.y + dy, 1);
    }

    // The override that a gesture should leave behind: the element's key, the property name and
    // the complete transform as JSON, not just the offset.
    tmpl::Override transform_override(const model::Transform& t) const {
        return tmpl::Override::set("titre", "transform", json::JsonBox(json::to_json_value(t)));
    }
};

TEST(Gestures, DraggingAGeneratedElementRecordsATransformOverride) {
    TemplateSlide slide;
    slide.grab_and_move(37, 53);
    // Read back from the slide rather than computed as start plus (37, 53), because snapping may
    // shift the result.
    const model::Transform moved = slide.element().transform;
    // If the title had not moved, the release would record nothing and the checks below would say
    // little.
    ASSERT_NE(moved, slide.start);
    slide.state.pointer_up();

    EXPECT_EQ(slide.element().transform, moved) << "regenerated with the override";
    EXPECT_EQ(slide.overrides(), std::vector{slide.transform_override(moved)});
    ASSERT_EQ(slide.state.history.undo_stack.size(), 1u);
    EXPECT_EQ(slide.state.selection, std::vector{slide.title});
    EXPECT_TRUE(slide.state.guides.empty());
    // The move, the rollback and the override.
    EXPECT_EQ(slide.state.revision, 3u);

    // The single step holds the override, so undoing it both empties the list and brings the title
    // back to the template's own frame.
    slide.state.undo(test::text_cx());
    EXPECT_TRUE(slide.overrides().empty());
    EXPECT_EQ(slide.element().transform, slide.start);
}

TEST(Gestures, AGeneratedElementBackAtItsStartLeavesNothing) {
    TemplateSlide slide;
    slide.grab_and_move(37, 53);
    // Puts the pointer back on the centre where the press began, so the total movement is zero.
    // The release must then record no override that merely repeats the template's frame.
    slide.state.pointer_move(slide.view, false, slide.start.x + slide.start.w / 2, slide.start.y + slide.start.h / 2, 1);
    slide.state.pointer_up();
    EXPECT_TRUE(slide.overrides().empty());
    EXPECT_TRUE(slide.state.history.undo_stack.empty());
    EXPECT_EQ(slide.element().transform, slide.start);
}

TEST(Gestures, ALostReleaseEndsTheGestureAsAnOverride) {
    TemplateSlide slide;
    slide.grab_and_move(37, 53);
    const model::Transform moved = slide.element().transform;
    // The release never came; the next press lands on empty canvas.
    slide.state.pointer_down(test::text_cx(), slide.view, false, 5, 5, 1);
    EXPECT_TRUE(slide.state.drag.is_none());
    EXPECT_TRUE(slide.state.selection.empty());
    EXPECT_EQ(slide.overrides(), std::vector{slide.transform_override(moved)});
    EXPECT_EQ(slide.element().transform, moved);
    EXPECT_EQ(slide.state.history.undo_stack.size(), 1u);
}

TEST(Gestures, EscapePutsAGeneratedElementBackWithoutOverride) {
    TemplateSlide slide;
    slide.grab_and_move(37, 53);
    // Escape drops the drag before anything is recorded, so there is neither an override nor a
    // step to undo.
    slide.state.escape(test::text_cx());
    EXPECT_EQ(slide.element().transform, slide.start);
    EXPECT_TRUE(slide.overrides().empty());
    EXPECT_TRUE(slide.state.history.undo_stack.empty());
}

TEST(Gestures, ANudgedGeneratedElementGetsOneOverridePerPress) {
    TemplateSlide slide;
    slide.state.selection = {slide.title};
    slide.state.nudge(10, 0);
    slide.state.nudge(0, -1);
    model::Transform expected = slide.start;
    expected.x += 10;
    expected.y -= 1;
    EXPECT_EQ(slide.element().transform, expected);
    // The second nudge replaces the first one's override instead of adding another, so a single
    // entry holds both offsets. The undo stack still keeps a step for each press.
    EXPECT_EQ(slide.overrides(), std::vector{slide.transform_override(expected)});
    EXPECT_EQ(slide.state.history.undo_stack.size(), 2u);
}

}  // namespace
}  // namespace brivane::editor
