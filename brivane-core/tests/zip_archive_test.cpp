// Archives written in memory and read back under caps.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/src/zip/archive_reader.hpp"
#include "brivane-core/src/zip/archive_writer.hpp"
#include "brivane-core/tests/bundle_test_support.hpp"

namespace brivane::zip {
namespace {

using Kind = ReadError::Kind;

// The span only points into the text, so the string must outlive every use of it. The entry data
// below is therefore kept at namespace scope.
std::span<const std::uint8_t> span_of(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string text_of(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

const std::string first = "first entry, compressible compressible compressible";
// The caps, budgets and ratios in the tests are chosen around these 3000 bytes, which deflate very
// well.
const std::string second(3000, 'x');
const std::string empty;

// Tests read by position: b/first.txt is 0, a.bin is 1 and ü/empty is 2. The names are not in
// alphabetical order, so a writer that sorted them would be noticed.
std::vector<ArchiveEntry> three_entries() {
    return {{"b/first.txt", span_of(first)}, {"a.bin", span_of(second)}, {"ü/empty", span_of(empty)}};
}

// The archive in a file of the folder.
std::filesystem::path written(const test::TempFolder& folder, const std::vector<std::uint8_t>& archive) {
    const auto path = folder / "archive.zip";
    test::write_file(path, std::string(archive.begin(), archive.end()));
    return path;
}

TEST(WriteArchive, KeepsTheOrderAndDatesEveryEntryAtTheGivenTime) {
    const EntryTime time{2024, 3, 15, 13, 45, 31};
    auto archive = write_archive(three_entries(), time);
    ASSERT_TRUE(archive.has_value()) << archive.error().message;

    std::vector<std::string> names;
    const std::string bytes(archive->begin(), archive->end());
    for (const test::CentralEntry& entry : test::central_directory(bytes)) {
        SCOPED_TRACE(entry.name);
        names.push_back(entry.name);
        EXPECT_EQ(entry.method, ZIP_CM_DEFLATE);
        // The day takes the low 5 bits, the month the next 4 and the years since 1980 the rest: 44
        // << 9 | 3 << 5 | 15 is 22639.
        EXPECT_EQ(entry.dos_date, (2024 - 1980) << 9 | 3 << 5 | 15);
        EXPECT_EQ(entry.dos_time, 13 << 11 | 45 << 5 | 15);  // seconds halved, rounded down
        // The upper 16 bits hold the Unix mode; 0100644 is a regular file that its owner may write
        // and everyone may read.
        EXPECT_EQ(entry.external_attributes, 0100644u << 16);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"b/first.txt", "a.bin", "ü/empty"}));
    EXPECT_EQ(write_archive(three_entries(), time), archive) << "the same entries give the same bytes";
}

TEST(WriteArchive, ANameGivenTwiceFails) {
    const std::vector<ArchiveEntry> entries = {{"same", span_of(first)}, {"same", span_of(second)}};
    auto archive = write_archive(entries, {});
    ASSERT_FALSE(archive.has_value());
    EXPECT_EQ(archive.error().message, "File already exists");
}

TEST(ArchiveReader, ReadsBackWhatWasWritten) {
    test::TempFolder folder;
    // The limits begin with the number of entries and the budget of bytes for all reads on this
    // reader, here 10 entries and 1 MiB.
    auto archive = ArchiveReader::open(written(folder, write_archive(three_entries(), {}).value()), {10, 1 << 20});
    ASSERT_TRUE(archive.has_value());
    ASSERT_EQ(archive->entry_count(), 3u);
    EXPECT_EQ(archive->entry_name(2), "ü/empty");
    // One past the last index gives no name instead of failing.
    EXPECT_EQ(archive->entry_name(3), std::nullopt);
    EXPECT_EQ(text_of(archive->read_at(1, 3000).value()), second);
    EXPECT_EQ(text_of(archive->read("b/first.txt", 1000).value()), first);
    // A cap of 0 is enough for an entry without bytes.
    EXPECT_EQ(text_of(archive->read("ü/empty", 0).value()), "");
}

TEST(ArchiveReader, FailsWithTheKindAndTheEntry) {
    struct Case {
        const char* label;
        std::string file;
        ReadLimits limits;
        std::string entry;  // read by name, with a cap of 3000 bytes
        std::optional<ReadError> error;  // none: the entry is read
    };
    const std::string archive = text_of(write_archive(three_entries(), {}).value());
    const ReadError not_an_archive{Kind::NotAnArchive, "", io::IoError::other("Not a zip archive")};
    const std::string bzip2 = test::make_zip({{.name = "a.bin", .data = second, .method = ZIP_CM_BZIP2}});
    // After the entry count and the budget come the ratio and the bytes allowed beyond it. Limits
    // may be met exactly: 3 entries pass a limit of 3, and 3000 bytes a budget of 3000 but not
    // 2999. With an allowance of 3000 the whole of a.bin is covered whatever its ratio. Names are
    // matched by case, so A.BIN does not find a.bin.
    const Case cases[] = {
        {"empty file", "", {10, 1 << 20}, "a.bin", not_an_archive},
        {"text", "plain text", {10, 1 << 20}, "a.bin", not_an_archive},
        {"entries over the limit", archive, {2, 1 << 20}, "a.bin", ReadError{Kind::TooManyEntries, "", {}, 3}},
        {"no such entry", archive, {3, 1 << 20}, "A.BIN", ReadError{Kind::EntryNotFound, "A.BIN", {}}},
        {"budget exactly met", archive, {3, 3000}, "a.bin", std::nullopt},
        {"budget passed", archive, {3, 2999}, "a.bin", ReadError{Kind::ArchiveTooLarge, "a.bin", {}}},
        // 3000 bytes deflated to a few dozen: more than 10 times, nothing allowed beyond.
        {"ratio passed", archive, {3, 1 << 20, 10, 0}, "a.bin", ReadError{Kind::RatioTooHigh, "a.bin", {}}},
        {"ratio within its allowance", archive, {3, 1 << 20, 10, 3000}, "a.bin", std::nullopt},
        {"bzip2", bzip2, {3, 1 << 20}, "a.bin", ReadError{Kind::UnsupportedMethod, "a.bin", {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        test::TempFolder folder;
        test::write_file(folder / "archive.zip", c.file);
        // Opening and reading end in one result, so a failure of either step is checked the same
        // way. The reader lives only inside the lambda and is gone before the folder is destroyed.
        auto read = [&]() -> std::expected<std::vector<std::uint8_t>, ReadError> {
            auto opened = ArchiveReader::open(folder / "archive.zip", c.limits);
            if (!opened) return std::unexpected(opened.error());
            return opened->read(c.entry, 3000);
        }();
        if (!c.error) {
            EXPECT_TRUE(read.has_value());
        } else {
            ASSERT_FALSE(read.has_value());
            EXPECT_EQ(read.error(), *c.error);
        }
    }
}

TEST(ArchiveReader, TheCapOfOneEntryIsNotTheBudget) {
    test::TempFolder folder;
    auto archive = ArchiveReader::open(written(folder, write_archive(three_entries(), {}).value()), {3, 1 << 20});
    ASSERT_TRUE(archive.has_value());
    auto read = archive->read("a.bin", 2999);
    ASSERT_FALSE(read.has_value());
    // The kind tells the two limits apart: EntryTooLarge for the cap passed to read,
    // ArchiveTooLarge for the budget of the reader.
    EXPECT_EQ(read.error(), (ReadError{Kind::EntryTooLarge, "a.bin", {}}));
    // A refused entry uses none of the budget.
    EXPECT_TRUE(archive->read("a.bin", 3000).has_value());
}

TEST(ArchiveReader, OpensBytesInMemory) {
    const auto bytes = write_archive(three_entries(), {}).value();
    auto archive = ArchiveReader::open_bytes(bytes, {3, 1 << 20});
    ASSERT_TRUE(archive.has_value());
    EXPECT_EQ(text_of(archive->read("a.bin", 3000).value()), second);

    const std::vector<std::uint8_t> junk = test::bytes_of("plain text");
    const ReadError not_a_zip{Kind::NotAnArchive, "", io::IoError::other("Not a zip archive")};
    // No bytes at all and bytes that are no archive give the same error, as they do for files.
    EXPECT_EQ(ArchiveReader::open_bytes({}, {3, 1 << 20}).error(), not_a_zip);
    EXPECT_EQ(ArchiveReader::open_bytes(junk, {3, 1 << 20}).error(), not_a_zip);
    EXPECT_EQ(ArchiveReader::open_bytes(bytes, {2, 1 << 20}).error(), (ReadError{Kind::TooManyEntries, "", {}, 3}));
}

TEST(ArchiveReader, ReadAtMostSaysWhenAnEntryIsLarger) {
    // a.bin claims 10 bytes and inflates to 3000; b.bin claims and holds 3000.
    std::string zip = test::make_zip({{.name = "a.bin", .data = second}, {.name = "b.bin", .data = second}});
    test::patch_declared_size(zip, "a.bin", 10);
    const std::vector<std::uint8_t> bytes(zip.begin(), zip.end());
    auto archive = ArchiveReader::open_bytes(bytes, {2, 5000});
    ASSERT_TRUE(archive.has_value());

    // Refused by its declared size: nothing is inflated, nothing of the budget used.
    EXPECT_EQ(archive->read_at_most(1, 2999).value(), (CappedEntry{{}, true}));
    // The first read that counts: it leaves 2000 of the 5000 bytes.
    EXPECT_EQ(archive->read_at_most(1, 3000).value().bytes.size(), 3000u);
    // Refused once inflated past the cap: what was read is used up.
    EXPECT_EQ(archive->read_at_most(0, 1000).value(), (CappedEntry{{}, true}));
    // Only 1000 bytes are left by now. The entry fits its cap of 3000, so the result is an error
    // about the budget and not an oversized entry.
    auto over = archive->read_at_most(1, 3000);
    ASSERT_FALSE(over.has_value()) << "3000 + 1000 + 3000 bytes is past the budget of 5000";
    EXPECT_EQ(over.error(), (ReadError{Kind::ArchiveTooLarge, "b.bin", {}}));
}

// `zip` with the compressed size of the entry `name` grown by `more`, in both of
// its headers: its data then runs into what follows it.
std::string with_longer_data(std::string zip, std::string_view name, std::uint32_t more) {
    const test::CentralEntry entry = test::find_entry(zip, name);
    // The compressed size stands 20 bytes into the central record but 18 into the local header,
    // which lacks the two-byte field for the version that made the entry.
    const std::uint32_t size = test::read_le(zip, entry.offset + 20, 4) + more;
    test::write_le(zip, entry.offset + 20, 4, size);
    test::write_le(zip, entry.local_offset + 18, 4, size);
    return zip;
}

// `zip` whose comment holds a second end record, claiming one entry fewer: a
// directory that is not the archive's.
std::string with_end_record_in_comment(std::string zip) {
    // Without a comment the end record is exactly the last 22 bytes, so the given zip must not
    // have one. The copy is taken before the comment length is changed and keeps its own length of
    // 0, which makes it look like a proper end of the archive.
    std::string end_record = zip.substr(zip.size() - 22);
    // The last two bytes of the record are the length of the comment; 22 makes room for the record
    // appended below.
    test::write_le(zip, zip.size() - 2, 2, 22);
    const std::uint32_t entries = test::read_le(end_record, 10, 2) - 1;
    // The record counts entries twice, for this disk at 8 and for the whole archive at 10. Both
    // are lowered, so that the false record agrees with itself: 3 becomes 2.
    test::write_le(end_record, 8, 2, entries);
    test::write_le(end_record, 10, 2, entries);
    return zip + end_record;
}

TEST(ArchiveReader, RefusesEntriesThatShareBytes) {
    struct Case {
        const char* label;
        std::string zip;
        std::optional<ReadError> error;  // none: the archive opens
    };
    const std::string archive = text_of(write_archive(three_entries(), {}).value());
    // One byte more makes the data of b/first.txt reach into a.bin. The error names the entry that
    // is run into, not the one that grew.
    const Case cases[] = {
        {"entries apart", archive, std::nullopt},
        {"two records of one entry", test::with_shared_entries(archive, "a.bin", {"copy.bin"}),
         ReadError{Kind::OverlappingEntries, "copy.bin", {}}},
        {"data running into the next entry", with_longer_data(archive, "b/first.txt", 1),
         ReadError{Kind::OverlappingEntries, "a.bin", {}}},
        {"an end record in the comment", with_end_record_in_comment(archive), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        test::TempFolder folder;
        test::write_file(folder / "archive.zip", c.zip);
        auto from_file = ArchiveReader::open(folder / "archive.zip", {10, 1 << 20});
        auto from_bytes = ArchiveReader::open_bytes(span_of(c.zip), {10, 1 << 20});
        // Both ways of opening must agree. The list holds pointers, so the results are used in
        // place and not copied.
        for (auto* opened : {&from_file, &from_bytes}) {
            if (!c.error) {
                ASSERT_TRUE(opened->has_value()) << opened->error().cause.message;
                // Opening alone would not show that the right directory was taken, so an entry is
                // read through it as well.
                EXPECT_EQ(text_of((*opened)->read("a.bin", 3000).value()), second);
            } else {
                ASSERT_FALSE(opened->has_value());
                EXPECT_EQ(opened->error(), *c.error);
            }
        }
    }
}

// judge_at tells from the directory what read_at_most finds by inflating.
TEST(ArchiveReader, JudgesAnEntryAsReadingItWould) {
    struct Case {
        const char* label;
        ReadLimits limits;
        std::vector<std::uint64_t> caps;  // a.bin (3000 bytes) read this many times, under these caps
    };
    // In the second case the refusal under 2999 uses none of the budget. In the third the first
    // read takes 3000 of 5000 bytes, and the 2000 left are too few for the second.
    const Case cases[] = {
        {"within everything", {3, 1 << 20}, {3000}},
        {"over its cap", {3, 1 << 20}, {2999, 3000}},
        {"past the budget the second time", {3, 5000}, {3000, 3000}},
        {"past the ratio", {3, 1 << 20, 10, 0}, {3000}},
        {"within the ratio's allowance", {3, 1 << 20, 10, 3000}, {3000}},
    };
    // The comparison needs true sizes in the directory, because judge_at does not inflate anything
    // to find out more.
    const auto bytes = write_archive(three_entries(), {}).value();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each side has a reader, and so a budget, of its own. judge_at has to use up budget as a
        // read does, or the second judgement under 5000 bytes would pass where the read fails.
        auto judged = ArchiveReader::open_bytes(bytes, c.limits).value();
        auto read = ArchiveReader::open_bytes(bytes, c.limits).value();
        for (std::uint64_t cap : c.caps) {
            const auto judgement = judged.judge_at(1, cap);
            const auto reading = read.read_at_most(1, cap);
            // Asserted, because the branches below look only at the state of reading before they
            // take the value or the error of judgement.
            ASSERT_EQ(judgement.has_value(), reading.has_value());
            // Three outcomes are matched: the same error on both sides, an oversized entry, which
            // judge_at reports as an empty optional, and otherwise the number of bytes read.
            if (!reading) {
                EXPECT_EQ(judgement.error(), reading.error());
            } else if (reading->oversized) {
                EXPECT_EQ(*judgement, std::nullopt);
            } else {
                EXPECT_EQ(*judgement, reading->bytes.size());
            }
        }
    }
}

}  // namespace
}  // namespace brivane::zip
