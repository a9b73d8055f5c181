/*
 * Checks the stress deck generator within the test process: how its arguments are read, whether a
 * deck at the cap keeps to the document limits, what single slides hold and which colours the
 * photos have. `parsed` and `usage` both run `parse` and unwrap the result a test expects,
 * recording a failure and returning an empty value when it is another one. Slides are compared as
 * models in memory, while photos go through libspng, so that their encoded bytes are tested as a
 * reader would see them.
 */
#include "brivane-app/src/stress.hpp"

#include <spng.h>

#include <algorithm>

#include <gtest/gtest.h>

namespace brivane::app::stress {
namespace {

// EXPECT is used because the ASSERT macros need a function returning void; the second test of the
// alternative then keeps std::get from throwing.
Options parsed(const Args& args) {
    auto result = parse(args);
    EXPECT_TRUE(std::holds_alternative<Options>(result)) << ::testing::PrintToString(args);
    return std::holds_alternative<Options>(result) ? std::get<Options>(result) : Options{};
}

// The message has no line end here, whereas the program's standard error carries one after it.
std::string usage(const Args& args) {
    auto result = parse(args);
    EXPECT_TRUE(std::holds_alternative<UsageError>(result)) << ::testing::PrintToString(args);
    return std::holds_alternative<UsageError>(result) ? std::get<UsageError>(result).message : "";
}

TEST(StressParse, ReadsPairsFromTheFirstArgument) {
    EXPECT_TRUE(std::holds_alternative<NotThisMode>(parse({"talk.deck"})));
    EXPECT_TRUE(std::holds_alternative<NotThisMode>(parse({"--Stress-deck", "x"})));
    // Without --slides the count is 45.
    EXPECT_EQ(parsed({"--stress-deck", "out.deck"}), (Options{"out.deck", 45}));
    EXPECT_EQ(parsed({"--slides", "5", "--stress-deck", "out.deck"}), (Options{"out.deck", 5}));
    // A repeated option replaces the earlier value, so "b" wins over "a.deck"; a plus sign before
    // the count is accepted, and the path needs no .deck ending.
    EXPECT_EQ(parsed({"--stress-deck", "a.deck", "--slides", "+5", "--stress-deck", "b"}), (Options{"b", 5}));
    EXPECT_EQ(parsed({"--stress-deck", "x", "--slides", std::to_string(max_slides())}), (Options{"x", max_slides()}));
}

TEST(StressParse, UsageErrors) {
    const std::string slides = "--slides attend un entier au moins égal à 1";
    // Signs, spaces and letters around or inside the number are refused with the same message as
    // zero or a missing count.
    for (const char* count : {"0", "+0", "-3", "abc", "", "1e3", " 5", "5 ", "++5", "-0"}) {
        EXPECT_EQ(usage({"--stress-deck", "out.deck", "--slides", count}), slides) << count;
    }
    EXPECT_EQ(usage({"--stress-deck", "out.deck", "--slides"}), slides);
    // Well written but above the cap: a message of its own.
    const std::string cap = "--slides attend au plus " + std::to_string(max_slides()) + " slides";
    // 4294967296 is 2^32, which would become 0 if cut to 32 bits, and the last number does not fit
    // in 64 bits either: both must still be reported as too large.
    for (const std::string& count : {std::to_string(max_slides() + 1), std::string("+4294967296"),
                                    std::string("99999999999999999999")}) {
        EXPECT_EQ(usage({"--stress-deck", "out.deck", "--slides", count}), cap) << count;
    }
    EXPECT_EQ(usage({"--stress-deck"}), "--stress-deck attend un chemin de sortie .deck");
    EXPECT_EQ(usage({"--stress-deck", "out.deck", "--update-probe"}),
              "argument inconnu avec --stress-deck : --update-probe");
    // A stray first argument does not hide the mode: with --stress-deck after it, this is a usage
    // error, whereas "talk.deck" alone gives NotThisMode.
    EXPECT_EQ(usage({"out.deck", "--stress-deck"}), "argument inconnu avec --stress-deck : out.deck");
}

// A test deck at the cap fits what a document may hold, so that it saves and
// opens again: deck.json's text and value, its count of slides. Its cost is
// the deck's own beside the costliest slide of a run of 60 (their looks repeat
// that often), times the cap.
TEST(StressCap, ADeckAtTheCapFitsTheDocumentLimits) {
    const model::DocumentLimits limits;
    const std::uint32_t cap = max_slides();
    EXPECT_GE(cap, 45'000u);
    EXPECT_LE(cap, limits.max_slides);
    const bundle::DeckBundle built = build_deck(120);
    model::JsonCost slide;
    // Indices 60 to 119 make one full run of 60, and from index 99 on the slide numbers have three
    // digits.
    for (std::size_t i = 60; i < 120; ++i) {
        model::JsonCost cost = model::json_cost_without_elements(built.deck.slides[i]);
        for (const model::Element& element : built.deck.slides[i].elements) cost += model::json_cost(element);
        // The two maxima are kept apart and may come from different slides, so the result is at
        // least the cost of each slide measured.
        slide.text_bytes = std::max(slide.text_bytes, cost.text_bytes);
        slide.value_bytes = std::max(slide.value_bytes, cost.value_bytes);
    }
    // Six-digit numbers cost a few bytes more a slide than the three-digit ones here.
    slide += model::JsonCost{64, 0};
    model::JsonCost whole = model::json_cost_without_slides(built.deck);
    whole += slide * cap;
    EXPECT_TRUE(whole.fits(limits)) << whole.text_bytes << " bytes, " << whole.value_bytes << " in values";
}

TEST(StressSlide, FollowsTheSlideNumber) {
    const auto theme = model::Theme::default_theme();
    std::vector<std::string> photos;
    // The "0" is written in front of k, which gives two digits only up to 9.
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
    // The elements are found by position: std::get throws if the kind at that index is another
    // one, which fails the test.
    const auto& image = std::get<model::ImageElement>(std::get<model::KnownElementKind>(tenth.elements[4].kind));
    // Nine photos serve in turn: index 9 gives 9 mod 9 = 0, the first one again.
    EXPECT_EQ(image.asset, "assets/photo-01.png");
    const auto& title = std::get<model::TextElement>(std::get<model::KnownElementKind>(tenth.elements[0].kind));
    EXPECT_EQ(title.content, "Slide 10 : jalon 10 du récit de charge");
    EXPECT_EQ(*tenth.notes, "Notes de la slide 10 : insister sur la charge du chemin de fer.");
}

// Gives three bytes a pixel, and the size through `w` and `h`. libspng reads `png` in place, so
// the buffer has to outlive the decoding; a temporary passed by the caller lives until the call's
// full expression ends.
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
        // Rows follow each other without padding: (639, 359) starts at (359 * 640 + 639) * 3 =
        // 691197, the last three of 691200 bytes.
        const auto* p = &rgb[(std::size_t(y) * w + x) * 3];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(pixel(0, 0), (std::array<int, 3>{51, 38, 63}));
    EXPECT_EQ(pixel(639, 359), (std::array<int, 3>{229, 203, 63}));

    // `pixel` still reads the first photo, so this one is indexed directly: bytes 0 and 2 are the
    // red and blue of its top-left corner.
    auto last = decode_rgb(image_png(8), w, h);  // t = 8/9
    EXPECT_EQ(last[0], 51);
    // Blue follows t: (0.25 + 0.7 * 8/9) * 255 is about 222.4, cut to 222, where t = 0 gave 63.75,
    // cut to 63. Red there stays at 51.
    EXPECT_EQ(last[2], int((0.25f + 0.7f * (8.0f / 9.0f)) * 255.0f));
}

}  // namespace
}  // namespace brivane::app::stress
