// Reading many entries at once, the stored ones on several threads, against
// reading them one after another: the same bytes, the same budget used up and
// the same first failure, wherever it lies.

#include <cstdint>
#include <expected>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/src/zip/archive_reader.hpp"
#include "brivane-core/tests/bundle_test_support.hpp"

namespace brivane::zip {
namespace {

using test::ZipEntrySpec;
using Entries = std::vector<std::vector<std::uint8_t>>;
using Outcome = std::expected<Entries, ReadError>;

constexpr std::size_t entry_count = 12;
constexpr std::size_t picture_size = 64 << 10;

std::string entry_name(std::size_t i) { return "e" + std::to_string(i); }

// Bytes that do not compress, a seed each: what a photo is to the archive.
std::string noise(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = char(random());
    return bytes;
}

// Every third entry a deflated text of its own, the others stored pictures.
std::vector<ZipEntrySpec> mixed_entries() {
    std::vector<ZipEntrySpec> entries;
    for (std::size_t i = 0; i < entry_count; ++i) {
        if (i % 3 == 2) {
            entries.push_back({.name = entry_name(i), .data = std::string(5000 + i, char('a' + i))});
        } else {
            entries.push_back({.name = entry_name(i), .data = noise(picture_size + i, unsigned(i)), .method = ZIP_CM_STORE});
        }
    }
    return entries;
}

std::uint64_t total_size(const std::vector<ZipEntrySpec>& entries, std::size_t count) {
    return std::accumulate(entries.begin(), entries.begin() + std::ptrdiff_t(count), std::uint64_t(0),
                           [](std::uint64_t sum, const ZipEntrySpec& entry) { return sum + entry.data.size(); });
}

void flip_a_byte(std::string& zip, std::string_view name) {
    zip[test::data_offset(zip, test::find_entry(zip, name)) + 100] ^= 0x20;
}

// The entries one after another, as the reading did before it read ahead.
Outcome one_by_one(ArchiveReader& archive, const std::vector<std::uint64_t>& indices, std::uint64_t max_bytes) {
    Entries entries;
    for (std::uint64_t index : indices) {
        auto bytes = archive.read_at(index, max_bytes);
        if (!bytes) return std::unexpected(bytes.error());
        entries.push_back(std::move(*bytes));
    }
    return entries;
}

struct Case {
    const char* label;
    std::string zip;
    ReadLimits limits;
    std::uint64_t max_bytes = picture_size * 2;
    std::vector<std::uint64_t> indices = {};  // every entry in order when empty
};

std::vector<Case> cases() {
    const std::vector<ZipEntrySpec> entries = mixed_entries();
    const std::string plain = test::make_zip(entries);
    const ReadLimits roomy{100, std::uint64_t(1) << 30};

    std::string damaged = plain;
    flip_a_byte(damaged, "e4");
    std::string unsupported_then_damaged = plain;
    test::patch_method(unsupported_then_damaged, "e4", 97);
    flip_a_byte(unsupported_then_damaged, "e7");
    // Its text inflates past what it declares: what the stored entries after it
    // find left of the budget is not what the directory foretold.
    std::string deflated_past_its_size = plain;
    test::patch_declared_size(deflated_past_its_size, "e2", 10);
    std::vector<ZipEntrySpec> with_encrypted = entries;
    with_encrypted[6].encrypted = true;

    return {
        {"stored and deflated", plain, roomy},
        {"the same entries again and out of order", plain, roomy, picture_size * 2, {7, 3, 3, 0, 11, 7}},
        {"a damaged picture in the middle", damaged, roomy},
        {"an unsupported method before a damaged picture", unsupported_then_damaged, roomy},
        {"an encrypted picture in the middle", test::make_zip(with_encrypted), roomy},
        {"a picture over its cap in the middle", plain, roomy, picture_size + 2},
        {"the budget passed in the middle", plain, {100, total_size(entries, 6) + 10}},
        {"the budget met exactly, then passed by the second reading", plain, {100, total_size(entries, entry_count)}},
        {"a text larger than it declares", deflated_past_its_size, {100, total_size(entries, 7)}},
    };
}

std::vector<std::uint64_t> every_entry(const ArchiveReader& archive) {
    std::vector<std::uint64_t> indices(archive.entry_count());
    std::iota(indices.begin(), indices.end(), std::uint64_t(0));
    return indices;
}

// Two readings in a row on one reader, so that the second shows the budget the
// first left.
std::vector<Outcome> twice(const std::function<std::expected<ArchiveReader, ReadError>()>& open, const Case& c,
                           bool all_at_once) {
    auto archive = open();
    EXPECT_TRUE(archive.has_value());
    if (!archive) return {};
    const std::vector<std::uint64_t> indices = c.indices.empty() ? every_entry(*archive) : c.indices;
    std::vector<Outcome> outcomes;
    for (int round = 0; round < 2; ++round) {
        outcomes.push_back(all_at_once ? archive->read_all_at(indices, c.max_bytes)
                                       : one_by_one(*archive, indices, c.max_bytes));
    }
    return outcomes;
}

TEST(ArchiveReadAll, GivesWhatReadingOneByOneGives) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.label);
        test::TempFolder folder;
        test::write_file(folder / "archive.zip", c.zip);
        const std::vector<std::uint8_t> bytes = test::bytes_of(c.zip);
        const auto from_file = [&] { return ArchiveReader::open(folder / "archive.zip", c.limits); };
        const auto from_bytes = [&] { return ArchiveReader::open_bytes(bytes, c.limits); };
        for (const auto& open : {std::function(from_file), std::function(from_bytes)}) {
            const std::vector<Outcome> expected = twice(open, c, false);
            EXPECT_EQ(twice(open, c, true), expected);
        }
    }
}

// What the readings above come to, so that a fault shared by both ways of
// reading shows too.
TEST(ArchiveReadAll, StopsAtTheFirstFailureInOrder) {
    struct Expected {
        const char* label;
        std::optional<ReadError> first;   // of the first reading; none when it reads every entry
        std::optional<ReadError> second;  // of the second
    };
    const ReadError too_large{ReadError::Kind::ArchiveTooLarge, "e0", {}};
    const Expected expected[] = {
        {"stored and deflated", std::nullopt, std::nullopt},
        {"the same entries again and out of order", std::nullopt, std::nullopt},
        {"a damaged picture in the middle", ReadError{ReadError::Kind::Io, "e4", io::IoError::other("CRC error")},
         ReadError{ReadError::Kind::Io, "e4", io::IoError::other("CRC error")}},
        {"an unsupported method before a damaged picture", ReadError{ReadError::Kind::UnsupportedMethod, "e4", {}},
         ReadError{ReadError::Kind::UnsupportedMethod, "e4", {}}},
        {"an encrypted picture in the middle",
         ReadError{ReadError::Kind::UnreadableEntry, "e6", io::IoError::other("No password provided")},
         ReadError{ReadError::Kind::UnreadableEntry, "e6", io::IoError::other("No password provided")}},
        {"a picture over its cap in the middle", ReadError{ReadError::Kind::EntryTooLarge, "e3", {}},
         ReadError{ReadError::Kind::EntryTooLarge, "e3", {}}},
        {"the budget passed in the middle", ReadError{ReadError::Kind::ArchiveTooLarge, "e6", {}}, too_large},
        {"the budget met exactly, then passed by the second reading", std::nullopt, too_large},
    };
    const std::vector<Case> all = cases();
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.label);
        const auto c = std::find_if(all.begin(), all.end(), [&](const Case& c) { return c.label == std::string(e.label); });
        ASSERT_NE(c, all.end());
        const std::vector<std::uint8_t> bytes = test::bytes_of(c->zip);
        const std::vector<Outcome> outcomes = twice([&] { return ArchiveReader::open_bytes(bytes, c->limits); }, *c, true);
        ASSERT_EQ(outcomes.size(), 2u);
        for (int round = 0; round < 2; ++round) {
            const std::optional<ReadError>& error = round == 0 ? e.first : e.second;
            if (error) {
                ASSERT_FALSE(outcomes[round].has_value()) << "round " << round;
                EXPECT_EQ(outcomes[round].error(), *error) << "round " << round;
            } else {
                ASSERT_TRUE(outcomes[round].has_value()) << "round " << round;
            }
        }
    }
    // Every entry as it was written.
    const std::vector<ZipEntrySpec> entries = mixed_entries();
    const std::vector<std::uint8_t> bytes = test::bytes_of(all[0].zip);
    auto archive = ArchiveReader::open_bytes(bytes, all[0].limits);
    ASSERT_TRUE(archive.has_value());
    const Outcome read = archive->read_all_at(every_entry(*archive), all[0].max_bytes);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), entry_count);
    for (std::size_t i = 0; i < entry_count; ++i) {
        EXPECT_EQ(std::string((*read)[i].begin(), (*read)[i].end()), entries[i].data) << entry_name(i);
    }
}

}  // namespace
}  // namespace brivane::zip
