// The menu bar greys the actions that would be refused now, and only those:
// the end of each event brings it up to date.

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "brivane-app/tests/main/app_fixture.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"
#include "brivane-panels/src/actions/actions.hpp"

namespace brivane::app {
namespace {

using panels::actions::Action;

// Every id of the menu bar but `kept`.
std::set<std::string> all_ids_but(const std::set<std::string>& kept) {
    std::set<std::string> ids;
    for (const panels::actions::Row& row : panels::actions::rows) {
        if (!row.id.empty() && !kept.contains(std::string(row.id))) ids.emplace(row.id);
    }
    return ids;
}

std::set<std::string> greyed(const AppHarness& run) {
    std::set<std::string> ids;
    for (const panels::actions::Row& row : panels::actions::rows) {
        if (!row.id.empty() && run.backend.menu_greyed(row.id)) ids.emplace(row.id);
    }
    return ids;
}

struct MenuGreying : AppTest {
    // A text box "a" on the current slide, open for typing with "Z" typed.
    void edit_text() {
        document().deck.slides[document().current_slide].elements.push_back(test::text_element(test::element_id('a'), {0, 0, 400, 100, 0}));
        test::open_test_text_edit(document(), test::element_id('a'));
        document().text_edit->editor.insert("Z");
        redraw();
    }
};

TEST_F(MenuGreying, WithNothingToUndoOnlyUndoAndRedoAreGreyed) {
    start();
    redraw();
    EXPECT_EQ(greyed(*this), (std::set<std::string>{"edit.undo", "edit.redo"}));
}

TEST_F(MenuGreying, ASlideTextBeingEditedGreysWhatItWouldRefuseUntilTheEditEnds) {
    start();
    edit_text();
    // Undo takes the typing back; the slide actions, the exports and the text
    // box end the edit first and stay offered.
    EXPECT_EQ(greyed(*this), (std::set<std::string>{"edit.redo", "edit.duplicate", "edit.delete", "edit.cycle_color",
                                                    "insert.rectangle", "insert.ellipse", "insert.line",
                                                    "slide.delete"}));
    press(platform::NamedKey::Escape);
    EXPECT_EQ(greyed(*this), (std::set<std::string>{"edit.redo"})) << "the edit ended as one step to undo";
}

TEST_F(MenuGreying, PresentingAndTheChartDataPanelGreyAllButWhatTheyLetAct) {
    start();
    present(false);
    EXPECT_EQ(greyed(*this), all_ids_but({"presentation.toggle", "app.quit"}));
    act(Action::PresentationToggle);
    EXPECT_EQ(greyed(*this), (std::set<std::string>{"edit.undo", "edit.redo"}));

    panels().chart_data.emplace();
    redraw();
    EXPECT_EQ(greyed(*this), all_ids_but({"app.quit"}));
}

// A greyed item's shortcut still arrives: it is refused as the item is greyed.
TEST_F(MenuGreying, AGreyedActionIsRefusedAndAnOfferedOneEndsTheEditFirst) {
    start();
    edit_text();
    const std::size_t elements = document().current().elements.size();
    choose("edit.duplicate");
    EXPECT_TRUE(document().text_edit.has_value()) << "the edit goes on";
    EXPECT_EQ(document().current().elements.size(), elements);

    choose("slide.new");
    EXPECT_FALSE(document().text_edit.has_value());
    EXPECT_EQ(document().deck.slides.size(), 2u);
    EXPECT_EQ(std::get<model::TextElement>(std::get<model::KnownElementKind>(document().deck.slides[0].elements.back().kind))
                  .content,
              "Z");
}

}  // namespace
}  // namespace brivane::app
