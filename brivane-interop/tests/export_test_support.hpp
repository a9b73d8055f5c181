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
#include "brivane-interop/src/pptx/xml/parse.hpp"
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

inline xml::Document parsed(const std::string& text) {
    auto document = xml::parse("part.xml", text, std::size_t(1) << 26);
    EXPECT_TRUE(document.has_value()) << document.error().display();
    return document ? std::move(*document) : xml::Document();
}

// The tree under `node` as one line, to compare whole fragments after parsing:
// an element is its name, its attributes in brackets (`name="value"`, in order),
// then its children in braces; a text is quoted. `<a:p><a:pPr algn="l"/></a:p>`
// gives `a:p{a:pPr[algn="l"]}`. Self-closing and empty start-end pairs read alike.
inline std::string outline(xml::Node node) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
        return '"' + std::string(node.value()) + '"';
    }
    std::string out = node.name();
    if (node.first_attribute()) {
        out += '[';
        for (xml::Attribute a = node.first_attribute(); a; a = a.next_attribute()) {
            if (a != node.first_attribute()) out += ' ';
            out += std::string(a.name()) + "=\"" + a.value() + '"';
        }
        out += ']';
    }
    if (node.first_child()) {
        out += '{';
        for (xml::Node child = node.first_child(); child; child = child.next_sibling()) {
            if (child != node.first_child()) out += ' ';
            out += outline(child);
        }
        out += '}';
    }
    return out;
}

// The part a relationships part speaks for: "ppt/slides/_rels/slide1.xml.rels" gives
// "ppt/slides/slide1.xml", "_rels/.rels" the package root "".
inline std::string source_of(const std::string& rels_name) {
    const std::size_t folder = rels_name.rfind("_rels/");
    return rels_name.substr(0, folder) + rels_name.substr(folder + 6, rels_name.size() - folder - 6 - 5);
}

// Checks what a reader of the format relies on: every part well-formed with a
// content type, every relationship internal and resolving to a part. Returns the
// number of relationships parts.
inline std::size_t expect_self_consistent(const Package& package) {
    std::size_t rels_parts = 0;
    for (const auto& [name, bytes] : package.parts) {
        SCOPED_TRACE(name);
        const bool xml_part = name.ends_with(".xml") || name.ends_with(".rels");
        if (xml_part) {
            EXPECT_TRUE(xml::parse(name, text_of(bytes), std::size_t(1) << 26).has_value());
        }
        if (name == "[Content_Types].xml") continue;
        EXPECT_TRUE(package.content_type(name).has_value());
        if (!name.ends_with(".rels")) continue;
        ++rels_parts;
        auto rels = package.relationships(source_of(name));
        EXPECT_TRUE(rels.has_value()) << rels.error().debug();
        if (!rels) continue;
        EXPECT_FALSE(rels->empty());
        for (const Relationship& relationship : *rels) {
            EXPECT_FALSE(relationship.external);
            EXPECT_TRUE(package.part(relationship.target).has_value()) << relationship.target;
        }
    }
    return rels_parts;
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
