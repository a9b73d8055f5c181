// The document's images decoded for painting; fonts and damaged files left out.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-app/src/document/decode_assets.hpp"
#include "brivane-render/src/codec/png_encoder.hpp"

namespace brivane::app::document {
namespace {

TEST(DecodeAssets, DecodesImagesSkipsFontsAndGoesOnPastAFailure) {
    const std::vector<std::uint8_t> pixels(2 * 3 * 4, 0x80);
    const auto png = render::encode_png(pixels, 2, 3, render::PngPixels::Rgba8);
    ASSERT_TRUE(png.has_value());
    bundle::AssetStore store;
    store.insert("assets/b.png", {png->begin(), png->begin() + png->size() / 2});  // truncated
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
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
    EXPECT_TRUE(text.ends_with("\n"));
}

}  // namespace
}  // namespace brivane::app::document
