// Whatever a save writes opens again: at each limit of the reader, a bundle just
// within it is written and opens, and one just past it is refused by the save,
// which leaves the file there as it was.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/src/bundle/bundle.hpp"
#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/tests/bundle_test_support.hpp"
#include "brivane-core/tests/template_test_support.hpp"

namespace brivane::bundle {
namespace {

// Measured with the indented writer, the form in which deck.json is saved. The limits below are
// set to this exact count or to one byte less, so another form here would move the cases off the
// edge they test.
std::uint64_t deck_json_size(const model::Deck& deck) { return json::to_indented(deck).size(); }

// A deck bound to the built-in template "titre", carried in its store as "p".
model::Deck deck_with_template() {
    model::Deck deck = test::deck_bound_to({{"p", "titre"}});
    // The store key and the template's id have to match the slide's binding, since a save writes
    // only the templates a slide names. Without a match no template bytes would count against the
    // budget.
    deck.templates.insert("p", test::builtin_template("titre"));
    return deck;
}

struct ReopenCase {
    std::string label;
    model::Deck deck;
    AssetStore assets;
    // Changes one or two fields of a default BundleLimits, so whatever a case does not set keeps
    // its normal value.
    std::function<void(BundleLimits&)> limit;
    std::string refusal;  // empty: the bundle is written and opens under the same limits
};

std::vector<ReopenCase> reopen_cases() {
    const model::Deck deck = model::Deck::make("Limites");
    const std::uint64_t text = deck_json_size(deck);
    AssetStore one_mib;
    // 1 << 20 is 1,048,576 bytes: an entry cap of that size takes the asset and a cap of 1,048,575
    // refuses it. The same figure is added to the size of deck.json for the total, and meta.json
    // is no part of that sum.
    one_mib.insert("assets/a.bin", std::vector<std::uint8_t>(1 << 20, 7));
    AssetStore three;
    // With deck.json and meta.json these make five entries, which is why a limit of 5 passes and a
    // limit of 4 is refused.
    for (const char* name : {"assets/1.bin", "assets/2.bin", "assets/3.bin"}) three.insert(name, {1, 2, 3});
    AssetStore outside;  // not read when opening, so not counted
    outside.insert("other/x.bin", std::vector<std::uint8_t>(1 << 20, 7));
    const model::Deck bound = deck_with_template();
    const std::uint64_t template_text = json::to_indented(*bound.templates.get("p", "titre")).size();
    const std::string would_not = "malformed bundle: would not open again: ";
    return {
        {"deck.json at its cap", deck, {}, [=](BundleLimits& l) { l.document.max_json_bytes = text; }, ""},
        {"deck.json a byte past it", deck, {}, [=](BundleLimits& l) { l.document.max_json_bytes = text - 1; },
         would_not + "deck.json: entry too large"},
        {"deck.json past its value budget", deck, {}, [](BundleLimits& l) { l.document.max_json_value_bytes = 1000; },
         would_not + "deck.json: too many JSON values"},
        {"an asset at the entry cap", deck, one_mib, [](BundleLimits& l) { l.max_entry_bytes = 1 << 20; }, ""},
        {"an asset a byte past it", deck, one_mib, [](BundleLimits& l) { l.max_entry_bytes = (1 << 20) - 1; },
         would_not + "assets/a.bin: entry too large"},
        {"as many entries as allowed", deck, three, [](BundleLimits& l) { l.max_entries = 5; }, ""},
        {"one entry more", deck, three, [](BundleLimits& l) { l.max_entries = 4; },
         would_not + "bundle has too many entries"},
        {"what is read, at the total", deck, one_mib,
         [=](BundleLimits& l) { l.max_total_bytes = text + (1 << 20); }, ""},
        {"a byte more than the total", deck, one_mib,
         [=](BundleLimits& l) { l.max_total_bytes = text + (1 << 20) - 1; }, would_not + "bundle too large"},
        {"entries never read count for nothing", deck, outside, [=](BundleLimits& l) { l.max_total_bytes = text; },
         ""},
        {"templates at their budget", bound, {}, [=](BundleLimits& l) { l.max_template_bytes = template_text; }, ""},
        {"templates past it", bound, {}, [=](BundleLimits& l) { l.max_template_bytes = template_text - 1; },
         would_not + "templates too large"},
        // A MiB of one byte deflates about a thousand times.
        {"an asset past the ratio", deck, one_mib,
         [](BundleLimits& l) {
             // A thousandfold leaves roughly 1 KiB of deflated data. Ten times that is about 10
             // KiB, and even with 64 KiB added it falls far short of 1 MiB.
             l.max_compression_ratio = 10;
             l.ratio_allowance_bytes = 64 << 10;
         },
         would_not + "assets/a.bin: compression ratio too high"},
    };
}

TEST(SaveDeck, WritesOnlyWhatOpensAgain) {
    for (const ReopenCase& c : reopen_cases()) {
        SCOPED_TRACE(c.label);
        BundleLimits limits;
        c.limit(limits);
        test::TempFolder folder;
        const auto path = folder / "talk.deck";
        // A refused save must leave these bytes in place; an accepted one has to replace them, or
        // open_deck below would fail on them.
        test::write_file(path, "the document saved before");

        auto saved = save_deck(path, c.deck, c.assets, std::chrono::system_clock::now(), limits);
        if (!c.refusal.empty()) {
            ASSERT_FALSE(saved.has_value());
            EXPECT_EQ(saved.error().display(), c.refusal);
            EXPECT_EQ(test::read_file(path), "the document saved before");
            // The folder is new for each case, so the single entry counted is the target itself.
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "no temporary file";
            continue;
        }
        ASSERT_TRUE(saved.has_value()) << saved.error().display();
        // The limits are passed again because the defaults would hide a save that let too much
        // through.
        auto opened = open_deck(path, limits);
        ASSERT_TRUE(opened.has_value()) << opened.error().display();
        EXPECT_EQ(opened->deck.slides.size(), c.deck.slides.size());
    }
}

}  // namespace
}  // namespace brivane::bundle
