/*
 * Checks reading under a byte cap, from paths and from streams. The path test fills a temporary
 * folder with a plain file, a link, a folder, a FIFO and a sparse file, and compares the content
 * or the error message. The stream tests hand `read_capped` a lambda that fills the span it is
 * given and returns the count, 0 at the end or -1 on failure. With no real file behind it, the
 * declared size can differ freely from the true one, and both the outcome and the memory kept are
 * checked.
 */
#include "brivane-core/src/io/regular_file.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "brivane-core/src/io/capped_read.hpp"
#include "brivane-core/tests/bundle_test_support.hpp"

namespace brivane::io {
namespace {

TEST(ReadRegularFile, ReadsUpToTheCapAndRefusesAnythingElse) {
    test::TempFolder folder;
    test::write_file(folder / "ten", "0123456789");
    std::filesystem::create_directory(folder / "folder");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);  // must not block
    std::filesystem::create_symlink(folder / "ten", folder / "link");
    // Holes only: refused from its size, never read (2 GiB of zeros otherwise).
    test::write_file(folder / "huge", "");
    // One byte over the cap of its case: 2,147,483,649 against 2,147,483,648.
    std::filesystem::resize_file(folder / "huge", (std::uint64_t(2) << 30) + 1);

    struct Case {
        const char* name;
        std::uint64_t cap;
        std::string result;  // the content, or the error's message
    };
    const Case cases[] = {
        {"ten", 10, "0123456789"},
        {"link", 10, "0123456789"},
        {"ten", 9, "file too large"},
        {"huge", std::uint64_t(2) << 30, "file too large"},
        {"folder", 10, "not a regular file"},
        {"fifo", 10, "not a regular file"},
        {"missing", 10, "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = read_regular_file(folder / c.name, c.cap);
        // One string serves both results, so a wrong error message fails as clearly as wrong
        // content.
        EXPECT_EQ(read ? std::string(read->begin(), read->end()) : read.error().message, c.result);
    }
}

// A stream of `size` bytes given out in pieces of at most 1000.
auto stream_of(std::uint64_t size) {
    // `left` is the lambda's own count and lasts between calls, hence `mutable`. A stream of 2500
    // bytes gives 1000, 1000, 500 and then 0, so the reader must cope with short reads.
    return [left = size](std::span<std::uint8_t> buffer) mutable -> std::int64_t {
        std::uint64_t n = std::min<std::uint64_t>({left, buffer.size(), 1000});
        std::fill_n(buffer.begin(), n, std::uint8_t('x'));
        left -= n;
        return std::int64_t(n);
    };
}

TEST(ReadCapped, CountsTheBytesInsteadOfTrustingTheDeclaredSize) {
    struct Case {
        std::uint64_t size;
        std::uint64_t declared;
        std::uint64_t cap;
        CappedRead::Outcome outcome;
    };
    // A stream that ends exactly at the cap is complete; one byte more is too large. The fourth
    // case claims almost 4 GiB for 1024 bytes, under a cap that would allow it.
    const Case cases[] = {
        {100'000, 100'000, 100'000, CappedRead::Outcome::Complete},
        {100'001, 100'000, 100'000, CappedRead::Outcome::TooLarge},
        {100'000, 10, 1 << 20, CappedRead::Outcome::Complete},
        {1024, 0xFFFFFFFE, std::uint64_t(1) << 40, CappedRead::Outcome::Complete},
        {0, 0, 0, CappedRead::Outcome::Complete},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        auto read = read_capped(stream_of(c.size), c.cap, c.declared);
        EXPECT_EQ(read.outcome, c.outcome);
        if (c.outcome == CappedRead::Outcome::Complete) {
            EXPECT_EQ(read.bytes.size(), c.size);
            // Whatever the claim, what is kept is what was read.
            EXPECT_EQ(read.bytes.capacity(), c.size);
        }
    }
}

TEST(ReadCapped, AnHonestSizeLeavesNoSpareCapacity) {
    const std::uint64_t size = 10 << 20;
    // The cap is 1 GiB and the stream 10 MiB, so the capacity must follow the size, not the cap.
    auto read = read_capped(stream_of(size), std::uint64_t(1) << 30, size);
    EXPECT_EQ(read.bytes.size(), size);
    EXPECT_EQ(read.bytes.capacity(), size);
}

TEST(ReadCapped, ReportsAFailedRead) {
    // The first call fails, before a byte has been given.
    auto read = read_capped([](std::span<std::uint8_t>) -> std::int64_t { return -1; }, 100, 10);
    EXPECT_EQ(read.outcome, CappedRead::Outcome::Failed);
}

}  // namespace
}  // namespace brivane::io
