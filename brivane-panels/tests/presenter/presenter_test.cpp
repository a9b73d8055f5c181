// The presenter view: where its frames, labels and texts go in any window, and
// what it shows of the current and next slides and of the notes.

#include "brivane-panels/src/presenter/presenter.hpp"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-render/src/painter/recording.hpp"
#include "brivane-ui/src/text/layout.hpp"
#include "brivane-ui/src/widgets/palette.hpp"
#include "brivane-ui/tests/recorded_ops.hpp"

namespace brivane::panels::presenter {
namespace {

using render::Recording;
using ui::palette::rgba;
using ui::test_support::only;
namespace ops = render::ops;

// The tests recognise painted parts by these colours: `frames` collects strokes in `outline`, and
// the end panel is found by its fill. Another op painted in one of them would be counted too. The
// last byte is the alpha.
constexpr render::ColorWord outline = rgba(0xFFFFFF1F);
constexpr render::ColorWord soft = rgba(0xB4B5BCFF);
constexpr render::ColorWord bright = rgba(0xF4F4F6FF);
constexpr render::ColorWord dim = rgba(0x6C6D75FF);
constexpr render::ColorWord end_panel = rgba(0x1F2025FF);
// At scale 2 this gives a font size of 33, the value by which the tests below tell notes from
// other text.
constexpr ui::TextStyle notes_style{16.5f, 0, model::FontWeight::Regular};

// A deck of slides of the given sizes, each with a box on it.
model::Deck deck_of(std::vector<model::Size> sizes) {
    model::Deck deck = model::Deck::make("Présentation");
    // Whatever slides a new deck starts with are dropped, so that its slide count and order match
    // `sizes` exactly.
    deck.slides.clear();
    for (const model::Size& size : sizes) {
        // A width or height of zero is passed on unchanged; the tests of slides without size rely
        // on it.
        model::Slide slide = model::Slide::empty(size.w, size.h);
        model::ShapeElement box;
        box.fill = Color{0x0F, 0x62, 0xFE, 0xFF};
        slide.elements.push_back(model::Element::make({100, 100, 400, 300, 0}, model::KnownElementKind{box}));
        deck.slides.push_back(std::move(slide));
    }
    return deck;
}

// The parentheses around the vector's arguments matter: they ask for `slides` copies of one size.
model::Deck wide_deck(std::size_t slides) { return deck_of(std::vector<model::Size>(slides, {1920, 1080})); }

// The frames the slides were fitted into, or were to be: their outlines.
std::vector<Rect> frames(const Recording& r) {
    // The order is that of painting, so the current slide's frame comes first and the next
    // slide's, if there is one, second.
    std::vector<Rect> found;
    for (const ops::StrokeRect& op : only<ops::StrokeRect>(r.ops)) {
        if (op.stroke.color == outline) found.push_back(op.rect);
    }
    return found;
}

// The one glyph run that says `text`.
render::GlyphRun run(const Recording& r, std::string_view text) {
    // A missing or repeated text fails the test without stopping it. The caller then gets an empty
    // run, or the last match, and its own checks still execute.
    std::optional<render::GlyphRun> found;
    for (const render::GlyphRun& g : only<render::GlyphRun>(r.ops)) {
        if (g.text != text) continue;
        EXPECT_FALSE(found) << "twice: " << text;
        found = g;
    }
    EXPECT_TRUE(found) << "missing: " << text;
    return found.value_or(render::GlyphRun{});
}

bool finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

// Every clip and transform closed in order, every place a number, every frame
// and clip at least a pixel.
void expect_sound(const Recording& r) {
    // Each counter rises on a push and falls on a pop. A pop without its push takes it below zero
    // and fails on the spot; a push left open shows as a count above zero after the loop.
    int clips = 0;
    int transforms = 0;
    for (const render::Op& op : r.ops) {
        if (const auto* clip = std::get_if<ops::PushClip>(&op)) {
            ++clips;
            EXPECT_TRUE(finite(clip->rect));
            // A NaN size fails here as well, since comparing it with 1 is false.
            EXPECT_GE(clip->rect.w, 1);
            EXPECT_GE(clip->rect.h, 1);
        }
        if (std::holds_alternative<ops::PopClip>(op)) {
            EXPECT_GE(--clips, 0);
        }
        if (const auto* push = std::get_if<ops::PushTransform>(&op)) {
            ++transforms;
            EXPECT_TRUE(std::isfinite(push->tx) && std::isfinite(push->ty) && std::isfinite(push->scale));
        }
        if (std::holds_alternative<ops::PopTransform>(op)) {
            EXPECT_GE(--transforms, 0);
        }
        if (const auto* fill = std::get_if<ops::FillRect>(&op)) {
            EXPECT_TRUE(finite(fill->rect));
        }
        if (const auto* glyphs = std::get_if<render::GlyphRun>(&op)) {
            EXPECT_TRUE(std::isfinite(glyphs->frame.x) && std::isfinite(glyphs->frame.y)) << glyphs->text;
        }
    }
    EXPECT_EQ(clips, 0);
    EXPECT_EQ(transforms, 0);
    for (const Rect& frame : frames(r)) {
        EXPECT_TRUE(finite(frame));
        EXPECT_GE(frame.w, 1);
        EXPECT_GE(frame.h, 1);
    }
}

class PresenterTest : public testing::Test {
protected:
    // The default window is 2896 × 1812 pixels at scale 2, so 1448 × 906 points. The expected
    // numbers in most tests are pixels of that window.
    Recording paint_view(const model::Deck& deck, std::size_t index, std::uint32_t w = 2896, std::uint32_t h = 1812,
                         double s = 2) {
        Recording r;
        paint(r, cx, deck, index, "05:32", w, h, s);
        return r;
    }

    // One context serves every paint and layout of a test, so the heights measured directly come
    // from the same text setup as those painted.
    render::TextContext cx = render::TextContext::make();
};

TEST_F(PresenterTest, LaysOutTheHeaderTheTwoFramesAndTheLabelsAtScaleTwo) {
    const Recording r = paint_view(wide_deck(3), 0);
    expect_sound(r);
    // The background has to be the first op and cover the whole window, or it would hide what was
    // painted before it.
    EXPECT_EQ(std::get<ops::FillRect>(r.ops.at(0)), (ops::FillRect{{0, 0, 2896, 1812}, {}, rgba(0x17181CFF), 0}));

    // Margin 88, band 80, gap 48; the columns share 2896 − 176 − 72 = 2648:
    // 64 % of it for the current slide, the rest for the next.
    const std::vector<Rect> f = frames(r);
    ASSERT_EQ(f.size(), 2u);
    // The content starts at 88 + 80 + 48 = 216 and ends at 1812 − 88 = 1724. Taking the 48 for the
    // label from those 1508 leaves 1460 for a frame of 1694.72 × 9 / 16 = 953.28, and half the
    // rest goes above: label and frame are centred together, with the label at 469.36.
    const double label_y = 216 + (1460 - 953.28) / 2;
    EXPECT_NEAR(f[0].x, 88, 1e-9);
    EXPECT_NEAR(f[0].y, label_y + 48, 1e-9);
    EXPECT_NEAR(f[0].w, 1694.72, 1e-9);
    EXPECT_NEAR(f[0].h, 953.28, 1e-9);
    EXPECT_NEAR(f[1].x, 88 + 1694.72 + 72, 1e-9);
    EXPECT_NEAR(f[1].y, f[0].y, 1e-9);
    // The next column is 36 % of 2648, which is 953.28 as well. That it equals the current frame's
    // height is a coincidence of this window.
    EXPECT_NEAR(f[1].w, 953.28, 1e-9);
    EXPECT_NEAR(f[1].h, 953.28 * 9 / 16, 1e-9);
    EXPECT_EQ(only<ops::StrokeRect>(r.ops).at(0).stroke.width, 2);

    const auto transforms = only<ops::PushTransform>(r.ops);
    ASSERT_EQ(transforms.size(), 2u);
    // The scale comes from the width alone: 1694.72 / 1920 is about 0.883 pixels per slide unit.
    EXPECT_EQ(transforms[0], (ops::PushTransform{f[0].x, f[0].y, f[0].w / 1920}));
    EXPECT_EQ(transforms[1], (ops::PushTransform{f[1].x, f[1].y, f[1].w / 1920}));

    const render::GlyphRun clock = run(r, "05:32");
    EXPECT_EQ(clock.frame.x, 88);
    // The clock is centred on the header band's middle, 88 + 80 / 2 = 128, whatever its text
    // height.
    EXPECT_NEAR(clock.frame.y + clock.frame.h / 2, 88 + 40, 1e-9);
    EXPECT_EQ(clock.color, bright);

    struct Label {
        const char* text;
        double x, y;
    };
    // The notes label sits 52 below the next frame: 517.36 + 536.22 + 52 = 1105.58.
    const double notes_label_y = f[1].y + f[1].h + 52;
    for (const Label& label : {Label{"EN COURS", f[0].x, label_y}, Label{"SUIVANTE", f[1].x, label_y},
                               Label{"NOTES", f[1].x, notes_label_y}}) {
        const render::GlyphRun g = run(r, label.text);
        EXPECT_NEAR(g.frame.x, label.x, 1e-9) << label.text;
        EXPECT_NEAR(g.frame.y, label.y, 1e-9) << label.text;
        EXPECT_EQ(g.color, dim) << label.text;
        EXPECT_EQ(g.font_size, 18) << label.text;
    }

    // The notes' clip: the next frame's width, down to the bottom margin.
    const ops::PushClip notes_clip = only<ops::PushClip>(r.ops).back();
    EXPECT_NEAR(notes_clip.rect.x, f[1].x, 1e-9);
    EXPECT_NEAR(notes_clip.rect.y, notes_label_y + 48, 1e-9);
    EXPECT_NEAR(notes_clip.rect.w, f[1].w, 1e-9);
    // The clip takes what is left above the bottom margin: 1724 − 1105.58 − 48 = 570.42.
    EXPECT_NEAR(notes_clip.rect.h, 1812 - 88 - notes_label_y - 48, 1e-9);
}

// The counter is three runs because the number has its own colour. They are placed so that the
// last one ends at the right margin and each of the others ends where the next begins, which keeps
// the right edge fixed as the number grows.
TEST_F(PresenterTest, TheCounterEndsAtTheRightMarginInThreePieces) {
    struct Case {
        std::uint32_t w, h;
        double s;
        double right;
    };
    // A window narrower than both margins keeps the counter ending 1 pixel past
    // the left one.
    for (const Case& c : {Case{2896, 1812, 2, 2896 - 88}, Case{1600, 900, 1, 1600 - 44}, Case{50, 40, 1, 45}}) {
        const Recording r = paint_view(wide_deck(12), 6, c.w, c.h, c.s);
        const render::GlyphRun slide = run(r, "Slide ");
        // Index 6 reads as 7: the counter is one above the index.
        const render::GlyphRun number = run(r, "7");
        const render::GlyphRun of_count = run(r, " sur 12");
        EXPECT_NEAR(of_count.frame.x + of_count.frame.w, c.right, 1e-9) << c.w;
        EXPECT_NEAR(number.frame.x + number.frame.w, of_count.frame.x, 1e-9);
        EXPECT_NEAR(slide.frame.x + slide.frame.w, number.frame.x, 1e-9);
        EXPECT_EQ(slide.color, soft);
        EXPECT_EQ(number.color, bright);
        EXPECT_EQ(of_count.color, soft);
        EXPECT_EQ(number.font_size, float(13 * c.s));
        for (const render::GlyphRun& piece : {slide, number, of_count}) {
            EXPECT_NEAR(piece.frame.y + piece.frame.h / 2, (44 + 20) * c.s, 1e-9) << piece.text;
        }
    }
}

TEST_F(PresenterTest, ATinyWindowStillPaintsEveryFrameAtLeastAPixel) {
    for (double s : {1.0, 2.0}) {
        for (std::size_t index : {0u, 1u}) {
            SCOPED_TRACE(testing::Message() << "scale " << s << ", slide " << index);
            const Recording r = paint_view(wide_deck(2), index, 50, 40, s);
            expect_sound(r);
            // Slide 0 has a next slide and so two frames. Slide 1 is the last of the two and gets
            // one, with the end panel in place of the other.
            EXPECT_EQ(frames(r).size(), index == 0 ? 2u : 1u);
            for (const ops::FillRect& fill : only<ops::FillRect>(r.ops)) {
                if (fill.color != end_panel) continue;
                EXPECT_GE(fill.rect.w, 1);
                EXPECT_GE(fill.rect.h, 1);
            }
        }
    }
}

// The next slide is 4:3 but its frame keeps the current slide's 16:9, so the layout does not
// depend on which slide follows. The scale is 953.28 / 1440 = 0.662, which makes the slide about
// 715 pixels high in a frame of 536.22.
TEST_F(PresenterTest, ANextSlideOfAnotherAspectIsScaledByItsWidthInTheCurrentAspectAndClipped) {
    const Recording r = paint_view(deck_of({{1920, 1080}, {1440, 1080}}), 0);
    const std::vector<Rect> f = frames(r);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_NEAR(f[1].w / f[1].h, 16.0 / 9, 1e-12);

    const auto clips = only<ops::PushClip>(r.ops);
    const auto transforms = only<ops::PushTransform>(r.ops);
    ASSERT_EQ(transforms.size(), 2u);
    // The clips come in the order current slide, next slide, notes, so index 1 belongs to the next
    // slide.
    EXPECT_EQ(clips.at(1), (ops::PushClip{f[1], 0, {}}));
    EXPECT_EQ(transforms[1], (ops::PushTransform{f[1].x, f[1].y, f[1].w / 1440}));
    // Its 1080 units run 1440 × 9 / 16 = 810 units past the frame: the clip cuts them.
    EXPECT_GT(1080 * transforms[1].scale, f[1].h);
}

// A slide without width or height gives no usable aspect or scale. Each painted slide pushes one
// transform, so counting transforms tells how many were drawn, while the first frame's ratio shows
// the fallback to 16:9.
TEST_F(PresenterTest, ASlideOfNoSizeGetsItsOutlineAloneAndTheViewTakes16By9) {
    struct Case {
        const char* name;
        std::vector<model::Size> sizes;
        std::size_t index;
        std::size_t slides_painted;
    };
    const Case cases[] = {
        {"a current slide without width", {{0, 1080}, {1920, 1080}}, 0, 1},
        {"a current slide without height", {{1920, 0}, {1920, 1080}}, 0, 1},
        {"a next slide without size", {{1920, 1080}, {0, 0}}, 0, 1},
        {"both", {{0, 0}, {0, 1080}}, 0, 0},
        {"the last slide without size", {{1920, 1080}, {0, 1080}}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Recording r = paint_view(deck_of(c.sizes), c.index);
        expect_sound(r);
        EXPECT_EQ(only<ops::PushTransform>(r.ops).size(), c.slides_painted);
        const std::vector<Rect> f = frames(r);
        ASSERT_FALSE(f.empty());
        EXPECT_NEAR(f[0].w / f[0].h, 16.0 / 9, 1e-12);
    }
}

TEST_F(PresenterTest, TheLastSlideShowsTheEndPanelInsteadOfANextSlide) {
    const Recording r = paint_view(wide_deck(3), 2);
    const std::vector<Rect> f = frames(r);
    // The end panel has no outline, so it does not turn up among the frames.
    ASSERT_EQ(f.size(), 1u) << "the current slide alone";
    EXPECT_EQ(only<ops::PushTransform>(r.ops).size(), 1u);

    std::vector<ops::FillRect> panels;
    for (const ops::FillRect& fill : only<ops::FillRect>(r.ops)) {
        if (fill.color == end_panel) panels.push_back(fill);
    }
    ASSERT_EQ(panels.size(), 1u);
    const ops::FillRect panel = panels[0];
    // A radius of 8 points at scale 2.
    EXPECT_EQ(panel.radius, 16);
    // The panel takes exactly the place and size a next slide's frame would have had, so nothing
    // else moves on the last slide.
    EXPECT_NEAR(panel.rect.x, 88 + 1694.72 + 72, 1e-9);
    EXPECT_NEAR(panel.rect.y, f[0].y, 1e-9);
    EXPECT_NEAR(panel.rect.w, 953.28, 1e-9);
    EXPECT_NEAR(panel.rect.h, 953.28 * 9 / 16, 1e-9);

    const render::GlyphRun end = run(r, "Fin de la présentation");
    EXPECT_EQ(end.color, dim);
    EXPECT_EQ(end.font_size, 25);
    EXPECT_NEAR(end.frame.x + end.frame.w / 2, panel.rect.x + panel.rect.w / 2, 1e-9);
    EXPECT_NEAR(end.frame.y + end.frame.h / 2, panel.rect.y + panel.rect.h / 2, 1e-9);

    // The slide before the last still has a next one, so the closing text must not appear yet.
    const Recording before_last = paint_view(wide_deck(3), 1);
    EXPECT_EQ(ui::test_support::text_of(before_last.ops).find("Fin de la"), std::string::npos);
}

// Notes made only of white space count as none, and that includes the no-break space U+00A0 and
// the ideographic space U+3000. For other notes the glyph run's text starts at the first line with
// content, but its frame covers the stored text with its blank lines.
TEST_F(PresenterTest, BlankNotesShowThePlaceholderAndOthersTheirTextAsStored) {
    struct Case {
        const char* name;
        std::optional<std::string> notes;
        std::string shown;
    };
    const std::string placeholder = "Aucune note pour cette slide.";
    const Case cases[] = {
        {"no notes", std::nullopt, placeholder},
        {"empty notes", "", placeholder},
        {"spaces and line breaks", "  \n\n \r\n", placeholder},
        {"tabs and no-break spaces", "\t\u00A0\u3000\t", placeholder},
        {"text", "Remercier l'équipe", "Remercier l'équipe"},
        {"text after blank lines", "\n\nRemercier l'équipe", "Remercier l'équipe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::Deck deck = wide_deck(2);
        deck.slides[0].notes = c.notes;
        const Recording r = paint_view(deck, 0);

        // The notes come last, inside their clip.
        ASSERT_GE(r.ops.size(), 3u);
        const auto notes_at = r.ops.end() - 2;
        ASSERT_TRUE(std::holds_alternative<ops::PushClip>(notes_at[-1]));
        ASSERT_TRUE(std::holds_alternative<ops::PopClip>(notes_at[1]));
        const auto& notes = std::get<render::GlyphRun>(*notes_at);
        EXPECT_EQ(notes.text, c.shown);
        EXPECT_EQ(notes.color, c.shown == placeholder ? dim : soft);
        EXPECT_EQ(notes.font_size, 33);

        // Leading blank lines are kept: the text starts two lines down.
        const ops::PushClip clip = std::get<ops::PushClip>(notes_at[-1]);
        const render::TextLayout laid_out = ui::text::layout(
            cx, c.notes && c.shown != placeholder ? *c.notes : placeholder, notes_style.at_scale(2), float(clip.rect.w));
        // The run's frame is that of the whole text block. It starts at the clip's top, and the
        // leading blank lines show in its height, not in a shifted y.
        EXPECT_EQ(notes.frame.y, clip.rect.y);
        EXPECT_EQ(notes.frame.h, laid_out.height);
    }
    const double one_line = ui::text::layout(cx, "Remercier", notes_style.at_scale(2)).height;
    const double three_lines = ui::text::layout(cx, "\n\nRemercier", notes_style.at_scale(2)).height;
    // This checks the layout itself: if blank lines had no height, the two measurements would be
    // equal and the height check above would prove nothing.
    EXPECT_GT(three_lines, 2.5 * one_line);
}

// Each wrapped line is a run of its own, but all carry the frame of the whole block. That is why
// every run is expected to start at the clip's top and to be taller than the clip.
TEST_F(PresenterTest, LongNotesAreWrappedToTheNextFrameAndCutAtTheBottomMargin) {
    model::Deck deck = wide_deck(2);
    std::string notes;
    for (int i = 0; i < 80; ++i) notes += "Une phrase assez longue pour passer à la ligne dans la colonne. ";
    deck.slides[0].notes = notes;
    const Recording r = paint_view(deck, 0);

    const ops::PushClip clip = only<ops::PushClip>(r.ops).back();
    EXPECT_EQ(clip.rect.y + clip.rect.h, 1812 - 88) << "ends at the bottom margin";
    std::vector<render::GlyphRun> lines;
    bool inside = false;
    for (const render::Op& op : r.ops) {
        // The flag is true only between the push of the notes' clip and the next pop, so a line
        // painted before or after that stretch fails.
        if (std::get_if<ops::PushClip>(&op)) inside = *std::get_if<ops::PushClip>(&op) == clip;
        if (std::holds_alternative<ops::PopClip>(op)) inside = false;
        // Colour and size together single out the notes: the counter shares the colour, but at 13
        // × 2 = 26.
        if (const auto* g = std::get_if<render::GlyphRun>(&op); g && g->color == soft && g->font_size == 33) {
            EXPECT_TRUE(inside) << "every line inside the clip";
            lines.push_back(*g);
        }
    }
    // At least two runs prove that the text was wrapped, and keep the loop below from passing on
    // an empty list.
    ASSERT_GT(lines.size(), 1u);
    for (const render::GlyphRun& line : lines) {
        EXPECT_EQ(line.frame.x, clip.rect.x);
        EXPECT_EQ(line.frame.y, clip.rect.y) << "not scrolled";
        EXPECT_LE(line.frame.w, clip.rect.w);
        EXPECT_GT(line.frame.h, clip.rect.h) << "taller than the clip: cut";
    }
}

TEST_F(PresenterTest, PaintingASlideInAFrameScalesItByWidthInsideAClipThenOutlinesIt) {
    const model::Deck deck = deck_of({{1600, 1200}, {0, 900}});
    const Rect frame{10, 20, 400, 225};
    Recording r;
    // The scale is 400 / 1600 = 0.25, so the slide is 1200 × 0.25 = 300 high in a frame of 225 and
    // the clip cuts the lower 75.
    paint_slide_in(r, cx, deck.slides[0], frame, 3);
    // The outline comes after the clip is closed; inside it, the half of the stroke that lies
    // outside the frame would be cut off.
    EXPECT_EQ(ui::test_support::calls(r.ops), "push_clip push_transform fill_rect*2 pop_transform pop_clip stroke_rect");
    EXPECT_EQ(std::get<ops::PushClip>(r.ops[0]), (ops::PushClip{frame, 0, {}}));
    EXPECT_EQ(std::get<ops::PushTransform>(r.ops[1]), (ops::PushTransform{10, 20, 0.25}));
    EXPECT_EQ(std::get<ops::StrokeRect>(r.ops.back()), (ops::StrokeRect{frame, {}, {3, outline}, 0}));

    Recording degenerate;
    // A width of zero would make the scale a division by zero, so neither clip nor transform is
    // pushed and only the outline is left.
    paint_slide_in(degenerate, cx, deck.slides[1], frame, 3);
    EXPECT_EQ(ui::test_support::calls(degenerate.ops), "stroke_rect");
}

TEST_F(PresenterTest, AnIndexPastTheDeckPaintsTheBackgroundAlone) {
    // Two slides have indexes 0 and 1, so 2 is the first one past the end. The single fill also
    // shows that the header is left out.
    EXPECT_EQ(ui::test_support::calls(paint_view(wide_deck(2), 2).ops), "fill_rect");
}

}  // namespace
}  // namespace brivane::panels::presenter
