#pragma once
// The --ui-snapshot mode's command line: one state of the editor window, or of
// the presenter view, rendered to a PNG file without a window.
//
//     brivane-app --ui-snapshot out.png [--open deck.deck] [--select none|text|shape|image|chart] …

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "brivane-app/src/cli.hpp"

namespace brivane::app::snapshot {

// What is selected before the frame is drawn.
enum class Select : std::uint8_t { None, Text, Shape, Image, Chart };

// The demonstration chart's look: the four chart kinds, and three variants of
// them (lines with an area, a pie with a hole, stacked bars).
enum class ChartKind : std::uint8_t { Bars, Lines, Pie, Scatter, Area, Donut, Stacked };

// Each field is set by the switch of the same name.
struct SnapshotArgs {
    std::string output;
    std::optional<std::string> open;  // the demonstration deck without it
    Select select = Select::Shape;
    bool expand_inspector = false;
    bool edit_notes = false;
    bool presenter = false;
    bool font_picker = false;
    bool shape_menu = false;
    bool chart_menu = false;
    bool context_menu = false;
    bool color_picker = false;
    bool chart_data = false;
    std::optional<std::string> set_family;
    std::optional<std::string> font_filter;
    std::optional<std::string> set_fill;  // a text the colour picker's hex reader accepts
    std::optional<double> zoom;           // percent, above 0 (infinity included)
    std::optional<std::pair<double, double>> pan;  // logical pixels, finite
    ChartKind chart_kind = ChartKind::Bars;
    std::optional<std::uint64_t> chart_data_rows;  // 1 to max_chart_data_rows
    std::optional<double> chart_data_scroll;       // pixels, finite
    std::optional<double> inspector_scroll;        // pixels, finite

    bool operator==(const SnapshotArgs&) const = default;
};

// More rows would only make the demonstration chart allocate without bound.
inline constexpr std::uint64_t max_chart_data_rows = 10'000;

// Not this mode unless an argument is exactly "--ui-snapshot", nor when that
// argument was only another switch's value. Arguments are read from the first:
// a switch takes the next argument as its value, as it stands; the last of a
// repeated switch counts; the first missing or refused value, or argument that
// is no switch, is the usage error, in French. Then the consistency checks run
// in a fixed order, the first that fails being the usage error: notes need
// --select none, the font switches --select text, the colour picker a shape
// or a text, --set-fill a shape, the chart switches --select chart,
// --inspector-scroll --expand-inspector, and --presenter none of the editor's.
ModeParse<SnapshotArgs> parse(const Args& args);

}  // namespace brivane::app::snapshot
