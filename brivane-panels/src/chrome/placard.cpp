// The slide placard: "{zoom} %", a gap as wide as three spaces, then the
// previous arrow, "{n}/{count}" and the next arrow, on one middle line.

#include <algorithm>
#include <string>

#include "brivane-core/src/text/decimal.hpp"
#include "brivane-panels/src/chrome/parts.hpp"
#include "brivane-ui/src/icon/icon.hpp"
#include "brivane-ui/src/text/layout.hpp"
#include "brivane-ui/src/widgets/palette.hpp"
#include "brivane-ui/src/widgets/panel.hpp"

namespace brivane::panels::chrome {
namespace {

// These lengths are in points; paint_placard multiplies each by the scale before it meets a
// measured text size.
constexpr double side_margin = 14;
constexpr double padding = 14;  // added to the tallest content
constexpr double bottom_gap = 18;
constexpr double corner_radius = 6;
constexpr double arrow_side = 18;
constexpr double arrow_gap = 4;
constexpr ui::TextStyle number_style{11, 0, model::FontWeight::Semibold};
constexpr ui::TextStyle gap_style{11, 0, model::FontWeight::Regular};
// Not trimmed: its width is the gap.
constexpr const char* gap_text = "   ";

// Takes the number as it is to be read: the caller adds 1 to the zero-based current slide, but not
// to the count.
std::string count_text(std::size_t n) { return brivane::text::shortest_fixed(double(n)); }

}  // namespace

// Lays out the three texts first, because the placard's width is the sum of what it holds and its
// left edge depends on that width. The pieces are then painted from left to right with `x` as the
// running edge.
Rect paint_placard(render::Painter& painter, render::TextContext& cx, std::uint32_t zoom_percent,
                   std::size_t current, std::size_t count, double window_width, double window_height, double s,
                   std::vector<ui::Hit<ChromeEvent>>& hits) {
    const render::TextLayout zoom = ui::text::layout(cx, zoom_label(zoom_percent), number_style.at_scale(s));
    const double gap = ui::text::layout(cx, gap_text, gap_style.at_scale(s)).width;
    const render::TextLayout counter =
        ui::text::layout(cx, count_text(current + 1) + "/" + count_text(count), number_style.at_scale(s));
    const double arrow = arrow_side * s;

    // At scale 1 the margins, arrows and arrow gaps take 28 + 36 + 8 = 72 points, and the two
    // texts and the gap come on top.
    const double width = 2 * side_margin * s + zoom.width + gap + 2 * arrow + 2 * arrow_gap * s + counter.width;
    // At scale 1, when neither text is taller than the 18 point arrow, this gives 14 + 18 = 32.
    const double height = padding * s + std::max({zoom.height, counter.height, arrow});
    const Rect placard{(window_width - width) / 2, window_height - bottom_gap * s - height, width, height};
    ui::Panel{placard, corner_radius * s}.paint(painter, s);

    const double middle = placard.y + height / 2;
    double x = placard.x + side_margin * s;
    ui::text::paint_at(zoom, {x, middle - zoom.height / 2}, ui::palette::ink, painter);
    x += zoom.width + gap;

    // Uses `x` by reference and moves it on even for a disabled arrow, so the counter keeps its
    // place on the first and last slides. The hit is as wide as the icon but as tall as the
    // placard, which makes a larger target.
    const auto paint_arrow = [&](ui::Icon icon, bool enabled, ChromeEvent event) {
        ui::icon::paint(painter, icon, {x, middle - arrow / 2, arrow, arrow},
                        enabled ? ui::palette::secondary : ui::palette::muted);
        if (enabled) hits.push_back({std::move(event), {x, placard.y, arrow, height}});
        x += arrow;
    };
    paint_arrow(ui::Icon::ChevronLeft, current >= 1, {ChromeEvent::PrevSlide{}});
    x += arrow_gap * s;
    ui::text::paint_at(counter, {x, middle - counter.height / 2}, ui::palette::ink, painter);
    x += counter.width + arrow_gap * s;
    // Adding to `current` avoids `count - 1`, which would wrap round for a count of 0 and enable
    // the arrow.
    paint_arrow(ui::Icon::ChevronRight, current + 1 < count, {ChromeEvent::NextSlide{}});
    return placard;
}

}  // namespace brivane::panels::chrome
