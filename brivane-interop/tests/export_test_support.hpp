#pragma once
// Exports for the tests, read back through the program's own package reader.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/src/bundle/asset_store.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/tests/zip_test_support.hpp"
#include "brivane-interop/src/pptx.hpp"
#include "brivane-interop/src/pptx/package/package.hpp"
#include "brivane-interop/tests/package_test_support.hpp"

namespace brivane::interop::test {

inline const std::string xml_decl = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";

struct Exported {
    PptxExport result;
    Package package;

    // The ZIP entry names in the archive's order.
    std::vector<std::string> entry_names() const {
        std::vector<std::string> names;
        const std::string_view zip(reinterpret_cast<const char*>(result.bytes.data()), result.bytes.size());
        for (const brivane::test::CentralEntry& entry : brivane::test::central_directory(zip)) {
            names.push_back(entry.name);
        }
        return names;
    }

    // The text of a part; empty, with a failure, when the package lacks it.
    std::string part(std::string_view name) const {
        auto bytes = package.part(name);
        EXPECT_TRUE(bytes.has_value()) << "no part " << name;
        return bytes ? text_of(*bytes) : std::string();
    }

    const std::vector<InteropWarning>& warnings() const { return result.report.warnings; }
};

inline Exported export_deck(const model::Deck& deck, const bundle::AssetStore& assets = {},
                            const ChartRenders& charts = {}) {
    Exported out;
    auto result = deck_to_pptx(deck, assets, charts);
    EXPECT_TRUE(result.has_value()) << result.error().debug();
    if (!result) return out;
    out.result = std::move(*result);
    auto package = Package::from_bytes(out.result.bytes);
    EXPECT_TRUE(package.has_value()) << package.error().debug();
    if (package) out.package = std::move(*package);
    return out;
}

// A deck of `count` empty 1920 × 1080 slides with the default theme.
inline model::Deck deck_of(std::size_t count, std::string title = "Bilan") {
    model::Deck deck = model::Deck::make(std::move(title));
    deck.slides.clear();
    for (std::size_t i = 0; i < count; ++i) deck.slides.push_back(model::Slide::empty(1920, 1080));
    return deck;
}

inline model::Element text_element(std::string content, std::string family = "Inter") {
    return model::Element::make({.x = 100, .y = 100, .w = 800, .h = 200},
                                model::KnownElementKind{model::TextElement{.content = std::move(content),
                                                                           .font_family = std::move(family),
                                                                           .font_size = 48,
                                                                           .color = {24, 27, 41, 255}}});
}

}  // namespace brivane::interop::test
