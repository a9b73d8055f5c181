/*
 * Turns the snapshot mode's command line into a SnapshotArgs, driven by a table of switches. parse
 * looks each argument up in the table, passes the value to that row's apply function and marks the
 * switch as given. The apply functions call the small readers for decimals, counts, pairs and
 * names, and answer with a message when they refuse a value. Once the whole line is read,
 * inconsistency judges the combination, from the parsed fields and from the marks where a field
 * alone cannot tell.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "brivane-app/src/snapshot/args.hpp"
#include "brivane-core/src/text/white_space.hpp"
#include "brivane-panels/src/color_picker/hsv.hpp"

namespace brivane::app::snapshot {
namespace {

// What the standard reading gives a well-formed decimal number that no double
// holds: ±infinity when it is too large, ±0 when too small. Written
// 0.d… × 10^scale with d its first digit that is not 0, the number is past
// 1e308 when scale > 0 and below 1e-323 otherwise.
double beyond_double(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    const std::size_t e = text.find_first_of("eE");
    // Counts the digits before the point from the first that is not 0, or, below 1, minus the
    // zeros between the point and that digit: "123.4" gives 3 and "0.001" gives -2.
    long long scale = 0;
    bool point = false;
    bool significant = false;
    for (const char c : text.substr(0, e)) {
        if (c == '.') {
            point = true;
        } else if (significant || c != '0') {
            significant = true;
            if (!point) ++scale;
        } else if (point) {
            --scale;
        }
    }
    if (e != std::string_view::npos) {
        std::string_view digits = text.substr(e + 1);
        const bool minus = digits.starts_with('-');
        if (minus || digits.starts_with('+')) digits.remove_prefix(1);
        // Held far past any double's range, without overflowing.
        long long exponent = 0;
        for (const char c : digits) exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
        scale += minus ? -exponent : exponent;
    }
    // The text is already known to be out of range, so the sign of scale is enough to tell which
    // end it passed. "-1e400" has scale 1 + 400 = 401 and gives minus infinity; "1e-400" has 1 -
    // 400 = -399 and gives 0.
    const double magnitude = scale > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -magnitude : magnitude;
}

// The standard floating-point syntax over the whole text, with one leading "+"
// allowed (std::from_chars refuses it; strtod would follow the locale).
// Infinities and not-a-number read, and so do numbers beyond a double's range
// (as strtod reads them): the callers judge them.
std::optional<double> read_decimal(std::string_view text) {
    // from_chars takes a leading "-" itself, so without the second test "+-5" would read as -5.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('+') || text.starts_with('-')) return std::nullopt;
    }
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars moves past the whole number even when it is out of range, so this test can come
    // first: "1e999x" is refused here, and only a complete number reaches beyond_double. Empty
    // text passes this line, as stop equals end, and is refused by the last error test.
    if (stop != end) return std::nullopt;
    if (error == std::errc::result_out_of_range) return beyond_double(text);
    if (error != std::errc{}) return std::nullopt;
    return value;
}

// Refuses "inf" and "nan", which read_decimal takes, and also "1e999", which it turns into
// infinity. "1e-999" passes as 0.
std::optional<double> read_finite(std::string_view text) {
    const std::optional<double> value = read_decimal(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

// Decimal digits with one optional leading "+", within 64 bits.
std::optional<std::uint64_t> read_count(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    // from_chars would read "12abc" as 12 and report success, hence the check of each character.
    // With digits alone the remaining error is a number past 64 bits, so `stop` needs no look.
    if (text.empty() || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    std::uint64_t value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{}) return std::nullopt;
    return value;
}

// "dx,dy": split at the first comma, white space around each number ignored.
std::optional<std::pair<double, double>> read_pan(std::string_view text) {
    // A further comma stays in the second part, so "1,2,3" is refused because "2,3" is not a
    // number. "10, -4" gives 10 and -4.
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto dx = read_finite(text::trim_white_space(text.substr(0, comma)));
    const auto dy = read_finite(text::trim_white_space(text.substr(comma + 1)));
    if (!dx || !dy) return std::nullopt;
    return std::pair{*dx, *dy};
}

// Matches the whole text exactly, case included, and turns the position found into the enum value:
// "shape" is at index 2, which is Select::Shape.
template <class Choice, std::size_t N>
std::optional<Choice> read_choice(std::string_view text, const std::array<std::string_view, N>& names) {
    const auto found = std::ranges::find(names, text);
    if (found == names.end()) return std::nullopt;
    return Choice(found - names.begin());
}

// Both lists keep the order of their enums, Select and ChartKind. A value moved or inserted on one
// side only would map names to the wrong choices without an error.
constexpr std::array<std::string_view, 5> select_names = {"none", "text", "shape", "image", "chart"};
constexpr std::array<std::string_view, 7> chart_kind_names = {"bars",    "lines", "pie",    "scatter",
                                                              "area",    "donut", "stacked"};

// A refused value's message; none when the value was taken.
using Refusal = std::optional<std::string>;

// One row of the table. The texts are views of literals and apply is a plain function pointer,
// which lets the table be constexpr and means its lambdas cannot capture.
struct Switch {
    std::string_view name;
    bool takes_value;
    // The usage error when the value is missing, and when refused unless apply says otherwise.
    std::string_view message;
    // For a switch that takes no value, parse passes an empty string, which those functions
    // ignore.
    Refusal (*apply)(SnapshotArgs& args, const std::string& value);
};

// Gives `message` when the reader found nothing, else stores what it read.
template <class T>
Refusal store(std::optional<T>& field, std::optional<T> read, std::string_view message) {
    // A refusal leaves the field as it was.
    if (!read) return std::string(message);
    field = std::move(read);
    return std::nullopt;
}

// Each message in this group serves twice, in the table for a missing value and in the apply
// function for a refused one.
constexpr std::string_view select_message = "--select attend none, text, shape, image ou chart";
constexpr std::string_view chart_kind_message = "--chart-kind attend bars, lines, pie, scatter, area, donut ou stacked";
constexpr std::string_view rows_message = "--chart-data-rows attend un entier positif";
constexpr std::string_view zoom_message = "--zoom attend un pourcentage positif";
constexpr std::string_view pan_message = "--pan attend \"dx,dy\" en pixels logiques";
constexpr std::string_view fill_message = "--set-fill attend une couleur #RRGGBB ou #RRGGBBAA";
constexpr std::string_view chart_scroll_message = "--chart-data-scroll attend un nombre de pixels";
constexpr std::string_view inspector_scroll_message = "--inspector-scroll attend un nombre de pixels";

// Rows may stand in any order, since they are found by name. The size must equal the number of
// rows: a larger one would add a row with an empty name, which an empty argument would match, and
// a null apply.
constexpr std::array<Switch, 21> switches = {{
    {"--ui-snapshot", true, "--ui-snapshot attend un chemin de sortie .png",
     [](SnapshotArgs& a, const std::string& v) -> Refusal {
         a.output = v;
         return std::nullopt;
     }},
    {"--open", true, "--open attend un chemin de fichier .deck",
     [](SnapshotArgs& a, const std::string& v) -> Refusal {
         a.open = v;
         return std::nullopt;
     }},
    {"--select", true, select_message,
     [](SnapshotArgs& a, const std::string& v) -> Refusal {
         const auto select = read_choice<Select>(v, select_names);
         if (!select) return std::string(select_message) + " (reçu : " + v + ")";
         a.select = *select;
         return std::nullopt;
     }},
    {"--expand-inspector", false, {}, [](SnapshotArgs& a, const std::string&) -> Refusal {
         a.expand_inspector = true;
         return std::nullopt;
     }},
    {"--inspector-scroll", true, inspector_scroll_message,
     [](SnapshotArgs& a, const std::string& v) {
         return store(a.inspector_scroll, read_finite(v), inspector_scroll_message);
     }},
    {"--edit-notes", false, {}, [](SnapshotArgs& a, const std::string&) -> Refusal {
         a.edit_notes = true;
         return std::nullopt;
     }},
    {"--set-family", true, "--set-family attend un nom de famille de police",
     [](SnapshotArgs& a, const std::string& v) -> Refusal {
         a.set_family = v;
         return std::nullopt;
     }},
    {"--font-picker", false, {}, [](SnapshotArgs& a, const std::string&) -> Refusal {
         a.font_picker = true;
         return std::nullopt;
     }},
    {"--font-filter", true, "--font-filter attend un texte de filtre",
     [](SnapshotArgs& a, const std::string& v) -> Refusal {
         a.font_filter = v;
         return std::nullopt;
     }},
    {"--shape-menu", false, {}, [](SnapshotArgs& a, const std::string&) -> Refusal {
         a.shape_menu = true;
         return std::nullopt;
     }},
    {"--chart-menu", false, {}, [](SnapshotArgs& a, const std::string&) -> Refusal {
         a.chart_menu = true;
         return std::nullopt;
     }},
    {"--context-menu", false, {}, [](SnapshotArgs& a, const std::string&) -> Refusal {
         a.context_menu = true;
         return std::nullopt;
     }},
    {"--color-picker", false, {}, [](SnapshotArgs& a, const std::string&) -> Refusal {
         a.color_picker = true;
         return std::nullopt;
     }},
    {"--set-fill", true, fill_message,
     [](SnapshotArgs& a, const std::string& v) -> Refusal {
         // The colour picker's own reader judges it, so the two never differ.
         if (!panels::color_picker::parse_hex(v)) return std::string(fill_message);
         // The text is stored, not the colour; prepare_document reads it again.
         a.set_fill = v;
         return std::nullopt;
     }},
    {"--chart-data", false, {}, [](SnapshotArgs& a, const std::string&) -> Refusal {
         a.chart_data = true;
         return std::nullopt;
     }},
    {"--chart-kind", true, chart_kind_message,
     [](SnapshotArgs& a, const std::string& v) -> Refusal {
         const auto kind = read_choice<ChartKind>(v, chart_kind_names);
         if (!kind) return std::string(chart_kind_message);
         a.chart_kind = *kind;
         return std::nullopt;
     }},
    {"--chart-data-rows", true, rows_message,
     [](SnapshotArgs& a, const std::string& v) -> Refusal {
         std::optional<std::uint64_t> rows = read_count(v);
         // A count out of range is treated like an unreadable one, so "0", "10001" and "abc" all
         // give the same message.
         if (rows && (*rows < 1 || *rows > max_chart_data_rows)) rows.reset();
         return store(a.chart_data_rows, rows, rows_message);
     }},
    {"--chart-data-scroll", true, chart_scroll_message,
     [](SnapshotArgs& a, const std::string& v) {
         return store(a.chart_data_scroll, read_finite(v), chart_scroll_message);
     }},
    {"--zoom", true, zoom_message,
     [](SnapshotArgs& a, const std::string& v) {
         // NaN fails the comparison; infinity passes and meets the zoom limit.
         std::optional<double> zoom = read_decimal(v);
         // A number too small for a double, such as "1e-400", has become 0 by now and is refused
         // too.
         if (zoom && !(*zoom > 0)) zoom.reset();
         return store(a.zoom, zoom, zoom_message);
     }},
    {"--pan", true, pan_message,
     [](SnapshotArgs& a, const std::string& v) { return store(a.pan, read_pan(v), pan_message); }},
    {"--presenter", false, {}, [](SnapshotArgs& a, const std::string&) -> Refusal {
         a.presenter = true;
         return std::nullopt;
     }},
}};

// An unknown name gives switches.size(), which parse must test before using the result as an
// index. The other callers index `given` without that test, so the names they pass must be spelled
// as in the table.
constexpr std::size_t index_of(std::string_view name) {
    return std::size_t(std::ranges::find(switches, name, &Switch::name) - switches.begin());
}

// The switches of the editor's frame, which the presenter view has no use for.
constexpr std::array<std::string_view, 17> editor_only = {
    "--select",      "--expand-inspector", "--edit-notes",   "--set-family",        "--font-picker",
    "--shape-menu",  "--chart-menu",       "--context-menu", "--color-picker",      "--set-fill",
    "--chart-data",  "--chart-kind",       "--chart-data-rows", "--chart-data-scroll", "--inspector-scroll",
    "--pan",         "--zoom",
};

// The first combination the switches given refuse, as its usage error.
std::optional<std::string> inconsistency(const SnapshotArgs& a, const std::array<bool, switches.size()>& given) {
    // Needed where a field cannot tell: chart_kind starts as Bars, so "--chart-kind bars" leaves
    // the arguments as if the switch were absent.
    const auto was_given = [&](std::string_view name) { return given[index_of(name)]; };
    // select starts as Shape, so --edit-notes is refused unless --select none is given, while
    // --color-picker and --set-fill pass with no --select.
    if (a.edit_notes && a.select != Select::None) return "--edit-notes exige --select none (contexte slide)";
    if ((a.set_family || a.font_picker) && a.select != Select::Text) {
        return "--set-family et --font-picker exigent --select text (contexte texte)";
    }
    // Needs no test of the selection, because the check above already ties --font-picker to a
    // text.
    if (a.font_filter && !a.font_picker) return "--font-filter exige --font-picker";
    if (a.color_picker && a.select != Select::Shape && a.select != Select::Text) {
        return "--color-picker exige --select shape ou --select text";
    }
    if (a.set_fill && a.select != Select::Shape) return "--set-fill exige --select shape (contexte forme)";
    if (a.chart_data && a.select != Select::Chart) return "--chart-data exige --select chart (graphique sélectionné)";
    if ((was_given("--chart-kind") || a.chart_data_rows || a.chart_data_scroll) && a.select != Select::Chart) {
        return "--chart-kind, --chart-data-rows et --chart-data-scroll exigent --select chart (graphique)";
    }
    if (a.inspector_scroll && !a.expand_inspector) return "--inspector-scroll exige --expand-inspector";
    // The message names fewer switches than the check covers; it is kept as users know it.
    if (a.presenter && std::ranges::any_of(editor_only, was_given)) {
        return "--presenter ne se combine pas avec --select, --expand-inspector, --edit-notes, --set-family, "
               "--font-picker, --shape-menu, --chart-menu, --context-menu, --color-picker, --set-fill ou "
               "--chart-data";
    }
    return std::nullopt;
}

}  // namespace

ModeParse<SnapshotArgs> parse(const Args& args) {
    // Without this test, another mode's switches would come back as unknown arguments. It also
    // finds the name where it is merely a value, which the last check sorts out.
    if (std::ranges::find(args, "--ui-snapshot") == args.end()) return NotThisMode{};
    SnapshotArgs parsed;
    std::array<bool, switches.size()> given{};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::size_t which = index_of(args[i]);
        if (which == switches.size()) return UsageError{"argument inconnu avec --ui-snapshot : " + args[i]};
        const Switch& option = switches[which];
        static const std::string no_value;
        const std::string* value = &no_value;
        if (option.takes_value) {
            // The value is taken without looking at it, so "--open --select" asks for a file named
            // "--select".
            if (++i == args.size()) return UsageError{std::string(option.message)};
            value = &args[i];
        }
        if (Refusal refused = option.apply(parsed, *value)) return UsageError{std::move(*refused)};
        given[which] = true;
    }
    if (auto refused = inconsistency(parsed, given)) return UsageError{std::move(*refused)};
    // "--ui-snapshot" was only the value of another switch.
    if (!given[index_of("--ui-snapshot")]) return NotThisMode{};
    return parsed;
}

}  // namespace brivane::app::snapshot
