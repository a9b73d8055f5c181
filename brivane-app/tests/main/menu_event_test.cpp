// Menu ids reaching the application through the loop.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/tests/main/app_fixture.hpp"
#include "brivane-panels/src/actions/actions.hpp"

namespace brivane::app {
namespace {

using panels::actions::action_of;

// The ids of the actions' rows, in the table's order.
std::vector<std::string> menu_ids() {
    std::vector<std::string> ids;
    for (const panels::actions::Row& row : panels::actions::rows) {
        if (!row.id.empty()) ids.emplace_back(row.id);
    }
    return ids;
}

TEST(MenuIds, EveryIdNamesItsActionAndNothingElseDoes) {
    const std::vector<std::string> ids = menu_ids();
    ASSERT_EQ(ids.size(), 26u);
    EXPECT_EQ(ids.front(), "app.check_updates");
    EXPECT_EQ(ids.back(), "presentation.toggle");
    for (const panels::actions::Row& row : panels::actions::rows) {
        if (row.id.empty()) continue;
        EXPECT_EQ(action_of(row.id), row.action) << row.id;
        EXPECT_EQ(panels::actions::row(row.action).id, row.id);
    }
    for (const char* unknown : {"", "FILE.NEW", "file.new ", "file", "app.quit\n", "edit.undo.x"}) {
        EXPECT_EQ(action_of(unknown), std::nullopt) << unknown;
    }
}

enum class MenuState { Idle, Presenting, ChartDataOpen };

// Every id in every state: an accepted id commits the open notes field first
// (closing it, but for a save or an export) and redraws each window, except the flows that ask about unsaved changes
// (which count the field and leave it open when the question is not
// answered) and undo and redo (which go to the field first: with nothing to
// take there or in the document, it stays as it is); a refused or unknown
// id does nothing at all.
TEST(MenuEvent, EachIdActsOnlyWhereItIsAccepted) {
    std::vector<std::string> ids = menu_ids();
    ids.insert(ids.end(), {"FILE.NEW", "", "view.zoom"});

    const auto accepted = [](MenuState state, const std::string& id) {
        if (!action_of(id)) return false;
        switch (state) {
        case MenuState::Idle: return true;
        case MenuState::Presenting: return id == "presentation.toggle" || id == "app.quit";
        case MenuState::ChartDataOpen: return id == "app.quit";
        }
        return false;
    };

    for (MenuState state : {MenuState::Idle, MenuState::Presenting, MenuState::ChartDataOpen}) {
        for (const std::string& id : ids) {
            AppHarness run;
            run.start();
            App& app = *run.app;
            if (state == MenuState::Presenting) run.present(true);
            if (state == MenuState::ChartDataOpen) run.panels().chart_data.emplace();
            run.panels().inspector.begin_notes_edit(run.text_cx(), "x", 1);
            const std::size_t main_before = run.window(app.main_window()).redraw_requests;
            const std::size_t audience_before = app.audience() ? run.window(app.audience()).redraw_requests : 0;

            run.choose(id);

            const bool acts = accepted(state, id);
            const bool asks = id == "app.quit" || id == "file.new" || id == "file.open" || id == "file.import_pptx";
            const bool steps_field = state == MenuState::Idle && (id == "edit.undo" || id == "edit.redo");
            const bool writes = id == "file.save" || id == "file.save_as" || id.starts_with("file.export_");
            const bool keeps_notes = acts && (asks || steps_field);
            const auto context = ::testing::Message() << "state " << int(state) << ", id \"" << id << "\"";
            // A save or an export stores the notes and leaves the field open to type on.
            EXPECT_EQ(app.chrome().inspector.notes_open(), !acts || keeps_notes || writes) << context;
            const bool notes_stored = acts && !keeps_notes;
            EXPECT_EQ(app.editor().deck.slides.front().notes,
                      notes_stored ? std::optional<std::string>("x") : std::nullopt)
                << context;
            // An accepted id redraws (the presentation's toggle and what the
            // action opens may ask again); a refused one does not.
            EXPECT_EQ(run.window(app.main_window()).redraw_requests > main_before, acts) << context;
            if (app.audience()) {
                EXPECT_EQ(run.window(app.audience()).redraw_requests > audience_before, acts) << context;
            }
            // Quitting with notes typed asks first: the question left unanswered keeps the loop.
            EXPECT_FALSE(run.backend.exited()) << context;
        }
    }
}

TEST_F(AppTest, NotesAreStoredOnTheSlideTheyWereWrittenFor) {
    start();
    panels().inspector.begin_notes_edit(text_cx(), "x", 1);
    choose("slide.new");
    ASSERT_EQ(app->editor().deck.slides.size(), 2u);
    EXPECT_EQ(app->editor().current_slide, 1u);
    EXPECT_EQ(app->editor().deck.slides[0].notes, "x");
    EXPECT_EQ(app->editor().deck.slides[1].notes, std::nullopt);
}

TEST_F(AppTest, AnEmptiedNotesFieldRemovesTheNotes) {
    start();
    document().set_notes("old");
    panels().inspector.begin_notes_edit(text_cx(), "", 1);
    choose("file.save");
    EXPECT_EQ(app->editor().current().notes, std::nullopt);
    EXPECT_TRUE(app->chrome().inspector.notes_open());
}

TEST_F(AppTest, EditAndSlideIdsChangeTheEditorState) {
    start();
    const auto slides = [&] { return app->editor().deck.slides.size(); };
    choose("slide.new");
    EXPECT_EQ(slides(), 2u);
    choose("edit.undo");
    EXPECT_EQ(slides(), 1u);
    choose("edit.redo");
    EXPECT_EQ(slides(), 2u);
    choose("slide.delete");
    EXPECT_EQ(slides(), 1u);
    choose("edit.undo");
    EXPECT_EQ(slides(), 2u);
    EXPECT_EQ(app->editor().revision, 5u);
}

TEST_F(AppTest, QuitEndsTheLoopOnlyWhenNothingWouldBeLost) {
    start();
    choose("slide.new");
    choose("app.quit");
    EXPECT_FALSE(backend.exited());  // modified: the document stays
    choose("edit.undo");
    choose("app.quit");
    EXPECT_TRUE(backend.exited());
}

}  // namespace
}  // namespace brivane::app
