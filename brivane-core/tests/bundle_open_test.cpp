// Opening archives crafted by hand: each failure with its exact text, and what an
// opening skips or accepts.

#include <sys/stat.h>

#include <expected>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/src/bundle/bundle.hpp"
#include "brivane-core/src/bundle/file_check.hpp"
#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/json/parse.hpp"
#include "brivane-core/tests/bundle_test_support.hpp"
#include "brivane-core/tests/golden_deck.hpp"
#include "brivane-core/tests/peak_memory.hpp"

namespace brivane::bundle {
namespace {

using test::ZipEntrySpec;

// Tests that compare decks pass their own, so that the archive holds the very deck they compare
// with.
std::string deck_text(const model::Deck& deck = model::Deck::make("Essai")) { return json::to_indented(deck); }

// deck.json with one key replaced, or the key removed when `value` is absent.
std::string deck_text_with(std::string_view key, std::optional<json::JsonValue> value) {
    // Editing the JSON value rather than the deck allows contents that the model's types may not
    // hold, such as a number as format_version.
    json::JsonValue root = json::to_json_value(model::Deck::make("Essai"));
    if (value) {
        root[std::string(key)] = *value;
    } else {
        root.erase(std::string(key));
    }
    return json::to_indented(root);
}

// The first element is a text without its font size.
std::string deck_text_with_a_bad_element() {
    json::JsonValue root = json::to_json_value(test::golden_deck());
    // Relies on the golden deck's first element being a text. Removing a key this deep leaves the
    // version and the slide list valid, so the failure has to come from reading the element.
    root["slides"][0]["elements"][0]["kind"].erase("font_size");
    return json::to_indented(root);
}

// The brackets balance, as in "[[]]" for 2, so a depth of 600 is well-formed JSON that only the
// limit of 512 levels refuses.
std::string nested_arrays(int depth) { return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']'); }

// "[{},{},…]": a short text whose value takes over thirty times its size.
std::string tiny_values(std::size_t count) {
    std::string text = "[";
    // The text is 3 * count + 1 bytes long: 3 gives "[{},{},{}]", and the 30'000 used below give
    // about 90 KB.
    for (std::size_t i = 0; i < count; ++i) text += i == 0 ? "{}" : ",{}";
    return text + "]";
}

std::string zip_with_deck(std::string deck_json, std::vector<ZipEntrySpec> more = {}) {
    // deck.json becomes the first entry, ahead of those the caller lists.
    more.insert(more.begin(), ZipEntrySpec{.name = "deck.json", .data = std::move(deck_json)});
    return test::make_zip(more);
}

// A stored entry keeps its bytes as they are, so the flip turns the '3' of the data into another
// byte without upsetting any decompression or length. Only the checksum can notice.
std::string stored_entry_with_flipped_byte() {
    std::string zip = zip_with_deck(deck_text(), {{.name = "assets/a.bin", .data = "0123456789", .method = ZIP_CM_STORE}});
    zip[test::data_offset(zip, test::find_entry(zip, "assets/a.bin")) + 3] ^= 0x20;
    return zip;
}

std::string entry_of_unknown_method() {
    std::string zip = zip_with_deck(deck_text(), {{.name = "assets/x.bin", .data = "abc", .method = ZIP_CM_STORE}});
    // The archive is built with a method that can be written, and the number is changed
    // afterwards.
    test::patch_method(zip, "assets/x.bin", 97);
    return zip;
}

// Holds 4 MiB but declares 10 bytes, so a check of the declared size alone would let it through.
// Under the 1 MiB cap of its case, the refusal has to come from the bytes really inflated.
std::string entry_inflating_past_its_declared_size() {
    std::string zip = zip_with_deck(deck_text(), {{.name = "assets/bomb.bin", .data = std::string(4 << 20, '\0')}});
    test::patch_declared_size(zip, "assets/bomb.bin", 10);
    return zip;
}

// One way for an opening to fail. The same cases serve the test of the opening and the test of the
// file check, which picks out its own by label.
struct FailureCase {
    std::string label;
    // Called with a path where nothing exists yet; it may put a file, a folder or a fifo there, or
    // leave it missing.
    std::function<void(const std::filesystem::path&)> make;
    std::string display;
    // A case that leaves this out runs with the default limits.
    BundleLimits limits = {};
};

void write_zip(const std::filesystem::path& path, const std::string& zip) { test::write_file(path, zip); }

// The cap of deck.json and of the other entries.
BundleLimits with_entry_cap(std::uint64_t bytes) {
    BundleLimits limits;
    limits.max_entry_bytes = bytes;
    // deck.json has a limit of its own, so setting max_entry_bytes alone would not cap it.
    limits.document.max_json_bytes = bytes;
    return limits;
}

// Builds the cases afresh on each call. Their order matters: the file check's test compares its
// list of failures in this same order.
std::vector<FailureCase> failure_cases() {
    // Two assets of 40 KiB each are used with this: either fits in 64 KiB, but their 80 KiB
    // together do not.
    BundleLimits total_cap;
    total_cap.max_total_bytes = 64 << 10;
    // The case has three entries, deck.json included, one more than allowed.
    BundleLimits entry_count_cap;
    entry_count_cap.max_entries = 2;
    // The same deck text opens under the default limits, so here the value budget alone is what
    // refuses it.
    BundleLimits json_value_cap;
    json_value_cap.document.max_json_value_bytes = 1000;
    // Two files of 600 bytes go with this: each is under 1000, and their sum of 1200 is over.
    BundleLimits template_cap;
    template_cap.max_template_bytes = 1000;

    // The archive is captured by value because the returned function runs after failure_cases has
    // ended.
    auto zip_case = [](std::string zip) { return [zip](const std::filesystem::path& p) { write_zip(p, zip); }; };
    // Cut off after the colon, so the parser has no value to read. The expected text takes the
    // parser's own message instead of repeating its wording.
    const std::string bad_json = "{\"format_version\": ";
    return {
        {"text file", [](auto& p) { test::write_file(p, "hello, this is text\n"); }, "not a .deck bundle: Not a zip archive"},
        {"empty file", [](auto& p) { test::write_file(p, ""); }, "not a .deck bundle: Not a zip archive"},
        {"missing file", [](auto&) {}, "i/o error: No such file or directory"},
        {"folder", [](auto& p) { std::filesystem::create_directory(p); }, "i/o error: not a regular file"},
        {"fifo", [](auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "i/o error: not a regular file"},
        {"no deck.json", zip_case(test::make_zip({{.name = "meta.json", .data = "{}"}})), "bundle has no deck.json entry"},
        {"deck.json in a folder", zip_case(test::make_zip({{.name = "x/deck.json", .data = deck_text()}})),
         "bundle has no deck.json entry"},
        {"version 1.0.0", zip_case(zip_with_deck(deck_text_with("format_version", "1.0.0"))),
         "unsupported format version: 1.0.0"},
        {"version 0", zip_case(zip_with_deck(deck_text_with("format_version", "0"))), "unsupported format version: 0"},
        {"version empty", zip_case(zip_with_deck(deck_text_with("format_version", ""))), "unsupported format version: "},
        {"version a number", zip_case(zip_with_deck(deck_text_with("format_version", 3))),
         "malformed bundle: deck.json: missing format_version"},
        {"version missing", zip_case(zip_with_deck(deck_text_with("format_version", std::nullopt))),
         "malformed bundle: deck.json: missing format_version"},
        // The version is checked before the deck is read.
        {"top-level array", zip_case(zip_with_deck("[\"0.5.0\"]")), "malformed bundle: deck.json: missing format_version"},
        {"empty slides", zip_case(zip_with_deck(deck_text_with("slides", json::JsonValue::array()))),
         "malformed bundle: deck.json: slides must not be empty"},
        {"bad JSON", zip_case(zip_with_deck(bad_json)),
         "malformed bundle: deck.json: " + json::parse(bad_json).error().message},
        {"JSON 600 levels deep", zip_case(zip_with_deck(nested_arrays(600))),
         "malformed bundle: deck.json: JSON nested deeper than 512 levels"},
        {"deck without a title", zip_case(zip_with_deck(deck_text_with("title", std::nullopt))),
         "malformed bundle: deck.json: missing field `title`"},
        {"bad element", zip_case(zip_with_deck(deck_text_with_a_bad_element())),
         "malformed bundle: deck.json: missing field `font_size`"},
        {"encrypted asset",
         zip_case(zip_with_deck(deck_text(), {{.name = "assets/x.png", .data = "png", .encrypted = true}})),
         "malformed bundle: assets/x.png: No password provided"},
        {"bzip2 asset",
         zip_case(zip_with_deck(deck_text(), {{.name = "assets/a.png", .data = "png", .method = ZIP_CM_BZIP2}})),
         "malformed bundle: assets/a.png: compression method not supported"},
        // 40 MiB of zeros deflate about 1030 times: past 1000 times plus the 1 MiB allowance.
        {"deflate bomb",
         zip_case(zip_with_deck(deck_text(), {{.name = "assets/bomb.bin", .data = std::string(40 << 20, '\0')}})),
         "malformed bundle: assets/bomb.bin: compression ratio too high"},
        {"deck.json of tiny values", zip_case(zip_with_deck(tiny_values(30'000))),
         "malformed bundle: deck.json: too many JSON values"},
        {"deck.json past its value budget", zip_case(zip_with_deck(deck_text())),
         "malformed bundle: deck.json: too many JSON values", json_value_cap},
        // Counted whether or not they are templates: each is read before it is judged.
        {"templates past their budget",
         zip_case(zip_with_deck(deck_text(), {{.name = "templates/p/a.json", .data = std::string(600, ' ')},
                                              {.name = "templates/p/b.json", .data = std::string(600, ' ')}})),
         "malformed bundle: templates too large", template_cap},
        {"unknown compression method",
         zip_case(entry_of_unknown_method()),
         "malformed bundle: assets/x.bin: compression method not supported"},
        {"damaged stored entry", zip_case(stored_entry_with_flipped_byte()), "i/o error: CRC error"},
        {"entry larger than it declares", zip_case(entry_inflating_past_its_declared_size()),
         "malformed bundle: assets/bomb.bin: entry too large", with_entry_cap(1 << 20)},
        {"deck.json over the entry cap", zip_case(zip_with_deck(deck_text())),
         "malformed bundle: deck.json: entry too large", with_entry_cap(100)},
        {"assets sharing one entry's data",
         zip_case(test::with_shared_entries(zip_with_deck(deck_text(), {{.name = "assets/0.bin", .data = "png"}}),
                                            "assets/0.bin", {"assets/1.bin"})),
         "malformed bundle: assets/1.bin: overlaps another entry"},
        {"total over the cap",
         zip_case(zip_with_deck(deck_text(), {{.name = "assets/a.bin", .data = std::string(40 << 10, 'a')},
                                              {.name = "assets/b.bin", .data = std::string(40 << 10, 'b')}})),
         "malformed bundle: bundle too large", total_cap},
        {"too many entries",
         zip_case(zip_with_deck(deck_text(), {{.name = "meta.json", .data = "{}"}, {.name = "other", .data = ""}})),
         "malformed bundle: bundle has too many entries", entry_count_cap},
    };
}

TEST(OpenDeck, FailsWithTheExactText) {
    for (const FailureCase& c : failure_cases()) {
        SCOPED_TRACE(c.label);
        // A new folder for each case, so that no case meets the file, folder or fifo of the one
        // before.
        test::TempFolder folder;
        const auto path = folder / "talk.deck";
        c.make(path);
        auto opened = open_deck(path, c.limits);
        // Ends the test on an unexpected success, since error() may only be asked of a failed
        // result.
        ASSERT_FALSE(opened.has_value());
        EXPECT_EQ(opened.error().display(), c.display);
    }
}

// The check reads the file and the archive's directory only: it fails where the
// opening fails before reading an entry, with the same words, and passes the rest.
TEST(OpenDeck, TheFileCheckFailsAsTheOpeningDoesBeforeItsFirstEntry) {
    // Listed in the order of failure_cases, because the vectors are compared whole. Cases left out
    // must pass the check: an archive without deck.json, for example, is refused only by the
    // opening.
    const std::vector<std::string> failing_at_the_file = {
        "text file", "empty file", "missing file", "folder", "fifo", "assets sharing one entry's data",
        "too many entries"};
    std::vector<std::string> failed;
    for (const FailureCase& c : failure_cases()) {
        SCOPED_TRACE(c.label);
        test::TempFolder folder;
        const auto path = folder / "talk.deck";
        c.make(path);
        const auto checked = check_bundle_file(path, c.limits);
        // A passing case is not reported here; if it should have failed, the comparison after the
        // loop shows its label missing.
        if (checked) continue;
        failed.push_back(c.label);
        EXPECT_EQ(checked.error().display(), c.display);
    }
    // Catches both directions at once: a case that wrongly passes and one that wrongly fails.
    EXPECT_EQ(failed, failing_at_the_file);

    test::TempFolder folder;
    write_zip(folder / "talk.deck", zip_with_deck(deck_text()));
    EXPECT_TRUE(check_bundle_file(folder / "talk.deck").has_value());
}

// The display text alone would not show a caller which kind of error it got. The debug text names
// the variant, and only an i/o error carries a cause.
TEST(OpenDeck, TheEncryptedAssetIsMalformedAndTheDamagedOneAnIoError) {
    test::TempFolder folder;
    const auto path = folder / "talk.deck";
    write_zip(path, zip_with_deck(deck_text(), {{.name = "assets/x.png", .data = "png", .encrypted = true}}));
    EXPECT_EQ(open_deck(path).error().debug(), "Malformed(\"assets/x.png: No password provided\")");
    write_zip(path, stored_entry_with_flipped_byte());
    auto damaged = open_deck(path);
    // The cause is null for the other variants, so this also proves the kind before the message is
    // read.
    ASSERT_NE(damaged.error().cause(), nullptr);
    EXPECT_EQ(damaged.error().cause()->message, "CRC error");
}

// Opens an archive that is expected to be good. A failure is recorded with its text and gives an
// empty bundle, so the calling test goes on to its own checks without touching a missing value.
DeckBundle open_zip(const std::string& zip, const BundleLimits& limits = {}) {
    test::TempFolder folder;
    const auto path = folder / "talk.deck";
    write_zip(path, zip);
    auto opened = open_deck(path, limits);
    EXPECT_TRUE(opened.has_value()) << (opened ? "" : opened.error().display());
    return opened ? std::move(*opened) : DeckBundle{};
}

// The asset's bytes as text, or "<none>".
std::string asset(const AssetStore& assets, const std::string& name) {
    auto bytes = assets.get(name);
    // The marker keeps a missing asset apart from an empty one, which gives an empty text.
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
}

// Names come in the order of the store's entries, and the tests compare that order too.
std::vector<std::string> asset_names(const AssetStore& assets) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : assets.entries()) names.push_back(name);
    return names;
}

// The dot is required and nothing need follow it: "0." opens, while "0" is among the failure
// cases. The version is kept as written.
TEST(OpenDeck, AcceptsAnyVersionBeginningZeroDot) {
    for (const char* version : {"0.", "0.4.1", "0.99-beta"}) {
        auto opened = open_zip(zip_with_deck(deck_text_with("format_version", version)));
        EXPECT_EQ(opened.deck.format_version, version);
    }
}

// Entries that do not qualify are skipped without failing the opening. A path part that is empty,
// "." or ".." rules a name out, and so does a backslash, but "..x" is an ordinary name.
// "assetsx/y" shows that the slash belongs to the prefix.
TEST(OpenDeck, LoadsOnlySafeAssetEntriesUnderTheirFullName) {
    auto opened = open_zip(zip_with_deck(deck_text(), {
                                                          {.name = "assets", .directory = true},
                                                          {.name = "assets/sub", .directory = true},
                                                          {.name = "assets/sub/ok.png", .data = "1"},
                                                          {.name = "assets/../x", .data = "2"},
                                                          {.name = "assets/./x", .data = "3"},
                                                          {.name = "assets//x", .data = "4"},
                                                          {.name = "assets/a\\b", .data = "5"},
                                                          {.name = "assets/..", .data = "6"},
                                                          {.name = "assets/..x", .data = "7"},
                                                          {.name = "assetsx/y", .data = "8"},
                                                          {.name = "other/z", .data = "9"},
                                                          {.name = "meta.json", .data = "{}"},
                                                      }));
    // The archive lists "assets/sub/ok.png" first, so the expected order is not that of the
    // archive; '.' sorts before 's'.
    EXPECT_EQ(asset_names(opened.assets), (std::vector<std::string>{"assets/..x", "assets/sub/ok.png"}));
    EXPECT_EQ(asset(opened.assets, "assets/sub/ok.png"), "1");
}

TEST(OpenDeck, ALaterEntryOfTheSameNameWins) {
    std::string zip = zip_with_deck(deck_text(), {{.name = "assets/a.png", .data = "first"},
                                                  {.name = "assets/b.png", .data = "later"}});
    // The second entry is renamed once the archive is built, which gives two records of one name.
    // Both names have the same length.
    test::patch_name(zip, "assets/b.png", "assets/a.png");
    auto opened = open_zip(zip);
    // One asset must remain, not two under the same name.
    EXPECT_EQ(asset_names(opened.assets), (std::vector<std::string>{"assets/a.png"}));
    EXPECT_EQ(asset(opened.assets, "assets/a.png"), "later");
}

TEST(OpenDeck, ADeclaredSizeIsNeverTrustedForMemory) {
    // 0xFFFFFFFF would announce a ZIP64 field; this is the largest plain size.
    std::string data(1024, 'x');
    std::string zip = zip_with_deck(deck_text(), {{.name = "assets/a.bin", .data = data}});
    // Nearly 4 GiB declared for 1024 bytes of data. The false size must neither refuse the entry
    // nor change the bytes that are read.
    test::patch_declared_size(zip, "assets/a.bin", 0xFFFFFFFE);
    auto opened = open_zip(zip);
    EXPECT_EQ(asset(opened.assets, "assets/a.bin"), data);
}

TEST(OpenDeck, MetaJsonIsNeverRead) {
    const model::Deck deck = model::Deck::make("Essai");
    auto without = open_zip(zip_with_deck(deck_text(deck)));
    // These bytes are not JSON, so reading the entry as JSON could not succeed. The deck must come
    // out the same as without the entry.
    auto garbage = open_zip(zip_with_deck(deck_text(deck), {{.name = "meta.json", .data = "\x01not json{"}}));
    EXPECT_EQ(without.deck, deck);
    EXPECT_EQ(garbage.deck, deck);
    // The skipped entry must not turn up as an asset either.
    EXPECT_TRUE(garbage.assets.empty());
}

TEST(OpenDeck, EntriesSharingTheirDataAreRefusedBeforeAnyIsInflated) {
    // Two thousand records of one deflated MiB of zeros: about 125 KB holding 2000 MiB,
    // each entry within the ratio limit.
    std::vector<std::string> copies;
    // Starts at 1 because assets/0.bin is the entry whose data the copies share, which makes two
    // thousand records in all.
    for (int i = 1; i < 2000; ++i) copies.push_back("assets/" + std::to_string(i) + ".bin");
    const std::string zip = test::with_shared_entries(
        zip_with_deck(deck_text(), {{.name = "assets/0.bin", .data = std::string(1 << 20, '\0')}}), "assets/0.bin",
        copies);
    // Confirms that the archive stays small, so that its own size cannot account for the memory
    // measured below.
    EXPECT_LT(zip.size(), 200'000u);
    test::TempFolder folder;
    const auto path = folder / "bomb.deck";
    write_zip(path, zip);
    // Declared outside the measured call so that the result can be examined afterwards; the
    // optional lets it start without one.
    std::optional<std::expected<DeckBundle, BundleError>> opened;
    const std::uint64_t growth = test::peak_growth([&] { opened = open_deck(path); });
    ASSERT_FALSE(opened->has_value());
    // Names the first copy, the earliest record to share data with one before it.
    EXPECT_EQ(opened->error().display(), "malformed bundle: assets/1.bin: overlaps another entry");
    // Sixteen of the entries inflated and held together would already reach this bound of 16 MiB.
    EXPECT_LT(growth, std::uint64_t(16) << 20);
}

// The asset is exactly as long as the cap, which shows that the limit is inclusive. The same cap
// applies to deck.json, so the deck's text has to fit in 4096 bytes as well.
TEST(OpenDeck, CapsAllowExactlyTheirSize) {
    const std::string data(4096, 'a');
    auto opened = open_zip(zip_with_deck(deck_text(), {{.name = "assets/a.bin", .data = data}}), with_entry_cap(4096));
    EXPECT_EQ(asset(opened.assets, "assets/a.bin"), data);
}

// Pictures are stored: an opening reads them together, on several threads, and
// still stops at the first that fails, with its words.
TEST(OpenDeck, PicturesReadTogetherFailAtTheFirstBadOne) {
    std::vector<ZipEntrySpec> pictures;
    // The fixed seed gives the same pictures on each run. Their contents differ from one another,
    // so bytes stored under the wrong name would show in the comparison.
    std::mt19937 random(7);
    for (int i = 0; i < 10; ++i) {
        std::string data(32 << 10, '\0');
        for (char& byte : data) byte = char(random());
        pictures.push_back({.name = "assets/p" + std::to_string(i) + ".jpg", .data = data, .method = ZIP_CM_STORE});
    }
    const std::string zip = zip_with_deck(deck_text(), pictures);
    const DeckBundle opened = open_zip(zip);
    // Stops here if the count is wrong; the loop then checks each picture byte for byte under its
    // own name.
    ASSERT_EQ(opened.assets.entries().size(), pictures.size());
    for (const ZipEntrySpec& picture : pictures) EXPECT_EQ(asset(opened.assets, picture.name), picture.data);

    std::string unsupported_then_damaged = zip;
    // Two pictures are bad in different ways, p4 by its method and p7 by its checksum. Whichever
    // is noticed first, the error must be that of p4, the earlier in the archive.
    test::patch_method(unsupported_then_damaged, "assets/p4.jpg", 97);
    // The offset is found in the untouched archive and used in the patched one, which holds only
    // as long as patch_method moves no bytes.
    unsupported_then_damaged[test::data_offset(zip, test::find_entry(zip, "assets/p7.jpg")) + 5] ^= 0x20;
    BundleLimits half;
    // Room for deck.json, five pictures of 32 KiB (163,840 bytes) and 100 bytes to spare, so the
    // ten pictures cannot all fit.
    half.max_total_bytes = deck_text().size() + 5 * (32 << 10) + 100;
    // The second case uses the undamaged archive, so only the lowered total can make it fail. Each
    // entry lines up with the text at the same index in `expected`.
    const std::pair<std::string, BundleLimits> failing[] = {{unsupported_then_damaged, {}}, {zip, half}};
    const std::string expected[] = {"malformed bundle: assets/p4.jpg: compression method not supported",
                                    "malformed bundle: bundle too large"};
    for (int i = 0; i < 2; ++i) {
        test::TempFolder folder;
        write_zip(folder / "talk.deck", failing[i].first);
        auto failed = open_deck(folder / "talk.deck", failing[i].second);
        ASSERT_FALSE(failed.has_value());
        EXPECT_EQ(failed.error().display(), expected[i]);
    }
}

}  // namespace
}  // namespace brivane::bundle
