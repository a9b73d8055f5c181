// The pickers through the chrome: opened from inspector rows, painted in
// front of the fixed parts, pressed, dragged, scrolled and closed.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-panels/src/color_picker/hsv.hpp"
#include "brivane-panels/tests/chrome/chrome_fixture.hpp"

namespace brivane::panels::chrome {
namespace {

using namespace test_support;
using color_picker::ColorTarget;
using E = inspector::InspectorEvent;

// Drives the inspector's colour and font pickers through a painted chrome and checks what presses,
// drags, wheel turns and closings answer. A toggle opens a picker from its row, which an earlier
// paint must have laid out, and another paint then records the rectangles that the tests press.
// Dragging changes only the picker's own state, while a release, a swatch or a font row answers an
// event. This helper wraps such an event as the chrome would, so whole responses can be compared.
Response inspector_event(E e) { return event({ChromeEvent::Inspector{std::move(e)}}); }

class PickersTest : public ChromeTest {
protected:
    // Read by both helpers below, so a test that loops over scales sets it before calling them.
    double s = 1;
    // Bound to the member inside chrome, so it stays valid when a test assigns a new Chrome and
    // then refers to the new inspector.
    inspector::Inspector& inspector = chrome.inspector;

    // The font and text colour rows need a text selection. With the shape selected instead, the
    // font picker closes at the next paint.
    void SetUp() override { select('a'); }

    void select(char id) { editor.selection = {brivane::test::element_id(id)}; }

    // Puts a red rectangle 's' on the current slide and selects it.
    void select_shape() {
        model::Element shape = brivane::test::text_element(brivane::test::element_id('s'), {0, 0, 100, 100, 0});
        // Replacing the kind keeps the id and geometry made above. This exact red matters: the
        // disc test finds its zone by an event that carries the same colour.
        shape.kind = model::KnownElementKind{model::ShapeElement{{}, Color{255, 0, 0, 255}, std::nullopt, 0}};
        editor.current().elements.push_back(std::move(shape));
        select('s');
    }

    void paint_at_scale() { paint(s); }

    // The first paint lays out the target's row for the toggle, and the second records the popup's
    // strip, field and swatches. Toggling an already open target closes it, so call this with the
    // picker closed or on another target.
    void open_colour(ColorTarget target, Color colour = {255, 0, 0, 255}) {
        paint_at_scale();
        inspector.toggle_color_picker(cx, target, colour, s);
        ASSERT_TRUE(inspector.color_picker_open());
        paint_at_scale();
    }
};

TEST_F(PickersTest, EachOpenPickerIsPaintedInFrontAndOpeningOneClosesTheOther) {
    for (const double scale : {1.0, 2.0}) {
        s = scale;
        // The previous pass ends with the font picker open. Without a fresh chrome, the toggle
        // below would close it instead of opening it.
        chrome = Chrome{};
        paint_at_scale();
        inspector.toggle_font_picker(cx, s);
        ASSERT_TRUE(inspector.font_picker_open());
        paint_at_scale();
        ASSERT_EQ(layer_kinds().front(), Layer::FontPicker);
        EXPECT_EQ(layer_rect(Layer::FontPicker), inspector.font_picker->panel);
        const Rect row = inspector.font_row_anchor.value();
        // The gap under the row scales too: 6 at scale 1, 12 at scale 2.
        EXPECT_EQ(inspector.font_picker->panel.y, row.y + row.h + 6 * s);

        inspector.toggle_color_picker(cx, {ColorTarget::Text{}}, {0, 0, 0, 255}, s);
        EXPECT_FALSE(inspector.font_picker_open());
        paint_at_scale();
        EXPECT_EQ(layer_kinds().front(), Layer::ColorPicker);
        // The toolbar coming straight after the colour picker shows that the font picker's layer
        // is gone as well as its state.
        EXPECT_EQ(layer_kinds()[1], Layer::Toolbar);
        EXPECT_EQ(layer_rect(Layer::ColorPicker).w, 232 * s);

        inspector.toggle_font_picker(cx, s);
        EXPECT_FALSE(inspector.color_picker_open());
        EXPECT_TRUE(inspector.font_picker_open());
    }
}

TEST_F(PickersTest, BothLayersGoInFrontColourPickerFirst) {
    paint();
    inspector.toggle_font_picker(cx, 1);
    // Set directly because toggle_color_picker would close the font picker, and this test needs
    // both open at once.
    inspector.color_picker = color_picker::ColorPicker::make(cx, {ColorTarget::Text{}}, {}, 200, 1);
    paint();
    const std::vector<Layer> kinds = layer_kinds();
    ASSERT_GE(kinds.size(), 3u);
    EXPECT_EQ(kinds[0], Layer::ColorPicker);
    EXPECT_EQ(kinds[1], Layer::FontPicker);
    EXPECT_EQ(kinds[2], Layer::Toolbar);
}

TEST_F(PickersTest, HiddenPanelsCloseBothPickers) {
    paint();
    inspector.toggle_font_picker(cx, 1);
    inspector.color_picker = color_picker::ColorPicker::make(cx, {ColorTarget::Text{}}, {}, 200, 1);
    // Closing is checked after a paint, with both pickers open beforehand so that neither check
    // passes on its own.
    chrome.panels_hidden = true;
    paint();
    EXPECT_FALSE(inspector.font_picker_open());
    EXPECT_FALSE(inspector.color_picker_open());
}

TEST_F(PickersTest, AStripDragSendsNothingUntilTheRelease) {
    select_shape();
    for (const double scale : {1.0, 2.0}) {
        s = scale;
        open_colour({ColorTarget::Fill{}});
        const Rect strip = inspector.color_picker->strip_rect;
        EXPECT_EQ(chrome.on_pointer_down({strip.x + strip.w / 4, strip.y + 2}), handled);
        EXPECT_TRUE(chrome.dragging());
        // A quarter of the strip's width is a quarter of the hue circle: 360 / 4 = 90.
        EXPECT_EQ(inspector.color_picker->hue, 90);
        // Far past the right end and out of the popup: hue 0, not 360.
        EXPECT_EQ(chrome.on_pointer_move({strip.x + strip.w + 300, strip.y - 200}), handled);
        EXPECT_EQ(inspector.color_picker->hue, 0);
        EXPECT_TRUE(inspector.color_picker->hex_stale);
        // The opening red had full saturation and value, and the drag changes only the hue, so hue
        // 0 gives pure red again. Hue 90 would have given full green with about half red.
        const Color red{255, 0, 0, 255};
        EXPECT_EQ(chrome.on_pointer_up({strip.x + strip.w + 300, strip.y - 200}),
                  inspector_event({E::SetShapeFill{red}}));
        EXPECT_FALSE(chrome.dragging());
        EXPECT_EQ(inspector.recent_colors.front(), red);
        // The next paint writes the colour's text in the field.
        paint_at_scale();
        EXPECT_EQ(inspector.color_picker->hex_field.text(), "#FF0000");
        // The next pass opens the same target, and its toggle would close a picker left open here.
        inspector.close_color_picker();
    }
}

TEST_F(PickersTest, APressAndReleaseWithoutMovingAppliesThePressedPoint) {
    select_shape();
    open_colour({ColorTarget::Fill{}});
    const Rect field = inspector.color_picker->field_rect;
    // The right edge at half height stands for saturation 1 and value 0.5, with hue 0 kept from
    // the opening red. No move follows, so the press itself must have set the colour.
    chrome.on_pointer_down({field.x + field.w, field.y + field.h / 2});
    // The converted word has no alpha of its own; the top byte makes it opaque.
    const Color expected = Color::from_word(color_picker::hsv_to_rgb(0, 1, 0.5) | 0xFF000000);
    EXPECT_EQ(chrome.on_pointer_up({field.x + field.w, field.y + field.h / 2}),
              inspector_event({E::SetShapeFill{expected}}));
}

TEST_F(PickersTest, ASwatchSendsAtOnceAndBecomesTheNewestRecentColour) {
    select_shape();
    open_colour({ColorTarget::Fill{}});
    // Copied, not referenced, because the zones are read again after a later paint.
    const ui::Hit<Color> first = inspector.color_picker->swatch_zones.at(0);
    EXPECT_EQ(chrome.on_pointer_down(centre(first.rect)), inspector_event({E::SetShapeFill{first.item}}));
    // The press has already sent the colour, so the release must not send it a second time.
    EXPECT_EQ(chrome.on_pointer_up(centre(first.rect)), handled);
    EXPECT_EQ(inspector.recent_colors, std::vector<Color>{first.item});
    // The recent row appears under the theme's, and picking from it reorders it.
    inspector.recent_colors = {{1, 1, 1, 255}, {2, 2, 2, 255}, first.item};
    paint();
    // The recent row comes last, so the last zone is the oldest recent colour.
    const ui::Hit<Color> oldest = inspector.color_picker->swatch_zones.back();
    ASSERT_EQ(oldest.item, first.item);
    EXPECT_EQ(chrome.on_pointer_down(centre(oldest.rect)), inspector_event({E::SetShapeFill{first.item}}));
    // Picking a known colour moves it to the front instead of adding a duplicate: the list keeps
    // three entries and the other two keep their order.
    EXPECT_EQ(inspector.recent_colors, (std::vector<Color>{first.item, {1, 1, 1, 255}, {2, 2, 2, 255}}));
}

TEST_F(PickersTest, EnterAppliesAReadableHexTextToTheTarget) {
    open_colour({ColorTarget::Text{}});
    ui::text_edit::TextEditSession& field = inspector.color_picker->hex_field;
    // The paint has filled the field with the opening colour's text, so the insertion has to
    // replace it.
    field.editor.select_all();
    field.editor.insert("12");
    // Two digits are not a readable colour: no event comes back and the recent list stays empty.
    EXPECT_EQ(inspector.apply_color_picker_hex(), std::nullopt);
    EXPECT_TRUE(inspector.recent_colors.empty());
    // This lands after the "12" and makes "123456", which is accepted without a leading #.
    field.editor.insert("3456");
    EXPECT_EQ(inspector.apply_color_picker_hex(), (E{E::SetTextColor{{0x12, 0x34, 0x56, 255}}}));
    EXPECT_EQ(inspector.recent_colors.front(), (Color{0x12, 0x34, 0x56, 255}));
    EXPECT_TRUE(inspector.color_picker_open());
}

TEST_F(PickersTest, TogglesCloseMoveAndFollowTheRows) {
    select_shape();
    open_colour({ColorTarget::Fill{}});
    // The same disc again closes it.
    inspector.toggle_color_picker(cx, {ColorTarget::Fill{}}, {}, 1);
    EXPECT_FALSE(inspector.color_picker_open());
    // Another row's disc moves it there.
    open_colour({ColorTarget::Fill{}});
    const double fill_y = inspector.color_picker->panel.y;
    inspector.toggle_color_picker(cx, {ColorTarget::Stroke{}}, {0, 0, 255, 255}, 1);
    ASSERT_TRUE(inspector.color_picker_open());
    EXPECT_EQ(inspector.color_picker->target, ColorTarget{ColorTarget::Stroke{}});
    // The popup takes its place and its text from the paint, so both are read after it.
    paint();
    EXPECT_GT(inspector.color_picker->panel.y, fill_y);
    EXPECT_EQ(inspector.color_picker->hex_field.text(), "#0000FF");
    // No row for the target: nothing opens.
    inspector.toggle_color_picker(cx, {ColorTarget::Stroke{}}, {}, 1);
    inspector.toggle_color_picker(cx, {ColorTarget::Background{}}, {}, 1);
    EXPECT_FALSE(inspector.color_picker_open());
    // Collapsing the section closes it at the next paint.
    open_colour({ColorTarget::Fill{}});
    inspector.section_choices[std::size_t(inspector::SectionId::Fill)] = false;
    paint();
    EXPECT_FALSE(inspector.color_picker_open());
    EXPECT_NE(layer_kinds().front(), Layer::ColorPicker);
}

// The closing press goes no further: the answer is handled, not the disc's own toggle event.
TEST_F(PickersTest, ThroughTheChromeADiscOutsideThePopupOnlyClosesIt) {
    select_shape();
    open_colour({ColorTarget::Fill{}});
    const inspector::Zone disc{inspector::Zone::Event{E::ToggleColorPicker{{ColorTarget::Fill{}}, {255, 0, 0, 255}}}};
    const auto zone = std::ranges::find(inspector.zones, disc, &ui::Hit<inspector::Zone>::item);
    ASSERT_NE(zone, inspector.zones.end());
    EXPECT_EQ(chrome.on_pointer_down(centre(zone->rect)), handled);
    EXPECT_FALSE(inspector.color_picker_open());
}

TEST_F(PickersTest, FontRowsPickAndTheWheelScrollsTheList) {
    paint();
    inspector.toggle_font_picker(cx, 1);
    std::vector<std::string> families;
    for (int i = 10; i < 30; ++i) families.push_back("Family " + std::to_string(i));
    // A fixed list of twenty names makes the scroll range and the first row independent of the
    // installed fonts.
    inspector.font_picker->families = families;
    paint();
    const Rect list = inspector.font_picker->list_rect;
    EXPECT_TRUE(chrome.on_scroll(3, centre(list), -1000));
    // A negative delta scrolls down and stops at the end: 20 rows of 26 make 520, less the visible
    // height.
    EXPECT_EQ(inspector.font_picker->scroll, 26 * 20 - list.h);
    // Scrolling back by all but 13 leaves half of a 26 high row above the list's top.
    EXPECT_TRUE(chrome.on_scroll(3, centre(list), 26 * 20 - list.h - 13));
    EXPECT_EQ(inspector.font_picker->scroll, 13);
    paint();
    // Half of the first row is hidden under the filter: a press there picks nothing.
    const Rect panel = inspector.font_picker->panel;
    EXPECT_EQ(chrome.on_pointer_down({panel.x + 100, panel.y + 40}), handled);
    EXPECT_TRUE(inspector.font_picker_open());
    chrome.on_pointer_up({panel.x + 100, panel.y + 40});
    // With 13 scrolled away, the first row's lower half fills the list's top 13, so a press 6 down
    // still hits "Family 10".
    EXPECT_EQ(chrome.on_pointer_down({panel.x + 100, list.y + 6}), inspector_event({E::SetFontFamily{"Family 10"}}));
    EXPECT_FALSE(inspector.font_picker_open());
}

TEST_F(PickersTest, TheFontPickerClosesWithItsSubject) {
    paint();
    inspector.toggle_font_picker(cx, 1);
    inspector.toggle_font_picker(cx, 1);
    EXPECT_FALSE(inspector.font_picker_open());
    inspector.toggle_font_picker(cx, 1);
    // The new selection has no font row, so the paint that follows closes the picker.
    select_shape();
    paint();
    EXPECT_FALSE(inspector.font_picker_open());
    // Enter picks the first match and closes, whatever it found.
    select('a');
    paint();
    inspector.toggle_font_picker(cx, 1);
    inspector.font_picker->families = {"Arial", "Hint", "Inter"};
    inspector.font_picker->filter_field.editor.insert("int");
    // The filter matches inside a name, so "Hint" fits "int" and wins by coming before "Inter" in
    // the list.
    EXPECT_EQ(inspector.pick_first_family(), "Hint");
    EXPECT_FALSE(inspector.font_picker_open());
    // With the picker closed by the first pick, there is nothing left to pick from.
    EXPECT_EQ(inspector.pick_first_family(), std::nullopt);
}

}  // namespace
}  // namespace brivane::panels::chrome
