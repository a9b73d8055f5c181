/*
 * Lays the gallery out as a slide built from scratch out of the state, the window size and the
 * scale. The lengths are constants in points, multiplied by the scale where they are used, so
 * positions and font sizes come out in pixels. Elements are pushed from back to front: panel,
 * title, accent row, names, hint.
 */
#include "brivane-editor/src/gallery/overlay.hpp"

#include <utility>

#include "brivane-ui/src/widgets/palette.hpp"

namespace brivane::editor::gallery {
namespace {

// Lengths in points.
constexpr double panel_width = 420;
// Of these 130 points, 68 (list_top) lie above the rows and 62 below them, where the hint goes.
// Changing one of these lengths shifts the balance of the others.
constexpr double panel_base_height = 130;  // the title and the hint
constexpr double row_height = 44;
constexpr double panel_radius = 12;
constexpr double inset = 28;     // of the texts, from the panel's left and top edges
constexpr double list_top = 68;  // of the first row, from the panel's top
constexpr double row_inset = 14;
constexpr double row_radius = 8;
constexpr double entry_drop = 10;  // of an entry's text, from its row's top
constexpr double hint_drop = 12;   // of the hint, from the list's bottom
// The panel's width less the inset on both sides: 420 - 2 × 28 = 364.
constexpr double text_width = 364;
constexpr float title_size = 15;
constexpr float entry_size = 17;
constexpr float hint_size = 12;

constexpr Color veil{0x18, 0x1B, 0x29, 0x59};
constexpr Color ink{0x18, 0x1B, 0x29, 0xFF};
constexpr Color hint_ink{0x18, 0x1B, 0x29, 0x99};
constexpr Color white{0xFF, 0xFF, 0xFF, 0xFF};

model::Element rectangle(const model::Transform& frame, Color fill, double radius) {
    model::ShapeElement shape;
    shape.shape = model::ShapeKind{model::ShapeKind::Rectangle, {}};
    shape.fill = fill;
    shape.corner_radius = radius;
    return model::Element::make(frame, model::KnownElementKind{std::move(shape)});
}

}  // namespace

model::Element text(std::string content, model::FontWeight weight, Color color, double x, double y, double width,
                    float size) {
    model::TextElement element{std::move(content), "Inter", size, weight, color, model::TextAlign::Left};
    // An entry's frame is 1.6 × 17 = 27.2 points high; dropped by 10 it ends at 37.2, within its
    // 44-point row.
    return model::Element::make({x, y, width, 1.6 * size, 0}, model::KnownElementKind{std::move(element)});
}

model::Slide overlay_slide(const GalleryState& state, std::uint32_t w, std::uint32_t h, double scale) {
    const double s = scale;
    const double n = double(state.entries.size());
    model::Slide slide = model::Slide::empty(w, h);
    slide.background.color = veil;

    const double panel_w = panel_width * s;
    // Three entries at scale 2 give (130 + 44 × 3) × 2 = 524 pixels.
    const double panel_h = (panel_base_height + row_height * n) * s;
    // The unsigned window size becomes a double here, so a window smaller than the panel gives a
    // negative offset instead of wrapping round, and the panel stays centred.
    const double x = (w - panel_w) / 2;
    const double y = (h - panel_h) / 2;
    const double row = row_height * s;
    const double text_x = x + inset * s;
    const double list_y = y + list_top * s;

    std::vector<model::Element>& elements = slide.elements;
    elements.push_back(rectangle({x, y, panel_w, panel_h, 0}, white, panel_radius * s));
    elements.push_back(text("Insérer depuis un template", model::FontWeight::Semibold, ink, text_x, y + inset * s,
                            text_width * s, float(title_size * s)));
    // Goes in after the panel and before the names: pushed later, it would cover the highlighted
    // name.
    elements.push_back(rectangle({x + row_inset * s, list_y + row * double(state.highlight),
                                  (panel_width - 2 * row_inset) * s, row, 0},
                                 Color::from_word(ui::palette::accent), row_radius * s));
    for (std::size_t i = 0; i < state.entries.size(); ++i) {
        elements.push_back(text(state.entries[i].template_.name, model::FontWeight::Regular,
                                i == state.highlight ? white : ink, text_x, list_y + row * double(i) + entry_drop * s,
                                text_width * s, float(entry_size * s)));
    }
    elements.push_back(text("\u2191\u2193 choisir \u00B7 Entrée insérer \u00B7 Échap fermer",
                            model::FontWeight::Regular, hint_ink, text_x, list_y + row * n + hint_drop * s,
                            text_width * s, float(hint_size * s)));
    return slide;
}

}  // namespace brivane::editor::gallery
