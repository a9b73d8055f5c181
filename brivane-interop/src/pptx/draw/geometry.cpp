/*
 * Reads a geometry's XML into formulas and path steps, then replays the steps as outlines for a
 * given size. Reading keeps every argument as text, because guide names have no value until the
 * width and height are known. Tracing therefore fills a table of guides first and then runs one
 * tracer per path. The tracer carries a pen from step to step, since each line, arc or curve
 * starts where the last one ended.
 */
#include "brivane-interop/src/pptx/draw/geometry.hpp"

#include <cmath>
#include <numbers>
#include <string_view>

#include "brivane-core/src/text/decimal.hpp"
#include "brivane-interop/src/pptx/draw/guides.hpp"
#include "brivane-interop/src/pptx/read/lookup.hpp"

namespace brivane::interop::draw {
namespace {

using read::attr;
using read::child;
using Verb = PathStep::Verb;

constexpr double two_pi = 2 * std::numbers::pi;

// Words not listed here, "norm" among them, mean the shape's plain fill.
PathFill fill_mode(std::string_view mode) {
    if (mode == "none") return PathFill::None;
    if (mode == "lighten") return PathFill::Lighten;
    if (mode == "lightenLess") return PathFill::LightenLess;
    if (mode == "darken") return PathFill::Darken;
    if (mode == "darkenLess") return PathFill::DarkenLess;
    return PathFill::Normal;
}

// None for a size that is absent, unreadable, zero, negative or infinite. The tracer divides by
// these sizes, and treats none as a scale of 1.
std::optional<double> positive(std::optional<std::string_view> text) {
    if (!text) return std::nullopt;
    const std::optional<double> value = text::parse_decimal(*text);
    return value && *value > 0 && std::isfinite(*value) ? value : std::nullopt;
}

// Flattens the points to x, y, x, y, the layout Tracer::point() indexes. An absent coordinate
// still takes its place as an empty string, so those after it do not shift.
void add_points(xml::Node step, PathStep& out) {
    for (xml::Node point : step.children()) {
        if (!xml::is_element(point, "pt")) continue;
        out.arguments.emplace_back(attr(point, "x").value_or(""));
        out.arguments.emplace_back(attr(point, "y").value_or(""));
    }
}

// Keeps document order and duplicates: a formula may use names defined before it, and the last
// definition that can be computed wins.
std::vector<std::pair<std::string, std::string>> guide_list(xml::Node list) {
    std::vector<std::pair<std::string, std::string>> out;
    for (xml::Node guide : list.children()) {
        if (!xml::is_element(guide, "gd")) continue;
        out.emplace_back(attr(guide, "name").value_or(""), attr(guide, "fmla").value_or(""));
    }
    return out;
}

// The point at the parametric angle `phi` of an ellipse of radii (rx, ry) about `centre`.
Point on_ellipse(Point centre, double rx, double ry, double phi) {
    return {centre.x + rx * std::cos(phi), centre.y + ry * std::sin(phi)};
}

// The parametric angle of the point of that ellipse seen at the visual angle `visual`.
double parametric(double rx, double ry, double visual) {
    // The radii swap sides because the point at phi is (rx cos phi, ry sin phi). With radii 2 and
    // 1, a visual 45 degrees gives atan2(2, 1), about 63.4 degrees, whose point (0.89, 0.89) does
    // lie at 45.
    return std::atan2(rx * std::sin(visual), ry * std::cos(visual));
}

// An elliptic arc from `from` (its start, at the visual angle `start`) sweeping
// `sweep` radians, as cubic curves of at most a quarter turn; returns its end.
Point arc(render::Path& path, Point from, double rx, double ry, double start, double sweep) {
    const double phi0 = parametric(rx, ry, start);
    // Both angles come from atan2, so their difference can be a whole turn off, which the branches
    // below put right by the sweep's sign. On a circle from 90 degrees sweeping 180, the end reads
    // as -90, delta as -180, and adding a turn gives 180.
    double delta = parametric(rx, ry, start + sweep) - phi0;
    // A full turn ends where it starts, so the difference would be near 0 and the ellipse would
    // vanish. Longer sweeps are cut to one turn.
    if (std::abs(sweep) >= two_pi - 1e-9) {
        delta = std::copysign(two_pi, sweep);
    } else if (sweep > 0 && delta < 0) {
        delta += two_pi;
    } else if (sweep < 0 && delta > 0) {
        delta -= two_pi;
    }
    // The pen is on the ellipse, not at its middle, so the centre is worked back from it.
    const Point centre{from.x - rx * std::cos(phi0), from.y - ry * std::sin(phi0)};
    // The small subtraction keeps rounding from splitting an exact quarter turn in two; a zero
    // sweep still makes one piece.
    const int pieces = std::max(1, int(std::ceil(std::abs(delta) / (std::numbers::pi / 2) - 1e-9)));
    const double step = delta / pieces;
    // Handle length, as a share of the radius, for a cubic that follows the arc: about 0.5523 for
    // a quarter turn. It takes the sign of the step, so backward sweeps need no case of their own.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    Point at = from;
    for (int i = 0; i < pieces; ++i) {
        const double a = phi0 + step * i;
        const double b = a + step;
        const Point end = on_ellipse(centre, rx, ry, b);
        path.cubic_to({at.x - k * rx * std::sin(a), at.y + k * ry * std::cos(a)},
                      {end.x + k * rx * std::sin(b), end.y - k * ry * std::cos(b)}, end);
        at = end;
    }
    return at;
}

// Replays one path's steps. It refers to the guides without owning them, and trace() moves the
// outline out, so each tracer serves for one path.
class Tracer {
public:
    // Each axis has its own scale: a path 100 wide on a shape 200 wide doubles its x values,
    // whatever happens to y.
    Tracer(const Guides& guides, const PathDefinition& definition, double w, double h)
        : guides_(guides),
          sx_(definition.w ? w / *definition.w : 1),
          sy_(definition.h ? h / *definition.h : 1) {}

    std::optional<render::Path> trace(const std::vector<PathStep>& steps) {
        for (const PathStep& step : steps) {
            if (!take(step)) return std::nullopt;
        }
        return std::move(path_);
    }

private:
    // None when the step has too few arguments, or when one is neither a known name nor a number.
    std::optional<double> at(const PathStep& step, std::size_t i) const {
        return i < step.arguments.size() ? guides_.value(step.arguments[i]) : std::nullopt;
    }

    std::optional<Point> point(const PathStep& step, std::size_t i) const {
        const std::optional<double> x = at(step, 2 * i), y = at(step, 2 * i + 1);
        if (!x || !y) return std::nullopt;
        return Point{*x * sx_, *y * sy_};
    }

    // False as soon as an argument has no value, which makes trace() give up the whole path rather
    // than draw part of it.
    bool take(const PathStep& step) {
        switch (step.verb) {
        case Verb::Move:
        case Verb::Line: {
            const std::optional<Point> p = point(step, 0);
            if (!p) return false;
            // A line with no outline before it has nowhere to start from, so it acts as a move.
            if (step.verb == Verb::Move || path_.empty()) {
                path_.move_to(*p);
                start_ = *p;
            } else {
                path_.line_to(*p);
            }
            pen_ = *p;
            return true;
        }
        case Verb::Arc: {
            const std::optional<double> rx = at(step, 0), ry = at(step, 1), start = at(step, 2), sweep = at(step, 3);
            if (!rx || !ry || !start || !sweep) return false;
            if (path_.empty()) path_.move_to(pen_);
            const double to_radians = std::numbers::pi / 180 / angle_unit;
            // Only the size of a radius counts, so a negative one is taken as positive.
            pen_ = arc(path_, pen_, std::abs(*rx * sx_), std::abs(*ry * sy_), *start * to_radians, *sweep * to_radians);
            return true;
        }
        case Verb::Quad: {
            const std::optional<Point> c = point(step, 0), p = point(step, 1);
            if (!c || !p) return false;
            if (path_.empty()) path_.move_to(pen_);
            // The same curve as a cubic: each handle lies two thirds of the way from its end to
            // the single control point. From 0 to 6 with control 3, the handles fall at 2 and 4.
            path_.cubic_to({pen_.x + 2.0 / 3 * (c->x - pen_.x), pen_.y + 2.0 / 3 * (c->y - pen_.y)},
                           {p->x + 2.0 / 3 * (c->x - p->x), p->y + 2.0 / 3 * (c->y - p->y)}, *p);
            pen_ = *p;
            return true;
        }
        case Verb::Cubic: {
            const std::optional<Point> c1 = point(step, 0), c2 = point(step, 1), p = point(step, 2);
            if (!c1 || !c2 || !p) return false;
            if (path_.empty()) path_.move_to(pen_);
            path_.cubic_to(*c1, *c2, *p);
            pen_ = *p;
            return true;
        }
        case Verb::Close:
            if (!path_.empty()) path_.close();
            // A step after the close continues from the start of the closed outline, not from its
            // last point.
            pen_ = start_;
            return true;
        }
        return false;
    }

    const Guides& guides_;
    double sx_;
    double sy_;
    render::Path path_;
    Point pen_{0, 0};
    Point start_{0, 0};
};

}  // namespace

Geometry read_geometry(xml::Node geometry) {
    Geometry out;
    out.adjustments = guide_list(child(geometry, "avLst"));
    out.guides = guide_list(child(geometry, "gdLst"));
    for (xml::Node path : child(geometry, "pathLst").children()) {
        if (!xml::is_element(path, "path")) continue;
        PathDefinition& definition = out.paths.emplace_back();
        definition.w = positive(attr(path, "w"));
        definition.h = positive(attr(path, "h"));
        definition.fill = fill_mode(attr(path, "fill").value_or("norm"));
        const std::string_view stroke = attr(path, "stroke").value_or("1");
        definition.stroke = stroke != "0" && stroke != "false";
        for (xml::Node step : path.children()) {
            PathStep made;
            if (xml::is_element(step, "moveTo")) {
                made.verb = Verb::Move;
            } else if (xml::is_element(step, "lnTo")) {
                made.verb = Verb::Line;
            } else if (xml::is_element(step, "arcTo")) {
                made.verb = Verb::Arc;
                // This order is the one the tracer reads by index: the two radii, the start, the
                // sweep.
                for (const char* name : {"wR", "hR", "stAng", "swAng"}) made.arguments.emplace_back(attr(step, name).value_or(""));
            } else if (xml::is_element(step, "quadBezTo")) {
                made.verb = Verb::Quad;
            } else if (xml::is_element(step, "cubicBezTo")) {
                made.verb = Verb::Cubic;
            } else if (xml::is_element(step, "close")) {
                made.verb = Verb::Close;
            } else {
                continue;
            }
            add_points(step, made);
            definition.steps.push_back(std::move(made));
        }
    }
    return out;
}

std::vector<TracedPath> trace(const Geometry& geometry, xml::Node adjustments, double w, double h) {
    Guides guides(w, h);
    for (const auto& [name, formula] : geometry.adjustments) guides.define(name, formula);
    // Overrides go between the defaults and the guides: guides are computed once, as they are
    // defined, so a later override would not reach them.
    for (const auto& [name, formula] : guide_list(adjustments)) guides.define(name, formula);
    for (const auto& [name, formula] : geometry.guides) guides.define(name, formula);
    std::vector<TracedPath> out;
    for (const PathDefinition& definition : geometry.paths) {
        std::optional<render::Path> outline = Tracer(guides, definition, w, h).trace(definition.steps);
        // A path that fails is skipped alone; the others are still traced.
        if (!outline || outline->empty() || !outline->is_finite()) continue;
        out.push_back({std::move(*outline), definition.fill, definition.stroke});
    }
    return out;
}

}  // namespace brivane::interop::draw
