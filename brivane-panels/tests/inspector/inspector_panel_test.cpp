// The inspector's panel: its place, the band in which rows can be pressed,
// the anchors the pickers use, the wheel, and the speaker-notes field.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-panels/tests/inspector/inspector_fixture.hpp"
#include "brivane-ui/src/text/families.hpp"
#include "brivane-ui/src/widgets/palette.hpp"

namespace brivane::panels::inspector {
namespace {

using namespace test_support;
using color_picker::ColorTarget;
using ui::test_support::calls;
using ui::test_support::only;

// A scatter chart with two series, every section open, in a short window.
class ScrolledPanel : public InspectorTest {
protected:
    // The first paint fills the panel's rectangle, zones and content heights, which several tests
    // read before they paint again. At 600 points the stage is 600 − 154 = 446 tall, too short for
    // the open sections.
    void SetUp() override {
        window_height = 600;
        hold({chart_of(chart_kind(chart::ChartKind::Scatter, 2))});
        inspector.expand_all();
        paint();
    }
    // One above the chart's default label size of 18; it serves both to find the up arrow's zone
    // and as the answer to a press on it.
    const E label_size_up{E::SetLabelSize{19}};
};

TEST_F(ScrolledPanel, TheContentReplaysUnderTheClipAtTheScroll) {
    inspector.scroll = 100;
    const render::Recording out = paint();
    const Rect panel = inspector.panel_rect.value();
    // 268 is the content's 232 points plus a margin of 18 on each side, leaving 24 between the
    // panel and the window's right edge.
    EXPECT_EQ(panel, (Rect{1448 - 292, 90, 268, 600 - 154}));
    EXPECT_EQ(inspector.view_height, 446 - 36);
    // Fixes the positions of the clip and the transform, which are read below as operations 5 and
    // 6.
    EXPECT_EQ(calls({out.ops.begin(), out.ops.begin() + 7}),
              "blurred_rect*3 fill_rect stroke_rect push_clip push_transform");
    const auto clip = std::get<render::ops::PushClip>(out.ops[5]);
    EXPECT_EQ(clip.rect, panel);
    EXPECT_EQ(clip.radius, 16);
    // The scroll lives in this transform alone, so recorded label frames stay in content
    // coordinates and do not move with it.
    EXPECT_EQ(std::get<render::ops::PushTransform>(out.ops[6]),
              (render::ops::PushTransform{panel.x + 18, panel.y + 18 - 100, 1}));
    // The transform was pushed inside the clip, so it must be popped first.
    EXPECT_EQ(calls({out.ops.end() - 2, out.ops.end()}), "pop_transform pop_clip");
}

TEST_F(ScrolledPanel, RowsUnderTheMarginsCannotBePressed) {
    const Rect panel = inspector.panel_rect.value();
    // The stepper's up arrow where the unscrolled panel puts it (out of view).
    const model::Transform field_label = frame_of(paint(), "Taille 18 pt").value();
    // The label is centred in its 32-point field, so the field begins 16 above the label's middle;
    // the up arrow is its upper half.
    const double field_top = field_label.y + field_label.h / 2 - 16;
    const Rect unscrolled{panel.x + 18 + 232 - 22, panel.y + 18 + field_top, 22, 16};
    // Zones are kept by a band that reaches 9 points into the panel, half of the 18-point margin.
    const double band_top = panel.y + 9;
    const double band_bottom = panel.y + panel.h - 9;
    const double x = unscrolled.x + unscrolled.w / 2;
    const struct {
        const char* name;
        double scroll;  // puts the zone's edge exactly on the band's
        double press_y;
        double kept_scroll;  // one pixel on, the zone overlaps the band
    } cases[] = {
        {"top", unscrolled.y + unscrolled.h - band_top, band_top - 2, unscrolled.y + unscrolled.h - band_top - 1},
        {"bottom", unscrolled.y - band_bottom, band_bottom + 2, unscrolled.y - band_bottom + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        inspector.scroll = c.scroll;
        paint();
        // A paint clamps the scroll; had it moved, the edges would no longer meet and the case
        // would prove nothing.
        ASSERT_EQ(inspector.scroll, c.scroll);
        EXPECT_FALSE(zone_of(label_size_up));
        EXPECT_EQ(inspector.on_down({x, c.press_y}), std::nullopt);
        inspector.scroll = c.kept_scroll;
        paint();
        EXPECT_TRUE(zone_of(label_size_up));
        // The press is still two pixels outside the band, yet it answers: a zone that overlaps the
        // band is kept whole, not cut to it.
        EXPECT_EQ(inspector.on_down({x, c.press_y}), label_size_up);
    }
}

TEST_F(ScrolledPanel, AnchorsKeepRowsScrolledOutOfView) {
    // A huge negative delta goes to the very end, since negative deltas move down through the
    // content and the result is clamped.
    inspector.scroll_by(-1e9);
    paint();
    EXPECT_FALSE(zone_of(Zone{Zone::ColorRow{{ColorTarget::Serie{0}}}}));
    ASSERT_EQ(inspector.swatch_anchors.size(), 2u);
    EXPECT_EQ(inspector.swatch_anchors[0].item, ColorTarget{ColorTarget::Serie{0}});
    EXPECT_EQ(inspector.swatch_anchors[1].item, ColorTarget{ColorTarget::Serie{1}});
    // The anchor keeps its true place above the panel rather than being clipped or dropped as the
    // row's zone was.
    EXPECT_LT(inspector.swatch_anchors[0].rect.y, inspector.panel_rect->y);
    EXPECT_EQ(inspector.font_row_anchor, std::nullopt);  // a chart has no font row
}

TEST_F(ScrolledPanel, TheWheelStaysWithinTheContent) {
    const double most = inspector.content_height - inspector.view_height;
    // Without something to scroll, the checks below would pass trivially.
    ASSERT_GT(most, 0);
    inspector.scroll_by(30);
    EXPECT_EQ(inspector.scroll, 0);
    inspector.scroll_by(-30);
    EXPECT_EQ(inspector.scroll, 30);
    inspector.scroll_by(-1e9);
    EXPECT_EQ(inspector.scroll, most);
    // A paint keeps the scroll within what the new content allows.
    hold({text_of_size(20)});
    paint();
    // The content is now another element's and may be shorter than the view, where the difference
    // is negative and the scroll must be 0.
    EXPECT_EQ(inspector.scroll, std::max(inspector.content_height - inspector.view_height, 0.0));
}

TEST_F(InspectorTest, TheFontRowAnchorsThePickerWhereverItIs) {
    window_height = 200;  // a panel of 46 points: 10 points of view
    hold({text_of_size(20)});
    paint();
    const Rect at_top = inspector.font_row_anchor.value();
    EXPECT_EQ(inspector.on_down(centre(at_top)), std::nullopt);  // under the bottom margin
    inspector.scroll_by(-1e9);
    paint();
    // at_top was taken at scroll 0, so the anchor must have moved up by exactly the scroll, though
    // the row itself has no zone left.
    EXPECT_EQ(inspector.font_row_anchor->y, at_top.y - inspector.scroll);
    EXPECT_FALSE(zone_of(Zone{Zone::FontRow{}}));
}

// The current slide of an editor with notes, nothing selected.
class NotesField : public InspectorTest {
protected:
    render::Recording paint_notes(std::optional<std::string> notes) {
        editor.current().notes = std::move(notes);
        return paint();
    }
    Rect notes_box() const { return zone_of(Zone{Zone::Notes{}}).value(); }
};

// The run is looked up by its exact text, so the placeholder's first wrapped line includes the
// space at which it broke.
TEST_F(NotesField, EmptyNotesShowThePlaceholderLikeAbsentOnes) {
    const struct {
        std::optional<std::string> notes;
        const char* first_line;
        render::ColorWord colour;
    } cases[] = {
        {std::nullopt, "Ajouter une note pour le ", ui::palette::muted},
        {"", "Ajouter une note pour le ", ui::palette::muted},
        {"Parler lentement", "Parler lentement", ui::palette::ink},
    };
    for (const auto& c : cases) {
        const render::Recording out = paint_notes(c.notes);
        // Stays empty when no run has the text, so a missing line fails as a wrong colour would.
        std::optional<render::ColorWord> colour;
        for (const render::GlyphRun& run : only<render::GlyphRun>(out.ops)) {
            if (run.text == c.first_line) colour = run.color;
        }
        EXPECT_EQ(colour, c.colour) << c.first_line;
    }
}

TEST_F(NotesField, APressOpensTheFieldThenPlacesItsCaret) {
    for (const double s : {1.0, 2.0}) {
        SCOPED_TRACE(s);
        scale = s;
        // A new inspector drops the notes field left open by the previous scale, without which the
        // first press would place a caret instead.
        inspector = Inspector::make();
        paint_notes("Parler lentement");
        const Rect box = notes_box();
        EXPECT_EQ(box.w, 232 * s);
        EXPECT_EQ(box.h, 88 * s);
        // The press only asks for the edit; the field opens with begin_notes_edit below.
        EXPECT_EQ(inspector.on_down(centre(box)), E{E::EditNotes{}});

        inspector.begin_notes_edit(cx, "Parler lentement", s);
        const render::Recording out = paint();
        EXPECT_EQ(inspector.on_down(centre(box)), (E{E::NotesPointer{float(centre(box).x), float(centre(box).y)}}));
        // The text starts 10 points inside the box on both axes.
        EXPECT_EQ(inspector.notes_origin, (Point{box.x + 10 * s, box.y + 10 * s}));
        // Outlined in accent; the field's text in ink, and its caret.
        bool outlined = false;
        // Other strokes are recorded too, the panel's own among them, so one match anywhere is
        // enough.
        for (const render::ops::StrokeRect& stroke : only<render::ops::StrokeRect>(out.ops)) {
            outlined |= stroke.stroke == render::Stroke{1.5 * s, ui::palette::accent};
        }
        EXPECT_TRUE(outlined);
        EXPECT_EQ(labels(out).back(), "Parler lentement");
    }
}

TEST_F(NotesField, TheFieldIsStyledForTheInterface) {
    scale = 2;
    const std::string long_notes = "Rappeler les chiffres du trimestre et remercier toute l'équipe";
    inspector.begin_notes_edit(cx, long_notes, 2);
    const ui::text_edit::TextEditSession& field = inspector.notes_editor.value();
    EXPECT_EQ(field.style.font_family, ui::text::system_family(cx));
    // 12 points at scale 2; the field works in pixels, like the wrap width below.
    EXPECT_EQ(field.style.font_size, 24);
    EXPECT_EQ(field.style.weight, model::FontWeight::Regular);
    EXPECT_EQ(field.style.align, model::TextAlign::Left);
    EXPECT_EQ(field.style.color, Color::from_word(ui::palette::ink));
    EXPECT_EQ(field.text(), long_notes);
    // Lines wrap within the box's inner width, 212 points.
    const render::TextLayout& layout = field.editor.layout();
    // With a single line, the width check below would say nothing about wrapping. The limit is
    // (232 − 2 × 10) × 2 = 424 pixels.
    EXPECT_GT(layout.lines.size(), 1u);
    for (const render::LayoutLine& line : layout.lines) EXPECT_LE(line.width, 424);
    // It edits no element of the slide.
    EXPECT_TRUE(std::ranges::none_of(editor.current().elements,
                                     [&](const model::Element& e) { return e.id == field.element; }));
}

TEST_F(NotesField, TakingTheNotesLeavesAnyCompositionOut) {
    inspector.begin_notes_edit(cx, "Bonjour", 1);
    // The preedit is text still being composed, not yet committed, so it must not reach the notes.
    inspector.notes_editor->ime_preedit(cx, "à", std::nullopt);
    EXPECT_EQ(inspector.take_notes(), "Bonjour");
    EXPECT_FALSE(inspector.notes_open());
    // Taking the notes closes the field, so a second call has nothing to give.
    EXPECT_EQ(inspector.take_notes(), std::nullopt);
}

TEST_F(NotesField, DescribingAnElementDropsTheField) {
    inspector.begin_notes_edit(cx, "Bonjour", 1);
    // An element on the slide with nothing selected must leave the field alone; selection is what
    // matters.
    hold({text_of_size(20)}, false);
    paint();
    EXPECT_TRUE(inspector.notes_open());  // the slide is still described
    hold({text_of_size(20)});
    paint();
    // The field goes during the paint that finds an element selected, and its text with it, so
    // notes worth keeping must be taken before that paint.
    EXPECT_FALSE(inspector.notes_open());
}

}  // namespace
}  // namespace brivane::panels::inspector
