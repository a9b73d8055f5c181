#pragma once
// Decks for the export tests and what their pictures should be.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/src/export/pdf_page.hpp"
#include "brivane-app/src/stress.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-editor/src/insert/defaults.hpp"
#include "brivane-render/src/headless/headless_renderer.hpp"

namespace brivane::test {

// `count` slides of w × h units, each with a text box and an ellipse.
inline model::Deck small_deck(std::size_t count, double w, double h, std::string title = "Bilan") {
    model::Deck deck = model::Deck::make(std::move(title));
    deck.slides.clear();
    for (std::size_t i = 0; i < count; ++i) {
        model::Slide slide = model::Slide::empty(w, h);
        slide.elements.push_back(
            editor::insert::default_shape_element(model::ShapeKind::from_tag("ellipse"), deck.theme, w, h));
        slide.elements.back().transform = {w * 0.1, h * 0.2, w * 0.5, h * 0.6, double(10 * i)};
        slide.elements.push_back(editor::insert::default_text_element(deck.theme, w, h));
        slide.elements.back().transform = {w * 0.05, h * 0.05, w * 0.9, h * 0.3, 0};
        deck.slides.push_back(std::move(slide));
    }
    return deck;
}

// The slide as the headless renderer draws it at 2 px per unit, RGB.
inline std::string rendered_rgb(const model::Slide& slide, const render::RenderAssets& assets) {
    auto renderer = render::HeadlessRenderer::create();
    const std::uint32_t w = render::pixel_length(slide.size.w * 2), h = render::pixel_length(slide.size.h * 2);
    auto rgba = renderer->render_rgba(slide, assets, w, h, 2.0);
    EXPECT_TRUE(rgba.has_value());
    if (!rgba) return {};
    app::export_::drop_alpha(*rgba);
    return {rgba->begin(), rgba->end()};
}

// The test deck's first `count` slides without their texts (shapes, photos
// and backgrounds, whose pixels do not depend on the fonts installed), with
// its photos decoded.
struct PictureDeck {
    model::Deck deck;
    render::RenderAssets assets;
};

inline PictureDeck picture_deck(std::uint32_t count) {
    bundle::DeckBundle stress = app::stress::build_deck(count);
    for (model::Slide& slide : stress.deck.slides) {
        std::erase_if(slide.elements, [](const model::Element& element) {
            const auto* known = std::get_if<model::KnownElementKind>(&element.kind);
            return known && std::holds_alternative<model::TextElement>(*known);
        });
    }
    PictureDeck pictures{std::move(stress.deck), {}};
    for (const auto& [name, bytes] : stress.assets.entries()) EXPECT_TRUE(pictures.assets.insert_encoded(name, bytes));
    return pictures;
}

// FNV-1a, 64 bits: enough to tell two exported files apart in a test.
inline std::uint64_t export_fingerprint(std::string_view bytes) {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (unsigned char byte : bytes) hash = (hash ^ byte) * 0x100000001B3ull;
    return hash;
}

// The names of the files in `folder`, sorted.
inline std::vector<std::string> files_in(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Width and height stated by a PNG file's header.
inline std::pair<std::uint32_t, std::uint32_t> png_size(const std::string& png) {
    const auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(png[at + i]);
        return v;
    };
    return png.size() >= 24 ? std::pair{be32(16), be32(20)} : std::pair{0u, 0u};
}

}  // namespace brivane::test
