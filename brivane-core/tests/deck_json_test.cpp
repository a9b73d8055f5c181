/*
 * Pins the JSON form of the deck model: what the writer emits, what the reader accepts and which
 * message it gives when it refuses. Most tests build a model value or a text, pass it through
 * `to_compact`, `to_indented` or `read_back`, and compare exact strings or values. The golden deck
 * exists both as C++ and as a data file, so a change of format has to be made in both. Values also
 * travel through `JsonValue`, where object keys come out sorted instead of in the writer's own
 * order. `ReaderErrors` drives a table of inputs through one function pointer type.
 */
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/json/parse.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/tests/golden_deck.hpp"
#include "brivane-core/tests/json_test_support.hpp"

namespace brivane::model {
namespace {

// Compared byte for byte below, so reformatting the data file breaks these tests even when its
// JSON still means the same.
constexpr std::string_view golden_path = "brivane-core/tests/data/deck.json";

using test::golden_deck;
using test::parsed;
using test::read_back;

// Comparing whole texts pins key order, indentation and number format at once, none of which a
// comparison of parsed values would notice.
TEST(DeckJson, GoldenFileIsWrittenByteForByte) {
    EXPECT_EQ(json::to_indented(golden_deck()), test::read_source_file(golden_path));
}

// Equality with the in-memory deck shows that reading loses nothing `operator==` looks at. Writing
// the result again also covers what only shows in the text.
TEST(DeckJson, GoldenFileReadsBackEqualAndIsRewrittenUnchanged) {
    std::string golden = test::read_source_file(golden_path);
    Deck deck = read_back<Deck>(golden);
    EXPECT_EQ(deck, golden_deck());
    EXPECT_EQ(json::to_indented(deck), golden);
}

TEST(DeckJson, CompactIsTheIndentedFormWithoutWhiteSpace) {
    std::string golden = test::read_source_file(golden_path);
    EXPECT_EQ(json::to_compact(golden_deck()), test::strip_white_space(golden));
    // Each slide is also written as a document of its own, so the two forms must agree when a
    // `Slide` is the outermost value and not nested in a deck.
    for (const Slide& slide : golden_deck().slides) {
        EXPECT_EQ(json::to_compact(slide), test::strip_white_space(json::to_indented(slide)));
    }
}

// `Deck::make` gives fresh identifiers on each call, so the full text is not predictable; the test
// looks for fragments around them instead.
TEST(DeckJson, NewDeckIndented) {
    std::string text = json::to_indented(Deck::make("Sans titre"));
    EXPECT_TRUE(text.starts_with("{\n  \"format_version\": \"0.5.0\",\n")) << text;
    // Exactly four spaces follow the line break, which is depth two: this matches the deck's own
    // size. The size of the slide sits two levels deeper, at eight spaces.
    EXPECT_NE(text.find("\n    \"w\": 1920.0,\n    \"h\": 1080.0\n"), std::string::npos);
    // The slide's members are at depth three (deck, array, slide), hence six spaces. An empty
    // array stays on one line, and `notes` is directly followed by the closing brace.
    EXPECT_NE(text.find("\n      \"elements\": [],\n      \"notes\": null\n    }\n"), std::string::npos);
    // The two optional members differ: absent notes are written as null, while an absent template
    // leaves out its key.
    EXPECT_EQ(text.find("\"template\""), std::string::npos);
    // The text ends on the brace, with no line break after it.
    EXPECT_TRUE(text.ends_with("\n}")) << text;
}

TEST(DeckJson, MissingNullUnknownAndRepeatedKeys) {
    // The theme is a required key, so its written form is reused as input here.
    const std::string theme = json::to_compact(Theme::default_theme());
    // Left without its closing brace so that the deck text below can close it at once for the
    // first slide and add null members to the second.
    const std::string slide_start = R"({"id": "01ARZ3NDEKTSV4RRFFQ69G5FAV", "size": [1920, 1080],
        "background": {"color": [1, 2, 3, 4]}, "elements": [])";
    // One text covers several rules: a lowercase identifier, an array and an object as size, a
    // title given twice, no language, and an unknown key with nested content.
    const std::string deck_text = R"({"format_version": "9.9", "id": "01arz3ndektsv4rrffq69g5fav",
        "title": "first", "size": {"w": 1920, "h": 1080}, "theme": )" +
                                  theme + R"(, "title": "second", "extra": [1, {"deep": null}],
        "slides": [)" + slide_start + "}, " + slide_start + R"(, "notes": null, "template": null}]})";

    Deck deck = read_back<Deck>(deck_text);
    // The version is kept as it was read; a value other than the one `Deck::make` sets is not
    // refused.
    EXPECT_EQ(deck.format_version, "9.9");
    // Lowercase identifiers are accepted, and come back in uppercase.
    EXPECT_EQ(deck.id.to_string(), "01ARZ3NDEKTSV4RRFFQ69G5FAV");
    // Of repeated keys the last one wins.
    EXPECT_EQ(deck.title, "second");
    // An absent language takes the default. A null one is an error, as `ReaderErrors` shows.
    EXPECT_EQ(deck.language, "fr");
    EXPECT_EQ(deck.size, (Size{1920.0, 1080.0}));
    ASSERT_EQ(deck.slides.size(), 2u);
    // The first slide lacks `notes` and `template`, the second has them as null; both must read as
    // empty optionals.
    for (const Slide& slide : deck.slides) {
        EXPECT_EQ(slide.background.color, (Color{1, 2, 3, 4}));
        EXPECT_FALSE(slide.notes.has_value());
        EXPECT_FALSE(slide.template_.has_value());
    }

    std::string written = json::to_compact(deck);
    // Writing makes the default language explicit and puts the keys in the writer's order. The
    // sizes read as integers gain a fraction, so 1920 becomes 1920.0.
    EXPECT_NE(written.find(R"("title":"second","language":"fr","size":{"w":1920.0,"h":1080.0})"),
              std::string::npos);
    EXPECT_EQ(written.find("extra"), std::string::npos);
    EXPECT_EQ(written.find("template"), std::string::npos);
    EXPECT_NE(written.find(R"("elements":[],"notes":null})"), std::string::npos);

    // Empty strings and an empty slide list are valid content, not missing fields.
    EXPECT_TRUE(read_back<Deck>(R"({"format_version": "", "id": "01ARZ3NDEKTSV4RRFFQ69G5FAV", "title": "",
        "size": [1, 2], "theme": )" + theme + R"(, "slides": []})")
                    .slides.empty());
}

TEST(DeckJson, SlideArrayForms) {
    // Holds the four required positions and stays open, so that each case can close it or append
    // the optional ones.
    const std::string start = R"(["01ARZ3NDEKTSV4RRFFQ69G5FAV", [1, 2], {"color": [1, 2, 3, 4]}, [])";
    EXPECT_FALSE(read_back<Slide>(start + "]").notes.has_value());
    EXPECT_EQ(read_back<Slide>(start + R"(, "n"])").notes, "n");
    // The template is the sixth position, so a null has to fill the notes before it. The template
    // itself is read from an array as well, pack first and then id.
    Slide bound = read_back<Slide>(start + R"(, null, ["standard", "titre"]])");
    ASSERT_TRUE(bound.template_.has_value());
    EXPECT_TRUE(json::to_compact(bound).ends_with(R"("notes":null,"template":{"pack":"standard","id":"titre"}})"));
}

TEST(DeckJson, ColorReadsBothFormsAndIsWrittenAsAnObject) {
    const Color accent{15, 98, 254, 255};
    EXPECT_EQ(read_back<Color>("[15, 98, 254, 255]"), accent);
    // Object keys may come in any order, and the unknown `x` is skipped.
    EXPECT_EQ(read_back<Color>(R"({"a": 255, "b": 254, "g": 98, "r": 15, "x": 1})"), accent);
    EXPECT_EQ(json::to_compact(accent), R"({"r":15,"g":98,"b":254,"a":255})");

    // The same colour held as a `JsonValue` is written with sorted keys (a, b, g, r), unlike the
    // direct writer's r, g, b, a. Reading does not depend on the order, so the value still gives
    // back the colour.
    json::JsonValue value = json::to_json_value(accent);
    std::string held;
    json::JsonWriter::compact(held).value(value);
    EXPECT_EQ(held, R"({"a":255,"b":254,"g":98,"r":15})");
    EXPECT_EQ(Color::deserialize(value), accent);
}

// JSON has no notation for NaN or infinity, so each such member is replaced by its own default
// when written: the NaN becomes 1920.0 and the negative infinity 1080.0. The slide read back
// therefore differs from the one written.
TEST(DeckJson, NonFiniteSizeIsWrittenAsTheDefaultAndReadsBack) {
    Slide slide = Slide::empty(std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity());
    std::string compact = json::to_compact(slide);
    EXPECT_NE(compact.find(R"("size":{"w":1920.0,"h":1080.0})"), std::string::npos);
    EXPECT_EQ(read_back<Slide>(compact).size, (Size{1920, 1080}));
    EXPECT_EQ(read_back<Slide>(json::to_indented(slide)).size, (Size{1920, 1080}));
    std::string held;
    // Going through a value applies the same replacement; only the key order changes, with `h`
    // before `w`.
    json::JsonWriter::compact(held).value(json::to_json_value(slide.size));
    EXPECT_EQ(held, R"({"h":1080.0,"w":1920.0})");
}

// The message of reading a text, or "ok".
template <class T>
std::string outcome(std::string_view text) {
    // The `test::` matters: the bare name would find this template, whose `T` cannot be deduced
    // from the argument.
    return test::outcome(T::deserialize(parsed(text)));
}

// An array that is too short reports the position of the first required element it lacks, not its
// element count. The deck `["0.5.0", id, "t"]` has three elements, but position 3 is the language,
// which has a default, so the size at position 4 is the first real gap and the message says length
// 4. An array that is too long reports its full length, after its positions have been read: the
// theme with five elements fails on its empty colours first.
TEST(DeckJson, ReaderErrors) {
    const std::string theme = json::to_compact(Theme::default_theme());
    // Carries its own quotation marks, ready to be joined into a JSON text.
    const std::string id = "\"01ARZ3NDEKTSV4RRFFQ69G5FAV\"";
    const std::string color = "[1, 2, 3, 4]";
    using Read = std::string (*)(std::string_view);
    // The instantiations of `outcome` share one signature, so a plain function pointer lets rows
    // for different types sit in one table.
    const Read deck = outcome<Deck>;
    const Read slide = outcome<Slide>;
    const Read size = outcome<Size>;
    const Read theme_of = outcome<Theme>;
    const Read colors = outcome<ThemeColors>;
    const Read fonts = outcome<ThemeFonts>;
    const Read background = outcome<Background>;
    const Read color_of = outcome<Color>;
    struct Case {
        Read read;
        std::string text;
        std::string message;
    };
    // Errors in present values win over missing keys: `{"theme": 1}` lacks nearly everything, yet
    // reports the integer. For a colour, 255.0 is a wrong type although its value is in range,
    // while 256 and -1 are right types with wrong values. For a background, the number of keys is
    // judged before their names, and a bare `"color"` names the variant but has no content, so it
    // gets a message of its own.
    const Case cases[] = {
        // Missing keys in table order, after every present value has been read.
        {deck, R"({"format_version": "0.5.0", "id": )" + id + R"(, "size": [1, 2], "theme": )" + theme + "}",
         "missing field `title`"},
        {deck, R"({"id": )" + id + "}", "missing field `format_version`"},
        {deck, R"({"theme": 1})", "invalid type: integer `1`, expected struct Theme"},
        {deck, R"({"format_version": "0.5.0", "id": )" + id + R"(, "title": "t", "language": null})",
         "invalid type: null, expected a string"},
        {deck, "\"x\"", "invalid type: string \"x\", expected struct Deck"},
        {deck, R"(["0.5.0", )" + id + R"(, "t"])", "invalid length 4, expected struct Deck with 7 elements"},
        {deck, R"(["0.5.0", )" + id + R"(, "t", "fr", [1, 2], )" + theme + ", [], 8]",
         "invalid length 8, expected fewer elements in array"},
        {slide, "[" + id + ", [1, 2], {\"color\": " + color + "}]",
         "invalid length 3, expected struct Slide with 6 elements"},
        {slide, "[" + id + ", [1, 2], {\"color\": " + color + "}, [], null, null, 7]",
         "invalid length 7, expected fewer elements in array"},
        {slide, "{\"id\": " + id + ", \"notes\": 5}", "invalid type: integer `5`, expected a string or null"},
        {slide, "{\"id\": " + id + "}", "missing field `size`"},
        {size, "[1]", "invalid length 1, expected struct Size with 2 elements"},
        {size, "[1, 2, 3]", "invalid length 3, expected fewer elements in array"},
        {size, R"({"w": "1", "h": 2})", "invalid type: string \"1\", expected a number"},
        {size, R"({"w": 1})", "missing field `h`"},
        {theme_of, R"(["default", "Default"])", "invalid length 2, expected struct Theme with 4 elements"},
        {theme_of, R"(["a", "b", [], [], 5])", "invalid length 0, expected struct ThemeColors with 4 elements"},
        {colors, "[" + color + ", " + color + ", " + color + ", " + color + ", " + color + "]",
         "invalid length 5, expected fewer elements in array"},
        {fonts, R"({"display": 1, "body": "b", "mono": "m"})", "invalid type: integer `1`, expected a string"},
        {fonts, R"(["a", "b"])", "invalid length 2, expected struct ThemeFonts with 3 elements"},
        {color_of, "[1, 2, 3]", "invalid length 3, expected struct Color with 4 elements"},
        {color_of, "[1, 2, 3, 4, 5]", "invalid length 5, expected fewer elements in array"},
        {color_of, R"({"r": 1, "g": 2, "b": 3})", "missing field `a`"},
        {color_of, R"({"r": 255.0, "g": 2, "b": 3, "a": 4})",
         "invalid type: floating point `255.0`, expected an integer from 0 to 255"},
        {color_of, "[1, 2, 256, 4]", "invalid value: integer `256`, expected an integer from 0 to 255"},
        {color_of, "[1, -1, 3, 4]", "invalid value: integer `-1`, expected an integer from 0 to 255"},
        {color_of, "\"#0F62FE\"", "invalid type: string \"#0F62FE\", expected struct Color"},
        // Only {"color": …} is a background.
        {background, "{\"color\": " + color + "}", "ok"},
        {background, "\"color\"", "invalid type: string \"color\", expected an object with the single key `color`"},
        {background, "\"colour\"", "unknown variant `colour`, expected `color`"},
        {background, "{\"colour\": " + color + "}", "unknown variant `colour`, expected `color`"},
        {background, "{\"Color\": " + color + "}", "unknown variant `Color`, expected `color`"},
        {background, "{}", "invalid value: object with 0 keys, expected an object with a single key"},
        {background, "{\"color\": " + color + ", \"x\": 1}",
         "invalid value: object with 2 keys, expected an object with a single key"},
        {background, "[" + color + "]", "invalid type: array, expected variant identifier"},
        {background, "1", "invalid type: integer `1`, expected variant identifier"},
        {background, "true", "invalid type: boolean `true`, expected variant identifier"},
        {background, "null", "invalid type: null, expected variant identifier"},
        {background, "{\"color\": null}", "invalid type: null, expected struct Color"},
        // Identifiers.
        {slide, R"({"id": 1})", "invalid type: integer `1`, expected a string"},
        {slide, R"({"id": "01ARZ3NDEKTSV4RRFFQ69G5FA"})", "invalid ULID: expected 26 characters, found 25"},
        {slide, R"({"id": "01ARZ3NDEKTSV4RRFFQ69G5FAVX"})", "invalid ULID: expected 26 characters, found 27"},
        {slide, R"({"id": "01ARZ3NDEKTSV4RRFFQ69G5FAU"})", "invalid ULID: invalid character `U`"},
    };
    for (const Case& c : cases) {
        // The rows have no names, so a failure prints the input text to identify its row.
        EXPECT_EQ(c.read(c.text), c.message) << c.text;
    }
}

}  // namespace
}  // namespace brivane::model
