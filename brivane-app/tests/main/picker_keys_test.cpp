// The pickers in the running editor: their fields take the keys and the
// input method before the other fields, Enter applies and Escape closes, and
// each frame with the colour picker open brings its images.

#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/tests/main/window_event_fixture.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"
#include "brivane-panels/src/color_picker/color_picker.hpp"

namespace brivane::app {
namespace {

using platform::NamedKey;
using platform::WindowEvent;

// Drives the font and colour pickers through the window's keys and input method and looks at what
// reaches the selected text. Each test starts with one selected text element; a picker is opened
// through the inspector, a redraw brings the frame up to date, and keys then go to the picker's
// field. The revision tells whether the document was touched: applying a value raises it, closing
// with Escape leaves it alone.
class PickerKeysTest : public ::testing::Test, public WindowEventHarness {
public:
    const model::ElementId text_id = test::element_id('t');
    panels::inspector::Inspector& inspector() { return panels().inspector; }

    void SetUp() override {
        start();
        document().deck.slides[0].elements.push_back(test::text_element(text_id, {100, 100, 400, 100, 0}));
        select({text_id});
        redraw();
    }


    // Reads the last element of the current slide, which is the one SetUp added. It looks the
    // element up on each call, so it shows the value after an edit.
    const model::TextElement& text() const {
        return std::get<model::TextElement>(
            std::get<model::KnownElementKind>(app->editor().current().elements.back().kind));
    }

    void open_font_picker() {
        inspector().toggle_font_picker(text_cx(), app->scale());
        ASSERT_TRUE(inspector().font_picker_open());
        // Replaces the list by a fixed one, so the outcome does not depend on the fonts installed.
        inspector().font_picker->families = {"Arial", "Hint", "Inter"};
        redraw();
    }
    void open_colour_picker() {
        inspector().toggle_color_picker(text_cx(), {panels::color_picker::ColorTarget::Text{}}, text().color,
                                        app->scale());
        ASSERT_TRUE(inspector().color_picker_open());
        redraw();
    }
};

TEST_F(PickerKeysTest, TheFilterTakesTypingAndEnterSetsTheFirstMatchingFamily) {
    open_font_picker();
    type("i");
    EXPECT_TRUE(app->status().ime_allowed);
    type("n");
    deliver({{WindowEvent::Ime{{platform::Ime::Commit{"t"}}}}});
    EXPECT_EQ(inspector().font_picker->filter_field.text(), "int");
    // Tab edits nothing here and does not put the panels away.
    press(NamedKey::Tab);
    EXPECT_FALSE(app->chrome().panels_hidden);
    // "int" is found in Hint and in Inter, whatever the case and wherever it stands in the name,
    // but not in Arial. Enter takes the first match in list order, hence Hint.
    press(NamedKey::Enter);
    EXPECT_FALSE(inspector().font_picker_open());
    EXPECT_EQ(text().font_family, "Hint");
    // The input method is allowed only while a field wants text, and the closed picker has none.
    EXPECT_FALSE(app->status().ime_allowed);
}

TEST_F(PickerKeysTest, EscapeClosesTheFontPickerWithoutApplying) {
    const std::string family = text().font_family;
    const std::uint64_t revision = app->editor().revision;
    open_font_picker();
    type("x");
    press(NamedKey::Escape);
    EXPECT_FALSE(inspector().font_picker_open());
    EXPECT_EQ(text().font_family, family);
    EXPECT_EQ(app->editor().revision, revision);
}

TEST_F(PickerKeysTest, TheHexFieldTakesKeysEnterAppliesAReadableTextAndEscapeCloses) {
    open_colour_picker();
    EXPECT_TRUE(app->assets().get(panels::color_picker::hue_asset));
    EXPECT_TRUE(app->assets().get(panels::color_picker::field_asset));
    // Seven presses remove a colour written as # and six digits, leaving the field empty.
    for (int i = 0; i < 7; ++i) press(NamedKey::Backspace);
    type("#12");
    const Color before = text().color;
    const std::uint64_t revision = app->editor().revision;
    press(NamedKey::Enter);
    EXPECT_TRUE(inspector().recent_colors.empty()) << "an unreadable text applies nothing";
    EXPECT_EQ(inspector().color_picker->hex_field.text(), "#12") << "and stays to be corrected";
    EXPECT_EQ(text().color, before);
    EXPECT_EQ(app->editor().revision, revision);
    type("3456");
    EXPECT_EQ(inspector().color_picker->hex_field.text(), "#123456");
    press(NamedKey::Enter);
    // The pairs 12, 34 and 56 become the red, green and blue bytes; with no alpha digits the
    // colour is opaque, 255.
    EXPECT_EQ(inspector().recent_colors, (std::vector<Color>{{0x12, 0x34, 0x56, 255}}));
    EXPECT_EQ(text().color, (Color{0x12, 0x34, 0x56, 255})) << "the selected text takes it";
    EXPECT_EQ(app->editor().revision, revision + 1);
    EXPECT_TRUE(inspector().color_picker_open());
    press(NamedKey::Escape);
    EXPECT_FALSE(inspector().color_picker_open());
}

}  // namespace
}  // namespace brivane::app
