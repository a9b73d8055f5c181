#pragma once
// What a chart part's formatting is read against: the deck's theme, which its
// scheme colours and its automatic colours come from, and the slide's scale,
// which its lengths and text sizes are given in.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "brivane-core/src/color.hpp"
#include "brivane-interop/src/pptx/xml/node.hpp"

namespace brivane::interop::read {

struct ChartTheme {
    // The colour of a colour-holding element (a solidFill, a gradient stop),
    // resolved against the theme; none where the theme cannot say.
    std::function<std::optional<Color>(xml::Node)> color_of;
    // The theme's six accents, which the format's automatic colours take in turn.
    std::array<std::optional<Color>, 6> accents;
    // Slide units per point.
    double scale = 1;

    // An EMU length in slide units.
    double slide_units(std::int64_t emu) const { return scale * double(emu) / 12700.0; }
    // The colour `node` holds, none without a resolver.
    std::optional<Color> color(xml::Node node) const { return color_of && node ? color_of(node) : std::nullopt; }
};

// The automatic colour of the `index`th (from 0) of `count` series or slices
// under the chart style `style` (the format's 1 to 48, eight to a row): the
// row's first style is shades of grey, its second the accents in turn (darker,
// then lighter, on each further round of six), the others shades of one accent
// from dark to light. None when the theme lacks that accent.
std::optional<Color> automatic_color(const ChartTheme& theme, int style, std::size_t index, std::size_t count);

// The chart style of a chart space: its style element's val (the newer form's
// 101 to 148 taken as 1 to 48); 2, the format's default, when it has none.
int chart_style(xml::Node chart_space);

}  // namespace brivane::interop::read
