#include "brivane-interop/src/pptx/chart/chart_look.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "brivane-core/src/text/decimal.hpp"
#include "brivane-core/src/text/white_space.hpp"
#include "brivane-interop/src/pptx/chart/series_look.hpp"
#include "brivane-interop/src/pptx/read/lookup.hpp"
#include "brivane-interop/src/pptx/read/text_body.hpp"

namespace brivane::interop::read {
namespace {

// The format's text size when a chart says none, in points.
constexpr double default_text_points = 10;
// A border's width when it names none, or 0: 0.75 points.
constexpr std::int64_t thinnest_line_emu = 9525;
constexpr int most_decimals = 6;


std::optional<double> decimal_val(xml::Node node) {
    const std::optional<std::string_view> value = attr(node, "val");
    if (!value) return std::nullopt;
    const std::optional<double> number = text::parse_decimal(text::trim_white_space(*value));
    return number && std::isfinite(*number) ? number : std::nullopt;
}

// The size the first run properties below `text_properties` give, in points.
std::optional<double> text_points(xml::Node text_properties) {
    const xml::Node run = find_element(text_properties, [](xml::Node element) {
        return (xml::is_element(element, "defRPr") || xml::is_element(element, "rPr")) && attr(element, "sz");
    });
    const std::optional<std::int64_t> size = attr_i64(run, "sz");
    if (!size || *size <= 0) return std::nullopt;
    return double(*size) / 100.0;
}

// The text of a title or of its tx: rich paragraphs, else a cached reference's text.
std::string title_text(xml::Node tx) {
    if (const xml::Node rich = child(tx, "rich")) return paragraphs_text(rich);
    return xml::text(below(tx, "v"));
}

struct Axes {
    xml::Node category;  // a scatter chart's x axis
    xml::Node value;
};

bool is_axis(xml::Node node) {
    return xml::is_element(node, "catAx") || xml::is_element(node, "valAx") || xml::is_element(node, "dateAx") ||
           xml::is_element(node, "serAx");
}

bool horizontal_position(xml::Node axis) {
    const std::string_view position = attr(child(axis, "axPos"), "val").value_or("");
    return position == "b" || position == "t";
}

std::vector<std::string_view> axis_ids(xml::Node family) {
    std::vector<std::string_view> ids;
    for (xml::Node id : family.children()) {
        if (xml::is_element(id, "axId")) ids.push_back(attr(id, "val").value_or(""));
    }
    return ids;
}

// The family's axes among the plot area's: those its axId children name, else the
// plot area's first of each kind. Another family with axes of its own draws
// against a secondary scale.
Axes family_axes(xml::Node plot_area, xml::Node family, FormatLosses& losses) {
    const std::vector<std::string_view> ids = axis_ids(family);
    const bool scatter = xml::is_element(family, "scatterChart");
    Axes named, first;
    for (xml::Node axis : plot_area.children()) {
        if (!is_axis(axis)) continue;
        const bool value = xml::is_element(axis, "valAx") && !(scatter && horizontal_position(axis));
        const bool own = std::ranges::find(ids, attr(child(axis, "axId"), "val").value_or("")) != ids.end();
        for (Axes* axes : {&first, own ? &named : nullptr}) {
            if (!axes) continue;
            xml::Node& slot = value ? axes->value : axes->category;
            if (!slot) slot = axis;
        }
    }
    for (xml::Node other : plot_area.children()) {
        if (other == family || !xml::local_name(other.name()).ends_with("Chart")) continue;
        for (std::string_view id : axis_ids(other)) {
            if (std::ranges::find(ids, id) == ids.end()) losses.secondary_axes = true;
        }
    }
    return {named.category ? named.category : first.category, named.value ? named.value : first.value};
}

// Whether an axis's tick labels written in number format `code` read as the
// deck writes them: plain numbers, without a percent, an exponent, a currency or
// any other text around them.
bool plain_number_format(std::string_view code) {
    chart::ValueLabels labels;
    FormatLosses losses;
    read_label_format(code, {}, labels, losses);
    return !losses.label_format && labels.prefix.empty() && labels.suffix.empty();
}

void read_axis(xml::Node node, chart::Axis& axis, bool bounded, const ChartTheme& theme, FormatLosses& losses) {
    if (!node) return;
    // An axis without labels shows none of its own in the deck either.
    axis.visible = !val_flag(child(node, "delete")) && attr(child(node, "tickLblPos"), "val") != "none";
    const xml::Node grid_line = child(child(child(node, "majorGridlines"), "spPr"), "ln");
    axis.grid = child(node, "majorGridlines") && !child(grid_line, "noFill");
    axis.grid_color = theme.color(child(grid_line, "solidFill"));
    const std::string title = title_text(child(child(node, "title"), "tx"));
    if (!text::trim_white_space(title).empty()) axis.title = title;
    const xml::Node scaling = child(node, "scaling");
    if (child(scaling, "logBase")) losses.axis_scale = true;
    if (!bounded) return;
    if (axis.visible && !plain_number_format(attr(child(node, "numFmt"), "formatCode").value_or(""))) {
        losses.axis_format = true;
    }
    axis.min = decimal_val(child(scaling, "min"));
    axis.max = decimal_val(child(scaling, "max"));
    if (attr(child(scaling, "orientation"), "val") == "maxMin") losses.axis_scale = true;
}

void read_legend(xml::Node legend, chart::Legend& out, FormatLosses& losses) {
    out.visible = bool(legend) && !val_flag(child(legend, "delete"));
    const std::string_view side = attr(child(legend, "legendPos"), "val").value_or("r");
    out.position = side == "b" || side == "t" ? chart::LegendPosition::Bottom : chart::LegendPosition::Right;
    if (out.visible && (side == "l" || side == "t")) losses.legend_side = true;
}

// A dLbls element's flag `name`, the series' own before the family's.
bool label_flag(xml::Node own, xml::Node family, std::string_view name) {
    if (const xml::Node set = child(own, name)) return val_flag(set);
    return val_flag(child(family, name));
}

// Whether value labels at `position` (a dLblPos) sit where the deck draws them:
// beyond a bar's end, above a point. A label that names no place is where the
// format puts it: beyond a bar's end, in the middle of a stacked bar's part,
// right of a line's point; an area's labels have no other place than the deck's.
// The deck draws no labels on pies and scatter charts at all.
bool placed_as_drawn(xml::Node position, const chart::ChartElement& chart) {
    if (chart.kind == chart::ChartKind::Bars) {
        const std::string_view fallback = chart.stacking == chart::Stacking::Stacked ? "ctr" : "outEnd";
        return attr(position, "val").value_or(fallback) == "outEnd";
    }
    if (chart.kind == chart::ChartKind::Lines) return attr(position, "val").value_or(chart.area ? "t" : "r") == "t";
    return true;
}

void read_value_labels(xml::Node family, const chart::ChartElement& chart, chart::ValueLabels& labels,
                       FormatLosses& losses) {
    const xml::Node shared = child(family, "dLbls");
    // The labels' own format, else the one of the values they show.
    std::optional<std::string> code;
    for (xml::Node ser : family.children()) {
        if (!xml::is_element(ser, "ser")) continue;
        const xml::Node own = child(ser, "dLbls");
        if (val_flag(child(own, "delete"))) continue;
        if (label_flag(own, shared, "showPercent") || label_flag(own, shared, "showCatName") ||
            label_flag(own, shared, "showSerName")) {
            losses.label_kinds = true;
        }
        if (!label_flag(own, shared, "showVal")) continue;
        labels.visible = true;
        const xml::Node position = child(own, "dLblPos") ? child(own, "dLblPos") : child(shared, "dLblPos");
        if (!placed_as_drawn(position, chart)) losses.label_position = true;
        // A point's own label, hidden or styled apart, is not the series' one.
        for (xml::Node point : own.children()) {
            if (xml::is_element(point, "dLbl") &&
                (child(point, "delete") || child(point, "txPr") || child(point, "spPr") || child(point, "tx"))) {
                losses.point_labels = true;
            }
        }
        for (xml::Node format : {child(own, "numFmt"), child(shared, "numFmt")}) {
            if (!code && format && attr(format, "sourceLinked") != "1") {
                code = std::string(attr(format, "formatCode").value_or(""));
            }
        }
        if (!code) code = xml::text(below(child(ser, "val"), "formatCode"));
    }
    if (!labels.visible) return;
    // The deck labels the values of bars and lines only.
    if (chart.kind == chart::ChartKind::Pie || chart.kind == chart::ChartKind::Scatter) losses.unlabelled_kind = true;
    std::vector<double> values;
    for (const chart::Serie& serie : chart.series) {
        values.insert(values.end(), serie.values.begin(), serie.values.end());
        for (const chart::Point& point : serie.points) values.push_back(point.y);
    }
    read_label_format(code.value_or(""), values, labels, losses);
}

// The decimals `value` needs, up to most_decimals.
int needed_decimals(double value) {
    if (!std::isfinite(value)) return 0;
    for (int decimals = 0; decimals < most_decimals; ++decimals) {
        const double scaled = value * std::pow(10.0, decimals);
        if (std::abs(scaled - std::round(scaled)) < 1e-9 * std::max(1.0, std::abs(scaled))) return decimals;
    }
    return most_decimals;
}

// The data an axis of values shows: their lowest and highest (the running sums
// of a stacked chart), over x or y.
std::pair<double, double> shown_range(const chart::ChartElement& chart, bool x) {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    const auto add = [&](double v) {
        if (!std::isfinite(v)) return;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    };
    if (chart.kind == chart::ChartKind::Scatter) {
        for (const chart::Serie& serie : chart.series) {
            for (const chart::Point& p : serie.points) add(x ? p.x : p.y);
        }
    } else if (chart.stacking == chart::Stacking::Stacked) {
        std::vector<double> above, below;
        for (const chart::Serie& serie : chart.series) {
            above.resize(std::max(above.size(), serie.values.size()));
            below.resize(above.size());
            for (std::size_t i = 0; i < serie.values.size(); ++i) {
                if (std::isfinite(serie.values[i])) (serie.values[i] < 0 ? below : above)[i] += serie.values[i];
            }
        }
        for (double v : above) add(v);
        for (double v : below) add(v);
    } else {
        for (const chart::Serie& serie : chart.series) {
            for (double v : serie.values) add(v);
        }
    }
    return {lo, hi};
}

void automatic_zero(chart::Axis& axis, std::pair<double, double> range) {
    const auto [lo, hi] = range;
    if (!std::isfinite(lo) || !std::isfinite(hi)) return;
    if (!axis.min && lo >= 0 && hi > 0 && hi - lo > hi / 6) axis.min = 0;
    if (!axis.max && hi <= 0 && lo < 0 && hi - lo > -lo / 6) axis.max = 0;
}

// Whether the series `ser` of a scatter family is drawn with a line.
bool drawn_with_line(xml::Node family, xml::Node ser) {
    const std::string_view style = attr(child(family, "scatterStyle"), "val").value_or("marker");
    if (style == "marker" && !child(child(ser, "spPr"), "ln")) return false;
    return !child(child(child(ser, "spPr"), "ln"), "noFill");
}

}  // namespace

void read_chart_frame(xml::Node root, xml::Node plot_area, xml::Node family, const ChartTheme& theme,
                      chart::ChartElement& chart, FormatLosses& losses) {
    const xml::Node chart_node = child(root, "chart");
    if (child(chart_node, "view3D")) losses.three_d = true;
    if (child(plot_area, "dTable")) losses.data_table = true;
    if (chart.kind == chart::ChartKind::Pie) {
        if (attr_i64(child(family, "firstSliceAng"), "val").value_or(0) != 0) losses.slice_layout = true;
    }
    read_legend(child(chart_node, "legend"), chart.legend, losses);
    // The deck lists a legend's entries only for two series or more.
    if (chart.legend.visible && chart.series.size() == 1) losses.single_legend = true;
    read_value_labels(family, chart, chart.value_labels, losses);
    if (const xml::Node gap = child(family, "gapWidth"); gap && chart.kind == chart::ChartKind::Bars) {
        const double share = std::clamp(decimal_val(gap).value_or(150), 0.0, 500.0) / 100;
        const double bars = chart.stacking == chart::Stacking::Stacked ? 1.0 : double(std::max<std::size_t>(chart.series.size(), 1));
        chart.bar_width_ratio = bars / (bars + share);
    }

    const Axes axes = family_axes(plot_area, family, losses);
    const bool scatter = chart.kind == chart::ChartKind::Scatter;
    read_axis(axes.category, chart.axis_x, scatter, theme, losses);
    read_axis(axes.value, chart.axis_y, true, theme, losses);
    if (chart.kind == chart::ChartKind::Bars && chart.orientation == chart::Orientation::Horizontal) {
        // The deck shows an axis's labels and title where it lies: the categories'
        // on the left with axis_y, the values' below with axis_x.
        std::swap(chart.axis_x.visible, chart.axis_y.visible);
        std::swap(chart.axis_x.title, chart.axis_y.title);
    }

    std::optional<double> points = text_points(child(root, "txPr"));
    for (xml::Node styled : {axes.value, axes.category, child(chart_node, "legend")}) {
        if (!points) points = text_points(child(styled, "txPr"));
    }
    chart.label_size = float(theme.scale * points.value_or(default_text_points));
}

ChartArea read_chart_area(xml::Node properties, const ChartTheme& theme, FormatLosses& losses) {
    // What a fill choice shows, none for a transparent one.
    const auto shown = [&](xml::Node choice) -> std::optional<Color> {
        const std::optional<Color> color = fill_of(choice, theme, losses);
        return color && color->a > 0 ? color : std::nullopt;
    };
    ChartArea out;
    out.fill = shown(properties);
    const xml::Node line = child(properties, "ln");
    if (const std::optional<Color> color = shown(line)) {
        const std::int64_t width = attr_i64(line, "w").value_or(0);
        out.border = model::Stroke{.color = *color, .width = theme.slide_units(width > 0 ? width : thinnest_line_emu)};
    }
    return out;
}

std::optional<ChartTitle> read_chart_title(xml::Node root, const chart::ChartElement& chart, const ChartTheme& theme) {
    const xml::Node title = child(child(root, "chart"), "title");
    if (!title) return std::nullopt;
    ChartTitle out;
    const xml::Node tx = child(title, "tx");
    out.text = title_text(tx);
    const bool pie = chart.kind == chart::ChartKind::Pie;
    if (!tx && chart.series.size() == 1) out.text = chart.series.front().label;
    if (!tx && pie && !chart.categories.empty()) out.text = chart.categories.front();
    // Over several series the format's readers show their own prompt, which is
    // this in French.
    if (!tx && !pie && chart.series.size() > 1) out.text = "Titre du graphique";
    if (text::trim_white_space(out.text).empty()) return std::nullopt;
    // A title that names no size stands a fifth above the chart's own text.
    constexpr double title_over_text = 1.2;
    out.points = text_points(tx)
                     .or_else([&] { return text_points(child(title, "txPr")); })
                     .or_else([&] {
                         return text_points(child(root, "txPr")).transform([](double p) { return p * title_over_text; });
                     })
                     .value_or(out.points);
    const xml::Node run = find_element(title, [](xml::Node element) {
        return xml::is_element(element, "rPr") || xml::is_element(element, "defRPr");
    });
    if (const std::optional<std::string_view> bold = attr(run, "b")) out.bold = bold == "1" || bold == "true";
    out.color = theme.color(child(run, "solidFill"));
    if (const std::optional<std::string_view> typeface = attr(child(run, "latin"), "typeface")) {
        out.typeface = std::string(*typeface);
    }
    return out;
}

void set_automatic_zero(chart::ChartElement& chart) {
    // Bars always reach from 0 in the deck.
    if (chart.kind == chart::ChartKind::Pie || chart.kind == chart::ChartKind::Bars) return;
    automatic_zero(chart.axis_y, shown_range(chart, false));
    if (chart.kind == chart::ChartKind::Scatter) automatic_zero(chart.axis_x, shown_range(chart, true));
}

void scatter_lines_as_lines(xml::Node family, chart::ChartElement& chart, FormatLosses& losses) {
    bool lines = false;
    std::size_t place = 0;
    for (xml::Node ser : family.children()) {
        if (!xml::is_element(ser, "ser")) continue;
        if (place < chart.series.size() && drawn_with_line(family, ser)) lines = true;
        ++place;
    }
    if (!lines || chart.series.empty()) return;
    const std::vector<chart::Point>& first = chart.series.front().points;
    const auto same_xs = [&](const chart::Serie& serie) {
        return std::ranges::equal(serie.points, first, [](const chart::Point& a, const chart::Point& b) { return a.x == b.x; });
    };
    bool even = first.size() >= 2 && std::ranges::all_of(chart.series, same_xs);
    for (std::size_t i = 1; even && i < first.size(); ++i) {
        const double step = first[1].x - first[0].x;
        even = step > 0 && std::abs(first[i].x - first[i - 1].x - step) <= 1e-9 * std::max(1.0, std::abs(step));
    }
    if (!even) {
        losses.scatter_lines = true;
        return;
    }
    chart.kind = chart::ChartKind::Lines;
    chart.categories.clear();
    for (const chart::Point& point : first) chart.categories.push_back(text::shortest_fixed(point.x));
    for (chart::Serie& serie : chart.series) {
        serie.values.clear();
        for (const chart::Point& point : serie.points) serie.values.push_back(point.y);
        serie.points.clear();
    }
    chart.axis_x.min.reset();
    chart.axis_x.max.reset();
}

void read_label_format(std::string_view code, const std::vector<double>& values, chart::ValueLabels& labels,
                       FormatLosses& losses) {
    int needed = 0;
    for (double value : values) needed = std::max(needed, needed_decimals(value));
    labels.decimals = std::uint8_t(needed);
    labels.prefix.clear();
    labels.suffix.clear();
    const std::string_view section = code.substr(0, code.find(';'));
    if (section.empty() || section == "General") return;

    std::string literal;
    bool in_number = false, after_point = false, seen_number = false;
    int decimals = 0;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '0' || c == '#' || c == '?' || (c == ',' && in_number)) {
            if (!seen_number) labels.prefix = std::exchange(literal, {});
            in_number = seen_number = true;
            if (after_point && c != ',') ++decimals;
            continue;
        }
        if (c == '.' && in_number) {
            after_point = true;
            continue;
        }
        in_number = false;
        if (c == '"') {
            const std::size_t end = section.find('"', i + 1);
            literal += section.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1);
            if (end == std::string_view::npos) break;
            i = end;
        } else if (c == '\\' && i + 1 < section.size()) {
            literal += section[++i];
        } else if (c == '[') {
            // A currency ("[$€-40C]"), else a colour or a condition, which shows nothing.
            const std::size_t end = section.find(']', i);
            if (end == std::string_view::npos) break;
            const std::string_view inside = section.substr(i + 1, end - i - 1);
            if (inside.starts_with('$')) literal += inside.substr(1, inside.find('-') - 1);
            i = end;
        } else if (c == '%' || c == 'E' || c == 'e') {
            losses.label_format = true;
            return;
        } else if (c == '_' || c == '*') {
            ++i;  // room for, or a fill of, the next character
        } else {
            literal += c;
        }
    }
    if (!seen_number) {
        losses.label_format = true;
        return;
    }
    labels.decimals = std::uint8_t(decimals);
    labels.suffix = literal;
}

}  // namespace brivane::interop::read
