// The built-in templates: what they hold, checked against a table written apart from
// their files, the exact form of those files, and the stop on a broken one.

#include <algorithm>
#include <charconv>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/overloaded.hpp"
#include "brivane-core/src/stdlib.hpp"
#include "brivane-core/src/template/validate.hpp"
#include "brivane-core/tests/json_test_support.hpp"
#include "brivane-core/tests/template_test_support.hpp"

namespace brivane::stdlib {
namespace {

using tmpl::Template;

// The order counts: `EmbedTheirFilesByteForByte` pairs these by index with the embedded texts, and
// builds the file names from them.
const char* const ids[] = {"titre", "statement", "contenu",  "cartes",  "process",
                           "kpi",   "graphique", "citation", "cloture"};

// --- One line per slot, item field and element -----------------------------------

template <class Number>
std::string number(Number value) {
    // `to_chars` writes no closing NUL, so the string is cut at the end pointer it returns. It
    // gives the shortest text that reads back as the same value in its own type: a float 0.66
    // gives "0.66" and 160.0 gives "160". Converting to double first would bring out extra digits.
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string dim(const tmpl::Dim& d) {
    // A set length prints as its number; the other alternative prints as "fill", as in
    // "56,0,fill,fill".
    if (const auto* length = std::get_if<tmpl::Dim::Value>(&d.value)) return number(*length);
    return "fill";
}

std::string color(const tmpl::ColorRef& ref) {
    // A token prints as it is stored, such as "$colors.accent". A literal colour loses its value
    // here, but no line of the table says "literal", so one in the pack still fails the
    // comparison.
    if (const auto* token = std::get_if<tmpl::ColorRef::Token>(&ref.value)) return *token;
    return "literal";
}

std::string slot(const tmpl::SlotDef& def) {
    // There is a lambda for each alternative and no catch-all, so a new kind of slot stops the
    // build here until it has a line of its own. They must share one return type, which is why the
    // text starts as a `std::string`.
    return std::visit(Overloaded{
                          [](const tmpl::SlotDef::Text& text) {
                              return std::string("text") + (text.required ? " required" : "");
                          },
                          [](const tmpl::SlotDef::List& list) {
                              // The bounds alone, as in "list 2..4"; `slot_lines` adds the item's
                              // fields.
                              return "list " + number(list.min) + ".." + number(list.max);
                          },
                          [](const tmpl::SlotDef::Data& data) {
                              // For "donnees" of "graphique" this builds "data required category
                              // categorie series valeur 1..12". Several series would follow one
                              // another, separated by spaces.
                              std::string line = std::string("data") + (data.required ? " required" : "");
                              line += " category " + data.category + " series";
                              for (const std::string& serie : data.series) line += " " + serie;
                              return line + " " + number(data.min) + ".." + number(data.max);
                          },
                      },
                      def.value);
}

// "name: definition", and "list.field: definition" for the fields of a list's items,
// sorted: the order of the slots is the map's own.
std::vector<std::string> slot_lines(const Template& t) {
    std::vector<std::string> lines;
    for (const auto& [name, def] : t.slots) {
        lines.push_back(name + ": " + slot(def));
        // For "points" of "contenu" this gives "points: list 1..5" and then "points.texte: text
        // required". It goes one level down: a list inside an item would show its bounds but not
        // its fields.
        if (const auto* list = std::get_if<tmpl::SlotDef::List>(&def.value)) {
            for (const auto& [field, field_def] : list->item) {
                lines.push_back(name + "." + field + ": " + slot(field_def));
            }
        }
    }
    std::ranges::sort(lines);
    return lines;
}

std::string kind(const tmpl::TemplateKind& k) {
    // Gives the end of an element's line. What is left at its default prints nothing, so a word
    // too many in the result means a setting the design does not have.
    return std::visit(
        Overloaded{
            [](const tmpl::TemplateText& text) {
                // The JSON form of these two values is a quoted string, and the `substr` calls
                // below take the quotes off: "medium" with its quotes has 8 characters, and 6 are
                // kept from position 1.
                std::string weight = json::to_compact(text.weight);
                std::string align = json::to_compact(text.align);
                return test::cat("text ", text.content, " ", text.font_family, " ", number(text.font_size), " ",
                                 weight.substr(1, weight.size() - 2), " ", color(text.color), " ",
                                 align.substr(1, align.size() - 2));
            },
            [](const tmpl::TemplateShape& shape) {
                std::string line = "shape " + std::string(shape.shape.tag_text());
                line += ' ';
                // A missing fill is spelled out, because a fill is expected in the pack's shapes;
                // a stroke or a rounded corner is named where there is one, as in "$colors.surface
                // radius 10".
                line += shape.fill ? color(*shape.fill) : "nofill";
                if (shape.stroke) line += " stroke";
                if (shape.corner_radius != 0) line += " radius " + number(shape.corner_radius);
                return line;
            },
            [](const tmpl::TemplateImage& image) { return "image " + image.asset; },
            [](const tmpl::TemplateKind::Chart& chart) {
                std::string kind_tag = json::to_compact(chart->kind);
                std::string line = test::cat("chart ", chart->data, " ", kind_tag.substr(1, kind_tag.size() - 2));
                // A chart has more settings than are worth a word each. This one gets the same
                // data and kind and keeps the defaults for the rest, so the comparison below adds
                // " settings" as soon as one of the others differs.
                tmpl::TemplateChart defaults;
                defaults.data = chart->data;
                defaults.kind = chart->kind;
                if (!(*chart == defaults)) line += " settings";
                return line;
            },
        },
        k.value);
}

void element_lines(const std::vector<tmpl::TemplateElement>& elements, const std::string& prefix,
                   std::vector<std::string>& lines) {
    // Walks the elements in paint order and appends to `lines`, which the caller owns; a zone's
    // line comes before those of its items.
    for (const tmpl::TemplateElement& element : elements) {
        if (const auto* zone = std::get_if<tmpl::RepeatZone>(&element.value)) {
            lines.push_back(test::cat(prefix, "repeat ", zone->slot, " ", number(zone->zone.x), ",",
                                      number(zone->zone.y), ",", number(zone->zone.w), ",", number(zone->zone.h), " ",
                                      zone->direction == tmpl::Direction::Row ? "row" : "column", " gap ",
                                      number(zone->gap)));
            // The zone's slot joins the prefix, so "tiret" in the zone of "points" becomes
            // "points/tiret". A zone within a zone would add a further step.
            element_lines(zone->elements, test::cat(prefix, zone->slot, "/"), lines);
            continue;
        }
        // An element that is not a zone must be an item; `std::get` throws if it is neither.
        const auto& item = std::get<tmpl::TemplateItem>(element.value);
        const auto& frame = item.transform;
        std::string line = test::cat(prefix, item.key, " ", number(frame.x), ",", number(frame.y), ",", dim(frame.w),
                                     ",", dim(frame.h));
        // Rotation, opacity and lock are printed where they differ from 0, 1 and unlocked, which
        // keeps the common lines short and still shows a departure.
        if (frame.rotation != 0) line += " rotation " + number(frame.rotation);
        if (item.opacity != 1.0f) line += " opacity " + number(item.opacity);
        if (item.locked) line += " locked";
        lines.push_back(line + " " + kind(item.kind));
    }
}

// --- The pack as designed, written from its description -----------------------

struct Expected {
    const char* id;
    const char* name;
    // "0.3.0" for "graphique", which has the chart and the data slot, and "0.2.0" for the others.
    const char* version;
    const char* description;
    std::vector<std::string> slots;     // any order
    std::vector<std::string> elements;  // paint order; a zone's items follow it, "slot/key"
};

// Built on the first call and kept until the program ends, so the reference stays good for the
// callers.
const std::vector<Expected>& expected_pack() {
    // An element's line reads key, then x,y,w,h, then opacity if it is not 1, then the kind. A
    // shape ends with its fill; a text goes on with content, font, size, weight, colour and
    // alignment. Inside a zone, x and y are small because they count from the repeated item:
    // "cartes/label 48,100,fill,90". These lines are compared as text, so spacing and number form
    // must match what the helpers above print.
    static const std::vector<Expected> pack = {
        {"titre", "Titre", "0.2.0",
         "Slide d'ouverture : eyebrow, grand titre et sous-titre optionnel. La première slide d'un deck.",
         {"eyebrow: text", "titre: text required", "sous-titre: text"},
         {
             "filet 160,300,96,6 shape rectangle $colors.accent",
             "eyebrow 160,338,1600,40 text $slots.eyebrow $fonts.mono 26 medium $colors.accent left",
             "titre 160,420,1600,320 text $slots.titre $fonts.display 128 bold $colors.text left",
             "sous-titre 160,780,1240,140 opacity 0.66 text $slots.sous-titre $fonts.body 40 regular $colors.text left",
         }},
        {"statement", "Statement", "0.2.0",
         "Une conviction en très grand corps, seule sur la slide. Pour poser une thèse ou marquer une rupture.",
         {"eyebrow: text", "phrase: text required"},
         {
             "filet 160,262,96,6 shape rectangle $colors.accent",
             "eyebrow 160,300,1600,40 text $slots.eyebrow $fonts.mono 26 medium $colors.accent left",
             "phrase 160,420,1520,460 text $slots.phrase $fonts.display 92 bold $colors.text left",
         }},
        {"contenu", "Contenu", "0.2.0",
         "Titre, corps de texte et liste de 1 à 5 points clés. La slide d'argumentation générique.",
         {"eyebrow: text", "titre: text required", "corps: text", "points: list 1..5",
          "points.texte: text required"},
         {
             "eyebrow 160,128,1600,36 text $slots.eyebrow $fonts.mono 24 medium $colors.accent left",
             "titre 160,184,1600,160 text $slots.titre $fonts.display 72 bold $colors.text left",
             "corps 160,412,680,520 opacity 0.82 text $slots.corps $fonts.body 30 regular $colors.text left",
             "repeat points 960,412,840,540 column gap 28",
             "points/tiret 0,14,28,4 shape rectangle $colors.accent",
             "points/texte 56,0,fill,fill text $item.texte $fonts.body 28 regular $colors.text left",
         }},
        {"cartes", "Cartes", "0.2.0",
         "Rangée de 2 à 4 cartes (label et détail optionnel) sous un titre. Pour une offre, des piliers, des options.",
         {"eyebrow: text", "titre: text required", "cartes: list 2..4", "cartes.label: text required",
          "cartes.detail: text"},
         {
             "eyebrow 160,128,1600,36 text $slots.eyebrow $fonts.mono 24 medium $colors.accent left",
             "titre 160,184,1600,150 text $slots.titre $fonts.display 72 bold $colors.text left",
             "repeat cartes 160,400,1600,520 row gap 32",
             "cartes/fond 0,0,fill,fill shape rectangle $colors.surface radius 10",
             "cartes/barre 48,56,56,6 shape rectangle $colors.accent",
             "cartes/label 48,100,fill,90 text $item.label $fonts.display 34 semibold $colors.text left",
             "cartes/detail 48,200,fill,264 opacity 0.78 text $item.detail $fonts.body 25 regular $colors.text left",
         }},
        {"process", "Process", "0.2.0",
         "Rangée de 2 à 6 étapes numérotées (numéro, label, détail optionnel). Pour un déroulé, une méthode, un "
         "calendrier.",
         {"eyebrow: text", "titre: text required", "etapes: list 2..6", "etapes.numero: text required",
          "etapes.label: text required", "etapes.detail: text"},
         {
             "eyebrow 160,128,1600,36 text $slots.eyebrow $fonts.mono 24 medium $colors.accent left",
             "titre 160,184,1600,150 text $slots.titre $fonts.display 72 bold $colors.text left",
             "repeat etapes 160,430,1600,500 row gap 48",
             "etapes/numero 0,0,fill,84 text $item.numero $fonts.mono 64 medium $colors.accent left",
             "etapes/filet 0,108,fill,2 opacity 0.18 shape rectangle $colors.text",
             "etapes/label 0,136,fill,76 text $item.label $fonts.display 32 semibold $colors.text left",
             "etapes/detail 0,224,fill,240 opacity 0.72 text $item.detail $fonts.body 24 regular $colors.text left",
         }},
        {"kpi", "KPI", "0.2.0",
         "Rangée de 2 à 4 grands chiffres (valeur, label, détail optionnel). Pour des résultats ou des métriques.",
         {"eyebrow: text", "titre: text", "chiffres: list 2..4", "chiffres.valeur: text required",
          "chiffres.label: text required", "chiffres.detail: text"},
         {
             "eyebrow 160,140,1600,36 text $slots.eyebrow $fonts.mono 24 medium $colors.accent left",
             "titre 160,196,1600,130 text $slots.titre $fonts.display 64 bold $colors.text left",
             "repeat chiffres 160,430,1600,430 row gap 56",
             "chiffres/filet 0,0,56,6 shape rectangle $colors.accent",
             "chiffres/valeur 0,44,fill,160 text $item.valeur $fonts.mono 108 medium $colors.text left",
             "chiffres/label 0,230,fill,44 text $item.label $fonts.mono 24 medium $colors.accent left",
             "chiffres/detail 0,292,fill,130 opacity 0.72 text $item.detail $fonts.body 24 regular $colors.text left",
         }},
        {"graphique", "Graphique", "0.3.0",
         "Titre au-dessus d'un graphique en barres alimenté par un slot de données (une catégorie, une série). Pour "
         "un résultat chiffré ou une tendance.",
         {"eyebrow: text", "titre: text required", "donnees: data required category categorie series valeur 1..12"},
         {
             "eyebrow 160,140,1600,36 text $slots.eyebrow $fonts.mono 24 medium $colors.accent left",
             "titre 160,196,1600,130 text $slots.titre $fonts.display 64 bold $colors.text left",
             "graphe 160,380,1600,560 chart $slots.donnees bars",
         }},
        {"citation", "Citation", "0.2.0",
         "Citation en exergue avec auteur et rôle optionnel. Pour un témoignage ou une preuve sociale.",
         {"citation: text required", "auteur: text required", "role: text"},
         {
             "guillemet 152,170,240,210 text « $fonts.display 150 bold $colors.accent left",
             "citation 160,396,1480,400 text $slots.citation $fonts.display 68 medium $colors.text left",
             "filet 160,848,72,5 shape rectangle $colors.accent",
             "auteur 160,884,1200,44 text $slots.auteur $fonts.mono 26 medium $colors.text left",
             "role 160,936,1200,40 opacity 0.6 text $slots.role $fonts.body 24 regular $colors.text left",
         }},
        {"cloture", "Clôture", "0.2.0",
         "Slide de fin inversée : message, 1 à 3 prochaines étapes et contact optionnel. La dernière slide d'un deck.",
         {"eyebrow: text", "message: text required", "etapes: list 1..3", "etapes.texte: text required",
          "contact: text"},
         {
             "fond 0,0,1920,1080 shape rectangle $colors.text",
             "filet 160,150,96,6 shape rectangle $colors.accent",
             "eyebrow 160,188,1600,40 text $slots.eyebrow $fonts.mono 26 medium $colors.accent left",
             "message 160,300,1440,330 text $slots.message $fonts.display 108 bold $colors.background left",
             "repeat etapes 160,690,1080,220 column gap 22",
             "etapes/tiret 0,16,28,4 shape rectangle $colors.accent",
             "etapes/texte 56,0,fill,fill opacity 0.92 text $item.texte $fonts.body 28 regular $colors.background left",
             "contact 160,964,1600,48 text $slots.contact $fonts.mono 28 medium $colors.accent left",
         }},
    };
    return pack;
}

TEST(StandardTemplates, HoldWhatTheyAreDesignedToInTheirOrder) {
    const std::vector<Template> templates = standard_templates();
    const auto& pack = expected_pack();
    // Stops the test on a different count, since the loop indexes both lists with the same `i`.
    ASSERT_EQ(templates.size(), pack.size());
    for (std::size_t i = 0; i < pack.size(); ++i) {
        const Expected& expected = pack[i];
        const Template& t = templates[i];
        SCOPED_TRACE(expected.id);
        EXPECT_EQ(t.id, expected.id);
        EXPECT_EQ(t.name, expected.name);
        EXPECT_EQ(t.format_version, expected.version);
        EXPECT_EQ(t.description, expected.description);
        // The extra parentheses keep the comma between the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(t.size, (model::Size{1920, 1080}));

        std::vector<std::string> slots = expected.slots;
        // Sorted like the result of `slot_lines`, so the table can list slots in reading order.
        std::ranges::sort(slots);
        EXPECT_EQ(slot_lines(t), slots);
        std::vector<std::string> elements;
        element_lines(t.elements, "", elements);
        // Not sorted, unlike the slots: the order decides what is painted over what, as with
        // "fond", which comes first in "cloture".
        EXPECT_EQ(elements, expected.elements);
    }
}

TEST(StandardTemplates, AreValidAndWriteBackToThemselves) {
    for (const Template& t : standard_templates()) {
        SCOPED_TRACE(t.id);
        std::vector<std::string> findings;
        // Collected as text so that a failure shows the messages themselves, not just a count.
        for (const tmpl::TemplateError& error : t.validate()) findings.push_back(error.display());
        EXPECT_EQ(findings, std::vector<std::string>{});
        // Writes the template out and reads it back. A field lost or changed by the writer or the
        // parser makes the two differ.
        auto again = Template::from_json(json::to_indented(t));
        ASSERT_TRUE(again.has_value()) << again.error().debug();
        EXPECT_EQ(*again, t);
    }
}

TEST(StandardTemplates, AreParsedAfreshOnEveryCall) {
    EXPECT_EQ(standard_templates(), standard_templates());
}

TEST(StandardTemplates, EmbedTheirFilesByteForByte) {
    const auto texts = standard_template_texts();
    // The texts and `ids` must have the same length before they are paired by index.
    ASSERT_EQ(texts.size(), std::size(ids));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(ids[i]);
        const std::string path = std::string("brivane-core/data/templates/standard/") + ids[i] + ".json";
        // Compares raw bytes, so a change of spacing or key order in a file counts too; the tests
        // on parsed templates would not see it.
        EXPECT_EQ(texts[i], test::read_source_file(path));
    }
}

// --- The files' own form -------------------------------------------------------

using Keys = std::set<std::string>;

Keys keys_of(const json::JsonValue& object) {
    Keys keys;
    // A set drops the order of the keys, so comparing two sets asks for the same names, none
    // missing and none extra.
    for (const auto& [key, value] : object.items()) keys.insert(key);
    return keys;
}

// Every number but a slot's bounds is written as a float ("160.0"), the bounds as
// integers.
void expect_numbers(const json::JsonValue& value, const std::string& where) {
    // Goes down through objects and arrays, with `where` as the path for a failure's message, such
    // as "titre.elements[].transform.x". Strings, booleans and nulls pass unchecked.
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            // Goes by the key's name at whatever depth, so a number under "min" or "max" elsewhere
            // in a file would be held to the integer form too.
            if (key == "min" || key == "max") {
                // nlohmann keeps the written form: 1 is read as unsigned, -1 as signed and 1.0 as
                // a float, so this refuses both a negative bound and one with a decimal point.
                EXPECT_TRUE(member.is_number_unsigned()) << where << "." << key;
            } else {
                expect_numbers(member, where + "." + key);
            }
        }
    } else if (value.is_array()) {
        for (const auto& member : value) expect_numbers(member, where + "[]");
    } else if (value.is_number()) {
        // A length written as 160 would be read as an integer and fail here, though the template
        // made from it might be the same.
        EXPECT_TRUE(value.is_number_float()) << where;
    }
}

void expect_slot_keys(const json::JsonValue& slot, const std::string& where) {
    // `at` throws if the key is missing, which ends the test with a failure.
    const std::string type = slot.at("type");
    const Keys keys = keys_of(slot);
    if (type == "text") {
        // An optional text slot leaves "required" out altogether; the check at the end refuses a
        // written `false`.
        EXPECT_TRUE(keys == Keys({"type"}) || keys == Keys({"type", "required"})) << where;
    } else if (type == "list") {
        EXPECT_EQ(keys, Keys({"type", "min", "max", "item"})) << where;
        // An item's fields follow the same rules as slots, so the function calls itself on them.
        for (const auto& [field, def] : slot.at("item").items()) expect_slot_keys(def, where + "." + field);
    } else {
        // Whatever is neither text nor list must have the keys of a data slot, here with
        // "required" among them.
        EXPECT_EQ(keys, Keys({"type", "required", "category", "series", "min", "max"})) << where;
    }
    // "required" only where it holds.
    if (slot.contains("required")) {
        EXPECT_EQ(slot.at("required"), true) << where;
    }
}

void expect_element_keys(const std::string& id, const json::JsonValue& element) {
    if (element.contains("repeat")) {
        // A zone's element holds nothing beside "repeat", and its inner elements go through this
        // same function, with the template's id passed along for the exception below.
        EXPECT_EQ(keys_of(element), Keys({"repeat"}));
        const auto& zone = element.at("repeat");
        EXPECT_EQ(keys_of(zone), Keys({"slot", "zone", "direction", "gap", "elements"}));
        EXPECT_EQ(keys_of(zone.at("zone")), Keys({"x", "y", "w", "h"}));
        for (const auto& inner : zone.at("elements")) expect_element_keys(id, inner);
        return;
    }
    const std::string key = element.at("key");
    SCOPED_TRACE(key);
    Keys item_keys = keys_of(element);
    // Opacity may be present or not, and erasing an absent key does nothing. Other optional keys,
    // a lock for instance, would make the sets differ.
    item_keys.erase("opacity");
    EXPECT_EQ(item_keys, Keys({"key", "transform", "kind"}));
    // No rotation here, which agrees with the table, where no line has one.
    EXPECT_EQ(keys_of(element.at("transform")), Keys({"x", "y", "w", "h"}));

    const auto& kind = element.at("kind");
    const std::string type = kind.at("type");
    if (type == "text") {
        EXPECT_EQ(keys_of(kind), Keys({"type", "content", "font_family", "font_size", "weight", "color", "align"}));
    } else if (type == "shape") {
        Keys shape_keys = {"type", "shape", "fill", "stroke"};
        // The single rounded shape of the pack, "radius 10" in the table. Rounding another shape
        // means changing both places.
        if (id == "cartes" && key == "fond") shape_keys.insert("corner_radius");
        EXPECT_EQ(keys_of(kind), shape_keys);
        // The key is written out even though there is no stroke, so its value has to be null.
        EXPECT_TRUE(kind.at("stroke").is_null());
    } else {
        // The last kind allowed: an image in a file would fail on this line.
        EXPECT_EQ(type, "chart");
        EXPECT_EQ(keys_of(kind), Keys({"type", "data", "kind"}));
    }
}

TEST(StandardTemplates, FilesCarryExactlyTheirKeys) {
    for (std::string_view text : standard_template_texts()) {
        // Works on the parsed JSON and not on a `Template`, because a key left out and a key
        // written with its default could give the same template.
        const json::JsonValue root = test::parsed(text);
        const std::string id = root.at("id");
        SCOPED_TRACE(id);
        EXPECT_EQ(keys_of(root), Keys({"format_version", "id", "name", "description", "size", "slots", "elements"}));
        EXPECT_EQ(keys_of(root.at("size")), Keys({"w", "h"}));
        // Runs over the whole file, size and slots included, while the two loops below check the
        // keys of slots and elements.
        expect_numbers(root, id);
        for (const auto& [name, slot] : root.at("slots").items()) expect_slot_keys(slot, name);
        for (const auto& element : root.at("elements")) expect_element_keys(id, element);
    }
}

TEST(StandardTemplatesDeathTest, ABrokenTextStopsTheProgram) {
    // GoogleTest runs the statement in a child process and matches its error output against a
    // regular expression, hence the escaped parentheses and dot. The text also lacks "name" and
    // "elements", yet the version is what gets reported, so it is checked before them.
    EXPECT_DEATH(parse_embedded_template(R"({"format_version": "1.0", "id": "x"})"),
                 "embedded standard template must parse: UnsupportedVersion\\(\"1\\.0\"\\)");
}

}  // namespace
}  // namespace brivane::stdlib
