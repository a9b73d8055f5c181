// The template library over a user folder made for each test.

#include "brivane-core/src/library.hpp"

#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "brivane-core/tests/bundle_test_support.hpp"
#include "brivane-core/tests/env_setting.hpp"
#include "brivane-core/tests/template_test_support.hpp"

namespace brivane::library {
namespace {

using namespace std::string_literals;

// A template file carrying `id`; the name tells the copies apart.
std::string template_text(std::string_view id, std::string_view name = "Mon titre",
                          std::string_view version = "0.2.0") {
    // Each inner list is a pair that starts with a string, so nlohmann builds an object from the
    // outer one. The explicit `array()` gives "elements" the value []. Size, slots and description
    // are left out, and the tests that find this text show that a template loads without them.
    json::JsonValue text = {
        {"format_version", version}, {"id", id}, {"name", name}, {"elements", json::JsonValue::array()}};
    return text.dump();
}

// Gives a test its own folder and a library over the `templates` level inside it. The fixture does
// not create that level: `put` does, on the first file written, so the library is built before the
// folder holds anything.
class Library : public ::testing::Test {
protected:
    // The user folder lies one level down, so that ".." still leads into the test's own folder.
    void put(const std::filesystem::path& relative, std::string_view bytes) const {
        // A `relative` that begins with ".." climbs out of `templates`: "../titre.json" lands
        // beside it, still in the test's folder.
        const auto path = user_dir() / relative;
        // Makes the missing levels at once, as for "a/b/titre.json", and accepts those already
        // there, so a test can put several files in one pack.
        std::filesystem::create_directories(path.parent_path());
        test::write_file(path, bytes);
    }
    std::filesystem::path user_dir() const { return folder / "templates"; }

    // Reduces a lookup to the template's name, which tells a user copy ("Mon titre") from the
    // built-in one ("Titre"); nullopt means that neither was found.
    std::optional<std::string> name_found(std::string_view pack, std::string_view id) const {
        auto found = library.find(pack, id);
        if (!found) return std::nullopt;
        return found->name;
    }

    // Must stay declared before `library`: members are initialised in this order, and the
    // library's path is computed from `folder`.
    test::TempFolder folder;
    TemplateLibrary library{folder / "templates"};
};

// The user's file and the built-in template share pack and id, so the name in the deck's store
// shows which one was taken.
TEST_F(Library, AUserTemplateReplacesTheBuiltInOneForADeckThatLacksIt) {
    put("standard/titre.json", template_text("titre"));
    model::Deck deck = test::deck_bound_to({{"standard", "titre"}});
    library.resolve_deck(deck);
    ASSERT_NE(deck.templates.get("standard", "titre"), nullptr);
    EXPECT_EQ(deck.templates.get("standard", "titre")->name, "Mon titre");
}

TEST_F(Library, AnUnusableUserFileFallsBackToTheBuiltInOne) {
    // Each text breaks one thing. The first is a well-formed template whose id, "autre", differs
    // from its file name, "titre"; the last lacks "elements".
    const std::pair<const char*, std::string> cases[] = {
        {"another id", template_text("autre")},
        {"a syntax error", template_text("titre") + ","},
        {"version 1.0", template_text("titre", "Mon titre", "1.0")},
        {"not UTF-8", R"({"format_version": "0.2.0", "id": "titre", "name": ")" + "\xFF"s + R"(", "elements": []})"},
        {"not a template", R"({"format_version": "0.2.0", "id": "titre", "name": "Mon titre"})"},
    };
    for (const auto& [label, text] : cases) {
        SCOPED_TRACE(label);
        // Overwrites the file of the round before, so a round sees its own text and nothing else.
        put("standard/titre.json", text);
        model::Deck deck = test::deck_bound_to({{"standard", "titre"}});
        library.resolve_deck(deck);
        ASSERT_NE(deck.templates.get("standard", "titre"), nullptr);
        // Compares the whole template, not just the name: nothing of the refused file may be mixed
        // into the built-in one.
        EXPECT_EQ(*deck.templates.get("standard", "titre"), test::builtin_template("titre"));
    }
}

TEST_F(Library, FindsUserTemplatesOfAnyPackButBuiltInOnesOnlyInStandard) {
    put("perso/x.json", template_text("x", "Perso"));
    EXPECT_EQ(name_found("perso", "x"), "Perso");
    EXPECT_EQ(name_found("standard", "kpi"), "KPI");
    EXPECT_EQ(name_found("perso", "kpi"), std::nullopt);
    // Pack names are matched with their case: "Standard" does not reach the built-in pack.
    EXPECT_EQ(name_found("Standard", "kpi"), std::nullopt);
    EXPECT_EQ(name_found("standard", "inconnu"), std::nullopt);
    // A library made without a folder still serves the built-in templates, but not "perso/x",
    // which exists in the test's folder.
    EXPECT_EQ(TemplateLibrary{}.find("standard", "kpi"), test::builtin_template("kpi"));
    EXPECT_EQ(TemplateLibrary{}.find("perso", "x"), std::nullopt);
}

TEST_F(Library, ResolvesOnlyWhatTheStoreLacksAndLeavesTheRestSilently) {
    // Three names keep the sources apart: "Utilisateur" in the user folder, "Du document" in the
    // deck, "Titre" built in. The deck's copy must win over the user's file.
    put("standard/titre.json", template_text("titre", "Utilisateur"));
    // "kpi" is bound twice and must give one entry; "perso/absent" exists nowhere and must be
    // passed over without an entry.
    model::Deck deck =
        test::deck_bound_to({{"standard", "titre"}, {"standard", "kpi"}, {"standard", "kpi"}, {"perso", "absent"}});
    tmpl::Template carried = test::builtin_template("titre");
    carried.name = "Du document";
    deck.templates.insert("standard", carried);
    // These two slides must add nothing to the store.
    deck.slides.push_back(test::slide_with_unknown_template());
    deck.slides.push_back(model::Slide::empty(1920, 1080));

    library.resolve_deck(deck);
    tmpl::TemplateStore expected;
    expected.insert("standard", carried);
    expected.insert("standard", test::builtin_template("kpi"));
    // Comparing whole stores also catches an entry too many, which looking up single names would
    // miss.
    EXPECT_EQ(deck.templates, expected);
}

TEST_F(Library, RefusesNamesThatCouldLeadElsewhere) {
    // Each is planted where joining it as it is would lead, carrying the id asked for.
    struct Case {
        std::string pack;
        std::string id;
        // `put` joins this to the user folder; nullopt where no file is made, as for a name
        // holding a NUL or for /etc.
        std::optional<std::filesystem::path> planted;  // below the test's folder
    };
    // Joining an absolute path with `/` drops the left side, so the user folder joined with this
    // pack would be the outside folder itself.
    const std::string outside = (folder / "outside").string();
    // The last case joins to templates/standard/../titre.json, which is templates/titre.json. The
    // `s` suffix keeps the NUL of "x\0y" inside the string, where a plain literal would end at
    // "x".
    const Case cases[] = {
        {"", "titre", "titre.json"},
        {".", "titre", "titre.json"},
        {"..", "titre", "../titre.json"},
        {"a/b", "titre", "a/b/titre.json"},
        {"a\\b", "titre", "a\\b/titre.json"},
        {"x\0y"s, "titre", std::nullopt},
        {"/etc", "titre", std::nullopt},
        {outside, "titre", "../outside/titre.json"},
        {"standard", "", "standard/.json"},
        {"standard", ".", "standard/..json"},
        {"standard", "..", "standard/...json"},
        {"standard", "a/b", "standard/a/b.json"},
        {"standard", "a\\b", "standard/a\\b.json"},
        {"standard", "x\0y"s, std::nullopt},
        {"standard", "../titre", "titre.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pack + " | " + c.id);
        // The file carries the very id asked for, so a refusal cannot come from an id that
        // differs.
        if (c.planted) put(*c.planted, template_text(c.id));
        // Asks the user folder alone, so that a built-in template cannot stand in for a refused
        // name.
        EXPECT_EQ(library.find_in_user_dir(c.pack, c.id), std::nullopt);
    }
    // The same planting works for a safe name.
    put("standard/titre.json", template_text("titre"));
    EXPECT_EQ(name_found("standard", "titre"), "Mon titre");
}

TEST_F(Library, ReadsOnlyRegularFilesOfAtMost8MiB) {
    std::filesystem::create_directories(user_dir() / "standard");
    // Opening a FIFO for plain reading waits for a writer, and none comes here, so the library has
    // to rule it out without waiting.
    ASSERT_EQ(::mkfifo((user_dir() / "standard/titre.json").c_str(), 0600), 0);  // must not block
    // A folder that bears the name of a template file.
    std::filesystem::create_directories(user_dir() / "standard/kpi.json");
    const std::size_t cap = std::size_t(8) << 20;
    const std::string statement = template_text("statement");
    // Spaces after the JSON keep it valid, so size alone decides: this file has 8,388,609 bytes,
    // one over the cap, and "perso/x.json" below has exactly 8,388,608.
    put("standard/statement.json", statement + std::string(cap + 1 - statement.size(), ' '));
    const std::string perso = template_text("x", "Juste");
    put("perso/x.json", perso + std::string(cap - perso.size(), ' '));

    EXPECT_EQ(library.find_in_user_dir("standard", "titre"), std::nullopt);
    EXPECT_EQ(library.find_in_user_dir("standard", "kpi"), std::nullopt);
    EXPECT_EQ(library.find_in_user_dir("standard", "statement"), std::nullopt);
    EXPECT_EQ(name_found("perso", "x"), "Juste");
    // A refused user file leaves the built-in one.
    EXPECT_EQ(name_found("standard", "titre"), "Titre");
}

TEST(TemplateLibraryFromPlatform, TakesTheFolderUnderHome) {
    struct Case {
        const char* home;
        std::optional<std::string> user_dir;
    };
    // A trailing slash is not doubled, a home that need not exist is still taken, and an empty or
    // unset HOME gives no user folder at all.
    const Case cases[] = {
        {"/home/ana", "/home/ana/Library/Application Support/Brivane/templates"},
        {"/home/ana/", "/home/ana/Library/Application Support/Brivane/templates"},
        {"/nowhere", "/nowhere/Library/Application Support/Brivane/templates"},
        {"", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.home ? c.home : "(unset)");
        // Has to come before `from_platform`, which takes the folder from this setting.
        test::HomeSetting home(c.home);
        auto library = TemplateLibrary::from_platform();
        EXPECT_EQ(library.user_dir ? std::optional(library.user_dir->string()) : std::nullopt, c.user_dir);
    }
}

}  // namespace
}  // namespace brivane::library
