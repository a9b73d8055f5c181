/*
 * Checks what a template's validation reports, as exact display texts in exact order. Small
 * helpers assemble JSON for items, zones and charts; make_template parses it, findings runs the
 * validation, and the whole list is compared, so an extra, missing or misplaced finding fails. The
 * faults tested are ones the parser accepts, such as wrong bounds or unresolved references. The
 * tests go through slots, zones and keys, references by position, kinds of items, quoting and the
 * template size.
 */
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/src/template/format.hpp"
#include "brivane-core/src/template/validate.hpp"
#include "brivane-core/tests/template_test_support.hpp"

namespace brivane::tmpl {
namespace {

using test::cat;
using test::make_template;

// The texts stay in the order validate reports them, because that order is part of what the cases
// check.
std::vector<std::string> findings(const Template& t) {
    std::vector<std::string> texts;
    for (const TemplateError& error : t.validate()) texts.push_back(error.display());
    return texts;
}

// Width and height go in as raw JSON: 100 gives a number, while "fill" must be passed with its own
// quotes to give a string.
std::string transform(std::string_view w = "100", std::string_view h = "50") {
    return cat(R"({"x": 0, "y": 0, "w": )", w, R"(, "h": )", h, "}");
}

std::string item(std::string_view key, std::string_view kind, std::string_view frame = transform()) {
    return cat(R"({"key": ")", key, R"(", "transform": )", frame, R"(, "kind": )", kind, "}");
}

// Content and font are placed between quotes here, but the colour is raw JSON, so it can be a
// quoted token or an array of four numbers. A token passed without its quotes would make the JSON
// unreadable.
std::string text_kind(std::string_view content, std::string_view font = "Inter",
                      std::string_view color = R"("$colors.text")") {
    return cat(R"({"type": "text", "content": ")", content, R"(", "font_family": ")", font,
               R"(", "font_size": 40, "weight": "bold", "color": )", color, R"(, "align": "left"})");
}

std::string text_item(std::string_view key, std::string_view content = "Texte") {
    return item(key, text_kind(content));
}

// Takes one or more items separated by commas, without brackets, and another zone may stand among
// them. No gap is given, which the parser accepts.
std::string zone(std::string_view slot, std::string_view elements) {
    return cat(R"({"repeat": {"slot": ")", slot,
               R"(", "zone": {"x": 0, "y": 0, "w": 1000, "h": 500}, "direction": "row", "elements": [)", elements,
               "]}}");
}

// The data reference is bare text put between quotes, so a case can pass one that names the wrong
// slot or no slot at all.
std::string chart_kind(std::string_view kind, std::string_view data) {
    return cat(R"({"type": "chart", "kind": ")", kind, R"(", "data": ")", data, R"("})");
}

// A text slot, a list slot whose items have a label, a data slot.
const std::string slots = R"({
    "titre": {"type": "text"},
    "points": {"type": "list", "min": 1, "max": 5, "item": {"label": {"type": "text"}}},
    "donnees": {"type": "data", "category": "c", "series": ["s"], "min": 1, "max": 10}})";

// One template with everything it should report; an empty list of findings means that the template
// is valid.
struct Case {
    std::string what;
    std::string slots;
    std::string elements;
    std::vector<std::string> findings;
};

// A text that does not parse fails inside make_template, which then returns an empty template, and
// the comparison still runs.
void check(const Case& c) {
    EXPECT_EQ(findings(make_template(c.slots, c.elements)), c.findings) << c.what;
}

TEST(TemplateValidate, Slots) {
    // For one slot the order is bounds, category, series. Slots are visited by the bytes of their
    // names, not as written: "Z" (0x5A) comes before "a" (0x61), so Zeta precedes alpha, and
    // within Zeta the field Chiffres precedes photo. Bounds of 1 and 1 pass, as min may equal max;
    // a min of 0 fails even when max is larger.
    const Case cases[] = {
        {"an empty template", "{}", "", {}},
        {"list bounds 0 and 5",
         R"({"points": {"type": "list", "min": 0, "max": 5, "item": {}}})",
         "",
         {R"(slot "points": bounds must satisfy 1 <= min <= max (got min 0, max 5))"}},
        {"list bounds 3 and 2",
         R"({"points": {"type": "list", "min": 3, "max": 2, "item": {}}})",
         "",
         {R"(slot "points": bounds must satisfy 1 <= min <= max (got min 3, max 2))"}},
        {"list bounds 1 and 1", R"({"points": {"type": "list", "min": 1, "max": 1, "item": {}}})", "", {}},
        {"a data slot with three findings",
         R"({"d": {"type": "data", "required": true, "category": "", "series": [], "min": 0, "max": 0}})",
         "",
         {R"(slot "d": bounds must satisfy 1 <= min <= max (got min 0, max 0))",
          R"(data slot "d": the category column name must not be empty)",
          R"(data slot "d": at least one serie column is required)"}},
        {"slots in byte-wise order, then the item fields in theirs",
         R"({"alpha": {"type": "list", "min": 0, "max": 1, "item": {}},
             "Zeta": {"type": "list", "min": 2, "max": 1,
                      "item": {"photo": {"type": "list", "min": 1, "max": 1, "item": {}},
                               "label": {"type": "text"}, "Chiffres": {"type": "data", "category": "c",
                               "series": ["s"], "min": 1, "max": 1}}}})",
         "",
         {R"(slot "Zeta": bounds must satisfy 1 <= min <= max (got min 2, max 1))",
          R"(slot "Zeta": item field "Chiffres" must be of type text)",
          R"(slot "Zeta": item field "photo" must be of type text)",
          R"(slot "alpha": bounds must satisfy 1 <= min <= max (got min 0, max 1))"}},
        {"slot findings before element findings",
         R"({"points": {"type": "list", "min": 0, "max": 1, "item": {}}})",
         text_item("a", "$slots.nope"),
         {R"(slot "points": bounds must satisfy 1 <= min <= max (got min 0, max 1))",
          R"(element "a": reference "$slots.nope" does not resolve)"}},
    };
    for (const Case& c : cases) check(c);
}

TEST(TemplateValidate, ZonesKeysAndFill) {
    // Inside a zone a key is composed with the slot, so title under points counts as
    // points[*].title and does not clash with a top-level title. Each repeat after the first is
    // reported: three items named title give two findings. A zone over a text slot still has its
    // items examined, but $item.label cannot resolve there because such a slot has no item fields.
    // An inner zone is reported once and skipped whole, while the item after it is examined as
    // usual.
    const Case cases[] = {
        {"a zone over a text slot: its items are still examined",
         slots,
         zone("titre", text_item("t", "$item.label")),
         {R"(repeated zone references slot "titre" which is not a list)",
          R"(element "t": reference "$item.label" does not resolve)"}},
        {"a zone over an unknown slot",
         slots,
         zone("nope", item("w", text_kind("x"), transform("\"fill\""))),
         {R"(repeated zone references unknown slot "nope")"}},
        {"a nested zone: nothing inside it is examined",
         slots,
         zone("points", text_item("a") + ", " + zone("nope", text_item("a") + ", " + text_item("a", "$slots.nope")) +
                            ", " + text_item("b", "$item.nope")),
         {R"(repeated zone on slot "points" contains a nested repeated zone)",
          R"(element "b": reference "$item.nope" does not resolve)"}},
        {"duplicate keys at the top level",
         slots,
         text_item("title") + ", " + text_item("title") + ", " + text_item("title"),
         {R"(duplicate template key "title")", R"(duplicate template key "title")"}},
        {"a key in a zone and at the top level",
         slots,
         text_item("title") + ", " + zone("points", text_item("title")),
         {}},
        {"a key in two zones on one slot",
         slots,
         zone("points", text_item("title")) + ", " + zone("points", text_item("title")),
         {R"(duplicate template key "points[*].title")"}},
        {"the same composed key at the top level",
         slots,
         text_item("points[*].title") + ", " + zone("points", text_item("title")),
         {R"(duplicate template key "points[*].title")"}},
        {"a repeated key is still examined",
         slots,
         text_item("k") + ", " + item("k", text_kind("$slots.points"), transform("\"fill\"")),
         {R"(duplicate template key "k")",
          R"(element "k": "fill" dimensions are only allowed inside a repeated zone)",
          R"(element "k": reference "$slots.points" is not allowed in this position)"}},
        {"fill outside a zone",
         slots,
         item("w", text_kind("x"), transform("\"fill\"")) + ", " +
             item("h", text_kind("x"), transform("1", "\"fill\"")),
         {R"(element "w": "fill" dimensions are only allowed inside a repeated zone)",
          R"(element "h": "fill" dimensions are only allowed inside a repeated zone)"}},
        {"fill inside a zone", slots, zone("points", item("w", text_kind("x"), transform("\"fill\"", "\"fill\""))), {}},
        {"findings inside a zone carry the item's own key",
         slots,
         zone("points", item("t", text_kind("$item.label", "Inter", R"("accent")"))),
         {R"(element "t": "accent" is not a color literal or a $colors.* token)"}},
    };
    for (const Case& c : cases) check(c);
}

// Each row puts one text in one position of a text item "k", the others valid, and
// gives its verdict at the top level and inside a zone on the list slot points.
enum class Verdict { Valid, Unresolved, Misplaced, BadColor };
enum class Position { Content, Font, Color };

// An empty string stands for no finding, which the table test turns into an empty list.
std::string finding(Verdict verdict, std::string_view text) {
    const std::string_view head = R"(element "k": )";
    switch (verdict) {
        case Verdict::Valid: return "";
        case Verdict::Unresolved: return cat(head, R"(reference ")", text, R"(" does not resolve)");
        case Verdict::Misplaced: return cat(head, R"(reference ")", text, R"(" is not allowed in this position)");
        case Verdict::BadColor: return cat(head, "\"", text, R"(" is not a color literal or a $colors.* token)");
    }
    // The switch returns for each of the four verdicts; this line gives the function a result
    // after it.
    return "";
}

// The verdict depends on the surroundings as well as the position. $item.label is misplaced at the
// top level, where there is no item, and valid in a zone on points; $item.nope goes from misplaced
// to unresolved, since the item fields are looked up only in the zone.
TEST(TemplateValidate, ReferenceTable) {
    struct Row {
        Position position;
        std::string text;
        Verdict top_level;
        Verdict in_zone;
    };
    using enum Verdict;
    using enum Position;
    // Prefixes are matched exactly: $Slots.nope and $title are plain text as a content, but a
    // colour string has no plain-text reading, so $title is refused there. The name after the
    // prefix must match exactly too: neither $fonts.Body nor "$fonts.body " with its trailing
    // space resolves.
    const Row rows[] = {
        {Content, "$slots.titre", Valid, Valid},
        {Content, "$slots.points", Misplaced, Misplaced},
        {Content, "$slots.donnees", Misplaced, Misplaced},
        {Content, "$slots.nope", Unresolved, Unresolved},
        {Content, "$slots.", Unresolved, Unresolved},
        {Content, "$item.label", Misplaced, Valid},
        {Content, "$item.nope", Misplaced, Unresolved},
        {Content, "$item.", Misplaced, Unresolved},
        {Content, "$fonts.body", Misplaced, Misplaced},
        {Content, "$colors.accent", Misplaced, Misplaced},
        {Content, "Total: $5", Valid, Valid},
        {Content, "$title", Valid, Valid},
        {Content, "$Slots.nope", Valid, Valid},
        {Font, "Inter", Valid, Valid},
        {Font, "$fonts.display", Valid, Valid},
        {Font, "$fonts.body", Valid, Valid},
        {Font, "$fonts.mono", Valid, Valid},
        {Font, "$fonts.Body", Unresolved, Unresolved},
        {Font, "$fonts.", Unresolved, Unresolved},
        {Font, "$fonts.body ", Unresolved, Unresolved},
        {Font, "$slots.titre", Misplaced, Misplaced},
        {Font, "$item.label", Misplaced, Misplaced},
        {Font, "$colors.text", Misplaced, Misplaced},
        {Font, "$title", Valid, Valid},
        {Color, "$colors.background", Valid, Valid},
        {Color, "$colors.surface", Valid, Valid},
        {Color, "$colors.text", Valid, Valid},
        {Color, "$colors.accent", Valid, Valid},
        {Color, "$colors.primary", Unresolved, Unresolved},
        {Color, "$colors.", Unresolved, Unresolved},
        {Color, "$colors.Accent", Unresolved, Unresolved},
        {Color, "$slots.titre", Misplaced, Misplaced},
        {Color, "$item.label", Misplaced, Misplaced},
        {Color, "$fonts.body", Misplaced, Misplaced},
        {Color, "accent", BadColor, BadColor},
        {Color, "#FF0000", BadColor, BadColor},
        {Color, "$title", BadColor, BadColor},
    };
    for (const Row& row : rows) {
        // The row's text fills one position and the other two get values that are valid at both
        // levels, so a finding can only come from the text under test. The colour gets its quotes
        // here, as text_kind takes it raw.
        const std::string kind = text_kind(row.position == Content ? row.text : "x",
                                           row.position == Font ? row.text : "Inter",
                                           row.position == Color ? cat("\"", row.text, "\"") : R"("$colors.text")");
        auto expected = [&](Verdict verdict) {
            std::string text = finding(verdict, row.text);
            return text.empty() ? std::vector<std::string>{} : std::vector<std::string>{text};
        };
        EXPECT_EQ(findings(make_template(slots, item("k", kind))), expected(row.top_level)) << kind;
        // An item in a zone is reported under its own key k, not points[*].k, so the same expected
        // texts serve both comparisons.
        EXPECT_EQ(findings(make_template(slots, zone("points", item("k", kind)))), expected(row.in_zone))
            << kind;
    }
    // A literal colour is always valid.
    EXPECT_EQ(findings(make_template(slots, item("k", text_kind("x", "Inter", "[1, 2, 3, 4]")))),
              std::vector<std::string>{});
}

TEST(TemplateValidate, TextShapeChartAndImageItems) {
    // The order does not follow the JSON: a shape reports its fill before its stroke although the
    // stroke is written first. Chart data must be a $slots reference to a data slot, so $donnees,
    // plain text in a content, is misplaced here. A scatter chart is reported even with the good
    // reference $slots.donnees, and a bad one adds its own finding after that. An image's asset is
    // not read as a reference.
    const Case cases[] = {
        {"a text's content, family and colour, in that order",
         slots,
         item("t", text_kind("$slots.nope", "$fonts.nope", R"("#FF0000")")),
         {R"(element "t": reference "$slots.nope" does not resolve)",
          R"(element "t": reference "$fonts.nope" does not resolve)",
          R"(element "t": "#FF0000" is not a color literal or a $colors.* token)"}},
        {"a shape without fill or stroke",
         slots,
         item("s", R"({"type": "shape", "shape": "rectangle"})"),
         {}},
        {"a shape's fill, then its stroke colour",
         slots,
         item("s", R"({"type": "shape", "shape": "star", "stroke": {"color": "$colors.nope", "width": 2},
                      "fill": "accent"})"),
         {R"(element "s": "accent" is not a color literal or a $colors.* token)",
          R"(element "s": reference "$colors.nope" does not resolve)"}},
        {"a shape with literal colours",
         slots,
         item("s", R"({"type": "shape", "shape": "star", "stroke": [[1, 2, 3, 4], 2], "fill": [5, 6, 7, 8]})"),
         {}},
        {"an image whose asset looks like a reference", slots,
         item("i", R"({"type": "image", "asset": "$slots.nope"})"), {}},
        {"chart data", slots, item("c", chart_kind("bars", "$slots.donnees")), {}},
        {"chart data naming a text slot",
         slots,
         item("c", chart_kind("lines", "$slots.titre")),
         {R"(element "c": reference "$slots.titre" is not allowed in this position)"}},
        {"chart data naming no slot",
         slots,
         item("c", chart_kind("pie", "$slots.nope")),
         {R"(element "c": reference "$slots.nope" does not resolve)"}},
        {"chart data that is no slot reference",
         slots,
         item("a", chart_kind("bars", "$item.label")) + ", " + item("b", chart_kind("bars", "$fonts.body")) + ", " +
             item("c", chart_kind("bars", "$colors.text")) + ", " + item("d", chart_kind("bars", "$donnees")),
         {R"(element "a": reference "$item.label" is not allowed in this position)",
          R"(element "b": reference "$fonts.body" is not allowed in this position)",
          R"(element "c": reference "$colors.text" is not allowed in this position)",
          R"(element "d": reference "$donnees" is not allowed in this position)"}},
        {"a scatter chart fed by a data slot",
         slots,
         item("nuage", chart_kind("scatter", "$slots.donnees")),
         {R"(le graphique "nuage" est un nuage de points et ne peut pas être alimenté par un slot de données )"
          R"((paires x,y non exprimables))"}},
        {"a scatter chart fed by no reference",
         slots,
         item("nuage", chart_kind("scatter", "donnees")),
         {R"(le graphique "nuage" est un nuage de points et ne peut pas être alimenté par un slot de données )"
          R"((paires x,y non exprimables))",
          R"(element "nuage": reference "donnees" is not allowed in this position)"}},
    };
    for (const Case& c : cases) check(c);
}

TEST(TemplateValidate, BadColorQuotesItsToken) {
    // The raw literal leaves the escapes to the JSON parser, so the token holds the characters
    // themselves: a quote, a backslash, line feed, tab, carriage return, NUL, escape, delete,
    // U+0085, a no-break space and é.
    const std::string token = R"("a\"b\\c\n\t\r\u0000\u001b\u007f\u0085\u00a0é")";
    Template t = make_template("{}", item("k", text_kind("x", "Inter", token)));
    EXPECT_EQ(findings(t), std::vector<std::string>{R"(element "k": "a\"b\\c\n\t\r\0\u{1b}\u{7f}\u{85})"
                                                    "\u00a0é\" is not a color literal or a $colors.* token"});
}

TEST(TemplateValidate, SizeMustBePositiveAndFinite) {
    const std::string bad_bounds = R"({"points": {"type": "list", "min": 0, "max": 1, "item": {}}})";
    const std::string bounds_finding = R"(slot "points": bounds must satisfy 1 <= min <= max (got min 0, max 1))";
    // The size is reported ahead of the slots, and a bad size does not stop the slots from being
    // examined.
    EXPECT_EQ(findings(make_template(bad_bounds, "", R"({"w": 0, "h": 1080})")),
              (std::vector<std::string>{"template size must be positive and finite (got 0 × 1080)", bounds_finding}));
    EXPECT_EQ(findings(make_template("{}", "", R"({"w": 1920, "h": -1})")),
              std::vector<std::string>{"template size must be positive and finite (got 1920 × -1)"});
    EXPECT_EQ(findings(make_template("{}", "", R"({"w": -5, "h": 0.5})")),
              std::vector<std::string>{"template size must be positive and finite (got -5 × 0.5)"});
    // Any value above zero will do, so even 1e-300 passes.
    EXPECT_EQ(findings(make_template("{}", "", R"({"w": 0.5, "h": 1e-300})")), std::vector<std::string>{});

    // JSON has no notation for NaN or infinity, so these sizes are set on a template already
    // parsed.
    Template t = make_template("{}", "");
    t.size.w = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(findings(t), std::vector<std::string>{"template size must be positive and finite (got nan × 1080)"});
    // Assigns both sides, which also clears the NaN left in the width.
    t.size = {1920, std::numeric_limits<double>::infinity()};
    EXPECT_EQ(findings(t), std::vector<std::string>{"template size must be positive and finite (got 1920 × inf)"});
}

}  // namespace
}  // namespace brivane::tmpl
