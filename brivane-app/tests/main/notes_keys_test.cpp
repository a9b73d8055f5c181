// The speaker-notes field in the running editor: typed into through the
// window's keys and the input method, stored by the commit and by Escape.

#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "brivane-app/tests/main/window_event_fixture.hpp"

namespace brivane::app {
namespace {

using platform::NamedKey;
using platform::WindowEvent;

class NotesKeysTest : public ::testing::Test, public WindowEventHarness {
public:
    void SetUp() override {
        start();
        document().current().notes = "Bonjour";
        // What the application does for EditNotes.
        panels().inspector.begin_notes_edit(text_cx(), "Bonjour", app->scale());
    }


    std::optional<std::string> field_text() const {
        const auto& field = app->chrome().inspector.notes_editor;
        return field ? std::optional(field->text()) : std::nullopt;
    }
};

TEST_F(NotesKeysTest, KeysEditTheFieldOverSeveralLines) {
    type(" à");
    press(NamedKey::Enter);
    type("tous");
    EXPECT_EQ(field_text(), "Bonjour à\ntous");
    press(NamedKey::ArrowUp);  // a line up, as in slide text
    press(NamedKey::End);
    press(NamedKey::Backspace);
    EXPECT_EQ(field_text(), "Bonjour \ntous");
    // Tab types nothing and leaves the panels where they are.
    press(NamedKey::Tab);
    EXPECT_FALSE(app->chrome().panels_hidden);
    EXPECT_EQ(field_text(), "Bonjour \ntous");
    // The document is not touched until the notes are committed.
    EXPECT_EQ(app->editor().current().notes, "Bonjour");
    commit_notes_edit(panels(), document());
    EXPECT_EQ(app->editor().current().notes, "Bonjour \ntous");
}

TEST_F(NotesKeysTest, EscapeLeavesTheFieldStoringWhatWasTyped) {
    type("!");
    press(NamedKey::Escape);
    EXPECT_EQ(field_text(), std::nullopt);
    EXPECT_EQ(app->editor().current().notes, "Bonjour!");
    EXPECT_EQ(app->editor().history.undo_stack.size(), 1u);
    // Nothing typed: nothing stored.
    panels().inspector.begin_notes_edit(text_cx(), "Bonjour!", app->scale());
    const std::uint64_t revision = app->editor().revision;
    press(NamedKey::Escape);
    EXPECT_EQ(field_text(), std::nullopt);
    EXPECT_EQ(app->editor().revision, revision);
}

TEST_F(NotesKeysTest, CommandKeysOtherThanSelectAllTypeNothing) {
    hold({.command = true});
    type("a");
    type("z");
    hold({});
    type("X");
    EXPECT_EQ(field_text(), "X");
}

TEST_F(NotesKeysTest, CompositionIsShownThenTyped) {
    deliver({{WindowEvent::Ime{{platform::Ime::Preedit{"ç", std::nullopt}}}}});
    EXPECT_EQ(field_text(), "Bonjour");  // the composition stays beside the text
    deliver({{WindowEvent::Ime{{platform::Ime::Commit{"ça"}}}}});
    EXPECT_EQ(field_text(), "Bonjourça");
    // A picker's field comes first: nothing reaches the notes then.
    panels().inspector.color_picker = panels::color_picker::ColorPicker::make(text_cx(), {}, {}, 200, 1);
    deliver({{WindowEvent::Ime{{platform::Ime::Commit{"!"}}}}});
    EXPECT_EQ(field_text(), "Bonjourça");
    EXPECT_EQ(app->chrome().inspector.color_picker->hex_field.text(), "#00000000!");
}

}  // namespace
}  // namespace brivane::app
