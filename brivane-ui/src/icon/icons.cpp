// The geometry of every icon, in grid units.

#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "brivane-core/src/plane.hpp"
#include "brivane-ui/src/icon/icon.hpp"

namespace brivane::ui {
namespace {

using Segment = std::pair<Point, Point>;

// Each segment becomes a polyline of its own, so segments need not touch and no line joins one to
// the next.
void lines(const Grid& g, std::initializer_list<Segment> segments) {
    for (const auto& [a, b] : segments) g.polyline(std::array{a, b});
}

void rect(const Grid& g, const Rect& r, double radius) {
    // The radius is in grid units and is scaled here. Code that calls the painter directly has to
    // scale it itself, as Link does.
    g.painter.stroke_rect(g.box(r), {}, g.stroke, g.unit * radius);
}

void filled_rect(const Grid& g, const Rect& r, double radius) {
    g.painter.fill_rect(g.box(r), {}, g.fill, g.unit * radius);
}

// A frame over the rect itself, so that the shape turns about its own centre.
model::Transform turned_about_centre(const Rect& r, double degrees) { return {r.x, r.y, r.w, r.h, degrees}; }

// x and y are the top left corner of the circle's bounding square, not its centre: (3.5, 3.5) with
// d 13 is centred on (10, 10).
void circle(const Grid& g, double x, double y, double d) {
    g.painter.stroke_ellipse(g.box({x, y, d, d}), {}, g.stroke);
}

void filled_circle(const Grid& g, double x, double y, double d) {
    g.painter.fill_ellipse(g.box({x, y, d, d}), {}, g.fill);
}

// Three horizontal lines; the middle one from x0 to x1.
void text_lines(const Grid& g, double x0, double x1) {
    // The middle line's ends alone tell the alignment icons apart: 3 to 12 is flush left, 5.5 to
    // 14.5 is centred on 10, and 8 to 17 is flush right.
    lines(g, {{{3, 5.5}, {17, 5.5}}, {{x0, 10}, {x1, 10}}, {{3, 14.5}, {17, 14.5}}});
}

// Undo: a half circle round the right side from its top, a line back from
// each end, the lower one ending in an arrow head. Redo mirrors every x.
void turning_arrow(const Grid& g, bool mirrored) {
    // Mirroring is applied to finished points, so both icons share one set of numbers; x 11
    // becomes 9 and y stays.
    const auto p = [&](double x, double y) { return Point{mirrored ? 20 - x : x, y}; };
    std::array<Point, 11> arc;
    for (std::size_t j = 0; j < arc.size(); ++j) {
        // Eleven points in steps of 18 degrees run from -90 to 90. As y grows downwards, the arc
        // starts at the top, (11, 6.7), and ends at the bottom, (11, 13.3), exactly where the two
        // straight lines begin.
        const double angle = (double(j) * 18 - 90) * radians_per_degree;
        arc[j] = p(11 + 3.3 * std::cos(angle), 10 + 3.3 * std::sin(angle));
    }
    g.polyline(arc);
    lines(g,
          {{p(11, 6.7), p(8, 6.7)}, {p(11, 13.3), p(5, 13.3)}, {p(5, 13.3), p(7.4, 10.9)}, {p(5, 13.3), p(7.4, 15.7)}});
}

// Five outer points of radius 6.5 and five inner ones of radius 2.483 about
// (10, 10.5), from the top clockwise, closed.
void star(const Grid& g) {
    // Ten corners plus a copy of the first, because polyline does not close a path by itself.
    std::array<Point, 11> points;
    for (std::size_t k = 0; k < 10; ++k) {
        const double angle = (double(k) * 36 - 90) * radians_per_degree;
        // Even k are the outer points: k = 0 lies at -90 degrees, which is (10, 4), the top of the
        // star.
        const double radius = k % 2 == 0 ? 6.5 : 2.483;
        points[k] = {10 + radius * std::cos(angle), 10.5 + radius * std::sin(angle)};
    }
    points[10] = points[0];
    g.polyline(points);
}

}  // namespace

// The helpers take the grid as a parameter, so g passes this one on, while cases that need a clip
// or a rotation call the painter themselves. The switch has no default: a number outside the set
// falls through it and draws nothing, and compilers can warn about an enumerator without a case.
void Grid::icon(Icon which) const {
    const Grid& g = *this;
    switch (which) {
    case Icon::Text:
        lines(g, {{{4, 4}, {16, 4}},
                  {{4, 4}, {4, 5.8}},
                  {{16, 4}, {16, 5.8}},
                  {{10, 4}, {10, 16}},
                  {{7.5, 16}, {12.5, 16}}});
        return;
    case Icon::Shape:
        rect(g, {3, 3, 9, 9}, 1.5);
        circle(g, 9.7, 9.7, 7.6);
        return;
    case Icon::Image:
        rect(g, {3, 4, 14, 12}, 2);
        circle(g, 5.9, 6.9, 2.6);
        g.polyline(std::array<Point, 5>{{{3.5, 13.5}, {7, 10.5}, {10.5, 13}, {13, 11}, {16.5, 14}}});
        return;
    case Icon::Templates:
        for (const Point corner : {Point{3, 3}, Point{11, 3}, Point{3, 11}, Point{11, 11}}) {
            rect(g, {corner.x, corner.y, 6, 6}, 1.2);
        }
        return;
    case Icon::Theme:
        // The outline is drawn before the clip is pushed, so it stays whole. The clip starts at x
        // = 10, the circle's centre, and reaches past its right edge at 16.5, so only the right
        // half is filled.
        circle(g, 3.5, 3.5, 13);
        painter.push_clip(box({10, 3, 7.5, 14}), 0);
        filled_circle(g, 3.5, 3.5, 13);
        painter.pop_clip();
        return;
    case Icon::Plus:
        lines(g, {{{10, 5}, {10, 15}}, {{5, 10}, {15, 10}}});
        return;
    case Icon::Minus:
        lines(g, {{{5, 10}, {15, 10}}});
        return;
    case Icon::Play: {
        // A square turned on its corner, cut at its vertical diagonal: the
        // triangle (7.5, 4.5), (13, 10), (7.5, 15.5).
        painter.push_clip(box({7.5, 4.5, 6.5, 11}), 0);
        // The square is centred on (7.5, 10), and half its diagonal is 7.778 × 0.7071 = 5.5.
        // Turned by 45 degrees, its corners reach (13, 10), (7.5, 4.5) and (7.5, 15.5), and the
        // clip's left edge cuts it through the centre.
        const Rect square = box({3.611, 6.111, 7.778, 7.778});
        painter.fill_rect(square, turned_about_centre(square, 45), fill, 0);
        painter.pop_clip();
        return;
    }
    case Icon::ChevronDown:
        polyline(std::array<Point, 3>{{{6.5, 8.5}, {10, 12}, {13.5, 8.5}}});
        return;
    case Icon::ChevronUp:
        polyline(std::array<Point, 3>{{{6.5, 11.5}, {10, 8}, {13.5, 11.5}}});
        return;
    case Icon::ChevronRight:
        polyline(std::array<Point, 3>{{{8.5, 6.5}, {12, 10}, {8.5, 13.5}}});
        return;
    case Icon::ChevronLeft:
        polyline(std::array<Point, 3>{{{11.5, 6.5}, {8, 10}, {11.5, 13.5}}});
        return;
    case Icon::Undo:
        turning_arrow(g, false);
        return;
    case Icon::Redo:
        turning_arrow(g, true);
        return;
    case Icon::Stepper:
        polyline(std::array<Point, 3>{{{6.5, 8}, {10, 4.5}, {13.5, 8}}});
        polyline(std::array<Point, 3>{{{6.5, 12}, {10, 15.5}, {13.5, 12}}});
        return;
    case Icon::AlignLeft:
        text_lines(g, 3, 12);
        return;
    case Icon::AlignCenter:
        text_lines(g, 5.5, 14.5);
        return;
    case Icon::AlignRight:
        text_lines(g, 8, 17);
        return;
    case Icon::FullLines:
        text_lines(g, 3, 17);
        return;
    case Icon::Link:
        lines(g, {{{7, 13}, {13, 7}}});
        // The two links are centred on (5.8, 14.2) and (14.2, 5.8), both on the line x + y = 20
        // along which the joining bar runs. Moving one corner alone would take its link off the
        // bar.
        for (const Point corner : {Point{2.4, 12.1}, Point{10.8, 3.7}}) {
            const Rect link = box({corner.x, corner.y, 6.8, 4.2});
            painter.stroke_rect(link, turned_about_centre(link, -45), stroke, unit * 2);
        }
        return;
    case Icon::Rectangle:
        rect(g, {3.5, 5, 13, 10}, 1.2);
        return;
    case Icon::Ellipse:
        circle(g, 4, 4, 12);
        return;
    case Icon::Line:
        lines(g, {{{4, 15}, {16, 5}}});
        return;
    case Icon::Triangle:
        // The first point is repeated at the end to close the outline.
        polyline(std::array<Point, 4>{{{10, 4.5}, {16.5, 15.5}, {3.5, 15.5}, {10, 4.5}}});
        return;
    case Icon::Arrow:
        lines(g, {{{4, 10}, {15, 10}}, {{11, 6}, {15, 10}}, {{15, 10}, {11, 14}}});
        return;
    case Icon::Star:
        star(g);
        return;
    case Icon::BarChart:
        lines(g, {{{3, 16}, {17, 16}}});
        // Each bar's y and height add up to 16, so all three stand on the axis line; a change of
        // height needs the opposite change of y.
        filled_rect(g, {4.5, 9, 3, 7}, 0.5);
        filled_rect(g, {8.5, 4, 3, 12}, 0.5);
        filled_rect(g, {12.5, 11, 3, 5}, 0.5);
        return;
    case Icon::HorizontalBarChart:
        lines(g, {{{4, 3}, {4, 17}}});
        filled_rect(g, {4, 4.5, 7, 3}, 0.5);
        filled_rect(g, {4, 8.5, 12, 3}, 0.5);
        filled_rect(g, {4, 12.5, 5, 3}, 0.5);
        return;
    case Icon::StackedBars:
        // The bars are 3.6 high and start 4.4 apart, which leaves gaps of 0.8.
        filled_rect(g, {6, 4, 8, 3.6}, 0.5);
        filled_rect(g, {6, 8.4, 8, 3.6}, 0.5);
        filled_rect(g, {6, 12.8, 8, 3.6}, 0.5);
        return;
    case Icon::LineChart:
        polyline(std::array<Point, 4>{{{3, 15}, {8, 9}, {11.5, 11.5}, {17, 4.5}}});
        return;
    case Icon::AreaChart: {
        const std::array<Point, 4> top{{{3, 15}, {8, 9}, {11.5, 11.5}, {17, 4.5}}};
        lines(g, {{{3, 16.5}, {17, 16.5}}});
        // The area is not filled: an upright from each point down to the base line at 16.5
        // suggests it.
        for (const Point p : top) lines(g, {{p, {p.x, 16.5}}});
        polyline(top);
        return;
    }
    case Icon::PieChart:
        circle(g, 3.5, 3.5, 13);
        // Both lines start at the centre and end on the circle or just short of it, 6.5 and about
        // 6.45 units away.
        lines(g, {{{10, 10}, {10, 3.5}}, {{10, 10}, {15.6, 6.8}}});
        return;
    case Icon::DonutChart:
        circle(g, 3.5, 3.5, 13);
        // 7.2 + 5.6 / 2 = 10 keeps the hole concentric with the outer ring.
        circle(g, 7.2, 7.2, 5.6);
        return;
    case Icon::ScatterChart:
        // These are corners of the dots' bounding squares, so each dot's centre lies 1.5 further
        // right and down: (4, 12) draws a dot around (5.5, 13.5).
        for (const Point p : {Point{4, 12}, Point{7.5, 6}, Point{11.5, 9.5}, Point{14, 3.5}}) {
            filled_circle(g, p.x, p.y, 3);
        }
        return;
    case Icon::LegendRight:
        rect(g, {3, 4.5, 14, 11}, 1.5);
        // The divider runs the full height of the frame, from 4.5 to 4.5 + 11 = 15.5, so it has to
        // follow any change to the frame.
        lines(g, {{{12.5, 4.5}, {12.5, 15.5}}});
        return;
    case Icon::LegendBottom:
        rect(g, {3, 4.5, 14, 11}, 1.5);
        lines(g, {{{3, 11.5}, {17, 11.5}}});
        return;
    case Icon::Close:
        lines(g, {{{5, 5}, {15, 15}}, {{15, 5}, {5, 15}}});
        return;
    }
}

}  // namespace brivane::ui
