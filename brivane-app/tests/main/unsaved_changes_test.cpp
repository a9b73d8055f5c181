// The question before a modified document is dropped, and before a file the
// user did not name is replaced.

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/tests/main/flow_fixture.hpp"
#include "brivane-panels/src/chart_data/chart_data.hpp"

namespace brivane::app {
namespace {

// Runs each answer through confirm_discard. A row's script doubles as the expected number of
// dialogs: an empty one means nothing may be asked, two answers mean that the save dialog follows
// the question.
TEST_F(FlowTest, ConfirmDiscardFollowsTheAnswer) {
    struct Case {
        const char* name;
        bool modified;
        bool titled;  // the document has a path
        std::vector<platform::DialogAnswer> script;
        bool agrees;
        bool written;  // the document was saved
    };
    const std::filesystem::path chosen = file("choisi.deck");
    // Saving a titled document takes one answer, since its path is already known. Saving an
    // untitled one takes two, and the second decides: cancelling the path dialog gives false and
    // writes nothing, naming a path gives true and writes there.
    const Case cases[] = {
        {"unmodified: nothing asked", false, false, {}, true, false},
        {"discard", true, false, {button(discard_button)}, true, false},
        {"cancel", true, false, {button(cancel_button)}, false, false},
        {"box closed", true, false, {cancel()}, false, false},
        {"save, titled", true, true, {button(save_button)}, true, true},
        {"save, untitled, dialog cancelled", true, false, {button(save_button), cancel()}, false, false},
        {"save, untitled, path chosen", true, false, {button(save_button), path(chosen)}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A harness of its own for each row, so that the dialog list starts empty and the
        // question, when there is one, sits at index 0.
        AppHarness run;
        run.start();
        App& app = *run.app;
        // The rows share the fixture's folder. A file saved by an earlier row would upset the
        // existence check below for a row that writes nothing.
        std::filesystem::remove(chosen);
        std::filesystem::remove(file("bilan.deck"));
        if (c.titled) run.document().path = file("bilan.deck");
        if (c.modified) run.act(panels::actions::Action::SlideNew);
        for (const platform::DialogAnswer& answer : c.script) run.backend.script(answer);

        EXPECT_EQ(run.flows_part().confirm_discard(), c.agrees);

        EXPECT_EQ(run.backend.dialogs().size(), c.script.size());
        EXPECT_EQ(run.backend.unexpected_dialogs(), 0u);
        if (c.modified) {
            const platform::MessageBox* question = std::get_if<platform::MessageBox>(&run.backend.dialogs().at(0));
            ASSERT_NE(question, nullptr);
            EXPECT_EQ(*question, question_about(c.titled ? "bilan.deck" : "Sans titre"));
        }
        const std::filesystem::path target = c.titled ? file("bilan.deck") : chosen;
        EXPECT_EQ(std::filesystem::exists(target), c.written);
        // Discarding agrees without clearing the modified mark; of the rows that modify, only
        // those that saved end unmodified.
        EXPECT_EQ(app.editor().history.is_modified(), c.modified && !c.written);
    }
}

TEST_F(FlowTest, QuittingAnUntitledDocumentWhoseSaveIsCancelledGoesOn) {
    modify();
    backend.script(button(save_button));
    // Answers the save dialog that opens for want of a path. Cancelling it must keep the program
    // running with its change.
    backend.script(cancel());
    choose("app.quit");
    EXPECT_FALSE(backend.exited());
    ASSERT_EQ(asked<platform::SaveFileRequest>().size(), 1u);
    EXPECT_TRUE(app->editor().history.is_modified());

    backend.script(button(discard_button));
    choose("app.quit");
    EXPECT_TRUE(backend.exited());
}

// An unmodified document whose open field holds typing: the question comes,
// and Enregistrer saves what the field holds (the slide text, the chart data
// panel's cells), as ending it would.
class FieldsSaved : public FlowTest {
protected:
    // The reference points into the element passed in, which must outlive it. std::get throws if
    // the element holds another kind.
    static const model::KnownElementKind& kind_of(const model::Element& element) {
        return std::get<model::KnownElementKind>(element.kind);
    }
    // Quits answering Enregistrer and naming the file; the slide as saved.
    std::optional<model::Slide> quit_saving() {
        // With no recorded change, the question can only come from the open field.
        EXPECT_FALSE(app->editor().history.is_modified());
        backend.script(button(save_button));
        backend.script(path(file("dit.deck")));
        choose("app.quit");
        EXPECT_TRUE(backend.exited());
        EXPECT_EQ(asked<platform::MessageBox>().size(), 1u);
        // Reads the file back, so that the tests compare what reached the disk and not the
        // document in memory. An unreadable file gives nullopt, at which the caller's ASSERT_TRUE
        // stops.
        auto saved = bundle::open_deck(file("dit.deck"));
        if (!saved) return std::nullopt;
        return saved->deck.slides.at(0);
    }
};

TEST_F(FieldsSaved, TheSlideText) {
    document().insert_text(text_cx());
    document().commit_text_edit(text_cx());
    // Inserting the element was itself a change; marking it saved leaves the typing as the only
    // thing to lose.
    document().history.mark_saved();
    ASSERT_TRUE(document().begin_text_edit(text_cx(), document().selection.front()));
    document().text_edit->editor.insert("Dit");
    const std::optional<model::Slide> slide = quit_saving();
    ASSERT_TRUE(slide);
    ASSERT_EQ(slide->elements.size(), 1u);
    EXPECT_EQ(std::get<model::TextElement>(kind_of(slide->elements[0])).content, "Dit");
}

TEST_F(FieldsSaved, TheChartDataPanelsCells) {
    chart::ChartElement chart;
    chart.categories = {"Jan"};
    chart.series = {panels::chart_data::blank_serie("Ventes")};
    chart.series[0].values = {1};
    document().insert_chart_element(chart);
    document().history.mark_saved();
    open_chart_data();
    panels::data_grid::DataGrid& grid = panels().chart_data->grid;
    grid.begin_edit(text_cx(), 1, 1, 1);
    // Typed with a space after the thousands and not yet committed to the chart. The cell's former
    // value 1 is replaced, so the saved series holds 1240 and not 11240.
    grid.editing->session.editor.insert("1 240");
    const std::optional<model::Slide> slide = quit_saving();
    ASSERT_TRUE(slide);
    ASSERT_EQ(slide->elements.size(), 1u);
    EXPECT_EQ(std::get<Box<chart::ChartElement>>(kind_of(slide->elements[0]))->series[0].values,
              std::vector<double>{1240});
}

TEST_F(FlowTest, TheQuestionShowsAnUnreadableFileNameWithReplacementCharacters) {
    // E9 followed by a dot is not valid UTF-8, so the message shows U+FFFD in its place. The path
    // is only held in memory; no such file is created.
    document().path = file("caf\xE9.deck");
    modify();
    backend.script(button(cancel_button));
    EXPECT_FALSE(flows_part().confirm_discard());
    ASSERT_EQ(asked<platform::MessageBox>().size(), 1u);
    EXPECT_EQ(asked<platform::MessageBox>()[0], question_about("caf\uFFFD.deck"));
}

TEST_F(FlowTest, ConfirmReplaceAsksOnlyWhenSomethingIsThere) {
    std::ofstream(file("pris.deck")) << "x";
    // The link's target is never created. A check that follows links would find nothing here, yet
    // the last row expects the question.
    std::filesystem::create_symlink(file("nulle-part"), file("lien.deck"));
    struct Case {
        const char* name;
        std::vector<platform::DialogAnswer> script;
        bool agrees;
    };
    const Case cases[] = {
        {"libre.deck", {}, true},
        {"pris.deck", {button(0)}, true},
        {"pris.deck", {button(1)}, false},
        {"pris.deck", {cancel()}, false},
        // A link is replaced too, even one leading nowhere.
        {"lien.deck", {button(1)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one backend, whose dialog list keeps growing; only the increase belongs
        // to this row.
        const std::size_t before = backend.dialogs().size();
        for (const platform::DialogAnswer& answer : c.script) backend.script(answer);
        EXPECT_EQ(flows_part().confirm_replace(file(c.name)), c.agrees);
        ASSERT_EQ(backend.dialogs().size(), before + c.script.size());
        if (c.script.empty()) continue;
        EXPECT_EQ(std::get<platform::MessageBox>(backend.dialogs().back()),
                  (platform::MessageBox{platform::MessageLevel::Warning, "Le fichier existe déjà",
                                        "\u201C" + std::string(c.name) + "\u201D existe déjà. Voulez-vous le remplacer ?",
                                        {"Remplacer", "Annuler"}}));
    }
    // confirm_replace only asks: the file keeps its byte even after the row that agreed.
    EXPECT_EQ(read_bytes(file("pris.deck")), "x");
}

}  // namespace
}  // namespace brivane::app
