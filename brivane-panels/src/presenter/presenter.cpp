#include "brivane-panels/src/presenter/presenter.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "brivane-core/src/text/decimal.hpp"
#include "brivane-core/src/text/white_space.hpp"
#include "brivane-render/src/scene/paint_slide.hpp"
#include "brivane-ui/src/text/layout.hpp"
#include "brivane-ui/src/widgets/palette.hpp"

namespace brivane::panels::presenter {
namespace {

using ui::palette::rgba;
using Weight = model::FontWeight;

// Lengths in points.
constexpr double margin = 44;
constexpr double band = 40;        // the header band, under the top margin
constexpr double label_gap = 24;   // from a label's top to its frame
constexpr double column_gap = 36;
constexpr double current_share = 0.64;  // of the width both columns share
constexpr double notes_label_drop = 26;  // from the next frame's bottom
constexpr double notes_drop = 24;        // from the notes label's top
constexpr double end_radius = 8;
constexpr double outline_width = 1;

constexpr render::ColorWord background = rgba(0x17181CFF);
constexpr render::ColorWord bright = rgba(0xF4F4F6FF);  // clock, slide number
constexpr render::ColorWord soft = rgba(0xB4B5BCFF);    // counter words, notes
constexpr render::ColorWord dim = rgba(0x6C6D75FF);     // labels, end text, missing notes
constexpr render::ColorWord end_panel = rgba(0x1F2025FF);

constexpr ui::TextStyle clock_style{30, 0, Weight::Semibold};
constexpr ui::TextStyle counter_style{13, 0, Weight::Regular};
constexpr ui::TextStyle number_style{13, 0, Weight::Semibold};
constexpr ui::TextStyle label_style{9, 1.26f, Weight::Semibold};
constexpr ui::TextStyle end_style{12.5f, 0, Weight::Medium};
constexpr ui::TextStyle notes_style{16.5f, 0, Weight::Regular};

// Width ÷ height; 16:9 for a slide of no size (the reader allows 0), whose
// ratio would be infinite or not a number.
double aspect(const model::Size& size) {
    const double k = size.w / size.h;
    return size.w > 0 && size.h > 0 && std::isfinite(k) && k > 0 ? k : 16.0 / 9.0;
}

// Frame width w in the aspect k, neither side below 1 pixel.
Rect frame_of(double x, double y, double w, double k) { return {x, y, w, std::max(w / k, 1.0)}; }

struct Label {
    std::string_view text;
    ui::TextStyle style;
    render::ColorWord color;
};

// The pieces laid out one after the other, their run ending at `right`, each
// centred vertically in the band from `top`, `height` high.
void paint_ending_at(std::initializer_list<Label> pieces, double right, double top, double height, double s,
                     render::TextContext& cx, render::Painter& painter) {
    std::vector<render::TextLayout> layouts;
    double width = 0;
    for (const Label& piece : pieces) {
        width += layouts.emplace_back(ui::text::layout(cx, piece.text, piece.style.at_scale(s))).width;
    }
    double x = right - width;
    auto layout = layouts.begin();
    for (const Label& piece : pieces) {
        ui::text::paint_at(*layout, {x, top + (height - layout->height) / 2}, piece.color, painter);
        x += layout->width;
        ++layout;
    }
}

void paint_label(std::string_view text, Point top_left, double s, render::TextContext& cx,
                 render::Painter& painter) {
    ui::text::paint_at(ui::text::layout(cx, text, label_style.at_scale(s)), top_left, dim, painter);
}

void paint_end_panel(const Rect& frame, double s, render::TextContext& cx, render::Painter& painter) {
    painter.fill_rect(frame, {}, end_panel, end_radius * s);
    const render::TextLayout end = ui::text::layout(cx, "Fin de la présentation", end_style.at_scale(s));
    ui::text::paint_at(end, {frame.x + (frame.w - end.width) / 2, frame.y + (frame.h - end.height) / 2}, dim,
                       painter);
}

// The notes as stored, leading blank lines kept, or the placeholder when there
// is nothing but white space; cut by a clip at the bottom margin.
void paint_notes(const std::optional<std::string>& notes, const Rect& clip, double s, render::TextContext& cx,
                 render::Painter& painter) {
    const bool blank = !notes || text::trim_white_space(*notes).empty();
    const render::TextLayout layout = ui::text::layout(
        cx, blank ? std::string_view("Aucune note pour cette slide.") : std::string_view(*notes),
        notes_style.at_scale(s), float(clip.w));
    painter.push_clip(clip, 0);
    ui::text::paint_at(layout, {clip.x, clip.y}, blank ? dim : soft, painter);
    painter.pop_clip();
}

}  // namespace

void paint(render::Painter& painter, render::TextContext& cx, const model::Deck& deck, std::size_t index,
           std::string_view clock, std::uint32_t w, std::uint32_t h, double scale) {
    const double W = w;
    const double H = h;
    const double s = scale;
    painter.fill_rect({0, 0, W, H}, {}, background, 0);
    if (index >= deck.slides.size()) return;
    const model::Slide& current = deck.slides[index];

    const double m = margin * s;
    const double header = band * s;
    const double gap = label_gap * s;
    const double inner = std::max(W - 2 * m, 1.0);

    // The header: the clock on the left, the counter ending at the right margin.
    const render::TextLayout clock_layout = ui::text::layout(cx, clock, clock_style.at_scale(s));
    ui::text::paint_at(clock_layout, {m, m + (header - clock_layout.height) / 2}, bright, painter);
    const std::string number = brivane::text::shortest_fixed(double(index + 1));
    const std::string of_count = " sur " + brivane::text::shortest_fixed(double(deck.slides.size()));
    paint_ending_at({{"Slide ", counter_style, soft}, {number, number_style, bright}, {of_count, counter_style, soft}},
                    m + inner, m, header, s, cx, painter);

    // Two columns: the current slide as large as fits on the left, the next
    // one in the same aspect on the right.
    const double shared = inner - column_gap * s;
    const double left = std::max(current_share * shared, 1.0);
    const double right = std::max(shared - left, 1.0);
    const double k = aspect(current.size);

    const double top = m + header + gap;
    const double room = std::max(H - m - top, 1.0) - gap;
    const double current_w = std::max(std::min(left, std::max(room, 1.0) * k), 1.0);
    const double label_y = top + std::max((room - std::max(current_w / k, 1.0)) / 2, 0.0);
    const Rect current_frame = frame_of(m + (left - current_w) / 2, label_y + gap, current_w, k);

    paint_label("EN COURS", {current_frame.x, label_y}, s, cx, painter);
    paint_slide_in(painter, cx, current, current_frame, outline_width * s);

    const double next_column = m + left + column_gap * s;
    const double next_w = std::max(std::min(right, k * std::max(H - m - label_y - gap, 1.0)), 1.0);
    const Rect next_frame = frame_of(next_column + (right - next_w) / 2, current_frame.y, next_w, k);

    paint_label("SUIVANTE", {next_frame.x, label_y}, s, cx, painter);
    if (index + 1 < deck.slides.size()) {
        paint_slide_in(painter, cx, deck.slides[index + 1], next_frame, outline_width * s);
    } else {
        paint_end_panel(next_frame, s, cx, painter);
    }

    const double notes_label_y = next_frame.y + next_frame.h + notes_label_drop * s;
    paint_label("NOTES", {next_frame.x, notes_label_y}, s, cx, painter);
    const double notes_y = notes_label_y + notes_drop * s;
    paint_notes(current.notes, {next_frame.x, notes_y, next_frame.w, std::max(H - m - notes_y, 1.0)}, s, cx,
                painter);
}

void paint_slide_in(render::Painter& painter, render::TextContext& cx, const model::Slide& slide, const Rect& frame,
                    double outline) {
    // A slide of no size has no scale to fit (infinite or not a number).
    const double fit = frame.w / slide.size.w;
    if (slide.size.w > 0 && slide.size.h > 0 && std::isfinite(fit) && fit > 0) {
        painter.push_clip(frame, 0);
        painter.push_transform(frame.x, frame.y, fit);
        render::paint_slide_skipping(slide, std::nullopt, cx, painter);
        painter.pop_transform();
        painter.pop_clip();
    }
    painter.stroke_rect(frame, {}, {outline, rgba(0xFFFFFF1F)}, 0);
}

}  // namespace brivane::panels::presenter
