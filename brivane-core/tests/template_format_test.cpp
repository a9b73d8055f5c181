#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include <gtest/gtest.h>

#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/template/format.hpp"
#include "brivane-core/tests/json_test_support.hpp"

namespace brivane::tmpl {
namespace {

constexpr std::string_view golden_path = "brivane-core/tests/data/template.json";

TemplateItem item(std::string key, TemplateTransform transform, TemplateKind kind) {
    TemplateItem out;
    out.key = std::move(key);
    out.transform = transform;
    out.kind = std::move(kind);
    return out;
}

TemplateTransform frame(double x, double y, Dim w, Dim h) {
    return TemplateTransform{x, y, w, h, 0.0};
}

TemplateText text(std::string content, std::string family, float size, model::FontWeight weight, ColorRef color,
                  model::TextAlign align) {
    return TemplateText{std::move(content), std::move(family), size, weight, std::move(color), align};
}

// The template of data/template.json: every construct of the format once.
Template golden_template() {
    using model::FontWeight;
    using model::TextAlign;
    Template t;
    t.format_version = "0.3.0";
    t.id = "golden";
    t.name = "Tout en un";
    t.description = "Chaque construction du format, une fois : \"guillemets\" et \\ compris";
    t.size = {1280, 720};

    SlotDef::List points{1, 4, {}};
    points.item = {{"detail", SlotDef{SlotDef::Text{false}}}, {"label", SlotDef{SlotDef::Text{true}}}};
    t.slots = {
        {"donnees", SlotDef{SlotDef::Data{true, "mois", {"ventes", "marge"}, 1, 12}}},
        {"points", SlotDef{std::move(points)}},
        {"titre", SlotDef{SlotDef::Text{true}}},
    };

    t.elements.push_back({item("titre", frame(96, 64, Dim{1088.0}, Dim{120.5}),
                               {text("$slots.titre", "$fonts.display", 54.5f, FontWeight::Bold, {"$colors.text"},
                                     TextAlign::Left)})});

    TemplateShape hexagon{model::ShapeKind::from_tag("hexagon"), ColorRef{Color{15, 98, 254, 255}},
                          TemplateStroke{{"$colors.accent"}, 2.0}, 12.0};
    TemplateItem background = item("fond", {-20, 600, Dim{400.0}, Dim{80.0}, 2.5}, {hexagon});
    background.opacity = 0.5f;
    background.locked = true;
    t.elements.push_back({background});

    RepeatZone zone{"points", {96, 220, 520, 440}, Direction::Column, 16, {}};
    TemplateShape dot{model::ShapeKind::from_tag("ellipse"), std::nullopt, std::nullopt, 0.0};
    zone.elements.push_back({item("puce", frame(0, 12, Dim{24.0}, Dim{24.0}), {dot})});
    zone.elements.push_back({item("label", frame(40, 0, Dim{Dim::Fill{}}, Dim{Dim::Fill{}}),
                                  {text("$item.label", "Inter", 0.1f, FontWeight::Regular, {Color{24, 27, 41, 255}},
                                        TextAlign::Center)})});
    t.elements.push_back({std::move(zone)});

    t.elements.push_back({item("logo", frame(1120, 620, Dim{96.0}, Dim{48.0}), {TemplateImage{"$slots.logo"}})});

    TemplateChart chart;
    chart.data = "$slots.donnees";
    chart.kind = chart::ChartKind::Lines;
    chart.orientation = chart::Orientation::Horizontal;
    chart.stacking = chart::Stacking::Stacked;
    chart.bar_width_ratio = 0.5;
    chart.corner_radius = 4;
    chart.area = true;
    chart.area_opacity = 0.1f;
    chart.value_labels = {true, 1, "", " %"};
    chart.label_size = 14;
    chart.legend = {true, chart::LegendPosition::Bottom};
    chart.axis_x = {true, "Mois", std::nullopt, std::nullopt, false, std::nullopt};
    chart.axis_y = {false, std::nullopt, 0.0, 100.0, true, std::nullopt};
    t.elements.push_back({item("graphique", frame(660, 220, Dim{520.0}, Dim{440.0}), {std::move(chart)})});
    return t;
}

// "ok", or the refusal's variant and text.
std::string failure(std::string_view text) {
    auto read = Template::from_json(text);
    if (read) return "ok";
    if (const auto* version = std::get_if<TemplateParseError::UnsupportedVersion>(&read.error().reason)) {
        return "UnsupportedVersion: " + version->version;
    }
    return "Malformed: " + std::get<TemplateParseError::Malformed>(read.error().reason).message;
}

// A template of a version that reads, with these slots and elements.
std::string with(std::string_view slots, std::string_view elements) {
    return R"({"format_version": "0.2.0", "id": "t", "name": "T", "slots": )" + std::string(slots) +
           R"(, "elements": [)" + std::string(elements) + "]}";
}
std::string with_slots(std::string_view slots) { return with(slots, ""); }
std::string with_elements(std::string_view elements) { return with("{}", elements); }
std::string with_transform(std::string_view transform) {
    return with_elements(R"({"key": "k", "transform": )" + std::string(transform) +
                         R"(, "kind": {"type": "image", "asset": "a"}})");
}
std::string with_kind(std::string_view kind) {
    return with_elements(R"({"key": "k", "transform": [0, 0, 1, 1], "kind": )" + std::string(kind) + "}");
}
std::string with_zone(std::string_view zone) { return with_elements(R"({"repeat": )" + std::string(zone) + "}"); }
std::string with_direction(std::string_view direction) {
    return with_zone(R"({"slot": "p", "zone": [0, 0, 1, 1], "elements": [], "direction": )" + std::string(direction) +
                     "}");
}
std::string with_text_color(std::string_view color) {
    return with_kind(R"({"type": "text", "content": "", "font_family": "", "font_size": 1, "weight": "bold",
                         "align": "left", "color": )" +
                     std::string(color) + "}");
}

Template read_template(std::string_view text) {
    auto read = Template::from_json(text);
    EXPECT_TRUE(read.has_value()) << text << ": " << (read ? "" : read.error().debug());
    return read ? *read : Template{};
}

// The template written in the compact form.
std::string template_rewritten(std::string_view text) { return json::to_compact(read_template(text)); }

TEST(TemplateJson, GoldenFileIsWrittenByteForByte) {
    EXPECT_EQ(json::to_indented(golden_template()), test::read_source_file(golden_path));
}

TEST(TemplateJson, GoldenFileReadsBackEqualAndIsRewrittenUnchanged) {
    const std::string golden = test::read_source_file(golden_path);
    const Template read = read_template(golden);
    EXPECT_EQ(read, golden_template());
    EXPECT_EQ(json::to_indented(read), golden);
}

TEST(TemplateJson, Refusals) {
    struct Case {
        std::string text;
        std::string outcome;
    };
    const std::string nested(600, '[');
    const Case cases[] = {
        // The version, before anything else.
        {"{}", "Malformed: missing format_version"},
        {"[]", "Malformed: missing format_version"},
        {"null", "Malformed: missing format_version"},
        {"0.2", "Malformed: missing format_version"},
        {R"("0.2")", "Malformed: missing format_version"},
        {R"({"format_version": 0.2})", "Malformed: missing format_version"},
        {R"({"format_version": null, "id": "t"})", "Malformed: missing format_version"},
        {R"({"format_version": ""})", "UnsupportedVersion: "},
        {R"({"format_version": "0"})", "UnsupportedVersion: 0"},
        {R"({"format_version": "1.0"})", "UnsupportedVersion: 1.0"},
        {R"({"format_version": " 0.2"})", "UnsupportedVersion:  0.2"},
        {R"({"format_version": "2.0", "elements": 7})", "UnsupportedVersion: 2.0"},
        {R"({"format_version": "0.9"})", "Malformed: missing field `id`"},
        {R"({"format_version": "0.9", "id": "t", "elements": []})", "Malformed: missing field `name`"},
        {R"({"format_version": "0.9", "id": "t", "name": "T"})", "Malformed: missing field `elements`"},
        {nested, "Malformed: JSON nested deeper than 512 levels"},
        // Template fields.
        {R"({"format_version": "0.2", "id": "t", "name": "T", "elements": [], "description": 3})",
         "Malformed: invalid type: integer `3`, expected a string or null"},
        {R"({"format_version": "0.2", "id": "t", "name": "T", "elements": {}})",
         "Malformed: invalid type: object, expected an array"},
        {with_slots("[]"), "Malformed: invalid type: array, expected a map"},
        // Elements.
        {with_elements(R"({"repeat": null, "key": "a"})"), "Malformed: invalid type: null, expected struct RepeatZone"},
        {with_elements(R"({"repeat": "x"})"), "Malformed: invalid type: string \"x\", expected struct RepeatZone"},
        {with_elements("3"), "Malformed: invalid type: integer `3`, expected struct TemplateItem"},
        {with_elements("null"), "Malformed: invalid type: null, expected struct TemplateItem"},
        {with_elements(R"({"key": "k"})"), "Malformed: missing field `transform`"},
        {with_elements(R"({"kind": {"type": "image", "asset": "a"}})"), "Malformed: missing field `key`"},
        {with_transform(R"({"w": 1, "h": 1})"), "Malformed: missing field `x`"},
        {with_transform(R"({"x": 1, "y": 1, "rotation": 1})"), "Malformed: missing field `w`"},
        {with_zone(R"({"elements": []})"), "Malformed: missing field `slot`"},
        {with_zone(R"({"slot": "p", "elements": []})"), "Malformed: missing field `zone`"},
        {with_zone(R"({"slot": "p", "zone": {"w": 1}, "elements": []})"), "Malformed: missing field `x`"},
        {with_zone(R"({"slot": "p", "zone": [0, 0, 1, 1]})"), "Malformed: missing field `direction`"},
        // Dimensions.
        {with_transform(R"({"x": 0, "y": 0, "w": "Fill", "h": 1})"),
         R"(Malformed: invalid dimension "Fill": expected a number or "fill")"},
        {with_transform(R"({"x": 0, "y": 0, "w": 1, "h": "a\"b\\"})"),
         R"(Malformed: invalid dimension "a\"b\\": expected a number or "fill")"},
        {with_transform(R"({"x": 0, "y": 0, "w": null, "h": 1})"),
         "Malformed: data did not match any variant of untagged enum Repr"},
        {with_transform(R"({"x": 0, "y": 0, "w": true, "h": 1})"),
         "Malformed: data did not match any variant of untagged enum Repr"},
        {with_transform(R"({"x": 0, "y": 0, "w": [], "h": 1})"),
         "Malformed: data did not match any variant of untagged enum Repr"},
        {with_transform(R"({"x": 0, "y": 0, "w": {"fill": null}, "h": 1})"),
         "Malformed: data did not match any variant of untagged enum Repr"},
        {with_transform(R"({"x": "fill", "y": 0, "w": 1, "h": 1})"),
         "Malformed: invalid type: string \"fill\", expected a number"},
        // Directions.
        {with_direction(R"("Row")"), "Malformed: unknown variant `Row`, expected `row` or `column`"},
        {with_direction(R"({"row": 1})"), "Malformed: invalid type: integer `1`, expected null"},
        {with_direction("0"), "Malformed: invalid type: integer `0`, expected variant identifier"},
        // Slot tags and bounds.
        {with_slots(R"({"a": {"type": "Text"}})"),
         "Malformed: unknown variant `Text`, expected one of `text`, `list`, `data`"},
        {with_slots(R"({"a": {"type": 0}})"), "Malformed: invalid type: integer `0`, expected variant identifier"},
        {with_slots(R"({"a": {"required": true}})"), "Malformed: missing field `type`"},
        {with_slots(R"({"a": []})"), "Malformed: missing field `type`"},
        {with_slots(R"({"a": "text"})"),
         "Malformed: invalid type: string \"text\", expected internally tagged enum SlotDef"},
        {with_slots(R"({"a": {"type": "list", "min": 1, "max": 2, "item": {"f": {"type": 3}}}})"),
         "Malformed: invalid value: integer `3`, expected variant index 0 <= i < 3"},
        {with_slots(R"({"a": {"type": "list", "min": 1, "max": 2, "item": {"f": {"type": "Text"}}}})"),
         "Malformed: unknown variant `Text`, expected one of `text`, `list`, `data`"},
        {with_slots(R"({"a": {"type": "list", "min": -1, "max": 2, "item": {}}})"),
         "Malformed: invalid value: integer `-1`, expected a non-negative integer"},
        {with_slots(R"({"a": {"type": "list", "min": 1.5, "max": 2, "item": {}}})"),
         "Malformed: invalid type: floating point `1.5`, expected a non-negative integer"},
        {with_slots(R"({"a": {"type": "list", "min": 1, "max": 1.0, "item": {}}})"),
         "Malformed: invalid type: floating point `1.0`, expected a non-negative integer"},
        {with_slots(R"({"a": {"type": "list"}})"), "Malformed: missing field `min`"},
        {with_slots(R"({"a": {"type": "list", "min": 1, "item": {}}})"), "Malformed: missing field `max`"},
        {with_slots(R"({"a": {"type": "data", "min": 1, "max": 1}})"), "Malformed: missing field `category`"},
        {with_slots(R"({"a": {"type": "data", "category": "c", "max": 1}})"), "Malformed: missing field `series`"},
        {with_slots(R"({"a": {"type": "text", "required": 1}})"),
         "Malformed: invalid type: integer `1`, expected a boolean"},
        // Kinds.
        {with_kind(R"({"type": "Text"})"), "Malformed: unknown variant `Text`, expected one of `text`, `shape`, "
                                           "`image`, `chart`"},
        {with_kind(R"({"type": "line"})"), "Malformed: unknown variant `line`, expected one of `text`, `shape`, "
                                           "`image`, `chart`"},
        {with_kind(R"({"asset": "a"})"), "Malformed: missing field `type`"},
        {with_kind("[]"), "Malformed: missing field `type`"},
        {with_kind(R"("text")"), "Malformed: invalid type: string \"text\", expected internally tagged enum TemplateKind"},
        {with_kind("null"), "Malformed: invalid type: null, expected internally tagged enum TemplateKind"},
        {with_kind(R"({"type": "chart"})"), "Malformed: missing field `data`"},
        {with_kind(R"({"type": "chart", "data": "$slots.d"})"), "Malformed: missing field `kind`"},
        {with_kind(R"({"type": "chart", "data": "$slots.d", "kind": "Bars"})"),
         "Malformed: unknown variant `Bars`, expected one of `bars`, `lines`, `pie`, `scatter`"},
        {with_kind(R"({"type": "text", "content": "", "font_family": "", "font_size": 1, "weight": "bold",
                        "color": "$colors.text"})"),
         "Malformed: missing field `align`"},
        {with_kind(R"({"type": "shape", "shape": "rectangle", "stroke": "x"})"),
         "Malformed: invalid type: string \"x\", expected struct TemplateStroke"},
        {with_kind(R"({"type": "shape", "shape": "rectangle", "stroke": {"color": "$colors.text"}})"),
         "Malformed: missing field `width`"},
        {with_kind(R"({"type": "shape", "shape": 1})"), "Malformed: invalid type: integer `1`, expected a string"},
        {with_kind(R"({"type": "image", "asset": null})"), "Malformed: invalid type: null, expected a string"},
        {with_text_color("[15, 98, 254]"), "Malformed: data did not match any variant of untagged enum ColorRef"},
        {with_text_color("[15, 98, 254, 256]"), "Malformed: data did not match any variant of untagged enum ColorRef"},
        {with_text_color("null"), "Malformed: data did not match any variant of untagged enum ColorRef"},
        {with_text_color("7"), "Malformed: data did not match any variant of untagged enum ColorRef"},
        // Numbers that do not fit a 32-bit float do not read.
        {with_kind(R"({"type": "text", "content": "", "font_family": "", "font_size": 1e39, "weight": "bold",
                        "color": "$colors.text", "align": "left"})"),
         "Malformed: invalid value: floating point `1e+39`, expected a 32-bit float"},
        {with_kind(R"({"type": "text", "content": "", "font_family": "", "font_size": null, "weight": "bold",
                        "color": "$colors.text", "align": "left"})"),
         "Malformed: invalid type: null, expected a 32-bit float"},
        {with_elements(R"({"key": "k", "transform": [0, 0, 1, 1], "opacity": -1e39,
                           "kind": {"type": "image", "asset": "a"}})"),
         "Malformed: invalid value: floating point `-1e+39`, expected a 32-bit float"},
        // Array forms that stop too early, or run on.
        {with_elements(R"(["k", [0, 0, 1, 1], 1, false])"),
         "Malformed: invalid length 4, expected struct TemplateItem with 5 elements"},
        {with_zone(R"(["p", [0, 0, 1, 1], "row", 0])"),
         "Malformed: invalid length 4, expected struct RepeatZone with 5 elements"},
        {with_zone(R"(["p", [0, 0, 1], "row", 0, []])"),
         "Malformed: invalid length 3, expected struct Zone with 4 elements"},
        {with_transform("[0, 0, 1]"), "Malformed: invalid length 3, expected struct TemplateTransform with 5 elements"},
        {with_transform("[0, 0, 1, 1, 0, 0]"), "Malformed: invalid length 6, expected fewer elements in array"},
        {with_slots(R"({"a": ["text", true, 1]})"), "Malformed: invalid length 2, expected fewer elements in array"},
        {with_slots(R"({"a": ["list", 1, 2]})"),
         "Malformed: invalid length 2, expected struct variant SlotDef::List with 3 elements"},
        {with_slots(R"({"a": ["data", true, "c", ["s"], 1]})"),
         "Malformed: invalid length 4, expected struct variant SlotDef::Data with 5 elements"},
        {with_kind(R"(["text", "a", "b", 1, "bold", "$colors.text"])"),
         "Malformed: invalid length 5, expected struct TemplateText with 6 elements"},
        {with_kind(R"(["shape", "rectangle", null])"),
         "Malformed: invalid length 2, expected struct TemplateShape with 4 elements"},
        {with_kind(R"(["image"])"), "Malformed: invalid length 0, expected struct TemplateImage with 1 element"},
        {with_kind(R"(["chart", "$slots.d"])"),
         "Malformed: invalid length 1, expected struct TemplateChart with 14 elements"},
        {with_kind(R"(["shape", "rectangle", null, ["$colors.text"]])"),
         "Malformed: invalid length 1, expected struct TemplateStroke with 2 elements"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failure(c.text), c.outcome) << c.text;
    }
    // The parser's own wording, with the place of a syntax error.
    const std::string syntax = failure(R"({"format_version": "0.2",)");
    EXPECT_TRUE(syntax.starts_with("Malformed: ")) << syntax;
    EXPECT_NE(syntax.find("line 1, column 26"), std::string::npos) << syntax;
    const std::string huge =
        failure(R"({"format_version": "0.2", "id": "t", "name": "T", "elements": [], "size": [1e400, 1]})");
    EXPECT_TRUE(huge.starts_with("Malformed: ")) << huge;
}

// The first element of a template, an item or a zone.
const TemplateItem& only_item(const Template& t) { return std::get<TemplateElement::Item>(t.elements.at(0).value); }
const RepeatZone& zone_of(const Template& t) { return std::get<TemplateElement::Repeat>(t.elements.at(0).value); }

TEST(TemplateJson, Acceptances) {
    const std::string image = R"({"type": "image", "asset": "a"})";
    const std::string item = R"({"key": "k", "transform": [0, 0, 1, 1], "kind": )" + image + "}";
    const std::string zone = R"({"slot": "p", "zone": [0, 0, 1, 1], "direction": "row", "elements": [)" + item + "]}";
    struct Case {
        std::string text;
        bool (*check)(const Template&);
    };
    const Case cases[] = {
        {with_direction(R"({"column": null})"), [](const Template& t) { return zone_of(t).direction == Direction::Column; }},
        {with_direction(R"("row")"), [](const Template& t) { return zone_of(t).direction == Direction::Row; }},
        // "repeat" makes a zone of an object whatever else it holds.
        {with_elements(R"({"key": "k", "repeat": )" + zone + "}"),
         [](const Template& t) { return zone_of(t).elements.size() == 1; }},
        {with_zone(R"({"slot": "outer", "zone": [0, 0, 1, 1], "direction": "row", "elements": [{"repeat": )" + zone +
                   "}]}"),
         [](const Template& t) {
             return std::holds_alternative<TemplateElement::Repeat>(zone_of(t).elements.at(0).value);
         }},
        {with_zone(R"(["p", [0, 0, 1, 1], "column", 4, []])"), [](const Template& t) { return zone_of(t).gap == 4; }},
        // A key given twice holds its last value.
        {R"({"format_version": "0.2", "id": "a", "name": "T", "elements": [], "id": "b"})",
         [](const Template& t) { return t.id == "b"; }},
        {R"({"format_version": "0.", "id": "t", "name": "T", "elements": []})",
         [](const Template& t) {
             return t.format_version == "0." && t.size == model::Size{1920, 1080} && t.slots.empty() && !t.description;
         }},
        {R"({"format_version": "0.2", "id": "t", "name": "T", "elements": [], "description": null})",
         [](const Template& t) { return !t.description; }},
        {with_slots(R"({"p": {"min": 0, "max": 0, "item": {}, "type": "list", "required": true}})"),
         [](const Template& t) {
             const auto* list = std::get_if<SlotDef::List>(&find_slot(t.slots, "p")->value);
             return list && list->min == 0 && list->max == 0;
         }},
        {with_slots(R"({"p": ["list", 1, 18446744073709551615, {"a": {"type": 0}, "b": [1, 1, 1, {}], "c": [2, false, "m", ["s"], 1, 1]}]})"),
         [](const Template& t) {
             const auto& list = std::get<SlotDef::List>(find_slot(t.slots, "p")->value);
             return list.max == 18446744073709551615u &&
                    std::holds_alternative<SlotDef::Text>(find_slot(list.item, "a")->value) &&
                    std::holds_alternative<SlotDef::List>(find_slot(list.item, "b")->value) &&
                    std::holds_alternative<SlotDef::Data>(list.item.at(2).second.value);
         }},
        {with_slots(R"({"a": ["text"], "b": ["text", true], "c": ["data", false, "m", [], 1, 2]})"),
         [](const Template& t) {
             return std::get<SlotDef::Text>(t.slots.at(1).second.value).required &&
                    std::get<SlotDef::Data>(t.slots.at(2).second.value).max == 2;
         }},
        {with_elements(R"(["k", [1, 2, "fill", 4], 0.5, true, ["image", "a"]])"),
         [](const Template& t) {
             const TemplateItem& i = only_item(t);
             return i.key == "k" && i.transform.w == Dim{Dim::Fill{}} && i.transform.h == Dim{4.0} &&
                    i.transform.rotation == 0 && i.opacity == 0.5f && i.locked;
         }},
        {with_elements(item), [](const Template& t) { return only_item(t).opacity == 1.0f && !only_item(t).locked; }},
        {with_transform(R"({"x": -1, "y": 2.5, "w": 0, "h": 1e300, "rotation": 725})"),
         [](const Template& t) {
             return only_item(t).transform == TemplateTransform{-1, 2.5, Dim{0.0}, Dim{1e300}, 725};
         }},
        // No range checks here.
        {with_elements(R"({"key": "k", "transform": [0, 0, 1, 1], "opacity": 2, "kind": )" + image + "}"),
         [](const Template& t) { return only_item(t).opacity == 2.0f; }},
        {with_kind(R"({"type": "image", "asset": "$slots.photo"})"),
         [](const Template& t) { return std::get<TemplateImage>(only_item(t).kind.value).asset == "$slots.photo"; }},
        {with_text_color(R"("#FF0000")"),
         [](const Template& t) {
             return std::get<TemplateText>(only_item(t).kind.value).color == ColorRef{"#FF0000"};
         }},
    };
    for (const Case& c : cases) {
        Template read = read_template(c.text);
        EXPECT_TRUE(c.check(read)) << c.text;
        // Whatever reads is written so that it reads back equal.
        EXPECT_EQ(read_template(json::to_indented(read)), read) << c.text;
    }
}

TEST(TemplateJson, WrittenBack) {
    const std::string head = R"({"format_version":"0.2.0","id":"t","name":"T","size":{"w":1920.0,"h":1080.0},)";
    EXPECT_EQ(template_rewritten(with_slots(R"({"b": {"type": "text"}, "a": {"type": "text", "required": true}})")),
              head + R"("slots":{"a":{"type":"text","required":true},"b":{"type":"text","required":false}},)"
                     R"("elements":[]})");
    // A list slot has no "required"; a data slot writes its own.
    EXPECT_EQ(template_rewritten(with_slots(R"({"l": {"type": "list", "required": true, "min": 1, "max": 2,
                                            "item": {"z": ["text"], "y": {"type": 2, "category": "c",
                                                     "series": ["s"], "min": 0, "max": 3}}}})")),
              head + R"("slots":{"l":{"type":"list","min":1,"max":2,"item":{)"
                     R"("y":{"type":"data","required":false,"category":"c","series":["s"],"min":0,"max":3},)"
                     R"("z":{"type":"text","required":false}}}},"elements":[]})");
    EXPECT_EQ(template_rewritten(with_transform(R"({"x": 1, "y": 2, "w": 100, "h": "fill"})")),
              head + R"("slots":{},"elements":[{"key":"k","transform":{"x":1.0,"y":2.0,"w":100.0,"h":"fill",)"
                     R"("rotation":0.0},"opacity":1.0,"locked":false,"kind":{"type":"image","asset":"a"}}]})");
    EXPECT_EQ(template_rewritten(with_zone(R"({"slot": "p", "zone": {"x": 1, "y": 2, "w": 3, "h": 4},)"
                                           R"("direction": "column", "elements": [], "extra": 1})")),
              head + R"("slots":{},"elements":[{"repeat":{"slot":"p","zone":{"x":1.0,"y":2.0,"w":3.0,"h":4.0},)"
                     R"("direction":"column","gap":0.0,"elements":[]}}]})");
    // No "description" key unless there is one; keys the format does not have are dropped.
    EXPECT_EQ(template_rewritten(R"({"format_version": "0.2.0", "id": "t", "name": "T", "description": null,
                            "elements": [], "author": "x"})"),
              head + R"("slots":{},"elements":[]})");
    EXPECT_EQ(template_rewritten(R"({"format_version": "0.2.0", "id": "t", "name": "T", "description": "",
                            "size": [4, 3], "elements": []})"),
              R"({"format_version":"0.2.0","id":"t","name":"T","description":"","size":{"w":4.0,"h":3.0},)"
              R"("slots":{},"elements":[]})");
}

TEST(TemplateJson, NonFiniteNumbersAreWrittenAsTheirDefaults) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr float fnan = std::numeric_limits<float>::quiet_NaN();

    Template t;
    t.format_version = "0.2";
    t.id = "t";
    t.name = "T";
    t.size = {nan, -inf};
    TemplateItem shape = item("s", {nan, inf, Dim{-inf}, Dim{nan}, nan},
                              {TemplateShape{model::ShapeKind{}, std::nullopt, TemplateStroke{{"$colors.text"}, nan}, inf}});
    shape.opacity = fnan;
    TemplateItem label = item("t", frame(0, 0, Dim{1.0}, Dim{1.0}),
                              {text("", "", -std::numeric_limits<float>::infinity(), model::FontWeight::Bold,
                                    {"$colors.text"}, model::TextAlign::Left)});
    TemplateChart chart;
    chart.bar_width_ratio = nan;
    chart.corner_radius = inf;
    chart.inner_ratio = nan;
    chart.area_opacity = fnan;
    chart.label_size = fnan;
    RepeatZone zone{"p", {nan, inf, -inf, nan}, Direction::Row, nan, {}};
    zone.elements.push_back({label});
    zone.elements.push_back({item("c", frame(0, 0, Dim{1.0}, Dim{1.0}), {std::move(chart)})});
    t.elements = {{shape}, {std::move(zone)}};

    const std::string text = json::to_compact(t);
    for (const char* part : {
             R"("size":{"w":1920.0,"h":1080.0})",
             R"("transform":{"x":0.0,"y":0.0,"w":0.0,"h":0.0,"rotation":0.0},"opacity":1.0)",
             R"("stroke":{"color":"$colors.text","width":0.0},"corner_radius":0.0)",
             R"("zone":{"x":0.0,"y":0.0,"w":0.0,"h":0.0},"direction":"row","gap":0.0)",
             R"("font_size":0.0)",
             R"("bar_width_ratio":0.7,"corner_radius":0.0,"inner_ratio":0.0,"area":false,"area_opacity":0.25)",
             R"("label_size":18.0)",
         }) {
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n  in " << text;
    }
    EXPECT_TRUE(Template::from_json(text).has_value());
}

TEST(TemplateJson, DebugFormOfRefusals) {
    EXPECT_EQ(TemplateParseError{TemplateParseError::Malformed{"missing format_version"}}.debug(),
              R"(Malformed("missing format_version"))");
    EXPECT_EQ(TemplateParseError{TemplateParseError::UnsupportedVersion{"1.0"}}.debug(), R"(UnsupportedVersion("1.0"))");
    EXPECT_EQ(TemplateParseError{TemplateParseError::UnsupportedVersion{R"(a"b\c)"}}.debug(),
              R"(UnsupportedVersion("a\"b\\c"))");
    EXPECT_EQ(Template::from_json(R"({"format_version": "2.0"})").error().debug(), R"(UnsupportedVersion("2.0"))");
    EXPECT_EQ(Template::from_json(R"({"format_version": "0.2", "id": "t", "name": "T", "elements": [],
                                      "size": {"w": "1"}})")
                  .error()
                  .debug(),
              R"(Malformed("invalid type: string \"1\", expected a number"))");
}

TEST(TemplateJson, SlotsAreFoundByName) {
    const SlotMap slots = {{"a", SlotDef{SlotDef::Text{}}}, {"b", SlotDef{SlotDef::Text{true}}}};
    EXPECT_EQ(find_slot(slots, "b"), &slots[1].second);
    EXPECT_EQ(find_slot(slots, "a"), &slots[0].second);
    EXPECT_EQ(find_slot(slots, "c"), nullptr);
    EXPECT_EQ(find_slot(slots, ""), nullptr);
    EXPECT_EQ(find_slot({}, "a"), nullptr);
}

}  // namespace
}  // namespace brivane::tmpl
