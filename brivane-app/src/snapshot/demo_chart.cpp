/*
 * Builds the demonstration chart by writing it as JSON and reading that back with the chart's own
 * deserializer. demo_chart opens the object, then one of two writers fills it: points for scatter,
 * categories and values for the other kinds. The writers append to whatever object the shared
 * JsonWriter has open, so they must run between begin_object and end_object.
 */
#include "brivane-app/src/snapshot/demo_chart.hpp"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "brivane-core/src/json/json_error.hpp"
#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/stop.hpp"
#include "brivane-core/src/text/decimal.hpp"

namespace brivane::app::snapshot {
namespace {

// The value comes through a plain function pointer, so the lambdas passed in cannot capture; each
// number depends on the row index alone.
void write_values_serie(json::JsonWriter& w, std::string_view label, std::uint64_t n, double (*value)(std::uint64_t)) {
    w.begin_object().key("label").string(label).key("values").begin_array();
    for (std::uint64_t i = 0; i < n; ++i) w.number(value(i));
    w.end_array().end_object();
}

void write_points_serie(json::JsonWriter& w, std::string_view label, std::uint64_t n,
                        std::pair<double, double> (*point)(std::uint64_t)) {
    w.begin_object().key("label").string(label).key("points").begin_array();
    for (std::uint64_t i = 0; i < n; ++i) {
        const auto [x, y] = point(i);
        w.begin_array().number(x).number(y).end_array();
    }
    w.end_array().key("points_visible").boolean(true).end_object();
}

void write_scatter(json::JsonWriter& w, std::uint64_t n) {
    w.key("kind").string("scatter").key("series").begin_array();
    // Row 4 gives (4, 2), because 12 mod 10 is 2.
    write_points_serie(w, "Groupe A", n, [](std::uint64_t i) { return std::pair{double(i), double(3 * i % 10)}; });
    write_points_serie(w, "Groupe B", n,
                       [](std::uint64_t i) { return std::pair{double(i) + 0.5, double(2 * i % 8) + 0.5}; });
    w.end_array();
}

void write_categorical(json::JsonWriter& w, ChartKind kind, std::uint64_t n) {
    const bool lines = kind == ChartKind::Lines || kind == ChartKind::Area;
    const bool pie = kind == ChartKind::Pie || kind == ChartKind::Donut;
    // Area, Donut and Stacked are written under their base kind, and one extra key below sets each
    // of them apart.
    w.key("kind").string(lines ? "lines" : pie ? "pie" : "bars");
    if (kind == ChartKind::Area) w.key("area").boolean(true);
    if (kind == ChartKind::Donut) w.key("inner_ratio").number(0.5);
    if (kind == ChartKind::Stacked) w.key("stacking").string("stacked");
    w.key("categories").begin_array();
    for (std::uint64_t i = 0; i < n; ++i) {
        // Appended rather than "T" + …: GCC 12 reports a false overlap there.
        std::string name = "T";
        name += text::shortest_fixed(double(i + 1));
        w.string(name);
    }
    w.end_array().key("series").begin_array();
    write_values_serie(w, "CA", n, [](std::uint64_t i) { return 10 + double(3 * i % 20); });
    // The steps of 1.5 are not whole, hence fmod: row 7 gives 10.5 mod 10 = 0.5, so 3.5.
    write_values_serie(w, "Marge", n, [](std::uint64_t i) { return 3 + std::fmod(1.5 * double(i), 10.0); });
    w.end_array();
}

}  // namespace

chart::ChartElement demo_chart(ChartKind kind, std::uint64_t n) {
    json::JsonWriter writer = json::JsonWriter::value_builder();
    writer.begin_object();
    if (kind == ChartKind::Scatter) {
        write_scatter(writer, n);
    } else {
        write_categorical(writer, kind, n);
    }
    writer.end_object();
    auto chart = chart::ChartElement::deserialize(writer.take_value());
    // The JSON was written just above, so a refusal means the writers and the reader disagree.
    // stop must not return, since the next line takes the value.
    if (!chart) stop("the demonstration chart does not read back: " + chart.error().message);
    return std::move(*chart);
}

}  // namespace brivane::app::snapshot
