// The colour picker on its own: conversions, the hex text, the generated
// images, the layout it records and the presses it answers.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-panels/src/color_picker/color_picker.hpp"
#include "brivane-panels/src/color_picker/hsv.hpp"
#include "brivane-render/src/painter/recording.hpp"
#include "brivane-ui/src/widgets/palette.hpp"
#include "brivane-ui/tests/recorded_ops.hpp"

namespace brivane::panels::color_picker {
namespace {

using ui::test_support::only;

// Each cast keeps the low eight bits, so no mask is needed: 0x0F62FE shifted by 8 is 0x0F62, which
// is cut to 0x62. The alpha is fixed at 255.
Color rgb(std::uint32_t rrggbb) {
    return {std::uint8_t(rrggbb >> 16), std::uint8_t(rrggbb >> 8), std::uint8_t(rrggbb), 255};
}

TEST(HsvToRgb, SectorsWrappedHuesAndClampedChannels) {
    // Hues wrap by whole turns: -30 is 330, halfway from magenta to red, so blue is 0.5 × 255 =
    // 127.5, rounded up to 0x80. At 359.9 blue would be about 0.4 and rounds to 0. Saturation and
    // value are clamped to 0..1: a value of -1 gives black, and saturation 7 with value 3 gives
    // full green.
    const struct {
        double hue, saturation, value;
        std::uint32_t rrggbb;
    } cases[] = {
        {0, 1, 1, 0xFF0000},       {60, 1, 1, 0xFFFF00},      {120, 1, 1, 0x00FF00},    {180, 1, 1, 0x00FFFF},
        {240, 1, 1, 0x0000FF},     {300, 1, 1, 0xFF00FF},     {359.9, 1, 1, 0xFF0000},  {-30, 1, 1, 0xFF0080},
        {720, 1, 1, 0xFF0000},     {0, 0.5, 1, 0xFF8080},     {60, 0.5, 1, 0xFFFF80},   {120, 0.5, 1, 0x80FF80},
        {0, 1, 0.5, 0x800000},     {180, 1, 0.5, 0x008080},   {300, 0.5, 0.5, 0x804080}, {240, 0, 0.5, 0x808080},
        {60, 0, 1, 0xFFFFFF},      {120, 1, 0, 0x000000},     {0, 0, 0, 0x000000},      {90, 2, -1, 0x000000},
        {120, 7, 3, 0x00FF00},
    };
    for (const auto& c : cases) {
        const render::ColorWord word = hsv_to_rgb(c.hue, c.saturation, c.value);
        // The conversion leaves the top byte of the word at zero, so the alpha must be set before
        // the word is compared with an opaque colour.
        EXPECT_EQ(word >> 24, 0u) << c.hue;
        EXPECT_EQ(Color::from_word(word | 0xFF000000), rgb(c.rrggbb)) << c.hue << " " << c.saturation << " " << c.value;
    }
}

TEST(HsvToRgb, RoundTripsEveryColourOfAStridedSample) {
    // Steps of 15 and 17 both divide 255, so red and green reach 0 and 255 exactly; blue stops at
    // 247. That makes 18 × 16 × 20 = 5760 colours, greys and pure channels among them. The ASSERT
    // forms end the test at the first mismatch instead of reporting thousands.
    for (int r = 0; r < 256; r += 15) {
        for (int g = 0; g < 256; g += 17) {
            for (int b = 0; b < 256; b += 13) {
                const Color c{std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), 77};
                const Hsv hsv = rgb_to_hsv(c);
                ASSERT_GE(hsv.hue, 0);
                // The range is half open: 360 would be a second name for the hue 0.
                ASSERT_LT(hsv.hue, 360);
                Color back = Color::from_word(hsv_to_rgb(hsv.hue, hsv.saturation, hsv.value));
                // HSV carries no alpha, so the caller has to put it back; 77 is used so that a
                // forgotten alpha cannot pass as opaque.
                back.a = 77;
                ASSERT_EQ(back, c) << r << " " << g << " " << b;
            }
        }
    }
    // Black has neither hue nor saturation, and a plain formula would divide by a zero maximum.
    // Both come back as 0.
    EXPECT_EQ(rgb_to_hsv(rgb(0x000000)), (Hsv{0, 0, 0}));
    EXPECT_EQ(rgb_to_hsv(rgb(0xFF00FF)), (Hsv{300, 1, 1}));
}

TEST(HexText, UpperCaseWithTheAlphaLastUnlessOpaque) {
    EXPECT_EQ(hex_text(rgb(0x0F62FE)), "#0F62FE");
    // Alpha 128 is 0x80, and the two digits appear because it is not 255. A fully transparent
    // colour keeps its eight digits too.
    EXPECT_EQ(hex_text({0x0F, 0x62, 0xFE, 128}), "#0F62FE80");
    EXPECT_EQ(hex_text({0, 0, 0, 0}), "#00000000");
}

TEST(ParseHex, SixOrEightDigitsAfterOneOptionalHash) {
    EXPECT_EQ(parse_hex("0f62fe"), rgb(0x0F62FE));
    EXPECT_EQ(parse_hex("  #0F62FE  "), rgb(0x0F62FE));
    EXPECT_EQ(parse_hex("\t#0F62FE80\n"), (Color{0x0F, 0x62, 0xFE, 0x80}));
    // Refused in turn: five digits, seven digits, an 0x prefix (eight characters, but x is no
    // digit), a hash alone, nothing at all, two hashes, a G, and a space between digits. Spaces,
    // tabs and line ends are accepted around the text, not within it.
    for (const char* refused : {"0F62F", "0F62FE8", "0x0F62FE", "#", "", "##0F62FE", "#0F62FG", "0F 62FE"}) {
        EXPECT_EQ(parse_hex(refused), std::nullopt) << refused;
    }
}

TEST(RecentColours, NewestFirstWithoutRepeatsAtMostEight) {
    std::vector<Color> recent;
    // Nine colours go in, red 0 to 8. The ninth pushes out the oldest, so the list runs from 8
    // down to 1.
    for (std::uint8_t i = 0; i < 9; ++i) put_recent(recent, {i, 0, 0, 255});
    ASSERT_EQ(recent.size(), 8u);
    EXPECT_EQ(recent.front(), (Color{8, 0, 0, 255}));
    EXPECT_EQ(recent.back(), (Color{1, 0, 0, 255}));
    // A colour already in the list moves to the front instead of being added: 8 7 6 5 4 3 2 1
    // becomes 4 8 7 6 5 3 2 1, and nothing falls off the end.
    put_recent(recent, {4, 0, 0, 255});
    EXPECT_EQ(recent.size(), 8u);
    EXPECT_EQ(recent[0], (Color{4, 0, 0, 255}));
    EXPECT_EQ(recent[1], (Color{8, 0, 0, 255}));
    // Another alpha is another colour.
    put_recent(recent, {4, 0, 0, 254});
    EXPECT_EQ(recent[1], (Color{4, 0, 0, 255}));
}

// The order of the fields matters. `picker` is initialised through `open()`, which reads `cx`,
// `anchor` and `scale`, and members are initialised in the order of declaration, so it has to come
// after them.
class PickerTest : public testing::Test {
protected:
    render::TextContext cx = render::TextContext::make();
    double scale = 1;
    Rect anchor{1000, 300, 232, 21};
    double window_height = 906;
    std::vector<Color> theme{rgb(0x1B1C20), rgb(0x0F62FE), rgb(0xFFFFFF)};
    std::vector<Color> recent;
    ColorPicker picker = open(rgb(0x0F62FE));

    // The width and the scale go in when the picker is made, so a test that changes either must
    // open a new picker.
    ColorPicker open(Color c) { return ColorPicker::make(cx, {ColorTarget::Fill{}}, c, anchor.w, scale); }

    // Painting does more than record: it also sets the picker's rectangles and swatch zones. A
    // test that presses or reads a rectangle has to paint first.
    render::Recording paint() {
        render::Recording out;
        picker.paint(out, cx, theme, recent, anchor, window_height, scale, true);
        return out;
    }
};

TEST_F(PickerTest, OpensOnTheColour) {
    EXPECT_EQ(picker.hex_field.text(), "#0F62FE");
    EXPECT_EQ(picker.color(), rgb(0x0F62FE));
    EXPECT_EQ(picker.drag, Drag::None);
    EXPECT_FALSE(picker.hex_stale);
    // No key is set, because opening generates no image; that waits for `sync_assets`.
    EXPECT_EQ(picker.field_image_key, std::nullopt);
    const ColorPicker translucent = open({0x0F, 0x62, 0xFE, 128});
    EXPECT_EQ(translucent.hex_field.text(), "#0F62FE80");
    EXPECT_EQ(translucent.alpha, 128);
    EXPECT_EQ(translucent.color(), (Color{0x0F, 0x62, 0xFE, 128}));
}

TEST_F(PickerTest, TheHueStripIsMadeOnceAndTheFieldWhenTheHueKeyChanges) {
    render::RenderAssets assets;
    picker.hue = 120;
    picker.sync_assets(assets);
    const auto hue = assets.get(hue_asset);
    ASSERT_TRUE(hue);
    ASSERT_EQ(hue->width(), 256u);
    ASSERT_EQ(hue->height(), 1u);
    // Pixels are four bytes each, red, green, blue, alpha, stored row by row.
    const auto pixel = [](const render::RenderImage& image, std::size_t x, std::size_t y) {
        const std::size_t at = (y * image.width() + x) * 4;
        const auto p = image.pixels();
        return Color{p[at], p[at + 1], p[at + 2], p[at + 3]};
    };
    // The 256 pixels span one full turn, both ends included: pixel 85 is 85 / 255 × 360 = 120
    // degrees, green, and pixel 255 is 360, red again like pixel 0.
    EXPECT_EQ(pixel(*hue, 0, 0), rgb(0xFF0000));
    EXPECT_EQ(pixel(*hue, 85, 0), rgb(0x00FF00));
    EXPECT_EQ(pixel(*hue, 255, 0), rgb(0xFF0000));

    const auto field = assets.get(field_asset);
    ASSERT_TRUE(field);
    ASSERT_EQ(field->width(), 128u);
    ASSERT_EQ(field->height(), 128u);
    // Saturation grows from left to right and value falls from top to bottom. So the top row runs
    // from white to the pure hue, and the bottom row is black whatever the saturation.
    EXPECT_EQ(pixel(*field, 0, 0), rgb(0xFFFFFF));
    EXPECT_EQ(pixel(*field, 127, 0), rgb(0x00FF00));
    EXPECT_EQ(pixel(*field, 0, 127), rgb(0x000000));
    EXPECT_EQ(pixel(*field, 127, 127), rgb(0x000000));
    // The key is the hue in tenths of a degree, rounded: 120 gives 1200, 120.04 still gives 1200,
    // and 120.06 gives 1201. During a drag, smaller moves therefore cost no new image.
    EXPECT_EQ(picker.field_image_key, 1200);

    // The same key keeps the image; the next one remakes it. The strip stays.
    picker.hue = 120.04;
    picker.sync_assets(assets);
    EXPECT_EQ(assets.get(field_asset), field);
    picker.hue = 120.06;
    picker.sync_assets(assets);
    EXPECT_NE(assets.get(field_asset), field);
    EXPECT_EQ(picker.field_image_key, 1201);
    EXPECT_EQ(assets.get(hue_asset), hue);

    // A lost image is made again for the same key.
    ColorPicker other = open(rgb(0x00FF00));
    render::RenderAssets fresh;
    // The key already matches the hue of green, 120 degrees, while the asset store is empty. A
    // matching key is thus not enough to skip the work; the image has to be present as well.
    other.field_image_key = 1200;
    other.sync_assets(fresh);
    EXPECT_TRUE(fresh.get(field_asset));
}

TEST_F(PickerTest, LayoutAtBothScales) {
    for (const double s : {1.0, 2.0}) {
        scale = s;
        anchor = {1000 * s, 300 * s, 232 * s, 21 * s};
        window_height = 906 * s;
        // The picker is opened again for each scale, since the one from the fixture was made at
        // scale 1.
        picker = open(rgb(0x0F62FE));
        const render::Recording out = paint();
        // The panel starts 8 below the anchor's bottom, 300 + 21 + 8 = 329. Its height adds up
        // from 10 of padding, the field's 110, the strip's 14, the hex box's 32 and a swatch row's
        // 21, with 8 between neighbours and 10 at the end: 221.
        EXPECT_EQ(picker.panel, (Rect{1000 * s, 329 * s, 232 * s, 221 * s})) << s;
        EXPECT_EQ(picker.field_rect, (Rect{1010 * s, 339 * s, 212 * s, 110 * s})) << s;
        EXPECT_EQ(picker.strip_rect, (Rect{1010 * s, 457 * s, 212 * s, 14 * s})) << s;
        // The preview disc, 21 wide, and a gap of 8 come first, so the box starts at 1010 + 29 and
        // ends flush with the field at 1222.
        EXPECT_EQ(picker.hex_rect, (Rect{1039 * s, 479 * s, 183 * s, 32 * s})) << s;
        ASSERT_EQ(picker.swatch_zones.size(), 3u);
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(picker.swatch_zones[k].rect, (Rect{(1010 + 30 * double(k)) * s, 519 * s, 21 * s, 21 * s}));
            EXPECT_EQ(picker.swatch_zones[k].item, theme[k]);
        }
        const auto images = only<render::ops::Image>(out.ops);
        ASSERT_EQ(images.size(), 2u);
        EXPECT_EQ(images[0].asset, field_asset);
        EXPECT_EQ(images[0].rect, picker.field_rect);
        EXPECT_EQ(images[1].asset, hue_asset);
        EXPECT_EQ(images[1].rect, picker.strip_rect);
        // The preview in the colour, then the ring on the equal theme swatch.
        const auto discs = only<render::ops::FillEllipse>(out.ops);
        ASSERT_EQ(discs.size(), 4u);
        // The disc is centred on the hex box's height: 479 + (32 - 21) / 2 = 484.5. The other
        // three discs are the theme swatches.
        EXPECT_EQ(discs[0].rect, (Rect{1010 * s, 484.5 * s, 21 * s, 21 * s}));
        EXPECT_EQ(discs[0].color, rgb(0x0F62FE).to_word());
        const auto rings = only<render::ops::StrokeEllipse>(out.ops);
        // The ring stands 3 outside the second swatch on all sides: 1040 - 3 = 1037 and 21 + 6 =
        // 27. It is recorded last, hence `back()`.
        EXPECT_EQ(rings.back().rect, (Rect{1037 * s, 516 * s, 27 * s, 27 * s}));
        EXPECT_EQ(rings.back().stroke, (render::Stroke{2 * s, ui::palette::accent}));
        // The field's knob at saturation and value, the strip's at the hue.
        const Hsv hsv = rgb_to_hsv(rgb(0x0F62FE));
        // Value is measured from the bottom, so it is subtracted from 1. For 0x0F62FE the
        // saturation is 239 / 254, about 0.94, which puts the knob near the right edge, and a
        // value of 254 / 255 puts it just under the top. Rings 0 and 1 belong to this knob, ring 2
        // to the strip's.
        EXPECT_NEAR(rings[0].rect.x + rings[0].rect.w / 2, (1010 + 212 * hsv.saturation) * s, 1e-9);
        EXPECT_NEAR(rings[0].rect.y + rings[0].rect.h / 2, (339 + 110 * (1 - hsv.value)) * s, 1e-9);
        EXPECT_EQ(rings[0].rect.w, 10 * s);
        EXPECT_EQ(rings[1].rect.w, 12 * s);
        EXPECT_NEAR(rings[2].rect.x + rings[2].rect.w / 2, (1010 + 212 * hsv.hue / 360) * s, 1e-9);
        EXPECT_NEAR(rings[2].rect.y + rings[2].rect.h / 2, 464 * s, 1e-9);
    }
}

TEST_F(PickerTest, RecentColoursAddARowAndTheHeight) {
    recent = {rgb(0x112233), rgb(0x0F62FE), rgb(0x0F62FE)};
    paint();
    // A second row adds its 21 and a gap of 8: 221 + 29 = 250, and its swatches sit at 519 + 29 =
    // 548. The colour given twice gets two zones, since painting does not remove repeats; that is
    // left to `put_recent`.
    EXPECT_EQ(picker.panel.h, 250);
    ASSERT_EQ(picker.swatch_zones.size(), 6u);
    EXPECT_EQ(picker.swatch_zones[3].rect, (Rect{1010, 548, 21, 21}));
    EXPECT_EQ(picker.swatch_zones[5].item, rgb(0x0F62FE));
}

TEST_F(PickerTest, ANearBottomAnchorMovesThePopupUpButNeverAboveTen) {
    anchor.y = 800;
    paint();
    // Below the anchor the panel would start at 829 and end at 1050, past 906 - 24 = 882, so it is
    // moved up to end there.
    EXPECT_EQ(picker.panel.y, 906 - 24 - 221);
    window_height = 200;
    paint();
    // The same sum gives 200 - 24 - 221 = -45, and the lower limit of 10 wins.
    EXPECT_EQ(picker.panel.y, 10);
}

TEST_F(PickerTest, TheHexOutlineTurnsRedWhileTheTextDoesNotRead) {
    // Every call paints again, so the stroke reflects the text as it is now. If no stroke lies on
    // the hex box, the default one is returned and the comparison fails.
    const auto outline = [&] {
        const auto strokes = only<render::ops::StrokeRect>(paint().ops);
        for (const auto& s : strokes) {
            if (s.rect == picker.hex_rect) return s.stroke;
        }
        return render::Stroke{};
    };
    paint();
    EXPECT_EQ(outline(), (render::Stroke{1.5, ui::palette::accent}));
    // Selecting all first makes the insertion replace the text. "#12" has too few digits to read,
    // so `apply_hex` returns nothing and the colour stays as it was.
    picker.hex_field.editor.select_all();
    picker.hex_field.editor.insert("#12");
    EXPECT_EQ(outline(), (render::Stroke{1.5, ui::palette::rgba(0xC23B2EFF)}));
    EXPECT_EQ(picker.apply_hex(), std::nullopt);
    EXPECT_EQ(picker.color(), rgb(0x0F62FE));
    // An applied text stays as typed.
    picker.hex_field.editor.insert("3456");
    // The insertion went on at the caret after "#12", giving "#123456", which reads as a colour
    // again.
    EXPECT_EQ(picker.apply_hex(), rgb(0x123456));
    paint();
    EXPECT_EQ(picker.hex_field.text(), "#123456");
    EXPECT_EQ(picker.color(), rgb(0x123456));
}

TEST_F(PickerTest, PressesPickSwatchesAndStartDrags) {
    paint();
    // A swatch: its colour, and the hex text follows at the next paint.
    const Rect white = picker.swatch_zones[2].rect;
    // A rectangle's top-left corner counts as inside it. The press changes the picker's own colour
    // as well as returning it.
    EXPECT_EQ(picker.on_down({white.x, white.y}), (PickerPress{PickerPress::Swatch{rgb(0xFFFFFF)}}));
    EXPECT_EQ(picker.color(), rgb(0xFFFFFF));
    paint();
    EXPECT_EQ(picker.hex_field.text(), "#FFFFFF");

    // The field's edges: saturation 1, value 0 at its bottom-right corner.
    const Rect f = picker.field_rect;
    // The far edges count as inside too, otherwise full saturation and value 0 could not be
    // reached by a press.
    EXPECT_EQ(picker.on_down({f.x + f.w, f.y + f.h}), (PickerPress{PickerPress::Handled{}}));
    EXPECT_EQ(picker.drag, Drag::Field);
    EXPECT_EQ(picker.saturation, 1);
    EXPECT_EQ(picker.value, 0);
    // A drag may leave the field; the point is clamped to it, so 50 outside the top-left corner
    // gives saturation 0 and value 1.
    picker.drag_to({f.x - 50, f.y - 50});
    EXPECT_EQ(picker.saturation, 0);
    EXPECT_EQ(picker.value, 1);
    EXPECT_TRUE(picker.hex_stale);

    // The strip's right end is hue 0.
    const Rect st = picker.strip_rect;
    EXPECT_EQ(picker.on_down({st.x + st.w / 2, st.y}), (PickerPress{PickerPress::Handled{}}));
    EXPECT_EQ(picker.drag, Drag::Strip);
    // The middle of the strip is 0.5 × 360 = 180 degrees.
    EXPECT_EQ(picker.hue, 180);
    // Past the right end the position is clamped to 360 degrees, which is stored as 0 to keep the
    // hue below 360. The vertical distance plays no part.
    picker.drag_to({st.x + st.w + 40, st.y + 100});
    EXPECT_EQ(picker.hue, 0);

    // This point lies in the panel's padding: inside the popup, but on none of its controls, and
    // that is reported as a miss.
    EXPECT_EQ(picker.on_down({picker.panel.x + 1, picker.panel.y + 1}), (PickerPress{PickerPress::Miss{}}));
}

}  // namespace
}  // namespace brivane::panels::color_picker
