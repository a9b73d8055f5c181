// The rows that offer a choice: colour swatches with the rainbow disc, and
// segmented controls.

#include <algorithm>
#include <array>

#include "brivane-panels/src/inspector/rows.hpp"
#include "brivane-ui/src/widgets/palette.hpp"
#include "brivane-ui/src/widgets/segmented.hpp"
#include "brivane-ui/src/widgets/swatch_row.hpp"

namespace brivane::panels::inspector {
namespace {

constexpr double swatch_diameter = 21;
constexpr double swatch_gap = 9;
constexpr double choice_outline_width = 1;
constexpr double segmented_height = 30;

// Listed from the left band to the right one; the number of entries also sets the band width in
// paint_rainbow_disc.
constexpr std::array<render::ColorWord, 6> rainbow{
    ui::palette::rgba(0xF24444FF), ui::palette::rgba(0xF2F244FF), ui::palette::rgba(0x44F244FF),
    ui::palette::rgba(0x44F2F2FF), ui::palette::rgba(0x4444F2FF), ui::palette::rgba(0xF244F2FF),
};

}  // namespace

ThemeSwatches theme_swatches(const model::ThemeColors& theme, std::optional<Color> current) {
    ThemeSwatches swatches;
    for (const Color& colour : {theme.text, theme.accent, theme.background, theme.surface}) {
        if (std::ranges::find(swatches.colours, colour) == swatches.colours.end()) swatches.colours.push_back(colour);
    }
    // The index counts the list after duplicates are dropped. If the text and accent colours are
    // equal, the background colour is at 1, not 2. Without a current colour, or without a match,
    // `selected` stays empty.
    if (current) {
        const auto match = std::ranges::find(swatches.colours, *current);
        if (match != swatches.colours.end()) swatches.selected = std::size_t(match - swatches.colours.begin());
    }
    return swatches;
}

void paint_rainbow_disc(render::Painter& painter, const Rect& box, double scale) {
    // Six equal bands fill the box: a box 21 pixels wide gives bands of 3.5 pixels.
    const double band = box.w / double(rainbow.size());
    // A corner radius of half the width makes the clip a circle, provided the box is square. The
    // clip is popped before the outline is stroked, so the outer half of the stroke is not cut
    // off.
    painter.push_clip(box, box.w / 2);
    for (std::size_t k = 0; k < rainbow.size(); ++k) {
        painter.fill_rect({box.x + double(k) * band, box.y, band, box.h}, {}, rainbow[k], 0);
    }
    painter.pop_clip();
    painter.stroke_ellipse(box, {}, {choice_outline_width * scale, ui::palette::hairline});
}

// `current` decides which swatch is marked and may be empty; `picker_colour` is what the toggle
// event carries, so the caller must supply a colour even when none is set.
void paint_colour_row(Rows& rows, const model::ThemeColors& theme, std::optional<Color> current,
                      color_picker::ColorTarget target, Color picker_colour) {
    const Rect row = rows.next(swatch_diameter);
    const ThemeSwatches swatches = theme_swatches(theme, current);
    ui::SwatchRow swatch_row{swatches.selected, {}, row.x, row.y, swatch_diameter * rows.scale,
                             swatch_gap * rows.scale};
    for (const Color& colour : swatches.colours) swatch_row.colours.push_back(colour.to_word());
    swatch_row.paint(rows.out, rows.scale);
    // Zones come from the same box(k) that places the swatches, which keeps presses aligned with
    // the painting.
    for (std::size_t k = 0; k < swatches.colours.size(); ++k) {
        rows.event(color_setter(target, swatches.colours[k]), swatch_row.box(k));
    }

    // One index past the last swatch: the disc takes the next slot, so it moves left when
    // duplicate theme colours are dropped.
    const Rect disc = swatch_row.box(swatches.colours.size());
    paint_rainbow_disc(rows.out, disc, rows.scale);
    rows.event({InspectorEvent::ToggleColorPicker{target, picker_colour}}, disc);
    // This is the last use of `target`. Moving it any earlier would leave the setters or the
    // toggle event with a moved-from value.
    rows.zone({Zone::ColorRow{std::move(target)}}, row);
}

void paint_segmented(Rows& rows, double gap, std::span<const ui::Icon> icons, std::size_t selected,
                     InspectorEvent (*choose)(std::size_t)) {
    const ui::Segmented control{{icons.begin(), icons.end()}, rows.next(segmented_height, gap), selected};
    control.paint(rows.out, rows.scale);
    // `choose` runs now, once for each segment, and its event is stored in the zone; the selected
    // segment gets one too.
    for (std::size_t k = 0; k < icons.size(); ++k) rows.event(choose(k), control.segment(k, rows.scale));
}

}  // namespace brivane::panels::inspector
