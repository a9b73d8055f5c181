// The document's images made ready for painting; fonts and damaged files left out.

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-app/src/document/decode_assets.hpp"
#include "brivane-render/src/codec/image_codec.hpp"
#include "brivane-render/src/codec/png_encoder.hpp"

namespace brivane::app::document {
namespace {

TEST(DecodeAssets, DecodesImagesSkipsFontsAndGoesOnPastAFailure) {
    // Two pixels wide, three high, four bytes each: 24 bytes.
    const std::vector<std::uint8_t> pixels(2 * 3 * 4, 0x80);
    const auto png = render::encode_png(pixels, 2, 3, render::PngPixels::Rgba8);
    ASSERT_TRUE(png.has_value());
    bundle::AssetStore store;
    store.insert("assets/b.png", {png->begin(), png->begin() + png->size() / 2});  // truncated
    // The same bytes go under two folders that differ only in case: `assets/fonts/` is passed
    // over, while `assets/Fonts/` is decoded like any other image.
    store.insert("assets/fonts/x.png", *png);
    store.insert("assets/Fonts/x.png", *png);
    store.insert("assets/photo.png", *png);

    ScopedDiagnosticCapture capture;
    const render::RenderAssets assets = decode_assets(store);
    EXPECT_FALSE(assets.get("assets/b.png"));
    EXPECT_FALSE(assets.get("assets/fonts/x.png"));
    ASSERT_TRUE(assets.get("assets/Fonts/x.png"));
    ASSERT_TRUE(assets.get("assets/photo.png"));
    EXPECT_EQ(assets.get("assets/photo.png")->width(), 2u);
    const std::string text = capture.text();
    EXPECT_TRUE(text.starts_with("failed to decode image asset assets/b.png: ")) << text;
    // One line in all: the truncated image is reported, and the skipped font writes nothing.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
    EXPECT_TRUE(text.ends_with("\n"));
}

// A 4 × 4 PNG of one grey.
std::vector<std::uint8_t> grey_square(std::uint8_t grey) {
    // The value fills all four channels, so the alpha equals the grey, and a test can tell squares
    // apart by alpha alone.
    const std::vector<std::uint8_t> pixels(4 * 4 * 4, grey);
    return render::encode_png(pixels, 4, 4, render::PngPixels::Rgba8).value();
}

TEST(DecodeAssets, WorkersGiveWhatOneAfterTheOtherGivesAndShareTheStoresBytes) {
    const std::vector<std::uint8_t> damaged = [] {
        std::vector<std::uint8_t> bytes = grey_square(2);
        // A PNG closes with a 12-byte IEND chunk, so cutting 20 bytes also reaches into the chunk
        // before it.
        bytes.resize(bytes.size() - 20);
        return bytes;
    }();
    bundle::AssetStore store;
    // Twelve squares with alphas 0 to 11, so a picture filed under another's name would show a
    // wrong alpha.
    for (int i = 0; i < 12; ++i) store.insert("assets/" + std::to_string(i) + ".png", grey_square(std::uint8_t(i)));
    store.insert("assets/b.png", damaged);
    store.insert("assets/e.bin", {1, 2, 3});

    ScopedDiagnosticCapture capture;
    const render::RenderAssets ahead = decode_assets(store);
    const std::string diagnostics = capture.text();

    // The reference is built by inserting the entries one at a time, in the store's order. The
    // diagnostics of decode_assets must match it as a whole text, so its failures have to come in
    // that same order, whichever image is finished first.
    render::RenderAssets one_by_one;
    std::string expected_diagnostics;
    for (const auto& [name, bytes] : store.entries()) {
        if (auto inserted = one_by_one.insert_encoded(name, bytes); !inserted) {
            expected_diagnostics += inserted.error().message() + "\n";
        }
    }
    EXPECT_EQ(diagnostics, expected_diagnostics);
    for (const auto& [name, bytes] : store.entries()) {
        SCOPED_TRACE(name);
        const auto got = ahead.get(name);
        // Both tables must agree on what is missing too; a name missing from both has no pixels to
        // compare.
        ASSERT_EQ(bool(got), bool(one_by_one.get(name)));
        if (!got) continue;
        std::uint32_t px = 0;
        // Cairo's 32-bit ARGB pixel is a native-endian word with the alpha in its top byte, so it
        // is copied into an integer and shifted. The colours in it are multiplied by the alpha
        // (grey 3 at alpha 3 comes out near 0), so only the alpha compares directly with the file.
        std::memcpy(&px, cairo_image_surface_get_data(got->level_for(4, 4, render::PictureDecode::now)->surface()), 4);
        EXPECT_EQ(px >> 24, render::decode_image(bytes)->rgba[3]);  // the file's alpha
    }
    // No copy of the bytes: the store and each table's picture share one buffer.
    EXPECT_EQ(store.entries().at("assets/3.png").shared().use_count(), 3);
}

TEST(ReadAssets, ReadsTheHeadersNowAndTheRestInTheBackgroundSayingWhatFails) {
    std::vector<std::uint8_t> damaged = grey_square(2);
    damaged.resize(damaged.size() - 20);  // the headers read, the pixels do not
    bundle::AssetStore store;
    store.insert("assets/a.png", grey_square(7));
    store.insert("assets/b.png", damaged);
    store.insert("assets/e.bin", {1, 2, 3});
    store.insert("assets/fonts/x.png", grey_square(1));
    // Only b.png stands on a slide. The wait below covers a.png as well, so a picture no slide
    // uses must also get its preview.
    model::Deck deck = model::Deck::make("Photos");
    deck.slides[0].elements.push_back(model::Element::make({0, 0, 10, 10, 0}, model::ImageElement{"assets/b.png"}));

    ScopedDiagnosticCapture capture;
    const render::RenderAssets assets = read_assets(store, deck);
    EXPECT_FALSE(assets.get("assets/e.bin"));
    EXPECT_FALSE(assets.get("assets/fonts/x.png"));
    const auto a = assets.get("assets/a.png");
    const auto b = assets.get("assets/b.png");
    ASSERT_TRUE(a && b);
    // The width is known although the pixels are damaged, since it comes from the header.
    EXPECT_EQ(b->width(), 4u);
    // At most 3000 waits of 10 ms, about 30 seconds; after that the expectations below fail
    // instead of the test hanging.
    for (int i = 0; i < 3000 && (a->awaiting_preview() || b->awaiting_preview()); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(a->awaiting_preview());
    // A failed decode must end the wait as well: b.png stops awaiting its preview, yet has no
    // level to give.
    EXPECT_FALSE(b->awaiting_preview());
    EXPECT_EQ(a->level_for(4, 4, render::PictureDecode::in_background)->width(), 4u);
    EXPECT_EQ(b->level_for(4, 4, render::PictureDecode::in_background), nullptr);
    // The header's failure at once, the pixels' from the background.
    const std::string text = capture.text();
    EXPECT_TRUE(text.starts_with("failed to decode image asset assets/e.bin: ")) << text;
    EXPECT_NE(text.find("\nfailed to decode image asset assets/b.png: "), std::string::npos) << text;
    // Two lines in all, so the damaged picture is reported once, even though level_for was asked
    // for it again after the failure.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
}

}  // namespace
}  // namespace brivane::app::document
