/*
 * Checks how a slide's "template" value is read from JSON and written back. The table test wraps
 * each value in a whole slide through read_template, then compares how it was classified and the
 * exact text that comes out. The later tests deserialize the template types directly, to compare
 * the values held and the error texts, and round-trip overrides and the golden deck's slides. A
 * value that does not fit a binding does not fail the slide: it is held whole and written back
 * with sorted keys.
 */
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/src/template/binding.hpp"
#include "brivane-core/tests/golden_deck.hpp"
#include "brivane-core/tests/json_test_support.hpp"

namespace brivane::tmpl {
namespace {

using test::parsed;
using test::read_back;

// The slide's array form, left open after its fifth element so that read_template can add a
// template as the sixth and close the bracket. The empty list and the null at the end are what
// written_start looks for in the output.
const std::string slide_start = R"(["01ARZ3NDEKTSV4RRFFQ69G5FAV", [1, 2], {"color": [1, 2, 3, 4]}, [], null)";
// The two keys written just before "template". Their values must agree with the end of
// slide_start, or read_template cannot find where the template text begins.
const std::string written_start = R"("elements":[],"notes":null)";

// Unknown means that the slide does hold a template, but that its binding() is null.
enum class Read { None, Binding, Unknown };

// What a slide given `value` as its "template" (or none, when empty) holds, and the
// slide's compact text from its "elements" on.
struct Outcome {
    Read read;
    // Starts right after the notes and includes the slide's own closing brace, so a slide without
    // a template gives "}".
    std::string written;
};

// An empty `value` leaves the array at five elements, while the text "null" adds an explicit
// sixth; the table expects None for both. With "3" the slide text ends in `null, 3]`.
Outcome read_template(std::string_view value) {
    std::string text = slide_start + (value.empty() ? "" : ", " + std::string(value)) + "]";
    model::Slide slide = read_back<model::Slide>(text);
    // The optional is tested first because binding() can only be asked of a template that is
    // there.
    Read read = !slide.template_        ? Read::None
                : slide.template_->binding() ? Read::Binding
                                             : Read::Unknown;
    std::string compact = json::to_compact(slide);
    auto tail = compact.find(written_start);
    // A function returning a value cannot use ASSERT, so a missing marker is recorded here with
    // the whole text and the function goes on.
    EXPECT_NE(tail, std::string::npos) << compact;
    return {read, compact.substr(tail + written_start.size())};
}

// The last brace closes the slide, since "template" is its last key: "3" becomes `,"template":3}`.
std::string with_template(std::string_view written) { return R"(,"template":)" + std::string(written) + "}"; }

TEST(BindingJson, TemplateValuesReadAsBindingsOrAreHeldWhole) {
    struct Case {
        std::string value;
        Read read;
        std::string written;  // the "template" value written back; empty for no key
    };
    // Shared by the rows that must come out alike: object or array form, and empty slots or
    // overrides spelled out or left out. Empty ones are not written back.
    const std::string titre = R"({"pack":"standard","id":"titre"})";
    // Key order in the expected text also tells the two outcomes apart: a binding is written with
    // "pack" before "id", a value held whole has its keys sorted, so "id" comes before "pack".
    const Case cases[] = {
        {"", Read::None, ""},
        {"null", Read::None, ""},
        {R"({"pack": "standard", "id": "titre"})", Read::Binding, titre},
        {R"(["standard", "titre"])", Read::Binding, titre},
        {R"({"id": "titre", "pack": "standard", "slots": {}, "overrides": []})", Read::Binding, titre},
        {R"(["standard", "titre", {}, []])", Read::Binding, titre},
        // A key beyond the four is dropped.
        {R"({"pack": "standard", "id": "titre", "theme": {"a": 1}})", Read::Binding, titre},
        // Slots and item fields in byte-wise order; empty lists and items are kept.
        {R"({"pack": "p", "id": "i", "slots": {"titre": "a", "eyebrow": "b", "Zeta": "c"}})", Read::Binding,
         R"({"pack":"p","id":"i","slots":{"Zeta":"c","eyebrow":"b","titre":"a"}})"},
        {R"({"pack": "p", "id": "i", "slots": {"points": [{"valeur": "1", "label": "a"}, {}], "vide": []}})",
         Read::Binding, R"({"pack":"p","id":"i","slots":{"points":[{"label":"a","valeur":"1"},{}],"vide":[]}})"},
        // Overrides in list order, both forms of each variant.
        {R"({"pack": "p", "id": "i", "overrides": [{"value": null, "prop": "content", "key": "titre"},
            ["k", "fill", {"r": 1, "g": 2, "b": 3, "a": 4}], {"deleted": true, "key": "titre"}, ["k", true]]})",
         Read::Binding,
         R"({"pack":"p","id":"i","overrides":[{"key":"titre","prop":"content","value":null},)"
         R"({"key":"k","prop":"fill","value":{"a":4,"b":3,"g":2,"r":1}},)"
         R"({"key":"titre","deleted":true},{"key":"k","deleted":true}]})"},
        {R"(["p", "i", {"t": "x"}, [{"key": "k", "prop": "transform",
            "value": {"x": 1, "y": 2.5, "w": 3, "h": 4, "rotation": 0}}]])",
         Read::Binding,
         R"({"pack":"p","id":"i","slots":{"t":"x"},)"
         R"("overrides":[{"key":"k","prop":"transform","value":{"h":4,"rotation":0,"w":3,"x":1,"y":2.5}}]})"},
        // Anything that fails at any depth keeps the whole value, keys sorted.
        {R"({"pack": "standard"})", Read::Unknown, R"({"pack":"standard"})"},
        {R"({"Pack": "standard", "id": "titre"})", Read::Unknown, R"({"Pack":"standard","id":"titre"})"},
        {R"({"pack": 3, "id": "titre", "slots": {"b": "1", "a": "2"}})", Read::Unknown,
         R"({"id":"titre","pack":3,"slots":{"a":"2","b":"1"}})"},
        {R"({"pack": "p", "id": "i", "slots": {"t": "x"}, "overrides": [{"key": "titre", "deleted": false}]})",
         Read::Unknown, R"({"id":"i","overrides":[{"deleted":false,"key":"titre"}],"pack":"p","slots":{"t":"x"}})"},
        {R"({"pack": "p", "id": "i", "overrides": [{"key": "k", "deleted": "true"}]})", Read::Unknown,
         R"({"id":"i","overrides":[{"deleted":"true","key":"k"}],"pack":"p"})"},
        {R"({"pack": "p", "id": "i", "overrides": [{"key": "k", "prop": "p", "value": 1, "z": 2}]})",
         Read::Unknown, R"({"id":"i","overrides":[{"key":"k","prop":"p","value":1,"z":2}],"pack":"p"})"},
        {R"({"pack": "p", "id": "i", "overrides": [{"key": "k", "prop": "p", "value": 1, "deleted": true}]})",
         Read::Unknown, R"({"id":"i","overrides":[{"deleted":true,"key":"k","prop":"p","value":1}],"pack":"p"})"},
        {R"({"pack": "p", "id": "i", "overrides": [["k", "p"]]})", Read::Unknown,
         R"({"id":"i","overrides":[["k","p"]],"pack":"p"})"},
        {R"({"pack": "p", "id": "i", "overrides": [{"key": "k", "prop": 1, "value": 1}]})", Read::Unknown,
         R"({"id":"i","overrides":[{"key":"k","prop":1,"value":1}],"pack":"p"})"},
        {R"({"pack": "p", "id": "i", "overrides": null})", Read::Unknown, R"({"id":"i","overrides":null,"pack":"p"})"},
        {R"({"pack": "p", "id": "i", "slots": null})", Read::Unknown, R"({"id":"i","pack":"p","slots":null})"},
        {R"({"pack": "p", "id": "i", "slots": []})", Read::Unknown, R"({"id":"i","pack":"p","slots":[]})"},
        {R"({"pack": "p", "id": "i", "slots": {"t": 3}})", Read::Unknown, R"({"id":"i","pack":"p","slots":{"t":3}})"},
        {R"({"pack": "p", "id": "i", "slots": {"t": null}})", Read::Unknown,
         R"({"id":"i","pack":"p","slots":{"t":null}})"},
        {R"({"pack": "p", "id": "i", "slots": {"t": ["x"]}})", Read::Unknown,
         R"({"id":"i","pack":"p","slots":{"t":["x"]}})"},
        {R"({"pack": "p", "id": "i", "slots": {"t": [{"f": 1}]}})", Read::Unknown,
         R"({"id":"i","pack":"p","slots":{"t":[{"f":1}]}})"},
        {R"(["standard"])", Read::Unknown, R"(["standard"])"},
        {R"(["p", "i", {}, [], 5])", Read::Unknown, R"(["p","i",{},[],5])"},
        {R"("standard")", Read::Unknown, R"("standard")"},
        {"3", Read::Unknown, "3"},
        {"false", Read::Unknown, "false"},
        {"{}", Read::Unknown, "{}"},
        {"[]", Read::Unknown, "[]"},
        {R"([{"z": [1.0, 1e16, "é\t"], "a": {"d": null, "c": true}}])", Read::Unknown,
         R"([{"a":{"c":true,"d":null},"z":[1.0,1e+16,"é\t"]}])"},
    };
    for (const Case& c : cases) {
        Outcome outcome = read_template(c.value);
        EXPECT_EQ(outcome.read, c.read) << c.value;
        // With no expected template, the slide's closing brace must follow the notes directly.
        EXPECT_EQ(outcome.written, c.written.empty() ? "}" : with_template(c.written)) << c.value;
    }
}

// Compares the binding as a value, where the table compares text. The array form gives pack, id,
// slots and overrides in that order. An override of three items sets a property, here to null, and
// one of two items with true deletes.
TEST(BindingJson, ReadsTheBindingItHolds) {
    SlideTemplate read = SlideTemplate::deserialize(parsed(R"(["standard", "titre",
        {"titre": "Bonjour", "points": [{"label": "a"}]}, [["titre", "content", null], ["logo", true]]])"));
    TemplateBinding expected{.pack = "standard",
                             .id = "titre",
                             .slots = {{"titre", {"Bonjour"}}, {"points", {SlotValue::List{{{"label", "a"}}}}}},
                             .overrides = {Override::set("titre", "content", json::JsonValue()),
                                           {DeleteOverride{"logo"}}}};
    // Stops the test here if the template was held whole, as the next line dereferences the
    // pointer.
    ASSERT_NE(read.binding(), nullptr);
    EXPECT_EQ(*read.binding(), expected);
}

// Read on their own, these types report an error; inside a slide the same misfits only turn the
// template into an unknown one. A slot takes a text or a list of objects whose fields are texts,
// so `["x"]` and `[{"f": 1}]` both fail.
TEST(BindingJson, RefusalsNameTheUntaggedEnums) {
    for (const char* value : {"3", "null", R"(["x"])", R"([{"f": 1}])", "{}"}) {
        EXPECT_EQ(test::outcome(SlotValue::deserialize(parsed(value))),
                  "data did not match any variant of untagged enum SlotValue")
            << value;
    }
    // "deleted" must be true to make a deletion. With false the value fits neither variant,
    // because the property form needs "prop" and "value".
    for (const char* value : {R"({"key": "k", "deleted": false})", R"({"key": "k"})", R"(["k", false])", "\"k\""}) {
        EXPECT_EQ(test::outcome(Override::deserialize(parsed(value))),
                  "data did not match any variant of untagged enum Override")
            << value;
    }
}

// The property name is passed as a named string, to check that the caller's copy is unchanged
// after the call.
TEST(BindingJson, SetMakesAPropertyOverride) {
    std::string prop = "content";
    Override set = Override::set("titre", prop, json::JsonValue("Titre"));
    EXPECT_EQ(prop, "content");
    EXPECT_EQ(json::to_compact(set), R"({"key":"titre","prop":"content","value":"Titre"})");
    EXPECT_EQ(read_back<Override>(json::to_compact(set)), set);
}

TEST(BindingJson, BoundGoldenSlidesReadBackFromBothWritings) {
    for (const model::Slide& slide : test::golden_deck().slides) {
        // Without this, a golden slide that had lost its template would still round-trip and the
        // test would no longer cover bindings.
        ASSERT_TRUE(slide.template_.has_value());
        std::string indented = json::to_indented(slide);
        std::string compact = json::to_compact(slide);
        EXPECT_EQ(compact, test::strip_white_space(indented));
        EXPECT_EQ(read_back<model::Slide>(indented), slide);
        EXPECT_EQ(read_back<model::Slide>(compact), slide);
    }
}

}  // namespace
}  // namespace brivane::tmpl
