// Passing failures on with BRIVANE_TRY, and stopping on a broken invariant.

#include "brivane-core/src/try.hpp"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "brivane-core/src/stop.hpp"

namespace brivane {
namespace {

std::expected<int, std::string> positive(int n) {
    if (n > 0) return n;
    return std::unexpected("not positive: " + std::to_string(n));
}

// Counts the steps reached after a BRIVANE_TRY in doubled and checked. It is shared, so a test
// sets it to 0 before counting.
int steps_after = 0;

std::expected<int, std::string> doubled(int n) {
    // On failure the macro returns from doubled itself, so the counter below is not touched.
    const int value = BRIVANE_TRY(positive(n));
    ++steps_after;
    return value * 2;
}

// Shares only the error type with positive: the int is dropped on success, and the error passes
// between two different expected types.
std::expected<void, std::string> checked(int n) {
    BRIVANE_TRY(positive(n));
    ++steps_after;
    return {};
}

// Equality lets EXPECT_EQ compare a whole result, error included.
struct Wrapped {
    std::string why;
    bool operator==(const Wrapped&) const = default;
};

// The lambda turns the std::string error into a Wrapped before it is returned. On success the
// macro is an ordinary value inside the expression: plus_one(2) gives 2 + 1.
std::expected<int, Wrapped> plus_one(int n) {
    return BRIVANE_TRY_MAP(positive(n), [](std::string e) { return Wrapped{"wrapped " + e}; }) + 1;
}

std::expected<void, std::string> both(int a, int b) {
    BRIVANE_TRY(checked(a));
    BRIVANE_TRY(checked(b));
    return {};
}

TEST(BrivaneTry, GivesTheValueOrReturnsTheErrorAtOnce) {
    steps_after = 0;
    EXPECT_EQ(doubled(4), 8);
    EXPECT_EQ(doubled(-1), std::unexpected("not positive: -1"));
    EXPECT_EQ(checked(0), std::unexpected("not positive: 0"));
    EXPECT_EQ(steps_after, 1) << "nothing after a failed step runs";

    EXPECT_EQ(plus_one(2), 3);
    EXPECT_EQ(plus_one(-2), std::unexpected(Wrapped{"wrapped not positive: -2"}));

    steps_after = 0;
    EXPECT_EQ(both(1, -7), std::unexpected("not positive: -7"));
    EXPECT_EQ(both(-3, 1), std::unexpected("not positive: -3"));
    // The one step is checked(1) in the first call; the second call returns at checked(-3) and
    // never gets to its other argument.
    EXPECT_EQ(steps_after, 1);
}

std::expected<std::unique_ptr<int>, std::string> boxed(int n) { return std::make_unique<int>(n); }

std::expected<int, std::string> moves_and_copies() {
    // A temporary is moved from, so a move-only value comes out.
    std::unique_ptr<int> owned = BRIVANE_TRY(boxed(5));
    // A named result is copied from and still holds its value afterwards.
    const std::expected<std::string, std::string> named = std::string("kept");
    std::string copy = BRIVANE_TRY(named);
    if (*named != "kept" || copy != "kept") return std::unexpected("named result changed");
    return *owned;
}

TEST(BrivaneTry, MovesOutOfATemporaryAndCopiesOutOfANamedResult) { EXPECT_EQ(moves_and_copies(), 5); }

TEST(StopDeathTest, WritesTheMessageOnOneLineThenAborts) {
    // The anchors and the single newline leave no room for other output on stderr.
    EXPECT_DEATH(stop("embedded data is broken"), "^embedded data is broken\n$");
}

}  // namespace
}  // namespace brivane
