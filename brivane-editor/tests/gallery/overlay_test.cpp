// The gallery as a slide of ordinary elements over the window.

#include "brivane-editor/src/gallery/overlay.hpp"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace brivane::editor::gallery {
namespace {

// Builds gallery states, has overlay_slide turn each into a slide, and compares the elements with
// frames worked out by hand. The elements come in a fixed order that the tests index by: panel at
// 0, title at 1, highlight at 2, entries from 3 on, hint last. One test checks the whole layout at
// scale 2, another checks how positions and text colours follow the number of entries, the
// highlight and the scale, and a third checks that ids never repeat.
constexpr Color ink{0x18, 0x1B, 0x29, 0xFF};
constexpr Color white{0xFF, 0xFF, 0xFF, 0xFF};

// The kind is a variant inside a variant, so it takes two std::get calls. Either one throws
// std::bad_variant_access when the element holds something else, which fails the test at that
// point.
const model::TextElement& text_of(const model::Element& element) {
    return std::get<model::TextElement>(std::get<model::KnownElementKind>(element.kind));
}

const model::ShapeElement& shape_of(const model::Element& element) {
    return std::get<model::ShapeElement>(std::get<model::KnownElementKind>(element.kind));
}

// A rectangle filled with `fill`, without outline, with the corner radius.
void expect_box(const model::Element& element, const model::Transform& frame, Color fill, double radius) {
    EXPECT_EQ(element.transform, frame);
    const model::ShapeElement& shape = shape_of(element);
    EXPECT_EQ(shape.shape, model::ShapeKind::from_tag("rectangle"));
    EXPECT_EQ(shape.fill, fill);
    EXPECT_EQ(shape.stroke, std::nullopt);
    EXPECT_EQ(shape.corner_radius, radius);
}

// Font family and alignment are left to the loop at the end of the panel test. The font size shows
// here only through the frame, whose height is 1.6 times the size.
void expect_text(const model::Element& element, std::string_view content, model::FontWeight weight, Color color,
                 model::Transform frame) {
    const model::TextElement& text = text_of(element);
    EXPECT_EQ(text.content, content);
    EXPECT_EQ(text.weight, weight);
    EXPECT_EQ(text.color, color) << content;
    EXPECT_EQ(element.transform, frame) << content;
}

TEST(GalleryText, IsAnInterTextLeftAlignedInAFrameOneAndAHalfSizesHigh) {
    const model::Element element = text("Contenu", model::FontWeight::Medium, ink, 12.5, 30, 364, 17);
    EXPECT_EQ(text_of(element), (model::TextElement{"Contenu", "Inter", 17, model::FontWeight::Medium, ink,
                                                    model::TextAlign::Left}));
    // The height is 1.6 times the font size: 17 gives 27.2.
    EXPECT_EQ(element.transform, (model::Transform{12.5, 30, 364, 1.6 * 17, 0}));
    EXPECT_EQ(element.opacity, 1);
    EXPECT_FALSE(element.locked);
    EXPECT_EQ(element.template_key, std::nullopt);
}

TEST(OverlaySlide, ThePanelListsEveryEntryCentredInTheWindowAtScaleTwo) {
    GalleryState state = GalleryState::standard().value();
    // The frames below are worked out for nine rows, so another number of entries has to stop the
    // test here.
    ASSERT_EQ(state.entries.size(), 9u);
    state.highlight = 3;
    const model::Slide slide = overlay_slide(state, 2896, 1812, 2);

    EXPECT_EQ(slide.size, (model::Size{2896, 1812}));
    EXPECT_EQ(slide.background.color, (Color{0x18, 0x1B, 0x29, 0x59}));
    // An assertion rather than an expectation, because the lines below index up to element 11 and
    // would run past the end of a shorter list.
    ASSERT_EQ(slide.elements.size(), 3 + 9 + 1u) << "panel, title, highlight, entries, hint";

    // 840 × (130 + 9 × 44) × 2 = 1052, centred.
    const double x = (2896 - 840) / 2.0;
    const double y = (1812 - 1052) / 2.0;
    expect_box(slide.elements[0], {x, y, 840, 1052, 0}, white, 24);
    // The text is inset by 56 on both sides of the panel, which leaves 840 - 2 * 56 = 728 for its
    // width. The entries and the hint use the same inset.
    expect_text(slide.elements[1], "Insérer depuis un template", model::FontWeight::Semibold, ink,
                {x + 56, y + 56, 728, 1.6 * 30, 0});
    // Index 3 sits three rows of 88 under the first.
    expect_box(slide.elements[2], {x + 28, y + 136 + 3 * 88, 784, 88, 0}, Color{0x0F, 0x62, 0xFE, 0xFF}, 16);
    // Each row is 88 high and its text starts 20 below the row's top. The highlighted row turns
    // white because its text lies over the blue box, which comes earlier in the element list.
    for (std::size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        expect_text(slide.elements[3 + i], state.entries[i].template_.name, model::FontWeight::Regular,
                    i == 3 ? white : ink, {x + 56, y + 136 + 88.0 * i + 20, 728, 1.6 * 34, 0});
    }
    expect_text(slide.elements.back(), "\u2191\u2193 choisir \u00B7 Entr\u00e9e ins\u00e9rer \u00B7 \u00c9chap fermer",
                model::FontWeight::Regular, Color{0x18, 0x1B, 0x29, 0x99}, {x + 56, y + 136 + 792 + 24, 728, 1.6 * 24, 0});

    for (const model::Element& element : slide.elements) {
        EXPECT_EQ(element.opacity, 1);
        EXPECT_FALSE(element.locked);
        EXPECT_EQ(element.template_key, std::nullopt);
        // The panel and the highlight are shapes without a font, so only text elements are checked
        // for family and alignment.
        if (const auto* known = std::get_if<model::KnownElementKind>(&element.kind)) {
            if (const auto* t = std::get_if<model::TextElement>(known)) {
                EXPECT_EQ(t->font_family, "Inter");
                EXPECT_EQ(t->align, model::TextAlign::Left);
            }
        }
    }
}

TEST(OverlaySlide, TheHighlightMovesByARowPerEntryAndThePanelGrowsWithTheList) {
    struct Case {
        std::size_t entries, highlight;
        double s;
    };
    // With three entries, highlight 2 and scale 1, the panel is 130 + 132 = 262 high and starts at
    // (900 - 262) / 2 = 319. The highlight then lies at 319 + 68 + 88 = 475 and the hint at 319 +
    // 80 + 132 = 531.
    for (const Case& c : {Case{1, 0, 1}, Case{3, 2, 1}, Case{3, 0, 1.5}, Case{9, 8, 2}}) {
        SCOPED_TRACE(testing::Message() << c.entries << " entries, highlight " << c.highlight << ", scale " << c.s);
        GalleryState state;
        for (std::size_t i = 0; i < c.entries; ++i) {
            tmpl::Template t;
            t.name = "Modèle " + std::to_string(i);
            state.entries.push_back({"standard", std::move(t)});
        }
        state.highlight = c.highlight;
        const model::Slide slide = overlay_slide(state, 1600, 900, c.s);
        const model::Transform panel = slide.elements[0].transform;
        EXPECT_DOUBLE_EQ(panel.h, (130 + 44.0 * c.entries) * c.s);
        EXPECT_DOUBLE_EQ(panel.y, (900 - panel.h) / 2);
        EXPECT_DOUBLE_EQ(slide.elements[2].transform.y, panel.y + (68 + 44.0 * c.highlight) * c.s);
        for (std::size_t i = 0; i < c.entries; ++i) {
            EXPECT_EQ(text_of(slide.elements[3 + i]).color, i == c.highlight ? white : ink);
        }
        EXPECT_DOUBLE_EQ(slide.elements.back().transform.y, panel.y + (80 + 44.0 * c.entries) * c.s);
    }
}

TEST(OverlaySlide, EveryCallMakesNewIds) {
    const GalleryState state = GalleryState::standard().value();
    std::set<model::Ulid> seen;
    std::size_t made = 0;
    for (int call = 0; call < 2; ++call) {
        const model::Slide slide = overlay_slide(state, 1600, 900, 1);
        seen.insert(slide.id.value);
        for (const model::Element& element : slide.elements) seen.insert(element.id.value);
        // Counts the slide's own id along with those of its elements. The set drops duplicates, so
        // its size equals this count only if no id came up twice, within a call or between the
        // two.
        made += 1 + slide.elements.size();
    }
    EXPECT_EQ(seen.size(), made);
}

}  // namespace
}  // namespace brivane::editor::gallery
