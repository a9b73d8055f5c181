/*
 * Pins how slide elements are read from and written to JSON, including their kinds: text, image,
 * shape, chart and unknown ones. Small helpers splice a kind into a complete element text, so that
 * each table row shows just the part it varies. A known tag must read fully or the element fails,
 * while an unknown tag keeps its whole object and is written back. Further tests cover array
 * forms, defaults, values held as `JsonValue`, 32-bit floats and non-finite numbers. The last one
 * requires the compact bytes of a slide to react to each change in a list.
 */
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/json/parse.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/tests/golden_deck.hpp"
#include "brivane-core/tests/json_test_support.hpp"

namespace brivane::model {
namespace {

using test::outcome;
using test::parsed;
using test::read_back;

// Includes the quotation marks, so it can be joined straight into JSON text.
const std::string id = "\"01ARZ3NDEKTSV4RRFFQ69G5FAV\"";
// A complete text kind in its shorter input form: an integer size and an array as colour. The
// writer emits 12.0 and an object instead, so expected output has to be spelled out separately.
const std::string text_kind = R"({"type": "text", "content": "c", "font_family": "Inter", "font_size": 12,
                                  "weight": "bold", "color": [1, 2, 3, 4], "align": "left"})";

// An element object around a kind, with any other members given before it.
std::string element_with(std::string_view kind, std::string_view other = "") {
    // `other` goes right before the `kind` key, so a caller must end it with a comma. The
    // transform has four numbers and leaves its fifth, the rotation, to the default of 0.
    return "{\"id\": " + id + R"(, "transform": [1, 2, 3, 4], )" + std::string(other) + "\"kind\": " +
           std::string(kind) + "}";
}

// A text kind with one member replaced, or removed when `value` is empty.
std::string text_kind_with(const std::string& key, std::string_view value) {
    // Editing the parsed value avoids string surgery. `value` is JSON text itself: a string needs
    // its own quotation marks, and `null` stores a null while an empty argument removes the key.
    json::JsonValue kind = parsed(text_kind);
    if (value.empty()) {
        kind.erase(key);
    } else {
        kind[key] = parsed(value);
    }
    return json::to_compact(kind);
}

// The text must be valid JSON, since it is parsed first; the message under test comes from
// `Element::deserialize`.
std::string element_outcome(std::string_view text) { return outcome(Element::deserialize(parsed(text))); }

// Rows cover one fault each where possible; where there are two, the expected message also fixes
// which is found first. The text kind without `content` lacks `align` as well, but `content` is
// the one reported.
TEST(ElementJson, ReaderErrors) {
    // One message serves for a kind that is not an object, a missing tag and a tag that is not a
    // string.
    constexpr std::string_view missing_type = "element kind: missing \"type\" tag";
    // All six positions of an element's array form without the brackets, so a row can close it as
    // valid or append a seventh.
    const std::string six = id + R"(, [1, 2, 3, 4], 1, false, null, )" + text_kind;
    struct Case {
        std::string text;
        std::string_view message;
    };
    // Enumerations take a bare name or an object with that name as single key and null as content,
    // so `{"center": null}` reads and `{"center": 0}` does not. The number 1e39 is a fine double
    // but exceeds the largest 32-bit float, about 3.4e38. A default covers an absent key, not a
    // null one: `opacity`, `locked` and `corner_radius` refuse null, while `template_key` takes
    // it. A transform of three numbers is too short at position 3, though four are enough.
    const Case cases[] = {
        // The kind's tag.
        {element_with("[]"), missing_type},
        {element_with(R"(["text"])"), missing_type},
        {element_with("3"), missing_type},
        {element_with(R"({"type": 1, "content": "c"})"), missing_type},
        {element_with(R"({"type": null})"), missing_type},
        {element_with(R"({"type": {}})"), missing_type},
        {element_with(R"({"content": "c"})"), missing_type},
        // A known tag whose keys do not read fails with that kind's error.
        {element_with(text_kind_with("font_size", "")), "missing field `font_size`"},
        {element_with(text_kind_with("align", "null")), "invalid type: null, expected variant identifier"},
        {element_with(R"({"type": "text", "font_family": "f", "font_size": 1, "weight": "bold",
                          "color": [1, 2, 3, 4]})"),
         "missing field `content`"},
        {element_with(text_kind_with("weight", "\"Regular\"")),
         "unknown variant `Regular`, expected one of `light`, `regular`, `medium`, `semibold`, `bold`"},
        {element_with(text_kind_with("align", R"({"center": null})")), "ok"},
        {element_with(text_kind_with("align", "1")), "invalid type: integer `1`, expected variant identifier"},
        {element_with(text_kind_with("align", R"({"center": 0})")), "invalid type: integer `0`, expected null"},
        {element_with(text_kind_with("align", R"({"left": null, "right": null})")),
         "invalid value: object with 2 keys, expected an object with a single key"},
        {element_with(text_kind_with("font_size", "1e39")),
         "invalid value: floating point `1e+39`, expected a 32-bit float"},
        {element_with(text_kind_with("color", "\"#0F62FE\"")),
         "invalid type: string \"#0F62FE\", expected struct Color"},
        {element_with(R"({"type": "image"})"), "missing field `asset`"},
        {element_with(R"({"type": "chart", "kind": "pie"})"), "missing field `series`"},
        {element_with(R"({"type": "chart", "kind": "Pie", "series": []})"),
         "unknown variant `Pie`, expected one of `bars`, `lines`, `pie`, `scatter`"},
        {element_with(R"({"type": "image", "asset": null})"), "invalid type: null, expected a string"},
        {element_with(R"({"type": "shape"})"), "missing field `shape`"},
        {element_with(R"({"type": "shape", "shape": 3})"), "invalid type: integer `3`, expected a string"},
        {element_with(R"({"type": "shape", "shape": "star", "fill": "red"})"),
         "invalid type: string \"red\", expected struct Color"},
        {element_with(R"({"type": "shape", "shape": "star", "stroke": "thin"})"),
         "invalid type: string \"thin\", expected struct Stroke"},
        {element_with(R"({"type": "shape", "shape": "star", "stroke": 2})"),
         "invalid type: integer `2`, expected struct Stroke"},
        {element_with(R"({"type": "shape", "shape": "star", "stroke": [[1, 2, 3, 4]]})"),
         "invalid length 1, expected struct Stroke with 2 elements"},
        {element_with(R"({"type": "shape", "shape": "star", "stroke": [[1, 2, 3, 4], 1, 2]})"),
         "invalid length 3, expected fewer elements in array"},
        {element_with(R"({"type": "shape", "shape": "star", "stroke": {"width": 1}})"), "missing field `color`"},
        {element_with(R"({"type": "shape", "shape": "star", "stroke": {"color": [1, 2, 3, 4]}})"),
         "missing field `width`"},
        {element_with(R"({"type": "shape", "shape": "star", "corner_radius": null})"),
         "invalid type: null, expected a number"},
        // The element's own keys.
        {element_with(text_kind, R"("locked": null, )"), "invalid type: null, expected a boolean"},
        {element_with(text_kind, R"("locked": 0, )"), "invalid type: integer `0`, expected a boolean"},
        {element_with(text_kind, R"("opacity": null, )"), "invalid type: null, expected a 32-bit float"},
        {element_with(text_kind, R"("opacity": 1e39, )"),
         "invalid value: floating point `1e+39`, expected a 32-bit float"},
        {element_with(text_kind, R"("template_key": 3, )"), "invalid type: integer `3`, expected a string or null"},
        {R"({"kind": )" + text_kind + "}", "missing field `id`"},
        {"{\"id\": " + id + R"(, "kind": )" + text_kind + "}", "missing field `transform`"},
        {"{\"id\": " + id + R"(, "transform": [1, 2, 3, 4]})", "missing field `kind`"},
        {"{\"id\": " + id + R"(, "transform": {"y": 1, "w": 1, "h": 1}, "kind": )" + text_kind + "}",
         "missing field `x`"},
        {"\"element\"", "invalid type: string \"element\", expected struct Element"},
        // Array forms.
        {"[" + six + "]", "ok"},
        {"[" + id + R"(, [1, 2, 3, 4], 1, false, null])", "invalid length 5, expected struct Element with 6 elements"},
        {"[" + six + ", 7]", "invalid length 7, expected fewer elements in array"},
        {"{\"id\": " + id + R"(, "transform": [1, 2, 3], "kind": )" + text_kind + "}",
         "invalid length 3, expected struct Transform with 5 elements"},
        {"{\"id\": " + id + R"(, "transform": [1, 2, 3, 4, 5, 6], "kind": )" + text_kind + "}",
         "invalid length 6, expected fewer elements in array"},
        {"{\"id\": " + id + R"(, "transform": "t", "kind": )" + text_kind + "}",
         "invalid type: string \"t\", expected struct Transform"},
    };
    for (const Case& c : cases) {
        // Prints the input on failure, as the rows carry no names.
        EXPECT_EQ(element_outcome(c.text), c.message) << c.text;
    }
}

// A known kind with a missing key is not demoted to an unknown one; its error passes up unchanged
// through element, slide and deck, without a path to the place.
TEST(ElementJson, ABadKnownKindFailsTheWholeDeck) {
    json::JsonValue deck = json::to_json_value(test::golden_deck());
    // A reference into `deck`, so erasing below edits the deck that is then read.
    json::JsonValue& kind = deck["slides"][0]["elements"][0]["kind"];
    // Guards the premise: if the golden deck no longer starts with a text element, the test stops
    // here instead of reporting a misleading message.
    ASSERT_EQ(kind["type"], "text");
    kind.erase("font_size");
    EXPECT_EQ(outcome(Deck::deserialize(deck)), "missing field `font_size`");
}

TEST(ElementJson, ArrayFormsReadLikeObjects) {
    // The positions are id, transform, opacity, locked, template key and kind.
    Element element = read_back<Element>("[" + id + R"(, [1, 2, 3, 4], 0.5, true, "k", )" + text_kind + "]");
    // The omitted fifth number reads as a rotation of 0.
    EXPECT_EQ(element.transform, (Transform{1, 2, 3, 4, 0}));
    EXPECT_EQ(element.opacity, 0.5f);
    EXPECT_TRUE(element.locked);
    EXPECT_EQ(element.template_key, "k");
    // The same content given as an object must yield an equal element, so neither form has
    // defaults or meaning of its own.
    EXPECT_EQ(element, read_back<Element>(element_with(text_kind, R"("opacity": 0.5, "locked": true,
                                                                     "template_key": "k", )")));
    // In an array a null holds the place of the template key, because the required kind comes
    // after it.
    EXPECT_FALSE(read_back<Element>("[" + id + R"(, [1, 2, 3, 4], 1, false, null, )" + text_kind + "]")
                     .template_key.has_value());
    EXPECT_EQ(read_back<Transform>("[1, 2, 3, 4, 5]"), (Transform{1, 2, 3, 4, 5}));
    EXPECT_EQ(read_back<Stroke>("[[1, 2, 3, 4], 2]"), (Stroke{{1, 2, 3, 4}, 2}));
}

// Each input is written back in the compact form as the expected text.
TEST(ElementJson, DefaultsAndOmissionsRoundTrip) {
    // The common start of each expected output, up to the comma after the transform. The input
    // `[1, 2, 3, 4]` becomes an object with fractions and an explicit rotation.
    const std::string head = "{\"id\":" + id + R"(,"transform":{"x":1.0,"y":2.0,"w":3.0,"h":4.0,"rotation":0.0},)";
    // What `text_kind` turns into when written: `type` first, then the keys in the writer's order.
    const std::string text_out =
        R"({"type":"text","content":"c","font_family":"Inter","font_size":12.0,"weight":"bold",)"
        R"("color":{"r":1,"g":2,"b":3,"a":4},"align":"left"})";
    struct Case {
        std::string in;
        std::string out;
    };
    // A null template key is left out of the output, whereas an absent `fill` or `stroke` is
    // written as null. The shape `Rectangle` matches no known tag by case, yet its text is kept,
    // and the element still counts as a shape. In the unknown `video` kind, 1 and 1.0 stay
    // distinct, keys are sorted at each depth and 1e16 becomes 1e+16. The chart row gives three
    // keys and gets the defaults of all others spelled out.
    const Case cases[] = {
        {element_with(text_kind), head + R"("opacity":1.0,"locked":false,"kind":)" + text_out + "}"},
        {element_with(text_kind, R"("template_key": null, )"),
         head + R"("opacity":1.0,"locked":false,"kind":)" + text_out + "}"},
        {element_with(text_kind, R"("template_key": "titre", "opacity": 0.25, "locked": true, )"),
         head + R"("opacity":0.25,"locked":true,"template_key":"titre","kind":)" + text_out + "}"},
        // Unlisted keys are dropped, "type" is read like one by the known kind.
        {element_with(text_kind_with("shadow", R"({"blur": 3})"), R"("name": "Titre", )"),
         head + R"("opacity":1.0,"locked":false,"kind":)" + text_out + "}"},
        {element_with(R"({"shape": "star", "type": "shape"})"),
         head + R"("opacity":1.0,"locked":false,"kind":{"type":"shape","shape":"star","fill":null,)"
                R"("stroke":null,"corner_radius":0.0}})"},
        {element_with(R"({"type": "shape", "shape": "Rectangle", "fill": [9, 8, 7, 6], "stroke": null,
                         "corner_radius": 4})"),
         head + R"("opacity":1.0,"locked":false,"kind":{"type":"shape","shape":"Rectangle",)"
                R"("fill":{"r":9,"g":8,"b":7,"a":6},"stroke":null,"corner_radius":4.0}})"},
        {element_with(R"({"type": "image", "asset": "assets/a.png", "alt": "x"})"),
         head + R"("opacity":1.0,"locked":false,"kind":{"type":"image","asset":"assets/a.png"}})"},
        // Unknown kinds are kept whole and written with sorted keys.
        {element_with(R"({"type": "video", "src": "a.mp4", "a": [1, 1.0, {"z": 1e16, "b": "\u0001"}]})"),
         head + R"("opacity":1.0,"locked":false,"kind":{"a":[1,1.0,{"b":"\u0001","z":1e+16}],)"
                R"("src":"a.mp4","type":"video"}})"},
        {element_with(R"({"type": "Text", "content": "c"})"),
         head + R"("opacity":1.0,"locked":false,"kind":{"content":"c","type":"Text"}})"},
        // A chart is a known kind: "type" first, then all of its keys.
        {element_with(R"({"series": [], "kind": "pie", "type": "chart"})"),
         head + R"("opacity":1.0,"locked":false,"kind":{"type":"chart","kind":"pie","orientation":"vertical",)"
                R"("stacking":"none","categories":[],"series":[],"bar_width_ratio":0.7,"corner_radius":0.0,)"
                R"("inner_ratio":0.0,"area":false,"area_opacity":0.25,)"
                R"("value_labels":{"visible":false,"decimals":0,"prefix":"","suffix":""},"label_size":18.0,)"
                R"("legend":{"visible":true,"position":"right"},"axis_x":{"visible":true,"grid":false},)"
                R"("axis_y":{"visible":true,"grid":true}}})"},
    };
    for (const Case& c : cases) {
        Element element = read_back<Element>(c.in);
        EXPECT_EQ(json::to_compact(element), c.out) << c.in;
        // Reading the output again must give an equal element, so the defaults it spells out mean
        // the same as the keys left out of the input.
        EXPECT_EQ(read_back<Element>(c.out), element) << c.out;
    }
}

TEST(ElementJson, UnknownKindsHoldTheWholeObject) {
    const std::string kind = R"({"type": "video", "src": "a.mp4", "a": {"deep": [null, false]}})";
    Element element = read_back<Element>(element_with(kind));
    const auto* unknown = std::get_if<UnknownElementKind>(&element.kind);
    // Stops before the next line dereferences the pointer, which is null when the kind holds
    // another alternative.
    ASSERT_NE(unknown, nullptr);
    // The held object includes the `type` key itself, so writing it back needs no extra tag.
    EXPECT_EQ(*unknown->json, parsed(kind));
    // A tag that differs from a known one only in case is not that kind.
    Element capitalised = read_back<Element>(element_with(R"({"type": "Text"})"));
    EXPECT_TRUE(std::holds_alternative<UnknownElementKind>(capitalised.kind));
    // An unknown kind of the indented document continues its indentation.
    EXPECT_TRUE(json::to_indented(element).ends_with(
        "  \"kind\": {\n    \"a\": {\n      \"deep\": [\n        null,\n        false\n      ]\n    },\n"
        "    \"src\": \"a.mp4\",\n    \"type\": \"video\"\n  }\n}"));
}

// `JsonValue` held as an override value, written in the compact form.
std::string held_text(const json::JsonValue& value) {
    std::string out;
    // Writes the held value and not a model type, so keys appear sorted and floats keep the digits
    // they have inside the value.
    json::JsonWriter::compact(out).value(value);
    return out;
}

// Each value is turned into a `JsonValue`, written and read again, and must come back equal.
// Unlike the direct writer, this route sorts the keys.
TEST(ElementJson, ValuesForOverrides) {
    const Transform transform{1.5, -2, 300, 0.25, 45};
    json::JsonValue value = json::to_json_value(transform);
    // Sorted order puts `h` and `rotation` before `w`, `x` and `y`. Whole numbers keep their
    // fraction (45.0), which marks them as floating point.
    EXPECT_EQ(held_text(value), R"({"h":0.25,"rotation":45.0,"w":300.0,"x":1.5,"y":-2.0})");
    EXPECT_EQ(Transform::deserialize(parsed(held_text(value))), transform);

    const Stroke stroke{{15, 98, 254, 255}, 2.5};
    value = json::to_json_value(stroke);
    // Sorting also applies inside the nested colour.
    EXPECT_EQ(held_text(value), R"({"color":{"a":255,"b":254,"g":98,"r":15},"width":2.5})");
    EXPECT_EQ(Stroke::deserialize(parsed(held_text(value))), stroke);

    // Tags are listed by hand next to their enumerators, so a renamed tag fails here even if
    // reader and writer still agree with each other.
    const std::pair<FontWeight, std::string> weights[] = {{FontWeight::Light, "light"},
                                                          {FontWeight::Regular, "regular"},
                                                          {FontWeight::Medium, "medium"},
                                                          {FontWeight::Semibold, "semibold"},
                                                          {FontWeight::Bold, "bold"}};
    for (const auto& [weight, tag] : weights) {
        EXPECT_EQ(held_text(json::to_json_value(weight)), "\"" + tag + "\"");
        EXPECT_EQ(deserialize_font_weight(parsed("\"" + tag + "\"")), weight);
        // Reads the second accepted spelling, an object with the tag as its single key and null as
        // content. The writer emits the bare string.
        EXPECT_EQ(deserialize_font_weight(parsed("{\"" + tag + "\": null}")), weight);
    }
    const std::pair<TextAlign, std::string> aligns[] = {
        {TextAlign::Left, "left"}, {TextAlign::Center, "center"}, {TextAlign::Right, "right"}};
    for (const auto& [align, tag] : aligns) {
        EXPECT_EQ(held_text(json::to_json_value(align)), "\"" + tag + "\"");
        EXPECT_EQ(deserialize_text_align(parsed("\"" + tag + "\"")), align);
        EXPECT_EQ(deserialize_text_align(parsed("{\"" + tag + "\": null}")), align);
    }
    // A failed read yields a result without a value; the messages are covered in `ReaderErrors`. A
    // number is no tag, and tags are case-sensitive.
    EXPECT_FALSE(deserialize_font_weight(parsed("1")).has_value());
    EXPECT_FALSE(deserialize_text_align(parsed("\"Center\"")).has_value());
}

// The nearest 32-bit float to 0.1 is about 0.1000000015 once widened to a double. Written from the
// element it must appear as 0.1, not with those extra digits.
TEST(ElementJson, Float32FieldsKeepTheirShortDigitsInTextAndWidenInValues) {
    Element element = read_back<Element>(element_with(text_kind_with("font_size", "0.1"), R"("opacity": 0.1, )"));
    EXPECT_EQ(element.opacity, 0.1f);
    std::string compact = json::to_compact(element);
    EXPECT_NE(compact.find(R"("opacity":0.1,)"), std::string::npos) << compact;
    EXPECT_NE(compact.find(R"("font_size":0.1,)"), std::string::npos) << compact;
    json::JsonValue value = json::to_json_value(element);
    // A value stores doubles, so it holds the widened number, which is not equal to the double
    // 0.1.
    EXPECT_EQ(value["opacity"].get<double>(), double(0.1f));
    // The longer digits still narrow to the same float, so both routes give back an equal element.
    EXPECT_EQ(read_back<Element>(held_text(value)), element);
}

// Replaces non-finite members one by one as they are written. The default depends on the member:
// 0.0 for the transform, font size, stroke width and corner radius, but 1.0 for the opacity.
TEST(ElementJson, NonFiniteFloatsAreWrittenAsTheirDefaults) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    Slide slide = Slide::empty(1920, 1080);
    TextElement text = test::golden_text("t", FontWeight::Bold, TextAlign::Left);
    text.font_size = std::numeric_limits<float>::infinity();
    slide.elements.push_back(model::Element::make({inf, -inf, nan, nan, nan}, text));
    slide.elements.back().opacity = std::numeric_limits<float>::quiet_NaN();
    ShapeElement shape = test::golden_shape("star");
    shape.stroke = Stroke{{1, 2, 3, 4}, nan};
    shape.corner_radius = -inf;
    // Just the rotation is infinite here; the other four numbers of this transform are ordinary.
    slide.elements.push_back(model::Element::make({1, 2, 3, 4, inf}, shape));

    std::string compact = slide.serialize_compact();
    EXPECT_NE(compact.find(R"("transform":{"x":0.0,"y":0.0,"w":0.0,"h":0.0,"rotation":0.0},"opacity":1.0,)"),
              std::string::npos)
        << compact;
    EXPECT_NE(compact.find(R"("font_size":0.0,)"), std::string::npos);
    EXPECT_NE(compact.find(R"("width":0.0},"corner_radius":0.0})"), std::string::npos);
    EXPECT_NE(compact.find(R"("rotation":0.0},)"), std::string::npos);

    // The slide as read is the reference from here on. The original cannot serve, since its
    // infinities were replaced and a NaN is not equal even to itself.
    Slide read = read_back<Slide>(compact);
    EXPECT_EQ(read.elements[0].transform, (Transform{0, 0, 0, 0, 0}));
    EXPECT_EQ(read.elements[0].opacity, 1.0f);
    // Indented text and the route through a value must make the same replacements as the compact
    // form.
    EXPECT_EQ(read_back<Slide>(json::to_indented(slide)), read);
    EXPECT_EQ(read_back<Slide>(held_text(json::to_json_value(slide))), read);
}

// Requires the compact form to be the same for equal slides and different after each listed edit,
// so a member dropped by the writer is noticed. A new member of a slide or element needs its own
// entry in `changes`.
TEST(ElementJson, CompactSlideBytes) {
    const Slide slide = test::golden_deck().slides[0];
    const std::string bytes = slide.serialize_compact();
    EXPECT_EQ(bytes, test::strip_white_space(json::to_indented(slide)));
    // A copy keeps the identifiers, so its bytes must match exactly.
    const Slide copy = slide;
    EXPECT_EQ(copy.serialize_compact(), bytes);

    // These helpers and the entries below rely on positions in the golden slide: 1 is a text, 5 an
    // image, 6 a shape and 9 an unknown kind. `std::get` throws when the order there changes.
    auto text = [](Slide& s) -> TextElement& {
        return std::get<TextElement>(std::get<KnownElementKind>(s.elements[1].kind));
    };
    // The shape must have a stroke, because two of the changes dereference that optional.
    auto shape = [](Slide& s) -> ShapeElement& {
        return std::get<ShapeElement>(std::get<KnownElementKind>(s.elements[6].kind));
    };
    // An entry proves something only if it really alters the golden slide. That slide therefore
    // needs notes, a template, a template key on element 2 and a fill on element 6, and its values
    // must differ from those assigned here. The entries that use `text` or `shape` capture them by
    // reference, which holds because both live until the test ends.
    const std::function<void(Slide&)> changes[] = {
        [](Slide& s) { s.id = SlideId::make(); },
        [](Slide& s) { s.size.h += 1; },
        [](Slide& s) { s.background.color.a -= 1; },
        [](Slide& s) { s.notes.reset(); },
        [](Slide& s) { s.template_.reset(); },
        [](Slide& s) { std::swap(s.elements[0], s.elements[1]); },
        [](Slide& s) { s.elements.pop_back(); },
        [](Slide& s) { s.elements[0].id = ElementId::make(); },
        [](Slide& s) { s.elements[0].transform.x += 1; },
        [](Slide& s) { s.elements[0].transform.y += 1; },
        [](Slide& s) { s.elements[0].transform.w += 1; },
        [](Slide& s) { s.elements[0].transform.h += 1; },
        [](Slide& s) { s.elements[0].transform.rotation = 90; },
        [](Slide& s) { s.elements[0].opacity = 0.5f; },
        [](Slide& s) { s.elements[0].locked = true; },
        [](Slide& s) { s.elements[0].template_key = "k"; },
        [](Slide& s) { s.elements[2].template_key.reset(); },
        [&](Slide& s) { text(s).content += "!"; },
        [&](Slide& s) { text(s).font_family = "Serif"; },
        [&](Slide& s) { text(s).font_size = 47.5f; },
        [&](Slide& s) { text(s).weight = FontWeight::Light; },
        [&](Slide& s) { text(s).color.g = 0; },
        [&](Slide& s) { text(s).align = TextAlign::Right; },
        [](Slide& s) { std::get<ImageElement>(std::get<KnownElementKind>(s.elements[5].kind)).asset = std::string(1, 'b'); },
        [&](Slide& s) { shape(s).shape = ShapeKind::from_tag("star"); },
        [&](Slide& s) { shape(s).fill.reset(); },
        [&](Slide& s) { shape(s).stroke->color.r = 0; },
        [&](Slide& s) { shape(s).stroke->width = 3; },
        [&](Slide& s) { shape(s).corner_radius = 0; },
        [](Slide& s) { std::get<UnknownElementKind>(s.elements[9].kind).json.get()["src"] = "b"; },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        // Each change starts from a fresh copy, so edits do not add up and one that goes unnoticed
        // cannot hide behind an earlier one.
        Slide changed = slide;
        changes[i](changed);
        // The index printed on failure counts entries of `changes` from zero.
        EXPECT_NE(changed.serialize_compact(), bytes) << "change " << i;
    }
}

}  // namespace
}  // namespace brivane::model
