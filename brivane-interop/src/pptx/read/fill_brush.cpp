// A properties element's fill as a brush: what shapes and backgrounds the deck
// cannot fill with one colour are drawn with.

#include <algorithm>
#include <string>
#include <utility>

#include "brivane-interop/src/pptx/read/importer.hpp"
#include "brivane-interop/src/pptx/read/lookup.hpp"

namespace brivane::interop::read {
namespace {

// The format's positions and insets are in 1/1000 of a percent.
double share(std::optional<std::int64_t> value, double fallback) {
    // 50000 reads as 0.5. The fallback stands in only for a missing value: nothing is clamped
    // here, so a caller that needs a range must apply it.
    return value ? double(*value) / 100000.0 : fallback;
}

}  // namespace

std::optional<draw::Gradient> Importer::gradient_of(xml::Node gradient_fill, std::optional<Color> placeholder) const {
    draw::Gradient out;
    for (xml::Node stop : child(gradient_fill, "gsLst").children()) {
        if (!xml::is_element(stop, "gs")) continue;
        const std::optional<Color> color = color_from(stop, placeholder);
        // A stop whose colour does not resolve is dropped alone; the others still make the
        // gradient.
        if (!color) continue;
        // A stop without a position counts as 0, and one at 120000 is held at 1.0.
        out.stops.push_back({std::clamp(share(attr_i64(stop, "pos"), 0), 0.0, 1.0), *color});
    }
    if (out.stops.empty()) return std::nullopt;
    // Stable, so two stops at the same position, which make a sharp edge, keep their document
    // order and the colours do not swap sides.
    std::ranges::stable_sort(out.stops, {}, &draw::GradientStop::position);
    // A path takes precedence over a lin: this branch returns before the angle is read.
    if (const xml::Node path = child(gradient_fill, "path")) {
        out.kind = attr(path, "path") == "circle" ? draw::Gradient::Kind::Circle : draw::Gradient::Kind::Rectangle;
        const xml::Node focus = child(path, "fillToRect");
        // Unlike stop positions, these insets are not clamped, so negative ones pass through as
        // they are.
        out.left = share(attr_i64(focus, "l"), 0);
        out.top = share(attr_i64(focus, "t"), 0);
        out.right = share(attr_i64(focus, "r"), 0);
        out.bottom = share(attr_i64(focus, "b"), 0);
        return out;
    }
    const xml::Node line = child(gradient_fill, "lin");
    // 5400000 gives 90 degrees.
    out.angle = double(attr_i64(line, "ang").value_or(0)) / 60000.0;
    out.scaled = attr_flag(line, "scaled");
    return out;
}

std::optional<Color> page_color(const draw::Brush& brush) {
    if (const auto* color = std::get_if<Color>(&brush)) return *color;
    // front() needs at least one stop, which gradient_of ensures by giving no gradient at all
    // without one; after its sort, this is the stop of lowest position.
    if (const auto* gradient = std::get_if<draw::Gradient>(&brush)) return gradient->stops.front().color;
    if (const auto* pattern = std::get_if<draw::Pattern>(&brush)) return pattern->background;
    return std::nullopt;
}

std::optional<FillChoice> Importer::fill_element(xml::Node fill, std::optional<Color> placeholder) const {
    FillChoice out;
    if (xml::is_element(fill, "solidFill")) {
        // An unresolved colour leaves the brush empty, yet the choice is still marked as named
        // below, so fill_choice stops here instead of trying later children.
        if (const std::optional<Color> color = color_from(fill, placeholder)) out.brush = *color;
    } else if (xml::is_element(fill, "gradFill")) {
        out.rotates_with_shape = attr(fill, "rotWithShape") != "0";
        if (std::optional<draw::Gradient> gradient = gradient_of(fill, placeholder)) out.brush = std::move(*gradient);
    } else if (xml::is_element(fill, "pattFill")) {
        const std::optional<Color> front = color_from(child(fill, "fgClr"), placeholder);
        const std::optional<Color> back = color_from(child(fill, "bgClr"), placeholder);
        // A pattern gets a brush even when neither colour resolves: black on white.
        out.brush = draw::Pattern{std::string(attr(fill, "prst").value_or("pct5")),
                                  front.value_or(Color{0, 0, 0, 255}), back.value_or(Color{255, 255, 255, 255})};
    } else if (xml::is_element(fill, "blipFill")) {
        out.picture = fill;
    } else if (xml::is_element(fill, "grpFill")) {
        out.from_group = true;
    } else if (!xml::is_element(fill, "noFill")) {
        // Not a fill at all, which differs from noFill: the caller may go on to the next child.
        return std::nullopt;
    }
    out.named = true;
    return out;
}

FillChoice Importer::fill_choice(xml::Node properties) const {
    for (xml::Node fill : properties.children()) {
        if (std::optional<FillChoice> choice = fill_element(fill)) return std::move(*choice);
    }
    return {};
}

FillChoice Importer::style_fill(xml::Node reference) const {
    if (!reference || attr(reference, "idx") == "0") return {};
    const std::optional<Color> color = color_from(reference);
    // The reference's colour goes in as the placeholder, so that phClr inside the theme's style
    // resolves to it.
    std::optional<FillChoice> style = fill_element(theme.style_fill(attr_i64(reference, "idx").value_or(0)), color);
    // A style that is noFill is returned too, without a brush: the reference's colour must not
    // fill it.
    if (style && !style->picture) return std::move(*style);
    FillChoice out;
    if (color) out.brush = *color;
    return out;
}

}  // namespace brivane::interop::read
