// Saving: the round trip, the exact archive written, and the atomic replacement
// of the target.

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/src/bundle/bundle.hpp"
#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/tests/bundle_test_support.hpp"
#include "brivane-core/tests/golden_deck.hpp"

namespace brivane::bundle {
namespace {

using namespace std::chrono_literals;

// Passed to the saves so that meta.json, which records the time in whole seconds, comes out the
// same on each run. It appears there as 1700000000.
const std::chrono::system_clock::time_point fixed_clock{1'700'000'000s};

// Every kind of element, a slide's template value, notes with escapes.
model::Deck full_deck() { return test::golden_deck(); }

// The names are inserted out of order on purpose: the logo comes first here but last in the
// archive, which lets the entry order be checked. An empty asset and a non-ASCII name cover two
// edge cases of the entry headers and sizes.
AssetStore full_assets() {
    AssetStore assets;
    // Incompressible, as image data is.
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The standard fixes the sequence mt19937 gives for a seed, so these bytes are the same on
    // each platform. The exact size and fingerprint of the golden archive depend on that; another
    // seed or count changes both.
    std::mt19937 random(7);
    for (int i = 0; i < 5000; ++i) png.push_back(std::uint8_t(random()));
    assets.insert("assets/logo.png", std::move(png));
    assets.insert("assets/empty.bin", {});
    assets.insert("assets/fonts/Inter.ttf", test::bytes_of("font bytes"));
    assets.insert("assets/images/éléphant.jpg", test::bytes_of("\xFF\xD8\xFF"));
    return assets;
}

TEST(SaveDeck, RoundTripGivesAnEqualDeckAndStore) {
    test::TempFolder folder;
    const auto path = folder / "talk.deck";
    const model::Deck deck = full_deck();
    const AssetStore assets = full_assets();
    ASSERT_TRUE(save_deck(path, deck, assets, fixed_clock).has_value());
    auto opened = open_deck(path);
    ASSERT_TRUE(opened.has_value()) << opened.error().display();
    // Decks and stores are compared by value, so an asset lost, renamed or altered on the way
    // fails here, the empty one included.
    EXPECT_EQ(opened->deck, deck);
    EXPECT_EQ(opened->assets, assets);
}

TEST(SaveDeck, WritesTheCurrentVersionAndLeavesTheCallersDeckAlone) {
    test::TempFolder folder;
    const auto path = folder / "talk.deck";
    model::Deck deck = full_deck();
    // An older version than the one the save writes. The save has to put 0.5.0 into the file
    // without touching the caller's object, which the copy taken next makes visible.
    deck.format_version = "0.4.1";
    const model::Deck before = deck;
    ASSERT_TRUE(save_deck(path, deck, {}, fixed_clock).has_value());
    EXPECT_EQ(deck, before);
    auto opened = open_deck(path);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->deck.format_version, "0.5.0");
    // The version is the one field expected to differ. Setting it back lets a single comparison
    // cover all the rest of the deck.
    opened->deck.format_version = "0.4.1";
    EXPECT_EQ(opened->deck, deck);
}

TEST(SaveDeck, TwoSavesAtTheSameTimeGiveTheSameBytes) {
    test::TempFolder folder;
    const model::Deck deck = full_deck();
    const AssetStore assets = full_assets();
    ASSERT_TRUE(save_deck(folder / "a.deck", deck, assets, fixed_clock).has_value());
    // A different file name, so the bytes also show that the target's name does not get into the
    // archive.
    ASSERT_TRUE(save_deck(folder / "b.deck", deck, assets, fixed_clock).has_value());
    EXPECT_EQ(test::read_file(folder / "a.deck"), test::read_file(folder / "b.deck"));
}

// FNV-1a, 64 bits: enough to tell two archives apart in a test.
std::uint64_t fingerprint(std::string_view bytes) {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    // The loop variable is unsigned char because a signed one would be sign-extended for bytes
    // from 0x80 up and give another hash. The multiplication wraps modulo 2^64, as FNV-1a intends.
    for (unsigned char byte : bytes) hash = (hash ^ byte) * 0x100000001B3ull;
    return hash;
}

TEST(SaveDeck, TheGoldenDeckKeepsItsExactBytes) {
    // What this program writes for the golden deck with these assets, its entries
    // deflated by libdeflate: a change here changes the bytes of every document
    // saved from now on.
    test::TempFolder folder;
    ASSERT_TRUE(save_deck(folder / "talk.deck", full_deck(), full_assets(), fixed_clock).has_value());
    const std::string bytes = test::read_file(folder / "talk.deck");
    // Checked beside the fingerprint because a different length says more about a failure than two
    // unlike hashes. Both figures depend on the deck, the assets, the clock and the deflate output
    // together.
    EXPECT_EQ(bytes.size(), 7769u);
    EXPECT_EQ(fingerprint(bytes), 0x3B9867B8421C0CA6ull);
}

// The entry's whole content, read back with libzip.
std::string entry_text(const std::filesystem::path& path, const char* name) {
    int code = 0;
    // ZIP_CHECKCONS makes libzip compare the local headers with the central directory, so an
    // archive whose two descriptions of an entry disagree does not open.
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    EXPECT_NE(archive, nullptr);
    zip_stat_t stat;
    EXPECT_EQ(zip_stat(archive, name, 0, &stat), 0);
    // stat.size is the uncompressed size, so one read into a buffer of that length has to return
    // the whole entry; a shorter count fails the expectation.
    std::string text(stat.size, '\0');
    zip_file_t* file = zip_fopen(archive, name, 0);
    EXPECT_EQ(zip_fread(file, text.data(), text.size()), zip_int64_t(text.size()));
    zip_fclose(file);
    // Closes the archive without writing anything back, as suits one opened only for reading.
    zip_discard(archive);
    return text;
}

TEST(SaveDeck, WritesEveryEntryTheSameWayInItsOrder) {
    test::TempFolder folder;
    const auto path = folder / "talk.deck";
    const model::Deck deck = full_deck();
    ASSERT_TRUE(save_deck(path, deck, full_assets(), fixed_clock).has_value());

    std::vector<std::string> names;
    // Reads the raw central directory instead of asking libzip, so the header fields are seen as
    // stored and in their stored order.
    for (const test::CentralEntry& entry : test::central_directory(test::read_file(path))) {
        SCOPED_TRACE(entry.name);
        names.push_back(entry.name);
        EXPECT_EQ(entry.method, ZIP_CM_DEFLATE);
        EXPECT_EQ(entry.dos_time, 0);
        // A DOS date packs years since 1980, month and day as year << 9 | month << 5 | day: 0 + 32
        // + 1 = 33 = 0x21.
        EXPECT_EQ(entry.dos_date, 0x21);  // 1980-01-01
        EXPECT_EQ(entry.made_by >> 8, ZIP_OPSYS_UNIX);
        // On Unix the high 16 bits hold the file mode, here a regular file with rw-r--r--. The
        // system itself stands in the high byte of made_by, checked just before.
        EXPECT_EQ(entry.external_attributes, 0100644u << 16);
        EXPECT_EQ(entry.flags & 1, 0);      // not encrypted
        EXPECT_EQ(entry.extra_length, 0u);  // no ZIP64 or other extra field
        const bool ascii = std::ranges::all_of(entry.name, [](char c) { return (c & 0x80) == 0; });
        EXPECT_EQ((entry.flags & 0x800) != 0, !ascii);  // non-ASCII names are marked UTF-8
    }
    // deck.json and meta.json come first, then the assets sorted by name and not in the order
    // full_assets inserted them.
    EXPECT_EQ(names, (std::vector<std::string>{"deck.json", "meta.json", "assets/empty.bin", "assets/fonts/Inter.ttf",
                                               "assets/images/éléphant.jpg", "assets/logo.png"}));
    EXPECT_EQ(entry_text(path, "deck.json"), json::to_indented(deck));
    EXPECT_EQ(entry_text(path, "meta.json"),
              "{\n  \"format_version\": \"0.5.0\",\n  \"generator\": \"brivane 0.5.0\",\n  \"saved_at\": 1700000000\n}");
}

TEST(SaveDeck, MetaRecordsZeroForAClockBefore1970) {
    test::TempFolder folder;
    const auto path = folder / "talk.deck";
    // The time is 1.5 seconds before the epoch, so a plain conversion to seconds would give a
    // negative number. The expected text has 0 instead.
    ASSERT_TRUE(save_deck(path, full_deck(), {}, std::chrono::system_clock::time_point{-1500ms}).has_value());
    EXPECT_EQ(entry_text(path, "meta.json"),
              "{\n  \"format_version\": \"0.5.0\",\n  \"generator\": \"brivane 0.5.0\",\n  \"saved_at\": 0\n}");
}

// Every file below the folder with its content; folders as "<folder>".
std::map<std::string, std::string> snapshot(const test::TempFolder& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
        // Names are relative to the folder, so that maps taken before and after a save can be
        // compared directly. A link to a file is read through, so it shows the content of what it
        // points to.
        std::string name = std::filesystem::relative(entry.path(), folder.path()).string();
        files[name] = entry.is_directory() ? "<folder>" : test::read_file(entry.path());
    }
    return files;
}

TEST(SaveDeck, AFailedSaveLeavesTheTargetAndNoTemporaryFile) {
    struct Case {
        std::string label;
        std::string target;
        // With another's temporary file where there is a folder for it, left as it is.
        void (*prepare)(const test::TempFolder&);
        // Adds an asset called deck.json to the store, which collides with the entry the save
        // writes under that name. This makes the save fail while the archive is being built, not
        // at the target.
        bool clashing_asset;
        std::string display;
    };
    const std::vector<Case> cases = {
        {"asset named deck.json", "talk.deck",
         [](auto& f) {
             test::write_file(f / "talk.deck", "previous bytes");
             test::write_file(f / "talk.deck.tmp", "leftover");
         },
         true, "i/o error: File already exists"},
        {"missing folder", "missing/talk.deck", [](auto&) {}, false, "i/o error: No such file or directory"},
        {"target is a folder", "talk.deck",
         [](auto& f) {
             std::filesystem::create_directory(f / "talk.deck");
             test::write_file(f / "talk.deck" / "inside", "kept");
             test::write_file(f / "talk.deck.tmp", "leftover");
         },
         false, "i/o error: not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        test::TempFolder folder;
        c.prepare(folder);
        // Taken after prepare, so the leftover files belong to the expected state. Comparing whole
        // snapshots then proves two things at once: the target is unchanged and no new file or
        // folder has appeared.
        const auto expected = snapshot(folder);
        AssetStore assets = full_assets();
        if (c.clashing_asset) assets.insert("deck.json", test::bytes_of("not the deck"));

        auto saved = save_deck(folder / c.target, full_deck(), assets, fixed_clock);
        ASSERT_FALSE(saved.has_value());
        EXPECT_EQ(saved.error().display(), c.display);
        EXPECT_EQ(snapshot(folder), expected);
    }
}

// What is at the old fixed temporary name, a crash's leftover or a link, belongs
// to someone else: a save neither removes nor follows it.
TEST(SaveDeck, LeavesWhatIsBesideTheTargetAlone) {
    test::TempFolder folder;
    test::write_file(folder / "canary", "canary");
    // If the save wrote through this link, the canary's content would change and the snapshots
    // would differ.
    std::filesystem::create_symlink(folder / "canary", folder / "talk.deck.tmp");
    test::write_file(folder / "talk.deck.1.tmp", "leftover from a crash");
    const auto before = snapshot(folder);
    ASSERT_TRUE(save_deck(folder / "talk.deck", full_deck(), {}, fixed_clock).has_value());
    auto after = snapshot(folder);
    // erase returns 1 only if the document was created. Once it is taken out, whatever else is in
    // the folder must equal the earlier state.
    EXPECT_EQ(after.erase("talk.deck"), 1u);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(open_deck(folder / "talk.deck").has_value());
}

TEST(SaveDeck, ANameAtTheFileSystemsLimitSavesAndReopens) {
    for (std::size_t length : {242u, 243u, 255u}) {
        SCOPED_TRACE(length);
        test::TempFolder folder;
        // The five characters of ".deck" are part of the length: for 255 the stem has 250 letters.
        // 255 bytes is the usual limit for one name, so a temporary name formed by lengthening
        // this one would not fit.
        const auto path = folder / (std::string(length - 5, 'n') + ".deck");
        ASSERT_TRUE(save_deck(path, full_deck(), full_assets(), fixed_clock).has_value());
        EXPECT_EQ(snapshot(folder).size(), 1u) << "the document, nothing left over";
        auto opened = open_deck(path);
        ASSERT_TRUE(opened.has_value()) << opened.error().display();
        EXPECT_EQ(opened->deck, full_deck());
        EXPECT_EQ(opened->assets, full_assets());
    }
}

TEST(SaveDeck, ReplacesALinkAtTheTargetInsteadOfFollowingIt) {
    test::TempFolder folder;
    test::write_file(folder / "elsewhere.deck", "elsewhere");
    std::filesystem::create_symlink(folder / "elsewhere.deck", folder / "talk.deck");
    ASSERT_TRUE(save_deck(folder / "talk.deck", full_deck(), {}, fixed_clock).has_value());
    EXPECT_EQ(test::read_file(folder / "elsewhere.deck"), "elsewhere");
    // symlink_status looks at the link itself. status would follow it and report a regular file
    // even if the link were still there.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder / "talk.deck")));
}

std::filesystem::perms permissions(const std::filesystem::path& path) {
    return std::filesystem::status(path).permissions();
}

TEST(SaveDeck, APrivateDocumentStaysPrivate) {
    test::TempFolder folder;
    const auto path = folder / "talk.deck";
    ASSERT_TRUE(save_deck(path, full_deck(), {}, fixed_clock).has_value());
    // Narrows the saved file to 0600 before the second save. That save replaces the file, so the
    // mode has to be carried over to the new one.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(save_deck(path, full_deck(), full_assets(), fixed_clock).has_value());
    EXPECT_EQ(permissions(path), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The first save had no assets, so finding them shows that the second one really replaced the
    // document.
    EXPECT_EQ(open_deck(path)->assets, full_assets());
}

}  // namespace
}  // namespace brivane::bundle
