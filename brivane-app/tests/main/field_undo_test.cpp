// Undo and redo while a text field is open: the menu's (Ctrl+Z, Ctrl+Shift+Z)
// and the pill's take back the field's own typing a word at a time and the
// field stays open; only a field with nothing left to undo ends, and the
// document steps back. The keys typed on after a field closed under them do
// not reach the canvas, the title marks a changed field, Annuler on the
// question before quitting returns to the fields as they were, and a save or
// an export started while typing leaves the field open for the typing to go on.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/tests/main/modifier_keys.hpp"
#include "brivane-app/tests/main/window_event_fixture.hpp"
#include "brivane-core/src/bundle/bundle.hpp"
#include "brivane-core/tests/temp_folder.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"
#include "brivane-panels/src/chrome/undo_target.hpp"

namespace brivane::app {
namespace {

using panels::chrome::StepTarget;
using platform::NamedKey;

// Slide 'A' holds the texts 'a' and 'b' ("Titre"), 'b' selected.
struct Typist : WindowEventHarness {
    Typist() {
        start();
        open(test::editor_with({"ab"}));
        select(test::ids("b"));
        redraw();
    }

    // Types `text` a key at a time.
    void type_keys(const std::string& text) {
        for (char c : text) type(std::string(1, c));
    }

    const std::string& content(char id) const {
        for (const model::Element& e : app->editor().current().elements) {
            if (e.id == test::element_id(id)) {
                return std::get<model::TextElement>(std::get<model::KnownElementKind>(e.kind)).content;
            }
        }
        static const std::string none = "(none)";
        return none;
    }
    std::size_t element_count() const { return app->editor().current().elements.size(); }

    void edit_text(char id) {
        ASSERT_TRUE(document().begin_text_edit(text_cx(), test::element_id(id)));
        redraw();
    }
    // The slide's notes field: the inspector shows it with nothing selected.
    void edit_notes() {
        select({});
        redraw();
        input_part().on_inspector_event({panels::inspector::InspectorEvent::EditNotes{}});
        redraw();
    }
    const std::optional<ui::text_edit::TextEditSession>& notes() const { return app->chrome().inspector.notes_editor; }
};

// A field a user types into, opened as the user opens it, with the text it
// opens on and what reads it (none once it closed).
struct Field {
    const char* name;
    std::function<void(Typist&)> open;
    std::string opened_on;
    std::function<const ui::text_edit::TextEditSession*(const App&)> session;
};

const Field fields[] = {
    {"slide text", [](Typist& t) { t.edit_text('a'); }, "Titre",
     [](const App& app) { return app.editor().text_edit ? &*app.editor().text_edit : nullptr; }},
    {"speaker notes", [](Typist& t) { t.edit_notes(); }, "",
     [](const App& app) {
         const auto& notes = app.chrome().inspector.notes_editor;
         return notes ? &*notes : nullptr;
     }},
    {"colour hex field",
     [](Typist& t) {
         t.panels().inspector.toggle_color_picker(t.text_cx(), {panels::color_picker::ColorTarget::Text{}},
                                                  Color{0x11, 0x22, 0x33, 255}, t.app->scale());
         ASSERT_TRUE(t.app->chrome().inspector.color_picker_open());
         t.redraw();
     },
     "#112233",
     [](const App& app) {
         const auto& picker = app.chrome().inspector.color_picker;
         return picker ? &picker->hex_field : nullptr;
     }},
};

TEST(FieldUndo, CtrlZTakesBackTheLastWordAndTheFieldStaysOpen) {
    for (const Field& field : fields) {
        SCOPED_TRACE(field.name);
        Typist t;
        field.open(t);
        const auto text = [&]() -> std::string {
            const ui::text_edit::TextEditSession* session = field.session(*t.app);
            return session ? session->text() : "(closed)";
        };
        // Typed after what the field holds (the slide text opens all selected).
        t.press(NamedKey::End);
        t.type_keys(" un deux");
        ASSERT_EQ(text(), field.opened_on + " un deux");
        t.choose("edit.undo");
        EXPECT_EQ(text(), field.opened_on + " un ");
        t.choose("edit.redo");
        EXPECT_EQ(text(), field.opened_on + " un deux");
        t.choose("edit.undo");
        t.type_keys("trois");
        EXPECT_EQ(text(), field.opened_on + " un trois") << "typing goes on in the field";
        for (int i = 0; i < 3; ++i) t.choose("edit.undo");
        EXPECT_EQ(text(), field.opened_on);
        EXPECT_TRUE(t.app->editor().history.undo_stack.empty()) << "the document did not change";
    }
}

TEST(FieldUndo, ThePillsArrowsStepThroughTheOpenNotes) {
    Typist t;
    t.edit_notes();
    t.type_keys("un deux");
    t.redraw();
    const auto press_arrow = [&](panels::actions::Action action) {
        for (const auto& hit : t.app->chrome().undo_redo_hits) {
            if (hit.item != panels::chrome::ChromeEvent{panels::chrome::ChromeEvent::Act{action}}) continue;
            t.click({hit.rect.x + hit.rect.w / 2, hit.rect.y + hit.rect.h / 2});
            return;
        }
        ADD_FAILURE() << "no arrow";
    };
    press_arrow(panels::actions::Action::EditUndo);
    ASSERT_TRUE(t.notes());
    EXPECT_EQ(t.notes()->text(), "un ");
    press_arrow(panels::actions::Action::EditRedo);
    ASSERT_TRUE(t.notes());
    EXPECT_EQ(t.notes()->text(), "un deux");
    EXPECT_EQ(t.app->editor().current().notes, std::nullopt) << "nothing stored while the field is open";
}

TEST(FieldUndo, AFieldWithNothingLeftEndsAndTheDocumentStepsBack) {
    Typist t;
    t.edit_text('b');
    t.type_keys("Avant");
    t.press(NamedKey::Escape);
    ASSERT_EQ(t.content('b'), "Avant");

    t.edit_text('a');
    t.type_keys("Hi");
    t.choose("edit.undo");
    ASSERT_TRUE(t.app->editor().text_edit);
    EXPECT_EQ(t.app->editor().text_edit->editor.selection(), (ui::text_edit::Selection{0, 5, false}))
        << "Titre selected again, as it opened";
    t.choose("edit.undo");
    EXPECT_FALSE(t.app->editor().text_edit);
    EXPECT_EQ(t.content('a'), "Titre");
    EXPECT_EQ(t.content('b'), "Titre") << "the step before the edit";

    // Redo in a changed field with nothing of its own to redo: landing the
    // text would clear the step to redo, so nothing happens.
    t.edit_text('a');
    t.type("x");
    t.choose("edit.redo");
    ASSERT_TRUE(t.app->editor().text_edit);
    EXPECT_EQ(t.content('b'), "Titre");
    // Unchanged, the field ends and the document steps forward.
    t.press(NamedKey::Backspace);
    t.type_keys("Titre");
    t.choose("edit.redo");
    EXPECT_FALSE(t.app->editor().text_edit);
    EXPECT_EQ(t.content('b'), "Avant");

    // With no step anywhere, undo keeps the field as it is.
    Typist fresh;
    fresh.edit_text('a');
    fresh.choose("edit.undo");
    EXPECT_TRUE(fresh.app->editor().text_edit);
    EXPECT_EQ(panels::chrome::undo_target(fresh.app->chrome(), fresh.app->editor()), StepTarget::Nowhere);
}

TEST(FieldUndo, KeysTypedOnAfterTheFieldClosedUnderThemDoNotReachTheCanvas) {
    // The box inserted by t and typed into, undone past its text: it goes.
    Typist t;
    t.type("t");
    ASSERT_TRUE(t.app->editor().text_edit);
    t.type_keys("Bonjour");
    t.choose("edit.undo");
    t.choose("edit.undo");
    EXPECT_FALSE(t.app->editor().text_edit);
    ASSERT_EQ(t.element_count(), 2u) << "the box went with its text";
    t.type_keys("tout le monde");
    t.press(NamedKey::Backspace);
    EXPECT_EQ(t.element_count(), 2u) << "no shape inserted, nothing deleted";

    // A pause in typing gives the canvas its keys back.
    t.backend.clock().advance(std::chrono::seconds(2));
    t.type("r");
    EXPECT_EQ(t.element_count(), 3u);

    // So do a press and Escape, after a menu's shortcut stored the notes.
    const std::function<void()> releases[] = {[&] { t.click({1500, 880}); }, [&] { t.press(NamedKey::Escape); }};
    for (const std::function<void()>& release : releases) {
        t.edit_notes();
        t.type("n");
        t.choose("edit.duplicate");
        ASSERT_FALSE(t.notes());
        t.type("o");
        EXPECT_EQ(t.element_count(), 3u) << "held";
        release();
        t.type("o");
        EXPECT_EQ(t.element_count(), 4u);
        t.choose("edit.undo");
    }
    // A field the user leaves with Escape holds nothing back.
    t.edit_text('a');
    t.press(NamedKey::Escape);
    t.type("l");
    EXPECT_EQ(t.element_count(), 4u);
}

TEST(FieldUndo, TheTitleAndTheUndoArrowFollowTypingIntoAnExistingBox) {
    Typist t;
    t.edit_text('a');
    EXPECT_EQ(t.app->status().title, "Bilan - Slide 1/1");
    EXPECT_EQ(panels::chrome::undo_target(t.app->chrome(), t.app->editor()), StepTarget::Nowhere);
    t.type("x");
    EXPECT_EQ(t.app->status().title, "Bilan \u2022 - Slide 1/1");
    EXPECT_TRUE(t.window(t.app->main_window()).edited);
    EXPECT_EQ(panels::chrome::undo_target(t.app->chrome(), t.app->editor()), StepTarget::Field);
    t.press(NamedKey::Backspace);
    t.type_keys("Titre");
    EXPECT_EQ(t.app->status().title, "Bilan - Slide 1/1") << "typed back to what it opened with";

    t.press(NamedKey::Escape);
    t.edit_notes();
    t.type("n");
    EXPECT_EQ(t.app->status().title, "Bilan \u2022 - Slide 1/1");
}

TEST(FieldUndo, AnnulerOnTheQuestionReturnsToTheFieldsAsTheyWere) {
    using Leave = std::function<void(Typist&)>;
    const Leave leaves[] = {
        [](Typist& t) { t.choose("app.quit"); },
        [](Typist& t) { t.deliver({{platform::WindowEvent::CloseRequested{}}}); },
        [](Typist& t) { t.choose("file.new"); },
    };
    for (const Leave& leave : leaves) {
        Typist t;
        t.edit_text('a');
        t.type_keys("zz");
        t.answer({platform::DialogAnswer::Button{2}});  // Annuler
        leave(t);
        EXPECT_FALSE(t.backend.exited());
        ASSERT_EQ(t.backend.dialogs().size(), 1u) << "the typed text is a change to ask about";
        ASSERT_TRUE(t.app->editor().text_edit);
        EXPECT_EQ(t.app->editor().text_edit->editor.selection(), (ui::text_edit::Selection{2, 2, false}));
        t.type("T");
        EXPECT_EQ(t.app->editor().text_edit->text(), "zzT");
        EXPECT_EQ(t.element_count(), 2u);
        EXPECT_EQ(t.content('a'), "Titre");
        t.choose("edit.undo");
        EXPECT_EQ(t.app->editor().text_edit->text(), "Titre") << "the field's history is whole";
    }

    // The notes field, the same way; then Ignorer lets it go.
    Typist t;
    t.edit_notes();
    t.type_keys("note");
    t.answer({platform::DialogAnswer::Button{2}});
    t.choose("app.quit");
    ASSERT_TRUE(t.notes());
    t.type("s");
    EXPECT_EQ(t.notes()->text(), "notes");
    t.answer({platform::DialogAnswer::Button{1}});
    t.choose("app.quit");
    EXPECT_TRUE(t.backend.exited());
    EXPECT_EQ(t.backend.dialogs().size(), 2u);
}

// A file written while typing, and how its dialogs are answered.
struct Writing {
    const char* name;
    std::vector<platform::DialogAnswer> answers;
    const char* menu_id;
    const char* path;  // the document's, "" for none
    bool saved;
};

const platform::DialogAnswer first_button{platform::DialogAnswer::Button{0}};  // OK, Enregistrer
const platform::DialogAnswer cancelled{platform::DialogAnswer::Cancel{}};
const Writing writings[] = {
    {"Ctrl+S", {}, "file.save", "bilan.deck", true},
    {"Enregistrer on quitting, the dialog cancelled", {first_button, cancelled}, "app.quit", "", false},
    {"a cancelled PDF export", {cancelled}, "file.export_pdf", "", false},
    {"a failed save", {first_button}, "file.save", "absent/bilan.deck", false},
    {"a cancelled save as", {cancelled}, "file.save_as", "bilan.deck", false},
    {"a cancelled PNG export", {cancelled}, "file.export_png", "", false},
    {"a cancelled PowerPoint export", {cancelled}, "file.export_pptx", "", false},
};

// What the slide text 'a' or the notes hold on `slide`.
std::string typed_into(const model::Slide& slide, bool notes) {
    if (notes) return slide.notes.value_or("");
    return std::get<model::TextElement>(std::get<model::KnownElementKind>(slide.elements.at(0).kind)).content;
}

// A file written while a field is typed into holds what the field holds, and
// the field stays open as it was, caret, selection and history, whatever
// became of the writing. Undone back to where its typing began, the field
// takes its text out of the document too: the next step is the one before,
// as if no file had been written.
void write_while_typing(bool notes, const Writing& writing) {
    SCOPED_TRACE(std::string(notes ? "notes, " : "slide text, ") + writing.name);
    const test::TempFolder folder;
    const Field& field = fields[notes ? 1 : 0];
    Typist t;
    t.edit_text('b');
    t.type_keys("Avant");
    t.press(NamedKey::Escape);
    if (*writing.path) t.document().path = folder / writing.path;

    field.open(t);
    const auto session = [&] { return field.session(*t.app); };
    const auto stored = [&] { return typed_into(t.app->editor().current(), notes); };
    t.type_keys("un deux");
    // The x selected.
    t.hold(shift);
    t.press(NamedKey::ArrowLeft);
    t.hold(none);
    for (const platform::DialogAnswer& answer : writing.answers) t.answer(answer);
    t.choose(writing.menu_id);

    EXPECT_EQ(t.backend.dialogs().size(), writing.answers.size());
    EXPECT_FALSE(t.backend.exited());
    ASSERT_TRUE(session());
    EXPECT_EQ(session()->text(), "un deux");
    EXPECT_EQ(session()->editor.selection(), (ui::text_edit::Selection{7, 6, false}));
    EXPECT_EQ(stored(), "un deux") << "the document holds what the field holds";
    if (writing.saved) {
        EXPECT_EQ(t.app->status().title, "bilan.deck - Slide 1/1");
        auto file = bundle::open_deck(folder / writing.path);
        ASSERT_TRUE(file);
        EXPECT_EQ(typed_into(file->deck.slides.at(0), notes), "un deux");
    }

    t.type("X");
    EXPECT_EQ(session()->text(), "un deuX") << "typing goes on in the field";
    EXPECT_EQ(t.element_count(), 2u);
    t.choose("edit.undo");
    EXPECT_EQ(session()->text(), "un deux");
    t.choose("edit.undo");
    t.choose("edit.undo");
    ASSERT_TRUE(session());
    EXPECT_EQ(session()->text(), field.opened_on);
    t.choose("edit.undo");
    EXPECT_FALSE(session());
    EXPECT_EQ(stored(), field.opened_on);
    EXPECT_EQ(t.content('b'), "Titre") << "the step before the typing";
    t.choose("edit.redo");
    t.choose("edit.redo");
    EXPECT_EQ(stored(), "un deux");
    EXPECT_EQ(t.content('b'), "Avant");
    EXPECT_EQ(t.app->editor().history.is_modified(), !writing.saved);
}

TEST(FieldUndo, SlideTextTypedIntoStaysOpenThroughEveryFileWritten) {
    for (const Writing& writing : writings) write_while_typing(false, writing);
}

// The notes land the same way for every file written: the first few suffice.
TEST(FieldUndo, NotesTypedIntoStayOpenThroughAFileWritten) {
    for (std::size_t i = 0; i < 3; ++i) write_while_typing(true, writings[i]);
}

// A box inserted by t and saved while typed into is still one step with what
// was typed into it: undone past its text, it goes.
TEST(FieldUndo, ABoxInsertedForTypingAndSavedGoesInOneStep) {
    const test::TempFolder folder;
    Typist t;
    t.document().path = folder / "bilan.deck";
    t.type("t");
    t.type_keys("Bonjour");
    t.choose("file.save");
    ASSERT_TRUE(t.app->editor().text_edit);
    t.type_keys(" monde");
    EXPECT_EQ(t.app->editor().text_edit->text(), "Bonjour monde");
    auto file = bundle::open_deck(folder / "bilan.deck");
    ASSERT_TRUE(file);
    ASSERT_EQ(file->deck.slides[0].elements.size(), 3u);
    EXPECT_EQ(std::get<model::TextElement>(std::get<model::KnownElementKind>(file->deck.slides[0].elements[2].kind))
                  .content,
              "Bonjour");

    t.choose("edit.undo");
    t.choose("edit.undo");
    EXPECT_EQ(t.app->editor().text_edit->text(), "Texte");
    t.choose("edit.undo");
    EXPECT_FALSE(t.app->editor().text_edit);
    EXPECT_EQ(t.element_count(), 2u);
    EXPECT_EQ(t.content('a'), "Titre");
    t.choose("edit.redo");
    ASSERT_EQ(t.element_count(), 3u);
    EXPECT_FALSE(t.app->editor().history.is_modified()) << "the box as saved";
}

}  // namespace
}  // namespace brivane::app
