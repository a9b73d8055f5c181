/*
 * Checks the text form of a Ulid, the messages for bad texts and the making of new ids. The 128
 * bits lie in two 64-bit halves, hi first, and are written as 26 characters that parse reads back.
 * New ids take their top bits from the clock, unless a ScopedIdSource is alive, which then
 * supplies the ids for SlideId and ElementId too.
 */
#include "brivane-core/src/model/ulid.hpp"

#include <set>

#include <gtest/gtest.h>

namespace brivane::model {
namespace {

TEST(UlidText, RoundTripsTheExtremes) {
    Ulid zero{};
    EXPECT_EQ(zero.to_string(), "00000000000000000000000000");
    EXPECT_EQ(Ulid::parse("00000000000000000000000000"), zero);

    // 26 characters of 5 bits could hold 130 bits, so the first one carries only 3 and goes no
    // higher than 7.
    Ulid max{~0ull, ~0ull};
    EXPECT_EQ(max.to_string(), "7ZZZZZZZZZZZZZZZZZZZZZZZZZ");
    EXPECT_EQ(Ulid::parse("7ZZZZZZZZZZZZZZZZZZZZZZZZZ"), max);

    Ulid mixed{0x0123456789ABCDEFull, 0xFEDCBA9876543210ull};
    EXPECT_EQ(Ulid::parse(mixed.to_string()), mixed);
}

TEST(UlidText, ReadsLowerCaseAndWritesUpperCase) {
    auto id = Ulid::parse("01arz3ndektsv4rrffq69g5fav");
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(id->to_string(), "01ARZ3NDEKTSV4RRFFQ69G5FAV");
}

TEST(UlidText, RefusesBadTexts) {
    struct Case {
        const char* text;
        const char* message;
    };
    // I, l and o are refused rather than read as 1 and 0. The é makes its text 27 bytes long, yet
    // it is reported as one invalid character, not as a wrong length.
    const Case cases[] = {
        {"01ARZ3NDEKTSV4RRFFQ69G5FA", "expected 26 characters, found 25"},
        {"01ARZ3NDEKTSV4RRFFQ69G5FAVX", "expected 26 characters, found 27"},
        {"", "expected 26 characters, found 0"},
        {"01ARZ3NDEKTSV4RRFFQ69G5FAU", "invalid character `U`"},
        {"01ARZ3NDEKTSV4RRFFQ69G5FAI", "invalid character `I`"},
        {"01ARZ3NDEKTSV4RRFFQ69G5FAl", "invalid character `l`"},
        {"01ARZ3NDEKTSV4RRFFQ69G5FAo", "invalid character `o`"},
        {"01ARZ3NDEKTSV4RRFFQ69G5FA-", "invalid character `-`"},
        {"01ARZ3NDEKTSV4RRFFQ69G5FAé", "invalid character `é`"},
        {"80000000000000000000000000", "invalid character `8`"},  // would not fit 128 bits
    };
    for (const auto& c : cases) {
        auto id = Ulid::parse(c.text);
        ASSERT_FALSE(id.has_value()) << c.text;
        EXPECT_EQ(id.error(), (json::JsonError{json::JsonErrorKind::InvalidValue, std::string("invalid ULID: ") + c.message}))
            << c.text;
    }
}

// The time fills the top 48 bits of hi, so a shift by 16 leaves the milliseconds.
TEST(UlidMake, PutsTheTimeInTheTopBitsAndDiffers) {
    // A set drops duplicates, so its size shows whether two ids were equal.
    std::set<Ulid> seen;
    for (int i = 0; i < 1000; ++i) seen.insert(Ulid::make());
    EXPECT_EQ(seen.size(), 1000u);
    // 2020-01-01 in milliseconds; the clock of any test machine is later.
    EXPECT_GT(Ulid::make().hi >> 16, 1577836800000ull);
}

TEST(UlidMake, TestSourceReplacesClockAndRandomness) {
    std::uint64_t n = 0;
    {
        ScopedIdSource fixed([&] { return Ulid{0, ++n}; });
        EXPECT_EQ(SlideId::make().value, (Ulid{0, 1}));
        EXPECT_EQ(ElementId::make().value, (Ulid{0, 2}));
    }
    // The source ended with its scope: were it still in place, hi would be 0.
    EXPECT_NE(Ulid::make().hi, 0u);
}

}  // namespace
}  // namespace brivane::model
