/*
 * Checks the one-call hashes and the piecewise `SipHasher` against fixed values and against each
 * other. A hasher takes its key and round counts when made, then the message through `write`, and
 * `finish` gives the hash. The messages are mostly the bytes 0, 1, 2 and so on, so that a byte
 * taken out of place shows.
 */
#include "brivane-core/src/hash/siphash.hpp"

#include <cstdint>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

namespace brivane::hash {
namespace {

std::vector<std::uint8_t> counting_bytes(std::size_t n) {
    std::vector<std::uint8_t> bytes(n);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
    return bytes;
}

std::span<const std::uint8_t> bytes_of(std::string_view text) {
    // The span borrows the text's memory, so the text must outlive it.
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(SipHash, GivesThePublishedValuesForBothRoundCounts) {
    // The key is the bytes 00 to 0f read as two little-endian words.
    const SipKey counting_key{0x0706050403020100ull, 0x0f0e0d0c0b0a0908ull};
    EXPECT_EQ(siphash(counting_bytes(0), counting_key, {2, 4}), 0x726fdb47dd0e0e31ull);
    EXPECT_EQ(siphash(counting_bytes(15), counting_key, {2, 4}), 0xa129ca6149be45e5ull);
    EXPECT_EQ(siphash13(bytes_of("abc"), {}), 0xc03bc3a0042630f2ull);
    // The length-prefixed messages the navigator hashes: one whole block, then a tail.
    EXPECT_EQ(siphash13(bytes_of(std::string_view("\3\0\0\0\0\0\0\0abc", 11)), {}), 0x4aa3e4b34416e6c9ull);
    EXPECT_EQ(siphash13(std::vector<std::uint8_t>(8, 0), {}), 0xbd60acb658c79e45ull);
}

TEST(SipHash, WritingInPiecesGivesTheHashOfTheWhole) {
    // Every split of messages that end inside, on and after block boundaries.
    for (std::size_t n = 0; n <= 25; ++n) {
        const std::vector<std::uint8_t> message = counting_bytes(n);
        // `siphash13` stands for the round counts {1, 3} given to the hasher below; the two must
        // agree.
        const std::uint64_t whole = siphash13(message, {1, 2});
        for (std::size_t a = 0; a <= n; ++a) {
            // `b` starts at `a`, so the three pieces may be empty. At 25 bytes, three blocks of
            // eight and one byte over, there are 351 splits.
            for (std::size_t b = a; b <= n; ++b) {
                SipHasher hasher({1, 2}, {1, 3});
                const std::span<const std::uint8_t> all(message);
                hasher.write(all.subspan(0, a));
                hasher.write(all.subspan(a, b - a));
                hasher.write(all.subspan(b));
                ASSERT_EQ(hasher.finish(), whole) << n << " bytes split at " << a << " and " << b;
            }
        }
    }
}

TEST(SipHash, TheKeyAndTheRoundCountsChangeTheHash) {
    // Nine bytes: one whole block and a tail of one.
    const std::vector<std::uint8_t> message = counting_bytes(9);
    const std::uint64_t base = siphash(message, {}, {1, 3});
    EXPECT_NE(siphash(message, {1, 0}, {1, 3}), base);
    EXPECT_NE(siphash(message, {0, 1}, {1, 3}), base);
    EXPECT_NE(siphash(message, {}, {2, 3}), base);
    EXPECT_NE(siphash(message, {}, {1, 4}), base);
    // finish() leaves the hasher as it was.
    SipHasher hasher({}, {1, 3});
    hasher.write(message);
    EXPECT_EQ(hasher.finish(), hasher.finish());
}

}  // namespace
}  // namespace brivane::hash
