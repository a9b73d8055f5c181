/*
 * Reads how series and pie slices are drawn: colours, line widths, dashes and markers.
 * read_series_looks pairs the ser children with series that were already built, so these must come
 * from the same family in the same order. A colour is taken from the most specific element that
 * names one, and the automatic colour fills in last. What the deck cannot show raises a flag in
 * the FormatLosses that is passed along; flags are only ever set here, so one object can serve
 * several calls.
 */
#include "brivane-interop/src/pptx/chart/series_look.hpp"

#include <algorithm>
#include <string_view>

#include "brivane-interop/src/pptx/read/lookup.hpp"

namespace brivane::interop::read {
namespace {

// A line series' width when its line names none: 2.25 points.
constexpr std::int64_t default_line_emu = 28575;
// A marker's size when it names none, in points.
constexpr double default_marker_points = 5;


void note_effects(xml::Node properties, FormatLosses& losses) {
    const xml::Node effects = child(properties, "effectLst");
    if (child(effects, "outerShdw") || child(effects, "innerShdw") || child(effects, "prstShdw")) losses.shadows = true;
    if (child(properties, "scene3d") || child(properties, "sp3d")) losses.three_d = true;
}

chart::Dash dash_of(xml::Node line) {
    const std::string_view dash = attr(child(line, "prstDash"), "val").value_or("solid");
    if (dash == "solid") return chart::Dash::Solid;
    if (dash == "dot" || dash == "sysDot") return chart::Dash::Dotted;
    // Every other preset, "lgDashDot" for example, is drawn as plain dashes.
    return chart::Dash::Dashed;
}

// The series' index for automatic colours: its idx, else its place.
std::size_t series_index(xml::Node ser, std::size_t place) {
    // The idx can differ from the place: a second ser with idx 4 takes the fifth accent under
    // style 2, not the second.
    return std::size_t(attr_u64(child(ser, "idx"), "val").value_or(place));
}

// The fill every one of the series' `count` points names for itself, when they
// all name the same one; points that differ are a loss.
std::optional<Color> shared_point_fill(xml::Node ser, std::size_t count, const ChartTheme& theme,
                                       FormatLosses& losses) {
    std::optional<Color> shared;
    std::vector<bool> filled(count);
    bool differ = false;
    for (xml::Node point : ser.children()) {
        if (!xml::is_element(point, "dPt")) continue;
        const std::optional<std::uint64_t> idx = attr_u64(child(point, "idx"), "val");
        const std::optional<Color> color = fill_of(child(point, "spPr"), theme, losses);
        // A skipped point stays false in `filled`, so it counts below as a point without a colour
        // of its own. The range check also keeps the write to `filled` in bounds.
        if (!idx || *idx >= count || !color) continue;
        // Once set, `differ` stays set: red, blue, blue is a difference although the last two
        // agree.
        differ = differ || (shared && *shared != *color);
        shared = color;
        filled[*idx] = true;
    }
    if (!shared) return std::nullopt;
    // Two red points out of three are a loss as well, since painting the whole series red would
    // change the third. The caller then falls back to the series' own fill.
    if (differ || std::ranges::find(filled, false) != filled.end()) {
        losses.point_colors = true;
        return std::nullopt;
    }
    return shared;
}

}  // namespace

std::optional<Color> fill_of(xml::Node properties, const ChartTheme& theme, FormatLosses& losses) {
    // No fill is a colour of alpha 0 rather than none, because none would let the callers go on to
    // the automatic colour.
    if (child(properties, "noFill")) return Color{0, 0, 0, 0};
    if (const xml::Node solid = child(properties, "solidFill")) return theme.color(solid);
    if (const xml::Node gradient = child(properties, "gradFill")) {
        losses.fills = true;
        return theme.color(descendant(gradient, "gs"));
    }
    if (const xml::Node pattern = child(properties, "pattFill")) {
        losses.fills = true;
        return theme.color(child(pattern, "fgClr"));
    }
    // A picture gives no colour, so the caller's next choice applies.
    if (child(properties, "blipFill")) losses.fills = true;
    return std::nullopt;
}

void read_series_looks(xml::Node family, const chart::ChartElement& chart, std::vector<chart::Serie>& series,
                       const ChartTheme& theme, int style, FormatLosses& losses) {
    const bool scatter = chart.kind == chart::ChartKind::Scatter;
    // An area chart is also of kind Lines, but it takes its colour from a fill, as bars do.
    const bool lined = chart.kind == chart::ChartKind::Lines && !chart.area;
    // A line chart shows its markers unless it says otherwise; each series may hide its own.
    const bool family_markers = val_flag(child(family, "marker"), true);
    std::size_t place = 0;
    for (xml::Node ser : family.children()) {
        if (!xml::is_element(ser, "ser")) continue;
        // Keeps series[place] in range when the family has more ser children than series were
        // built.
        if (place >= series.size()) break;
        chart::Serie& serie = series[place];
        const std::optional<Color> automatic = automatic_color(theme, style, series_index(ser, place), series.size());
        ++place;

        const xml::Node properties = child(ser, "spPr");
        note_effects(properties, losses);
        if (child(ser, "trendline")) losses.trendlines = true;
        if (child(ser, "errBars")) losses.error_bars = true;
        if (val_flag(child(ser, "smooth"))) losses.smooth_lines = true;

        if (!scatter && !lined) {
            // The order matters: a fill shared by all points covers the series' own, and the
            // automatic colour serves only when neither is named.
            serie.color = shared_point_fill(ser, serie.values.size(), theme, losses)
                              .or_else([&] { return fill_of(properties, theme, losses); })
                              .or_else([&] { return automatic; });
            continue;
        }
        const xml::Node marker = child(ser, "marker");
        const std::string_view symbol = attr(child(marker, "symbol"), "val").value_or("auto");
        if (symbol != "auto" && symbol != "none" && symbol != "circle") losses.marker_shapes = true;
        const std::optional<std::int64_t> size = attr_i64(child(marker, "size"), "val");
        serie.point_size = theme.scale * (size ? double(*size) : default_marker_points);
        const std::optional<Color> marker_color = fill_of(child(marker, "spPr"), theme, losses);

        const xml::Node line = child(properties, "ln");
        const bool no_line = bool(child(line, "noFill"));
        // Widths are in EMU, 12700 to a point: the default 28575 is 2.25 points, or 4.5 slide
        // units at a scale of 2.
        serie.stroke_width = theme.slide_units(attr_i64(line, "w").value_or(default_line_emu));
        serie.dash = dash_of(line);
        // A line series needs both the family's consent and its own; a scatter series ignores the
        // family's flag, and its own "none" is applied at the end of the loop.
        serie.points_visible = scatter || (family_markers && symbol != "none");
        // Without a visible line, the marker is what carries the series' colour.
        std::optional<Color> color = no_line ? marker_color : theme.color(child(line, "solidFill"));
        if (!color && child(line, "gradFill")) {
            losses.fills = true;
            color = theme.color(descendant(line, "gs"));
        }
        serie.color = color.or_else([&] { return marker_color; }).or_else([&] { return automatic; });
        if (scatter && symbol == "none") serie.points_visible = false;
    }
}

std::vector<std::optional<Color>> slice_colors(xml::Node family, xml::Node ser, std::size_t count,
                                               const ChartTheme& theme, int style, FormatLosses& losses) {
    const bool vary = val_flag(child(family, "varyColors"), true);
    const xml::Node properties = child(ser, "spPr");
    note_effects(properties, losses);
    const std::optional<Color> own = fill_of(properties, theme, losses);
    std::vector<std::optional<Color>> colors(count);
    for (std::size_t i = 0; i < count; ++i) {
        // With varied colours each slice counts as a series of its own: under style 2, the seventh
        // slice takes the first accent darkened by 40%. Otherwise all slices share the series'
        // fill or one automatic colour.
        colors[i] = vary ? automatic_color(theme, style, i, count) : own.or_else([&] {
            return automatic_color(theme, style, series_index(ser, 0), 1);
        });
    }
    // A fill on the series itself wins over varied colours. This must come before the points are
    // read, as their own fills replace it slice by slice.
    if (own && vary) std::ranges::fill(colors, own);
    for (xml::Node point : ser.children()) {
        if (!xml::is_element(point, "dPt")) continue;
        const std::optional<std::uint64_t> idx = attr_u64(child(point, "idx"), "val");
        if (!idx || *idx >= count) continue;
        const xml::Node point_properties = child(point, "spPr");
        note_effects(point_properties, losses);
        // A point that names no colour keeps the one set above.
        if (const std::optional<Color> color = fill_of(point_properties, theme, losses)) colors[*idx] = color;
        if (attr_i64(child(point, "explosion"), "val").value_or(0) != 0) losses.slice_layout = true;
    }
    return colors;
}

}  // namespace brivane::interop::read
