// Packages made to exhaust memory or to mislead: oversized and lying entries,
// bombs, too many entries, traversal names, oversized XML. Each gives an error or
// an absent part, and memory stays near what the caps allow.

#include <cstdint>
#include <expected>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/tests/peak_memory.hpp"
#include "brivane-core/tests/zip_test_support.hpp"
#include "brivane-interop/src/pptx/package/package.hpp"
#include "brivane-interop/tests/package_test_support.hpp"

namespace brivane::interop {
namespace {

using brivane::test::ZipEntrySpec;
using test::minimal_content_types;
using brivane::test::peak_growth;

// Builds ZIP packages in memory with forged sizes, long runs of zeros, shared data, many entries
// or odd names, opens them with Package::from_bytes and checks the outcome. Two outcomes are kept
// apart: an entry over its own cap is left out and recorded in `oversized`, while a breach of the
// total, the entry count or the compression rules fails the opening. Several tests also bound the
// memory used while opening.
constexpr std::uint64_t MiB = std::uint64_t(1) << 20;

std::vector<std::uint8_t> zip_of(std::vector<ZipEntrySpec> entries) {
    // The content types come first in each package built here, so its entry count is one more than
    // the caller's list.
    entries.insert(entries.begin(), {.name = "[Content_Types].xml", .data = minimal_content_types});
    const std::string zip = brivane::test::make_zip(entries);
    return {zip.begin(), zip.end()};
}

// `zip` with a second record `copy` of the entry `name`, pointing at its data.
std::vector<std::uint8_t> shared(const std::vector<std::uint8_t>& zip, std::string_view name, std::string copy) {
    const std::string bytes = brivane::test::with_shared_entries(
        std::string_view(reinterpret_cast<const char*>(zip.data()), zip.size()), name, {std::move(copy)});
    return {bytes.begin(), bytes.end()};
}

// `size` zeros, deflated to about a thousandth, claiming `declared` bytes.
std::vector<std::uint8_t> bomb(const std::string& name, std::uint64_t size, std::uint32_t declared) {
    std::string zip = brivane::test::make_zip({{.name = "[Content_Types].xml", .data = minimal_content_types},
                                               {.name = name, .data = std::string(size, '\0')}});
    // Patched after packing: the compressed data still inflates to `size` bytes, and just the
    // claim changes.
    brivane::test::patch_declared_size(zip, name, declared);
    return {zip.begin(), zip.end()};
}

// The default total of 1 TiB is far above what these tests hold, so the entry cap is what acts
// unless a test passes a total. Other limits keep their defaults.
ImportLimits limits(std::uint64_t entry_bytes, std::uint64_t total_bytes = std::uint64_t(1) << 40) {
    ImportLimits limits;
    limits.max_entry_bytes = entry_bytes;
    limits.max_total_bytes = total_bytes;
    return limits;
}

TEST(HostilePackage, AnOversizedEntryIsLeftOutNotFatal) {
    struct Case {
        const char* label;
        std::vector<std::uint8_t> zip;
        ImportLimits limits;
    };
    // The size is checked at two points. The first and third cases are ruled out by what they
    // declare, the third though it holds just 1024 bytes. The second declares 10 bytes, passes
    // that check and has to be stopped while inflating, once it goes past 1 MiB.
    const Case cases[] = {
        {"declared larger than the cap", zip_of({{.name = "ppt/media/video.mp4", .data = std::string(2 * MiB, '\0')}}),
         limits(MiB)},
        {"inflating far past its declared 10 bytes", bomb("ppt/media/video.mp4", 64 * MiB, 10), limits(MiB)},
        {"a forged size under the default caps", bomb("ppt/media/video.mp4", 1024, 0xFFFFFFFE), ImportLimits{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Declared outside the measured call so that the result outlives it. The optional wraps
        // the expected: `->` reaches the expected, `**` the package.
        std::optional<std::expected<Package, PptxError>> package;
        const std::uint64_t growth = peak_growth([&] { package = Package::from_bytes(c.zip, c.limits); });
        ASSERT_TRUE(package->has_value()) << package->error().debug();
        const Package& read = **package;
        EXPECT_EQ(read.part("ppt/media/video.mp4"), std::nullopt);
        EXPECT_EQ(read.oversized, std::set<std::string>{"ppt/media/video.mp4"});
        // part() gives the same nullopt for an oversized part as for an absent one; the error of
        // part_str tells them apart.
        EXPECT_EQ(read.part_str("ppt/media/video.mp4").error().display(),
                  "malformed package part ppt/media/video.mp4: part larger than " +
                      std::to_string(c.limits.max_entry_bytes) + " bytes");
        EXPECT_TRUE(read.part("[Content_Types].xml").has_value());
        // Inflating the 64 MiB entry whole would break this bound.
        EXPECT_LT(growth, 24 * MiB);
    }
}

TEST(HostilePackage, AForgedSizeWithinTheCapAllocatesNothingForIt) {
    // 0xFFFFFFFF would announce a ZIP64 field; this is the largest plain size.
    const auto zip = bomb("ppt/media/image1.png", 1024, 0xFFFFFFFE);
    std::optional<std::expected<Package, PptxError>> package;
    // The 8 GiB cap lets the claim of nearly 4 GiB through, so the reader must size its buffer by
    // what it inflates, 1024 bytes, and not reserve what is declared.
    const std::uint64_t growth =
        peak_growth([&] { package = Package::from_bytes(zip, limits(std::uint64_t(8) << 30)); });
    ASSERT_TRUE(package->has_value()) << package->error().debug();
    EXPECT_EQ((*package)->part("ppt/media/image1.png")->size(), 1024u);
    EXPECT_LT(growth, 24 * MiB);
}

TEST(HostilePackage, OversizedPartsThatMustBeReadFail) {
    // The padding alone is as long as the content types, so with its tags this part exceeds a cap
    // set to exactly that length. The content types just fit, the package opens, and the error
    // waits until the relationships are asked for.
    const std::string rels = R"(<Relationships><Relationship Id="rId1" Type="t" Target="x"/>)" +
                             std::string(minimal_content_types.size(), ' ') + "</Relationships>";
    auto package = Package::from_bytes(zip_of({{.name = "_rels/.rels", .data = rels}}),
                                       limits(minimal_content_types.size()));
    ASSERT_TRUE(package.has_value()) << package.error().debug();
    EXPECT_EQ(package->relationships("").error(),
              malformed("_rels/.rels", "part larger than " + std::to_string(minimal_content_types.size()) + " bytes"));

    // One byte less and the content types themselves are over the cap; as opening needs them, it
    // fails at once.
    auto types = Package::from_bytes(zip_of({}), limits(minimal_content_types.size() - 1));
    ASSERT_FALSE(types.has_value());
    EXPECT_EQ(types.error(),
              malformed("[Content_Types].xml",
                        "part larger than " + std::to_string(minimal_content_types.size() - 1) + " bytes"))
        << "not missing: it is there";
}

TEST(HostilePackage, TheTotalCountsOversizedEntriesToo) {
    // Each bomb claims 10 bytes: both are inflated up to the 1 MiB cap; the second
    // finds less than that left of the total.
    std::string zip = brivane::test::make_zip({{.name = "[Content_Types].xml", .data = minimal_content_types},
                                               {.name = "ppt/a.bin", .data = std::string(32 * MiB, '\0')},
                                               {.name = "ppt/b.bin", .data = std::string(32 * MiB, '\0')}});
    brivane::test::patch_declared_size(zip, "ppt/a.bin", 10);
    brivane::test::patch_declared_size(zip, "ppt/b.bin", 10);
    const std::vector<std::uint8_t> bytes(zip.begin(), zip.end());
    std::optional<std::expected<Package, PptxError>> package;
    // The total is 1.5 MiB plus 4096 bytes for the content types. The first bomb uses 1 MiB of it,
    // leaving the second about half of its own cap, so the total gives out first and the opening
    // fails.
    const std::uint64_t growth =
        peak_growth([&] { package = Package::from_bytes(bytes, limits(MiB, MiB + MiB / 2 + 4096)); });
    ASSERT_FALSE(package->has_value());
    EXPECT_EQ(package->error().display(), "not a PowerPoint package: entry ppt/b.bin: total uncompressed size exceeds " +
                                              std::to_string(MiB + MiB / 2 + 4096) + " bytes");
    EXPECT_LT(growth, 24 * MiB);

    // The same entries under a total that holds them both, oversized.
    auto fits = Package::from_bytes(bytes, limits(MiB, 2 * MiB + 4096));
    ASSERT_TRUE(fits.has_value()) << fits.error().debug();
    EXPECT_EQ(fits->oversized, (std::set<std::string>{"ppt/a.bin", "ppt/b.bin"}));
}

TEST(HostilePackage, OtherMethodsAndBombsAreRefused) {
    struct Case {
        const char* label;
        std::vector<std::uint8_t> zip;
        const char* message;  // none: the package opens
    };
    // The zeros are refused for their ratio at 40 MiB but accepted at 1 MiB, and stored data has
    // no ratio to speak of. In the last case the second record points at bytes the first already
    // uses, and the error names the second.
    const Case cases[] = {
        {"bzip2", zip_of({{.name = "ppt/media/image1.png", .data = "png", .method = ZIP_CM_BZIP2}}),
         "not a PowerPoint package: entry ppt/media/image1.png: compression method not supported"},
        {"deflated 40 MiB of zeros", zip_of({{.name = "ppt/media/image1.png", .data = std::string(40 * MiB, '\0')}}),
         "not a PowerPoint package: entry ppt/media/image1.png: compression ratio too high"},
        {"deflated 1 MiB of zeros, within the allowance",
         zip_of({{.name = "ppt/media/image1.png", .data = std::string(MiB, '\0')}}), nullptr},
        {"stored", zip_of({{.name = "ppt/media/image1.png", .data = std::string(MiB, '\0'), .method = ZIP_CM_STORE}}),
         nullptr},
        {"two records of one entry's data", shared(zip_of({{.name = "ppt/media/image1.png", .data = "png"}}),
                                                   "ppt/media/image1.png", "ppt/media/image2.png"),
         "not a PowerPoint package: entry ppt/media/image2.png: overlaps another entry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto package = Package::from_bytes(c.zip);
        if (c.message == nullptr) {
            ASSERT_TRUE(package.has_value()) << package.error().debug();
            // Both cases that open hold 1 MiB of zeros; a new one without a message must hold as
            // much.
            EXPECT_EQ(package->part("ppt/media/image1.png")->size(), MiB);
        } else {
            ASSERT_FALSE(package.has_value());
            EXPECT_EQ(package.error().display(), c.message);
        }
    }
}

TEST(HostilePackage, EntryCount) {
    ImportLimits two;
    two.max_entries = 2;
    // Two entries and the content types make 3, one over the limit.
    auto three = Package::from_bytes(zip_of({{.name = "a"}, {.name = "b"}}), two);
    ASSERT_FALSE(three.has_value());
    EXPECT_EQ(three.error().display(), "not a PowerPoint package: too many entries: 3");

    // With the content types this makes exactly 100,000 entries, which the default limit must
    // still accept.
    std::vector<ZipEntrySpec> entries(99'999);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i] = {.name = "ppt/e" + std::to_string(i), .method = ZIP_CM_STORE};
    }
    std::optional<std::expected<Package, PptxError>> package;
    // Built before the measuring starts, so the growth is that of reading alone: 256 MiB leaves
    // about 2,680 bytes per entry.
    const auto zip = zip_of(std::move(entries));
    const std::uint64_t growth = peak_growth([&] { package = Package::from_bytes(zip); });
    ASSERT_TRUE(package->has_value()) << package->error().debug();
    EXPECT_EQ((*package)->parts.size(), 100'000u);
    EXPECT_LT(growth, 256 * MiB);
}

TEST(HostilePackage, TraversalNamesAreOnlyKeys) {
    const Package package = Package::from_bytes(zip_of({{.name = "../../x.xml", .data = "a"},
                                                        {.name = "/abs/x.xml", .data = "b"},
                                                        {.name = "a\\..\\b", .data = "c"}}))
                                .value();
    std::vector<std::string> names;
    for (const auto& [name, bytes] : package.parts) names.push_back(name);
    // Backslashes become slashes and a leading slash is dropped, but ".." is kept as written, not
    // resolved. The names come out in byte order, '.' before '[' before letters.
    EXPECT_EQ(names, (std::vector<std::string>{"../../x.xml", "[Content_Types].xml", "a/../b", "abs/x.xml"}));
    EXPECT_EQ(test::text_of(*package.part("a/../b")), "c");
}

TEST(HostilePackage, XmlOverItsCap) {
    ImportLimits small;
    // The content types are parsed while opening, so this cap fails the opening. The message says
    // "document", where the entry cap says "part".
    small.max_xml_bytes = 100;
    auto package = Package::from_bytes(zip_of({}), small);
    ASSERT_FALSE(package.has_value());
    EXPECT_EQ(package.error().display(),
              "malformed package part [Content_Types].xml: document larger than 100 bytes");
}

}  // namespace
}  // namespace brivane::interop
