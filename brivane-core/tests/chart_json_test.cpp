/*
 * Checks how charts and their parts (series, axes, legends, value labels and enumeration tags) are
 * read from JSON and written back. Text is parsed to a JSON value and given to a deserialize
 * function; the result is compared as a value, as an error message or as rewritten text. Writing
 * has two targets: file text, which keeps a fixed field order, and held JSON values, whose keys
 * come out sorted. The tests go from defaults and errors to both written forms, and end with
 * non-finite numbers and the equality the other comparisons rest on.
 */
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "brivane-core/src/chart/chart_element.hpp"
#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/tests/golden_deck.hpp"
#include "brivane-core/tests/json_test_support.hpp"

namespace brivane::chart {
namespace {

using test::parsed;
using test::read_back;

// A NaN is unequal to itself, so a structure holding one can never be compared with its own copy.
// The tests below build a separate expected value for that reason.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

using Read = std::string (*)(std::string_view);

// The message of reading a text with Reader, or "ok".
template <auto Reader>
std::string outcome(std::string_view text) {
    // Reader is a template argument, so each instance is a plain function with the Read signature.
    // That lets readers with different result types share one table of cases.
    return test::outcome(Reader(parsed(text)));
}

const Read serie = outcome<&Serie::deserialize>;
const Read series = outcome<&deserialize_series>;
const Read axis = outcome<&Axis::deserialize>;
const Read legend = outcome<&Legend::deserialize>;
const Read labels = outcome<&ValueLabels::deserialize>;
const Read chart = outcome<&ChartElement::deserialize>;

// A chart is written only as an element kind.
std::string kind_text(const ChartElement& element) {
    // The reference wrapper holds a pointer to the element, so nothing is copied and the element
    // only has to outlive this call. It is also what puts "type":"chart" in front of the fields.
    return json::to_compact(model::KnownElementKindRef{&element});
}

// A held value written in the compact form, keys sorted.
std::string held_text(const json::JsonValue& value) {
    // The writer appends to the string it is given, so the text is complete once value returns.
    std::string out;
    json::JsonWriter::compact(out).value(value);
    return out;
}

TEST(ChartJson, MissingKeysTakeTheChartsDefaults) {
    // Only kind and series are given, the two fields without a default. Each expectation that
    // follows therefore states a default of the reader.
    const ChartElement pie = read_back<ChartElement>(R"({"type": "chart", "kind": "pie", "series": []})");
    EXPECT_EQ(pie.kind, ChartKind::Pie);
    EXPECT_EQ(pie.orientation, Orientation::Vertical);
    EXPECT_EQ(pie.stacking, Stacking::None);
    EXPECT_TRUE(pie.categories.empty());
    EXPECT_TRUE(pie.series.empty());
    EXPECT_EQ(pie.bar_width_ratio, 0.7);
    EXPECT_EQ(pie.corner_radius, 0.0);
    EXPECT_EQ(pie.inner_ratio, 0.0);
    EXPECT_FALSE(pie.area);
    EXPECT_EQ(pie.area_opacity, 0.25f);
    EXPECT_EQ(pie.value_labels, (ValueLabels{false, 0, "", ""}));
    EXPECT_EQ(pie.label_size, 18.0f);
    EXPECT_EQ(pie.legend, (Legend{true, LegendPosition::Right}));
    EXPECT_EQ(pie.axis_x, (Axis{true, std::nullopt, std::nullopt, std::nullopt, false, std::nullopt}));
    // The vertical axis differs from the horizontal one in a single field: its grid is on when the
    // key is missing.
    EXPECT_EQ(pie.axis_y, (Axis{true, std::nullopt, std::nullopt, std::nullopt, true, std::nullopt}));

    // A record given whole takes its own defaults, not the chart's.
    const ChartElement bare_axis =
        read_back<ChartElement>(R"({"type": "chart", "kind": "pie", "series": [], "axis_y": {}})");
    // An empty object counts as given, so the axis starts from Axis{} with its grid off. Compare
    // the missing axis_y above, where the grid is on.
    EXPECT_FALSE(bare_axis.axis_y.grid);
    EXPECT_EQ(bare_axis.axis_y, Axis{});

    const Serie a = read_back<Serie>(R"({"label": "A"})");
    EXPECT_EQ(a.label, "A");
    EXPECT_TRUE(a.values.empty());
    EXPECT_TRUE(a.points.empty());
    EXPECT_FALSE(a.color.has_value());
    EXPECT_EQ(a.stroke_width, 3.0);
    EXPECT_EQ(a.dash, Dash::Solid);
    EXPECT_FALSE(a.points_visible);
    EXPECT_EQ(a.point_size, 8.0);
    EXPECT_EQ(a.opacity, 1.0f);
    // An array gives the fields by position, and those after its end take the same defaults as
    // missing keys. So ["A"] equals {"label": "A"}, and a second element fills values.
    EXPECT_EQ(read_back<Serie>(R"(["A"])"), a);
    EXPECT_EQ(read_back<Serie>(R"(["A", [1, 2]])").values, (std::vector<double>{1.0, 2.0}));

    for (const char* empty : {"{}", "[]"}) {
        EXPECT_EQ(read_back<Axis>(empty), Axis{}) << empty;
        EXPECT_EQ(read_back<Legend>(empty), Legend{}) << empty;
        EXPECT_EQ(read_back<ValueLabels>(empty), ValueLabels{}) << empty;
    }
    // The fourth position is max. The two nulls before it leave title and min absent, so the order
    // of the fields is part of the format and cannot be changed freely.
    EXPECT_EQ(read_back<Axis>("[true, null, null, 100]"),
              (Axis{true, std::nullopt, std::nullopt, 100.0, false, std::nullopt}));
    EXPECT_EQ(read_back<Legend>(R"([true, "bottom"])"), (Legend{true, LegendPosition::Bottom}));
    EXPECT_EQ(read_back<Legend>("[false]"), (Legend{false, LegendPosition::Right}));
    // null means no title, while an empty string is a title that happens to be empty. The two must
    // stay distinct when read.
    EXPECT_EQ(read_back<Axis>(R"({"title": null})").title, std::nullopt);
    EXPECT_EQ(read_back<Axis>(R"({"title": ""})").title, "");
}

TEST(ChartJson, ReaderErrors) {
    // Exactly 15 values, one for each field in order. Wrapped in brackets it reads well, and with
    // one more it has 16 and must be refused.
    const std::string full_chart = R"("bars", "vertical", "none", [], [], 0.7, 0, 0, false, 0.25, {}, 18, {}, {}, {})";
    struct Case {
        Read read;
        std::string text;
        std::string_view message;
    };
    // A short array is reported with the position of the first required field it lacks, not with
    // its own length. ["bars"] has one element, but orientation, stacking and categories have
    // defaults, so the complaint comes at series, index 4. An array that is too long is reported
    // with its full count. Some cases sit just beside a limit: 255 decimals pass and 256 do not,
    // while 1e39 is a valid double but exceeds the largest 32-bit float, about 3.4e38.
    const Case cases[] = {
        // Series.
        {serie, R"(["A"])", "ok"},
        {serie, "[]", "invalid length 0, expected struct Serie with 9 elements"},
        {serie, R"(["A", [], [], null, 3, "solid", false, 8, 1, 0])",
         "invalid length 10, expected fewer elements in array"},
        {serie, R"("A")", "invalid type: string \"A\", expected struct Serie"},
        {serie, R"({"values": [1]})", "missing field `label`"},
        {serie, R"({"label": 1})", "invalid type: integer `1`, expected a string"},
        {serie, R"({"label": "A", "values": [1, null]})", "invalid type: null, expected a number"},
        {serie, R"({"label": "A", "values": {}})", "invalid type: object, expected an array"},
        {serie, R"({"label": "A", "points": [[1, 2]]})", "ok"},
        {serie, R"({"label": "A", "points": [[1, 2, 3]]})", "invalid length 3, expected an array of two numbers"},
        {serie, R"({"label": "A", "points": [[1]]})", "invalid length 1, expected an array of two numbers"},
        {serie, R"({"label": "A", "points": [{"x": 1, "y": 2}]})",
         "invalid type: object, expected an array of two numbers"},
        {serie, R"({"label": "A", "points": [[1, "2"]]})", "invalid type: string \"2\", expected a number"},
        {serie, R"({"label": "A", "color": "#0F62FE"})", "invalid type: string \"#0F62FE\", expected struct Color"},
        {serie, R"({"label": "A", "dash": "Dashed"})",
         "unknown variant `Dashed`, expected one of `solid`, `dashed`, `dotted`"},
        {serie, R"({"label": "A", "dash": {"dotted": null}})", "ok"},
        {serie, R"({"label": "A", "dash": 1})", "invalid type: integer `1`, expected variant identifier"},
        {serie, R"({"label": "A", "points_visible": 1})", "invalid type: integer `1`, expected a boolean"},
        {serie, R"({"label": "A", "stroke_width": "2"})", "invalid type: string \"2\", expected a number"},
        {serie, R"({"label": "A", "opacity": 1e39})", "invalid value: floating point `1e+39`, expected a 32-bit float"},
        // Lists of series: the first bad one wins.
        {series, "[]", "ok"},
        {series, R"({"label": "A"})", "invalid type: object, expected an array"},
        {series, R"([{"label": "A"}, 3, []])", "invalid type: integer `3`, expected struct Serie"},
        // Axes.
        {axis, "[true, null, null, 100]", "ok"},
        {axis, "[true, null, null, 100, false, 1]", "invalid type: integer `1`, expected struct Color"},
        {axis, "[true, null, null, 100, false, null, 1]", "invalid length 7, expected fewer elements in array"},
        {axis, R"("x")", "invalid type: string \"x\", expected struct Axis"},
        {axis, "null", "invalid type: null, expected struct Axis"},
        {axis, R"({"visible": null})", "invalid type: null, expected a boolean"},
        {axis, R"({"grid": null})", "invalid type: null, expected a boolean"},
        {axis, R"({"title": 3})", "invalid type: integer `3`, expected a string or null"},
        {axis, R"({"min": "0"})", "invalid type: string \"0\", expected a number"},
        {axis, R"({"max": true})", "invalid type: boolean `true`, expected a number"},
        // Legends.
        {legend, R"([true, "bottom", 3])", "invalid length 3, expected fewer elements in array"},
        {legend, "3", "invalid type: integer `3`, expected struct Legend"},
        {legend, R"({"visible": null})", "invalid type: null, expected a boolean"},
        {legend, R"({"position": "Right"})", "unknown variant `Right`, expected `right` or `bottom`"},
        {legend, R"({"position": "BOTTOM"})", "unknown variant `BOTTOM`, expected `right` or `bottom`"},
        {legend, R"({"position": {"bottom": null}})", "ok"},
        {legend, R"({"position": {"bottom": null, "right": null}})",
         "invalid value: object with 2 keys, expected an object with a single key"},
        {legend, R"({"position": 1})", "invalid type: integer `1`, expected variant identifier"},
        // Value labels.
        {labels, R"({"decimals": 255})", "ok"},
        {labels, R"({"decimals": 256})", "invalid value: integer `256`, expected an integer from 0 to 255"},
        {labels, R"({"decimals": -1})", "invalid value: integer `-1`, expected an integer from 0 to 255"},
        {labels, R"({"decimals": 2.0})", "invalid type: floating point `2.0`, expected an integer from 0 to 255"},
        {labels, R"({"prefix": null})", "invalid type: null, expected a string"},
        {labels, R"({"suffix": null})", "invalid type: null, expected a string"},
        {labels, R"([true, 1, "", "", 0])", "invalid length 5, expected fewer elements in array"},
        {labels, "true", "invalid type: boolean `true`, expected struct ValueLabels"},
        // Charts.
        {chart, "[]", "invalid length 0, expected struct ChartElement with 15 elements"},
        {chart, R"(["bars"])", "invalid length 4, expected struct ChartElement with 15 elements"},
        {chart, R"(["bars", "vertical", "none", []])",
         "invalid length 4, expected struct ChartElement with 15 elements"},
        {chart, R"(["bars", "vertical", "none", [], []])", "ok"},
        {chart, "[" + full_chart + "]", "ok"},
        {chart, "[" + full_chart + ", 1]", "invalid length 16, expected fewer elements in array"},
        {chart, "3", "invalid type: integer `3`, expected struct ChartElement"},
        {chart, "{}", "missing field `kind`"},
        {chart, R"({"series": []})", "missing field `kind`"},
        {chart, R"({"kind": "pie"})", "missing field `series`"},
        {chart, R"({"type": "chart", "kind": "pie", "series": []})", "ok"},
        {chart, R"({"kind": "Bars", "series": []})",
         "unknown variant `Bars`, expected one of `bars`, `lines`, `pie`, `scatter`"},
        {chart, R"({"kind": {"scatter": null}, "series": []})", "ok"},
        {chart, R"({"kind": {"scatter": 1}, "series": []})", "invalid type: integer `1`, expected null"},
        {chart, R"({"kind": "pie", "series": [], "orientation": "Vertical"})",
         "unknown variant `Vertical`, expected `vertical` or `horizontal`"},
        {chart, R"({"kind": "pie", "series": [], "stacking": "stack"})",
         "unknown variant `stack`, expected `none` or `stacked`"},
        {chart, R"({"kind": "pie", "series": {}})", "invalid type: object, expected an array"},
        {chart, R"({"kind": "pie", "series": [{"label": "A"}, []]})",
         "invalid length 0, expected struct Serie with 9 elements"},
        {chart, R"({"kind": "pie", "series": [], "categories": [1]})", "invalid type: integer `1`, expected a string"},
        {chart, R"({"kind": "pie", "series": [], "area": 1})", "invalid type: integer `1`, expected a boolean"},
        {chart, R"({"kind": "pie", "series": [], "bar_width_ratio": null})", "invalid type: null, expected a number"},
        {chart, R"({"kind": "pie", "series": [], "label_size": 1e39})",
         "invalid value: floating point `1e+39`, expected a 32-bit float"},
        {chart, R"({"kind": "pie", "series": [], "axis_x": "x"})",
         "invalid type: string \"x\", expected struct Axis"},
        {chart, R"({"kind": "pie", "series": [], "axis_y": 3})", "invalid type: integer `3`, expected struct Axis"},
        {chart, R"({"kind": "pie", "series": [], "legend": [true, "bottom", 3]})",
         "invalid length 3, expected fewer elements in array"},
        {chart, R"({"kind": "pie", "series": [], "value_labels": {"decimals": 256}})",
         "invalid value: integer `256`, expected an integer from 0 to 255"},
    };
    for (const Case& c : cases) {
        // The input text is printed with a failure, since the table has no labels and the message
        // alone may belong to several cases.
        EXPECT_EQ(c.read(c.text), c.message) << c.text;
    }
}

// Each input read and written again in the compact form gives the expected text.
template <class T>
std::string rewritten(std::string_view text) {
    // Serves the types that can be written on their own. Charts need the wrapper of kind_text,
    // hence the separate function below.
    return json::to_compact(read_back<T>(text));
}

std::string chart_rewritten(std::string_view text) { return kind_text(read_back<ChartElement>(text)); }

TEST(ChartJson, RewrittenForms) {
    const Read serie_out = rewritten<Serie>;
    const Read axis_out = rewritten<Axis>;
    const Read legend_out = rewritten<Legend>;
    const Read labels_out = rewritten<ValueLabels>;
    // points and color are missing here because an empty list of points and an absent colour are
    // not written, whereas an empty values list is.
    const std::string minimal_serie =
        R"({"label":"A","values":[],"stroke_width":3.0,"dash":"solid","points_visible":false,"point_size":8.0,)"
        R"("opacity":1.0})";
    // Shared by both chart cases, since neither gives these records. The trailing comma belongs to
    // it, as the axes always follow in the expected text.
    const std::string default_records = R"("value_labels":{"visible":false,"decimals":0,"prefix":"","suffix":""},)"
                                        R"("label_size":18.0,"legend":{"visible":true,"position":"right"},)";
    struct Case {
        Read rewrite;
        std::string in;
        std::string out;
    };
    // The inputs mix key order, array forms, tags written as objects and unknown keys such as
    // "extra" and "shadow". The output must show none of that: fields in their fixed order, whole
    // numbers given as 2 written as 2.0, and unknown keys dropped. In the last case axis_y is {},
    // so its grid comes out false, while the first chart leaves it out and gets true.
    const Case cases[] = {
        {serie_out, R"({"label": "A"})", minimal_serie},
        {serie_out, R"(["A"])", minimal_serie},
        {serie_out, R"({"label": "A", "color": null, "extra": [1]})", minimal_serie},
        {serie_out, R"(["A", [1, 2]])",
         R"({"label":"A","values":[1.0,2.0],"stroke_width":3.0,"dash":"solid","points_visible":false,)"
         R"("point_size":8.0,"opacity":1.0})"},
        {serie_out,
         R"({"opacity": 0.8, "points": [[1, 2]], "dash": {"dotted": null}, "stroke_width": 2, "label": "A",
             "color": [1, 2, 3, 4], "points_visible": true, "point_size": 5.5})",
         R"({"label":"A","values":[],"points":[[1.0,2.0]],"color":{"r":1,"g":2,"b":3,"a":4},"stroke_width":2.0,)"
         R"("dash":"dotted","points_visible":true,"point_size":5.5,"opacity":0.8})"},
        {axis_out, "{}", R"({"visible":true,"grid":false})"},
        {axis_out, R"({"visible": false, "other": {"grid": true}})", R"({"visible":false,"grid":false})"},
        {axis_out, R"({"title": "T", "min": 0})", R"({"visible":true,"title":"T","min":0.0,"grid":false})"},
        {axis_out, R"({"title": "", "min": null, "max": 5})", R"({"visible":true,"title":"","max":5.0,"grid":false})"},
        {axis_out, "[true, null, null, 100]", R"({"visible":true,"max":100.0,"grid":false})"},
        {legend_out, "[]", R"({"visible":true,"position":"right"})"},
        {legend_out, R"({"position": {"bottom": null}})", R"({"visible":true,"position":"bottom"})"},
        {labels_out, R"([true, 255, "~", "%"])", R"({"visible":true,"decimals":255,"prefix":"~","suffix":"%"})"},
        {chart_rewritten, R"(["bars", "vertical", "none", [], []])",
         R"({"type":"chart","kind":"bars","orientation":"vertical","stacking":"none","categories":[],"series":[],)"
         R"("bar_width_ratio":0.7,"corner_radius":0.0,"inner_ratio":0.0,"area":false,"area_opacity":0.25,)" +
             default_records + R"("axis_x":{"visible":true,"grid":false},"axis_y":{"visible":true,"grid":true}})"},
        {chart_rewritten,
         R"({"type": "chart", "kind": {"scatter": null}, "series": [["A"]], "stacking": "stacked",
             "orientation": "horizontal", "categories": ["a", "b"], "area": true, "area_opacity": 0.3,
             "inner_ratio": 0.5, "axis_y": {}, "shadow": true})",
         R"({"type":"chart","kind":"scatter","orientation":"horizontal","stacking":"stacked","categories":["a","b"],)"
         R"("series":[)" +
             minimal_serie +
             R"(],"bar_width_ratio":0.7,"corner_radius":0.0,"inner_ratio":0.5,"area":true,"area_opacity":0.3,)" +
             default_records + R"("axis_x":{"visible":true,"grid":false},"axis_y":{"visible":true,"grid":false}})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.rewrite(c.in), c.out) << c.in;
    }
}

TEST(ChartJson, ValuesForOverrides) {
    // The opacity is chosen because 0.8 has no exact binary form, so the 32-bit value and its
    // widened double print differently. The colour is given as an array and comes back as an
    // object.
    Serie sales = read_back<Serie>(R"({"label": "Ventes", "values": [1, 2.5], "opacity": 0.8,
                                       "color": [15, 98, 254, 255], "points": [[1, 2]]})");
    const std::vector<Serie> list = {sales, read_back<Serie>(R"(["Coûts"])")};
    // In a held value the 32-bit opacity has become a double, so it prints as 0.800000011920929.
    // Keys are sorted at each level, a, b, g, r in the colour for instance.
    const std::string held = held_text(json::to_json_value(list));
    EXPECT_EQ(held,
              R"([{"color":{"a":255,"b":254,"g":98,"r":15},"dash":"solid","label":"Ventes",)"
              R"("opacity":0.800000011920929,"point_size":8.0,"points":[[1.0,2.0]],"points_visible":false,)"
              R"("stroke_width":3.0,"values":[1.0,2.5]},)"
              R"({"dash":"solid","label":"Coûts","opacity":1.0,"point_size":8.0,"points_visible":false,)"
              R"("stroke_width":3.0,"values":[]}])");
    // Read once from the printed text and once from the value itself. Narrowing the double to 32
    // bits gives back the same float, so both lists must be equal.
    EXPECT_EQ(deserialize_series(parsed(held)), list);
    EXPECT_EQ(deserialize_series(json::to_json_value(list)), list);
    // The file form keeps the 32-bit digits; both read back to the same value.
    EXPECT_NE(json::to_compact(sales).find(R"("opacity":0.8})"), std::string::npos);
    // The text says 0.8, and reading it as a 32-bit float gives exactly 0.8f, so the shorter form
    // loses nothing.
    EXPECT_EQ(read_back<Serie>(json::to_compact(sales)).opacity, 0.8f);

    // Each optional field is set, so each one must appear in the text below; 0x88 shows there as
    // 136. The min of 0.0 also shows that a zero bound is written and not mistaken for an absent
    // one.
    const Axis axis{true, "Titre", 0.0, 100.0, true, Color{0x88, 0x88, 0x88, 0xFF}};
    EXPECT_EQ(held_text(json::to_json_value(axis)),
              R"({"grid":true,"grid_color":{"a":255,"b":136,"g":136,"r":136},"max":100.0,"min":0.0,)"
              R"("title":"Titre","visible":true})");
    EXPECT_EQ(Axis::deserialize(json::to_json_value(axis)), axis);
    // Absent optional fields leave no key at all in the held value, not even a null.
    EXPECT_EQ(held_text(json::to_json_value(Axis{})), R"({"grid":false,"visible":true})");
    // A file written before grid colours, or with a null one, reads the painter's grey.
    EXPECT_EQ(read_back<Axis>(R"({"visible": true, "grid": true})").grid_color, std::nullopt);
    EXPECT_EQ(read_back<Axis>(R"({"grid": true, "grid_color": null})").grid_color, std::nullopt);
    EXPECT_EQ(read_back<Axis>(R"({"grid": true, "grid_color": [136, 136, 136, 255]})").grid_color,
              (Color{0x88, 0x88, 0x88, 0xFF}));

    const Legend bottom{false, LegendPosition::Bottom};
    EXPECT_EQ(held_text(json::to_json_value(bottom)), R"({"position":"bottom","visible":false})");
    EXPECT_EQ(Legend::deserialize(json::to_json_value(bottom)), bottom);

    const ValueLabels labels{true, 2, "≈", " %"};
    EXPECT_EQ(held_text(json::to_json_value(labels)), R"({"decimals":2,"prefix":"≈","suffix":" %","visible":true})");
    // The suffix starts with a space and the prefix is not ASCII; both have to come back
    // unchanged, without trimming or escaping.
    EXPECT_EQ(ValueLabels::deserialize(json::to_json_value(labels)), labels);
}

// Every tag is written as itself and read from the string and from {"tag": null}.
template <class E, auto Reader>
void expect_tags(const std::vector<std::pair<E, std::string>>& tags) {
    for (const auto& [value, tag] : tags) {
        // The written form is always the bare string. The object form with a null is accepted when
        // reading but is not produced.
        EXPECT_EQ(held_text(json::to_json_value(value)), "\"" + tag + "\"");
        // Reader returns a result that may hold an error. It equals the plain value only if it
        // succeeded with that value, so no separate check for success is needed.
        EXPECT_EQ(Reader(parsed("\"" + tag + "\"")), value) << tag;
        EXPECT_EQ(Reader(parsed("{\"" + tag + "\": null}")), value) << tag;
    }
}

TEST(ChartJson, EnumerationTags) {
    // The tags are the spelling used in saved files, so renaming one here would mean that existing
    // documents no longer read. A new enumerator has to be added to its list by hand, as nothing
    // walks the enumeration.
    expect_tags<ChartKind, &deserialize_chart_kind>({{ChartKind::Bars, "bars"},
                                                     {ChartKind::Lines, "lines"},
                                                     {ChartKind::Pie, "pie"},
                                                     {ChartKind::Scatter, "scatter"}});
    expect_tags<Orientation, &deserialize_orientation>(
        {{Orientation::Vertical, "vertical"}, {Orientation::Horizontal, "horizontal"}});
    expect_tags<Stacking, &deserialize_stacking>({{Stacking::None, "none"}, {Stacking::Stacked, "stacked"}});
    expect_tags<Dash, &deserialize_dash>({{Dash::Solid, "solid"}, {Dash::Dashed, "dashed"}, {Dash::Dotted, "dotted"}});
    expect_tags<LegendPosition, &deserialize_legend_position>(
        {{LegendPosition::Right, "right"}, {LegendPosition::Bottom, "bottom"}});
}

TEST(ChartJson, NonFiniteNumbersAreWrittenAsFallbacksAndReadBack) {
    // NaN and both infinities are spread over numbers in lists, plain fields, 32-bit fields and
    // axis bounds, because these do not share one fallback.
    Serie odd;
    odd.label = "odd";
    odd.values = {1, inf, nan};
    odd.points = {{nan, -inf}, {1, 2}};
    odd.stroke_width = nan;
    odd.point_size = inf;
    odd.opacity = std::numeric_limits<float>::quiet_NaN();
    ChartElement lines;
    lines.kind = ChartKind::Lines;
    lines.series = {odd};
    lines.bar_width_ratio = -inf;
    lines.corner_radius = nan;
    lines.inner_ratio = inf;
    lines.area_opacity = std::numeric_limits<float>::infinity();
    lines.label_size = std::numeric_limits<float>::quiet_NaN();
    lines.axis_x.min = -inf;
    lines.axis_y.max = nan;

    // Starts as a copy, so fields that are not touched stay equal. Each field made non-finite
    // above has to be replaced below, since a NaN left in would make the comparisons fail even for
    // a correct reader.
    ChartElement expected = lines;
    // A reference into the vector of expected, so nothing may be added to that vector while it is
    // in use.
    Serie& clean = expected.series[0];
    // Numbers inside lists become 0 and keep their place, so the list does not get shorter and the
    // later values still match their categories. Single fields take their default instead, 3.0 for
    // the stroke width for example.
    clean.values = {1, 0, 0};
    clean.points = {{0, 0}, {1, 2}};
    clean.stroke_width = 3.0;
    clean.point_size = 8.0;
    clean.opacity = 1.0f;
    expected.bar_width_ratio = 0.7;
    expected.corner_radius = 0.0;
    expected.inner_ratio = 0.0;
    expected.area_opacity = 0.25f;
    expected.label_size = 18.0f;
    // A bound has no numeric fallback: a replacement of 0 would fix the scale at a wrong place,
    // whereas an absent one reads as not set.
    expected.axis_x.min.reset();
    expected.axis_y.max.reset();

    const std::string text = kind_text(lines);
    // Looks for fragments because the first lines of the chart are of no interest here. Each
    // fragment keeps the neighbouring fields, so a value replaced under the wrong key is noticed.
    for (const char* part : {
             R"("values":[1.0,0.0,0.0],"points":[[0.0,0.0],[1.0,2.0]],"stroke_width":3.0,"dash":"solid",)"
             R"("points_visible":false,"point_size":8.0,"opacity":1.0})",
             R"("bar_width_ratio":0.7,"corner_radius":0.0,"inner_ratio":0.0,"area":false,"area_opacity":0.25,)",
             R"("label_size":18.0,)",
             // A bound is the one number written as null: it reads back absent.
             R"("axis_x":{"visible":true,"min":null,"grid":false},"axis_y":{"visible":true,"max":null,"grid":true}})",
         }) {
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    }

    // The whole deck reads back, in each of the three writings.
    model::Deck deck = model::Deck::make("t");
    deck.slides[0].elements.push_back(model::Element::make({0, 0, 10, 10, 0}, lines));
    // Copied from the first deck instead of being built again, so the two differ in nothing but
    // the chart, which the next line replaces.
    model::Deck clean_deck = deck;
    clean_deck.slides[0].elements[0].kind = model::KnownElementKind(expected);
    EXPECT_EQ(read_back<model::Deck>(json::to_indented(deck)), clean_deck);
    EXPECT_EQ(read_back<model::Deck>(json::to_compact(deck)), clean_deck);
    // This path goes through the held value without any text, so the fallbacks must be applied
    // when the value is built and not only by the text writer.
    EXPECT_EQ(model::Deck::deserialize(json::to_json_value(deck)), clean_deck);
    EXPECT_EQ(deserialize_series(json::to_json_value(lines.series)), expected.series);
    // Checks the bound without the text in between: max was NaN, and it has to read back as
    // absent.
    EXPECT_EQ(Axis::deserialize(json::to_json_value(lines.axis_y)), expected.axis_y);
}

TEST(ChartJson, EqualityAndCopies) {
    const model::Deck deck = test::golden_deck();
    // A reference into the golden deck, which is const. Any change seen through it later could
    // only come from storage shared with a copy.
    const model::Element& original = deck.slides[1].elements[0];
    model::Element copy = original;
    EXPECT_EQ(copy, original);
    // Goes through two variants and the Box to reach the chart itself. std::get throws if another
    // kind is held, so a golden deck whose first element on this slide is no chart stops the test
    // here.
    auto chart_of = [](model::Element& element) -> ChartElement& {
        return *std::get<Box<ChartElement>>(std::get<model::KnownElementKind>(element.kind));
    };
    // Writes through the Box of the copy. If copying an element shared the chart instead of
    // duplicating it, the original would change too; the check for 12.5 two steps below would then
    // fail.
    chart_of(copy).series[0].values[0] = 99;
    EXPECT_NE(copy, original);
    EXPECT_EQ(std::get<Box<ChartElement>>(std::get<model::KnownElementKind>(original.kind))->series[0].values[0],
              12.5);
    // Assignment has to replace the changed chart as a whole, which is a different path from the
    // copy construction above.
    copy = original;
    EXPECT_EQ(copy, original);
    // copy is not used after this, as its state once moved from is not something to rely on.
    model::Element moved = std::move(copy);
    EXPECT_EQ(moved, original);

    Serie with_nan;
    with_nan.values = {nan};
    // Equality follows the rules for floating point down to each value. A shortcut that compared
    // addresses or raw bytes would call this object equal to itself and fail here.
    EXPECT_NE(with_nan, with_nan);
    Serie coloured;
    // All four channels are zero, yet a colour that is set must differ from none at all. The same
    // holds for the bound 0.0 and the empty title below.
    coloured.color = Color{0, 0, 0, 0};
    EXPECT_NE(coloured, Serie{});
    // The NaN sits inside an optional here, so the comparison has to look at the value held and
    // not only at whether there is one.
    const Axis nan_bound{true, std::nullopt, nan, std::nullopt, false, std::nullopt};
    EXPECT_NE(nan_bound, nan_bound);
    EXPECT_NE((Axis{true, std::nullopt, 0.0, std::nullopt, false, std::nullopt}), Axis{});
    EXPECT_NE((Axis{true, "", std::nullopt, std::nullopt, false, std::nullopt}), Axis{});
    ChartElement chart_with_nan;
    // The chart's own comparison must include this field as well, and not just its series and
    // records.
    chart_with_nan.inner_ratio = nan;
    EXPECT_NE(chart_with_nan, chart_with_nan);
}

}  // namespace
}  // namespace brivane::chart
