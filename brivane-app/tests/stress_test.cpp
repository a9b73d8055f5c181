#include "brivane-app/src/stress.hpp"

#include <spng.h>

#include <gtest/gtest.h>

namespace brivane::app::stress {
namespace {

Options parsed(const Args& args) {
    auto result = parse(args);
    EXPECT_TRUE(std::holds_alternative<Options>(result)) << ::testing::PrintToString(args);
    return std::holds_alternative<Options>(result) ? std::get<Options>(result) : Options{};
}

std::string usage(const Args& args) {
    auto result = parse(args);
    EXPECT_TRUE(std::holds_alternative<UsageError>(result)) << ::testing::PrintToString(args);
    return std::holds_alternative<UsageError>(result) ? std::get<UsageError>(result).message : "";
}

TEST(StressParse, ReadsPairsFromTheFirstArgument) {
    EXPECT_TRUE(std::holds_alternative<NotThisMode>(parse({"talk.deck"})));
    EXPECT_TRUE(std::holds_alternative<NotThisMode>(parse({"--Stress-deck", "x"})));
    EXPECT_EQ(parsed({"--stress-deck", "out.deck"}), (Options{"out.deck", 45}));
    EXPECT_EQ(parsed({"--slides", "5", "--stress-deck", "out.deck"}), (Options{"out.deck", 5}));
    EXPECT_EQ(parsed({"--stress-deck", "a.deck", "--slides", "+5", "--stress-deck", "b"}), (Options{"b", 5}));
    EXPECT_EQ(parsed({"--stress-deck", "x", "--slides", "100000"}), (Options{"x", 100000}));
}

TEST(StressParse, UsageErrors) {
    const std::string slides = "--slides attend un entier au moins égal à 1";
    for (const char* count : {"0", "+0", "-3", "abc", "", "1e3", " 5", "5 ", "++5", "-0"}) {
        EXPECT_EQ(usage({"--stress-deck", "out.deck", "--slides", count}), slides) << count;
    }
    EXPECT_EQ(usage({"--stress-deck", "out.deck", "--slides"}), slides);
    // Well written but above the cap: a message of its own.
    for (const char* count : {"100001", "+4294967296", "99999999999999999999"}) {
        EXPECT_EQ(usage({"--stress-deck", "out.deck", "--slides", count}), "--slides attend au plus 100000 slides")
            << count;
    }
    EXPECT_EQ(usage({"--stress-deck"}), "--stress-deck attend un chemin de sortie .deck");
    EXPECT_EQ(usage({"--stress-deck", "out.deck", "--update-probe"}),
              "argument inconnu avec --stress-deck : --update-probe");
    EXPECT_EQ(usage({"out.deck", "--stress-deck"}), "argument inconnu avec --stress-deck : out.deck");
}

TEST(StressSlide, FollowsTheSlideNumber) {
    const auto theme = model::Theme::default_theme();
    std::vector<std::string> photos;
    for (int k = 1; k <= 9; ++k) photos.push_back("assets/photo-0" + std::to_string(k) + ".png");

    for (std::uint32_t i = 0; i < 10; ++i) {
        model::Slide slide = stress_slide(i, theme, photos, {1920, 1080});
        ASSERT_EQ(slide.elements.size(), 5u);
        EXPECT_EQ(slide.notes.has_value(), i % 3 == 0) << i;
        EXPECT_EQ(slide.background.color, i % 4 == 3 ? theme.colors.surface : theme.colors.background) << i;
    }
    model::Slide tenth = stress_slide(9, theme, photos, {1920, 1080});
    const auto& ellipse = tenth.elements[3];
    EXPECT_EQ(ellipse.transform, (model::Transform{760, 400, 260, 260, 3}));
    EXPECT_EQ(ellipse.opacity, 0.85f);
    const auto& image = std::get<model::ImageElement>(std::get<model::KnownElementKind>(tenth.elements[4].kind));
    EXPECT_EQ(image.asset, "assets/photo-01.png");
    const auto& title = std::get<model::TextElement>(std::get<model::KnownElementKind>(tenth.elements[0].kind));
    EXPECT_EQ(title.content, "Slide 10 : jalon 10 du récit de charge");
    EXPECT_EQ(*tenth.notes, "Notes de la slide 10 : insister sur la charge du chemin de fer.");
}

std::vector<std::uint8_t> decode_rgb(const std::vector<std::uint8_t>& png, std::uint32_t& w, std::uint32_t& h) {
    spng_ctx* ctx = spng_ctx_new(0);
    spng_set_png_buffer(ctx, png.data(), png.size());
    spng_ihdr ihdr{};
    EXPECT_EQ(spng_get_ihdr(ctx, &ihdr), 0);
    w = ihdr.width;
    h = ihdr.height;
    std::size_t size = 0;
    spng_decoded_image_size(ctx, SPNG_FMT_RGB8, &size);
    std::vector<std::uint8_t> rgb(size);
    EXPECT_EQ(spng_decode_image(ctx, rgb.data(), rgb.size(), SPNG_FMT_RGB8, 0), 0);
    spng_ctx_free(ctx);
    return rgb;
}

TEST(StressPhoto, CornersFollowTheGradient) {
    // k = 0: t = 0.  Top-left: u = v = 0; bottom-right: u = 639/640, v = 359/360.
    std::uint32_t w = 0, h = 0;
    auto rgb = decode_rgb(image_png(0), w, h);
    ASSERT_EQ(w, 640u);
    ASSERT_EQ(h, 360u);
    auto pixel = [&](std::uint32_t x, std::uint32_t y) {
        const auto* p = &rgb[(std::size_t(y) * w + x) * 3];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(pixel(0, 0), (std::array<int, 3>{51, 38, 63}));
    EXPECT_EQ(pixel(639, 359), (std::array<int, 3>{229, 203, 63}));

    auto last = decode_rgb(image_png(8), w, h);  // t = 8/9
    EXPECT_EQ(last[0], 51);
    EXPECT_EQ(last[2], int((0.25f + 0.7f * (8.0f / 9.0f)) * 255.0f));
}

}  // namespace
}  // namespace brivane::app::stress
