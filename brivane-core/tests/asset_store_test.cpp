/*
 * Checks that the asset store keeps the last bytes inserted under a name, looks names up exactly,
 * and walks its entries in byte order.
 */
#include "brivane-core/src/bundle/asset_store.hpp"

#include <gtest/gtest.h>

namespace brivane::bundle {
namespace {

TEST(AssetStore, InsertReplacesAndGetIsExact) {
    AssetStore store;
    EXPECT_FALSE(store.get("assets/a.png").has_value());
    store.insert("assets/a.png", {1, 2});
    store.insert("assets/a.png", {3});
    auto bytes = store.get("assets/a.png");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::vector<std::uint8_t>(bytes->begin(), bytes->end()), std::vector<std::uint8_t>{3});
    // Neither letter case nor a trailing space is folded away.
    EXPECT_FALSE(store.get("assets/A.png").has_value());
    EXPECT_FALSE(store.get("assets/a.png ").has_value());
}

TEST(AssetStore, WalksInByteOrder) {
    AssetStore store;
    for (const char* name : {"assets/é.png", "assets/b.png", "assets/B.png", "assets/a.png"}) store.insert(name, {});
    std::vector<std::string> names;
    for (const auto& [name, bytes] : store.entries()) names.push_back(name);
    // The first differing bytes decide: B is 0x42, a is 0x61, b is 0x62 and é begins with 0xC3 in
    // UTF-8.
    EXPECT_EQ(names, (std::vector<std::string>{"assets/B.png", "assets/a.png", "assets/b.png", "assets/é.png"}));
}

}  // namespace
}  // namespace brivane::bundle
