// The templates a bundle carries: which are written, where, and which are read back.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/src/bundle/bundle.hpp"
#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/tests/bundle_test_support.hpp"
#include "brivane-core/tests/template_test_support.hpp"

namespace brivane::bundle {
namespace {

using namespace std::string_literals;
using test::ZipEntrySpec;

// Keeps the order of the central directory, so a comparison with a list checks the order of the
// entries as well as which ones are there.
std::vector<std::string> entry_names(std::string_view zip) {
    std::vector<std::string> names;
    for (const test::CentralEntry& entry : test::central_directory(zip)) names.push_back(entry.name);
    return names;
}

TEST(BundleTemplates, SavesOnceEachStoredTemplateASlideIsBoundToAndReadsThemBack) {
    test::TempFolder folder;
    // Two slides share standard/titre, which must give one entry, and perso/x is named by a slide
    // but is not in the store, which must neither write an entry nor fail the save.
    model::Deck deck =
        test::deck_bound_to({{"standard", "titre"}, {"standard", "kpi"}, {"standard", "titre"}, {"perso", "x"}});
    deck.slides.push_back(test::slide_with_unknown_template());
    deck.templates.insert("standard", test::builtin_template("titre"));
    deck.templates.insert("standard", test::builtin_template("kpi"));
    deck.templates.insert("standard", test::builtin_template("cloture"));  // named by no slide
    AssetStore assets;
    assets.insert("assets/logo.png", test::bytes_of("png"));

    ASSERT_TRUE(save_deck(folder / "talk.deck", deck, assets).has_value());
    const std::string zip = test::read_file(folder / "talk.deck");
    // The store received titre before kpi, yet kpi is expected first: templates are written in
    // name order, between meta.json and the assets.
    EXPECT_EQ(entry_names(zip), (std::vector<std::string>{"deck.json", "meta.json", "templates/standard/kpi.json",
                                                          "templates/standard/titre.json", "assets/logo.png"}));

    auto opened = open_deck(folder / "talk.deck");
    ASSERT_TRUE(opened.has_value()) << opened.error().display();
    tmpl::TemplateStore expected;
    expected.insert("standard", test::builtin_template("titre"));
    expected.insert("standard", test::builtin_template("kpi"));
    EXPECT_EQ(opened->deck.templates, expected);
    // The opened deck cannot hold the template that was left out. With the store replaced by the
    // expected one, a single comparison covers the other fields, including the slides whose
    // template is not stored.
    deck.templates = expected;
    EXPECT_EQ(opened->deck, deck);
}

TEST(BundleTemplates, WritesATemplateInItsIndentedFileForm) {
    test::TempFolder folder;
    model::Deck deck = test::deck_bound_to({{"standard", "graphique"}});
    deck.templates.insert("standard", test::builtin_template("graphique"));
    ASSERT_TRUE(save_deck(folder / "talk.deck", deck, {}).has_value());

    zip_t* archive = zip_open((folder / "talk.deck").c_str(), ZIP_RDONLY, nullptr);
    ASSERT_NE(archive, nullptr);
    zip_file_t* entry = zip_fopen(archive, "templates/standard/graphique.json", 0);
    ASSERT_NE(entry, nullptr);
    std::string text;
    char chunk[4096];
    // Reads in chunks because the size is not asked for first. zip_fread returns 0 at the end and
    // a negative number on an error, and both end the loop; a text cut short then fails the
    // comparison.
    for (zip_int64_t n; (n = zip_fread(entry, chunk, sizeof chunk)) > 0;) text.append(chunk, std::size_t(n));
    zip_fclose(entry);
    zip_discard(archive);
    EXPECT_EQ(text, json::to_indented(test::builtin_template("graphique")));
}

// Gives a well-formed template with the wanted id. The cases use it so that the id agrees with the
// file name wherever the name is what should be refused.
std::string template_text(std::string_view id) {
    tmpl::Template t = test::builtin_template("titre");
    t.id = id;
    return json::to_indented(t);
}

// The deck is valid and bound to p/a, so whether the template entry is accepted is the only thing
// that varies.
std::string zip_with_template(const std::string& name, const std::string& text) {
    return test::make_zip({{.name = "deck.json", .data = json::to_indented(test::deck_bound_to({{"p", "a"}}))},
                           {.name = name, .data = text}});
}

TEST(BundleTemplates, SkipsEntriesThatAreNoUsableTemplateOfTheirName) {
    struct Case {
        std::string name;
        std::string text;
    };
    // The first ten cases have a bad path: a missing or empty part, too many parts, an extension
    // in capitals, dots or a backslash. The last three have a good path with unusable content: a
    // byte that is not UTF-8, a template lacking fields, and an id "b" in a.json.
    const Case cases[] = {
        {"templates/x.json", template_text("x")},
        {"templates//a.json", template_text("a")},
        {"templates/p/.json", template_text("")},
        {"templates/p/a/b.json", template_text("a/b")},
        {"templates/p/a.JSON", template_text("a")},
        {"templates/../a.json", template_text("a")},
        {"templates/./a.json", template_text("a")},
        {"templates/p/...json", template_text("..")},
        {"templates/p\\q/a.json", template_text("a")},
        {"templates/p/a\\b.json", template_text("a\\b")},
        {"templates/p/a.json", template_text("a").replace(2, 1, "\xFF")},
        {"templates/p/a.json", R"({"format_version": "0.2.0", "id": "a", "name": "A"})"},
        {"templates/p/a.json", template_text("b")},
    };
    test::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::write_file(folder / "crafted.deck", zip_with_template(c.name, c.text));
        auto opened = open_deck(folder / "crafted.deck");
        ASSERT_TRUE(opened.has_value()) << opened.error().display();
        // A skipped entry must not fail the opening; it only leaves the store empty.
        EXPECT_EQ(opened->deck.templates, tmpl::TemplateStore{});
    }
    // The same entry well named and well made is read.
    test::write_file(folder / "crafted.deck", zip_with_template("templates/p/a.json", template_text("a")));
    auto opened = open_deck(folder / "crafted.deck");
    ASSERT_TRUE(opened.has_value()) << opened.error().display();
    // The counterpart to the cases above: without it they would also pass if no template were ever
    // read. It is an ASSERT because the next line dereferences the pointer.
    ASSERT_NE(opened->deck.templates.get("p", "a"), nullptr);
    EXPECT_EQ(opened->deck.templates.get("p", "a")->id, "a");
}

TEST(BundleTemplates, ADamagedTemplateEntryFailsTheOpening) {
    test::TempFolder folder;
    // Read before its name is judged: an entry that would be skipped fails as well.
    for (const char* name : {"templates/p/a.json", "templates/x.json"}) {
        SCOPED_TRACE(name);
        // Stored without compression, so the changed byte below lands in the content itself.
        // Deflated data might fail to unpack for another reason than the checksum.
        std::string zip = test::make_zip({{.name = "deck.json", .data = json::to_indented(model::Deck::make("Essai"))},
                                          {.name = name, .data = template_text("a"), .method = ZIP_CM_STORE}});
        // Flips one bit of the fourth content byte and leaves each length as it was, so the
        // structure still parses and the mismatch with the stored CRC-32 is what reading the entry
        // finds.
        zip[test::data_offset(zip, test::find_entry(zip, name)) + 3] ^= 0x20;
        test::write_file(folder / "damaged.deck", zip);
        auto opened = open_deck(folder / "damaged.deck");
        ASSERT_FALSE(opened.has_value());
        EXPECT_TRUE(std::holds_alternative<BundleError::Io>(opened.error().reason)) << opened.error().debug();
    }
}

}  // namespace
}  // namespace brivane::bundle
