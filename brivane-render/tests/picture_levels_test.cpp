#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-render/src/codec/image_codec.hpp"
#include "brivane-render/src/gpu_backend/gpu_renderer.hpp"
#include "brivane-render/src/gpu_backend/render_target.hpp"
#include "brivane-render/src/painter/picture_cache.hpp"
#include "brivane-render/src/painter/render_assets.hpp"
#include "brivane-render/tests/support/held_decodes.hpp"
#include "brivane-render/tests/support/image_fixtures.hpp"
#include "brivane-render/tests/support/painted.hpp"

namespace brivane::render {
namespace {

using test_support::Bytes;

// A gradient whose every pixel differs, with an alpha that varies too.
Bytes gradient_rgba(std::uint32_t width, std::uint32_t height, bool with_alpha) {
    Bytes pixels;
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            pixels.insert(pixels.end(), {std::uint8_t(x * 7 + y), std::uint8_t(y * 5), std::uint8_t(x ^ y),
                                         std::uint8_t(with_alpha ? (x * 3 + y * 11) % 256 : 255)});
        }
    }
    return pixels;
}

// The box average of the full image, as straight RGBA, computed the plain way.
Bytes box_average(const Bytes& rgba, std::uint32_t width, std::uint32_t height, std::uint32_t factor) {
    const std::uint32_t ow = (width + factor - 1) / factor, oh = (height + factor - 1) / factor;
    Bytes out;
    for (std::uint32_t oy = 0; oy < oh; ++oy) {
        for (std::uint32_t ox = 0; ox < ow; ++ox) {
            double weighted[3] = {}, plain[3] = {}, alpha = 0, count = 0;
            for (std::uint32_t y = oy * factor; y < std::min(height, (oy + 1) * factor); ++y) {
                for (std::uint32_t x = ox * factor; x < std::min(width, (ox + 1) * factor); ++x) {
                    const std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
                    for (int c = 0; c < 3; ++c) {
                        weighted[c] += double(p[c]) * p[3];
                        plain[c] += p[c];
                    }
                    alpha += p[3];
                    ++count;
                }
            }
            for (int c = 0; c < 3; ++c) {
                out.push_back(std::uint8_t(alpha > 0 ? weighted[c] / alpha + 0.5 : plain[c] / count + 0.5));
            }
            out.push_back(std::uint8_t(alpha / count + 0.5));
        }
    }
    return out;
}

int largest_difference(const Bytes& a, const Bytes& b) {
    int worst = a.size() == b.size() ? 0 : 256;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
    return worst;
}

TEST(ReducedDecode, PngRowsAreBoxAveragedAsTheyComeWhateverTheInterlace) {
    constexpr std::uint32_t w = 37, h = 23;  // blocks cut at both edges
    const Bytes rgba = gradient_rgba(w, h, true);
    for (const bool interlaced : {false, true}) {
        const Bytes png = test_support::encode_png(
            {w, h, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8, interlaced, rgba, {}, {}, {}});
        for (const std::uint32_t factor : {1u, 2u, 4u, 8u, 64u}) {
            SCOPED_TRACE(std::to_string(factor) + (interlaced ? " interlaced" : ""));
            const auto reduced = decode_reduced(png, factor, PixelLayout::rgba);
            ASSERT_TRUE(reduced.has_value()) << reduced.error().message;
            EXPECT_EQ(ImageSize(reduced->width, reduced->height), reduced_size({w, h}, factor));
            EXPECT_LE(largest_difference(reduced->rgba, box_average(rgba, w, h, factor)), 1);
        }
    }
}

TEST(ReducedDecode, JpegScalesInTheLibraryThenAveragesPastAnEighth) {
    constexpr std::uint32_t w = 300, h = 170;
    Bytes grey(std::size_t(w) * h);
    for (std::uint32_t y = 0; y < h; ++y) {
        for (std::uint32_t x = 0; x < w; ++x) grey[std::size_t(y) * w + x] = std::uint8_t((x / 10 + y / 10) * 9);
    }
    const Bytes jpeg = test_support::encode_jpeg(grey, w, h, TJPF_GRAY, TJSAMP_GRAY, false, 100);
    const auto full = decode_image(jpeg);
    ASSERT_TRUE(full.has_value());
    for (const std::uint32_t factor : {2u, 4u, 8u, 16u, 32u}) {
        SCOPED_TRACE(factor);
        const auto reduced = decode_reduced(jpeg, factor, PixelLayout::rgba);
        ASSERT_TRUE(reduced.has_value()) << reduced.error().message;
        EXPECT_EQ(ImageSize(reduced->width, reduced->height), reduced_size({w, h}, factor));
        // The library's scaling is its own filter: close to the box, not equal.
        const Bytes expected = box_average(full->rgba, w, h, factor);
        int far = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) far += std::abs(expected[i] - reduced->rgba[i]) > 12;
        EXPECT_LE(far, int(expected.size() / 50));
    }
}

TEST(ReducedDecode, CairoLayoutIsPremultipliedNativeWords) {
    const Bytes png = test_support::encode_png(
        {2, 1, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8, false, {200, 100, 50, 128, 10, 20, 30, 0}, {}, {}, {}});
    const auto argb = decode_reduced(png, 1, PixelLayout::cairo_argb32);
    ASSERT_TRUE(argb.has_value());
    std::uint32_t px[2];
    std::memcpy(px, argb->rgba.data(), sizeof px);
    EXPECT_EQ(px[0], 0x80643219u);
    EXPECT_EQ(px[1], 0u);
    const Bytes jpeg = test_support::encode_jpeg(Bytes(16 * 8, 40), 16, 8, TJPF_GRAY, TJSAMP_GRAY, false, 100);
    const auto opaque = decode_reduced(jpeg, 2, PixelLayout::cairo_argb32);
    ASSERT_TRUE(opaque.has_value());
    std::memcpy(px, opaque->rgba.data(), 4);
    EXPECT_EQ(px[0], 0xFF282828u);
}

TEST(ReducedDecode, HeadersMayClaimMoreThanAFullDecodeTakesButNotWithoutTheData) {
    // 16384 × 16384: past a full decode, within what a reduced one takes.
    EXPECT_NE(check_image_size(16384, 16384), std::nullopt);
    EXPECT_EQ(check_image_size(16384, 16384, picture_limits), std::nullopt);
    EXPECT_EQ(check_image_size(16320, 12240, picture_limits), std::nullopt);
    EXPECT_EQ(check_image_size(32768, 32768, picture_limits), std::nullopt);
    EXPECT_EQ(check_image_size(32768, 32769, picture_limits).value_or(CodecError{}).message,
              "image too large (32768x32769 px)");
    EXPECT_EQ(check_image_size(65536, 2, picture_limits).value_or(CodecError{}).message, "image too large (65536x2 px)");
    // A header alone claiming a gigapixel cannot hold its pixel data.
    const auto lie = decode_reduced(test_support::png_header_only(32768, 32768), 64, PixelLayout::rgba);
    ASSERT_FALSE(lie.has_value());
    EXPECT_EQ(lie.error().message, "invalid PNG: far too little data for its size (32768x32768 px)");
}

TEST(LevelChoice, TheCoarsestPowerOfTwoThatStillCoversTheDevice) {
    struct Case {
        ImageSize full;
        double across, down;
        std::uint32_t reduction;
    };
    const Case cases[] = {
        {{4000, 3000}, 4000, 3000, 1},  // drawn at full size
        {{4000, 3000}, 8000, 6000, 1},  // never above the full image
        {{4000, 3000}, 1999, 1500, 2},
        {{4000, 3000}, 2001, 1500, 1},  // a pixel short of half: the full image
        {{4000, 3000}, 960, 540, 4},
        {{4000, 3000}, 200, 150, 16},
        {{4000, 3000}, 1000, 10, 4},  // squeezed: the sharper axis decides
        {{16384, 16384}, 16384, 16384, 4},  // halved, still past the pixels a level may hold
        {{16384, 16384}, 3840, 3840, 4},
        {{60000, 100}, 60000, 100, 4},  // no side past 16384
        {{1, 1}, 0, 0, 1},
        {{4000, 3000}, 0, 0, 2048},  // down to a pixel
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reduction_for(c.full, c.across, c.down), c.reduction)
            << c.full.width << "x" << c.full.height << " at " << c.across << "x" << c.down;
    }
    EXPECT_EQ(preview_reduction({4000, 3000}), 8u);
    EXPECT_EQ(preview_reduction({300, 200}), 1u);
    EXPECT_EQ(preview_reduction({16384, 16384}), 64u);
}

std::shared_ptr<const PictureLevel> level_of(std::uint32_t width, std::uint32_t height) {
    return PictureLevel::make({width, height, Bytes(std::size_t(width) * height * 4, 0)});
}

TEST(PictureCache, KeepsTheRecentlyUsedWithinItsBudget) {
    PictureCache cache(3 * 64 * 64 * 4);
    for (std::uint32_t picture = 1; picture <= 3; ++picture) cache.put(picture, 1, level_of(64, 64));
    EXPECT_NE(cache.find(1, 1), nullptr);  // now the most recent: 2 goes first
    cache.put(4, 1, level_of(64, 64));
    EXPECT_EQ(cache.find(2, 1), nullptr);
    EXPECT_NE(cache.find(1, 1), nullptr);
    EXPECT_NE(cache.find(3, 1), nullptr);
    EXPECT_EQ(cache.held_bytes(), 3u * 64 * 64 * 4);

    // A level past the whole budget is held alone: the paint that asked has it.
    cache.put(5, 1, level_of(128, 128));
    EXPECT_NE(cache.find(5, 1), nullptr);
    EXPECT_EQ(cache.held_bytes(), 128u * 128 * 4);
}

TEST(PictureCache, NearestPrefersTheClosestSharperLevel) {
    PictureCache cache;
    cache.put(7, 1, level_of(8, 8));
    cache.put(7, 4, level_of(2, 2));
    cache.put(8, 2, level_of(4, 4));
    EXPECT_EQ(cache.nearest(7, 2)->width(), 8u);
    EXPECT_EQ(cache.nearest(7, 4)->width(), 2u);
    EXPECT_EQ(cache.nearest(7, 16)->width(), 2u);
    EXPECT_EQ(cache.nearest(9, 1), nullptr);
}

TEST(RenderImage, PicturesDrawTheLevelTheirDeviceSizeNeedsAndExportsHoldNone) {
    const Bytes png = test_support::encode_png(
        {2048, 1024, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8, false, gradient_rgba(2048, 1024, false), {}, {}, {}});
    RenderAssets assets;
    ASSERT_TRUE(assets.insert_encoded("assets/p.png", png).has_value());
    const auto image = assets.get("assets/p.png");
    EXPECT_EQ(image->width(), 2048u);
    EXPECT_TRUE(image->pixels().empty());  // kept encoded

    const auto preview = image->level_for(100, 50, PictureDecode::now);
    EXPECT_EQ(preview->width(), 256u);
    EXPECT_EQ(assets.cache().held_bytes(), 0u);  // the preview is the picture's own

    const auto twice = image->level_for(700, 350, PictureDecode::now);
    EXPECT_EQ(twice->width(), 1400u);
    EXPECT_EQ(twice->height(), 700u);
    EXPECT_EQ(assets.cache().held_bytes(), 0u);
}

TEST(RenderImage, WindowsDrawWhatIsHeldWhileTheSharperLevelIsDecoded) {
    const Bytes jpeg = test_support::encode_jpeg(Bytes(std::size_t(4096) * 2048, 90), 4096, 2048, TJPF_GRAY,
                                                 TJSAMP_GRAY);
    RenderAssets assets;
    ASSERT_TRUE(assets.insert_encoded("assets/p.jpg", jpeg).has_value());
    std::mutex mutex;
    std::condition_variable decoded;
    int calls = 0;
    assets.cache().set_on_decoded([&] {
        std::lock_guard lock(mutex);
        ++calls;
        decoded.notify_all();
    });
    const auto image = assets.get("assets/p.jpg");
    // Never blank: the preview first.
    EXPECT_EQ(image->level_for(4096, 2048, PictureDecode::in_background)->width(), 256u);
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(decoded.wait_for(lock, std::chrono::seconds(30), [&] { return calls == 1; }));
    }
    EXPECT_EQ(image->level_for(4096, 2048, PictureDecode::in_background)->width(), 4096u);
    // Zoomed out, the sharper level held serves until its own is decoded.
    EXPECT_EQ(image->level_for(1500, 700, PictureDecode::in_background)->width(), 4096u);
}

TEST(PictureCache, WhatPaintsAskForRunsBeforeWhatWasAskedAheadAndMovesItUp) {
    PictureCache cache;
    test_support::DecodedCalls decoded(cache);
    // One thread held throughout, the other until all is queued: the jobs then
    // run one after the other.
    test_support::HeldThread throughout(cache);
    test_support::HeldThread until_queued(cache);
    std::mutex mutex;
    std::string order;
    const auto job = [&](char name) {
        return [&, name] {
            std::lock_guard lock(mutex);
            order += name;
        };
    };
    const std::uint64_t a = PictureCache::new_picture(), b = PictureCache::new_picture(),
                        c = PictureCache::new_picture(), d = PictureCache::new_picture();
    cache.run_later(a, 8, job('a'), PictureCache::Wanted::ahead);
    cache.run_later(b, 8, job('b'), PictureCache::Wanted::ahead);
    cache.run_later(c, 8, job('c'), PictureCache::Wanted::ahead);
    cache.run_later(d, 8, job('d'), PictureCache::Wanted::by_paint);
    cache.run_later(c, 8, job('C'), PictureCache::Wanted::by_paint);  // already on its way: moved up, not run twice
    cache.run_later(a, 8, job('A'), PictureCache::Wanted::ahead);     // already waiting: left as it is
    until_queued.release();
    ASSERT_TRUE(decoded.wait_for(3));  // the held job, then those a paint asked for; not those asked ahead
    for (int i = 0; i < 3000 && [&] { std::lock_guard lock(mutex); return order.size() < 4; }(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::lock_guard lock(mutex);
    EXPECT_EQ(order, "dcab");
}

// Paints the asset over a 64 × 32 target as the windows draw it.
test_support::Pixels windows_draw(const RenderAssets& assets, std::string_view asset) {
    const Scene scene = test_support::painted(
        [&](Painter& p) { p.image({0, 0, 64, 32}, test_support::no_frame, asset, 1); }, assets);
    auto target = RenderTarget::make(64, 32);
    EXPECT_TRUE(target.has_value());
    if (!target) return {};
    EXPECT_TRUE(GpuRenderer(PictureDecode::in_background).render(scene, *target, {255, 255, 255, 255}));
    return {64, 32, read_rgba(*target)};
}

TEST(RenderImage, APictureReadFromItsHeadersShowsAGreyFrameUntilItsPreviewIsDecoded) {
    // 1024 × 512 of one dark red: a preview of 256 × 128.
    Bytes rgb;
    for (int i = 0; i < 1024 * 512; ++i) rgb.insert(rgb.end(), {150, 20, 20});
    const Bytes jpeg = test_support::encode_jpeg(rgb, 1024, 512, TJPF_RGB, TJSAMP_444);
    RenderAssets assets;
    test_support::DecodedCalls decoded(assets.cache());
    test_support::HeldThread one(assets.cache()), other(assets.cache());
    const auto picture = read_picture(jpeg);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->preview, nullptr);
    assets.insert_picture("assets/p.jpg", *picture);
    const auto image = assets.get("assets/p.jpg");
    EXPECT_EQ(image->width(), 1024u);
    EXPECT_TRUE(image->opaque());
    EXPECT_TRUE(image->awaiting_preview());

    // Nothing held yet: the windows draw the frame's grey, an export the picture.
    EXPECT_EQ(windows_draw(assets, "assets/p.jpg").at(32, 16), (Color{220, 220, 222, 255}));
    const auto now = image->level_for(64, 32, PictureDecode::now);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->width(), 128u);
    EXPECT_TRUE(image->awaiting_preview());  // what an export decodes is not held

    one.release();
    ASSERT_TRUE(decoded.wait_for(2));  // the held job, then the preview the paint asked for
    EXPECT_FALSE(image->awaiting_preview());
    const Color drawn = windows_draw(assets, "assets/p.jpg").at(32, 16);
    EXPECT_NEAR(drawn.r, 150, 3);
    EXPECT_NEAR(drawn.g, 20, 3);
    EXPECT_EQ(image->level_for(64, 32, PictureDecode::in_background)->width(), 256u);
}

TEST(RenderImage, APreviewThatFailsInTheBackgroundSaysSoOnceAndDrawsNothing) {
    const Bytes whole = test_support::encode_jpeg(Bytes(std::size_t(600) * 400, 90), 600, 400, TJPF_GRAY, TJSAMP_GRAY);
    const Bytes cut(whole.begin(), whole.begin() + std::ptrdiff_t(whole.size() / 2));
    RenderAssets assets;
    std::mutex mutex;
    std::vector<std::string> lines;
    assets.cache().set_on_failed([&](const std::string& line) {
        std::lock_guard lock(mutex);
        lines.push_back(line);
    });
    assets.insert_picture("assets/cut.jpg", read_picture(cut).value());
    const std::string first[] = {"assets/cut.jpg", "assets/absent.jpg"};
    assets.decode_previews(first);
    const auto image = assets.get("assets/cut.jpg");
    for (int i = 0; i < 3000 && image->awaiting_preview(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(image->awaiting_preview());
    EXPECT_FALSE(image->opaque());  // hides nothing under it
    EXPECT_EQ(windows_draw(assets, "assets/cut.jpg").at(32, 16), (Color{255, 255, 255, 255}));
    assets.decode_previews({});  // not asked again
    EXPECT_EQ(image->level_for(64, 32, PictureDecode::in_background), nullptr);
    std::lock_guard lock(mutex);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("failed to decode image asset assets/cut.jpg: ")) << lines[0];
}

// Colour detail down to the pixel over slow gradients, as a photo's grain and
// edges: what a coarse filter loses or aliases.
Bytes grainy_rgb(std::uint32_t width, std::uint32_t height) {
    Bytes pixels;
    std::uint32_t seed = 12345;
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            for (const std::uint32_t base : {x * 200 / width, y * 200 / height, (x + y) * 100 / (width + height)}) {
                seed = seed * 1103515245 + 12345;
                pixels.push_back(std::uint8_t(base + (seed >> 16) % 56));
            }
        }
    }
    return pixels;
}

// The share of pixels that differ by more than 8 in a channel.
double share_far_apart(const test_support::Pixels& a, const test_support::Pixels& b) {
    std::size_t far = 0;
    for (std::size_t i = 0; i + 4 <= a.rgba.size(); i += 4) {
        bool apart = false;
        for (std::size_t c = 0; c < 4; ++c) apart = apart || std::abs(a.rgba[i + c] - b.rgba[i + c]) > 8;
        far += apart;
    }
    return double(far) / double(a.rgba.size() / 4);
}

TEST(PictureAccuracy, APictureDecodedForItsSizeDrawsAsTheFullImageDrawnThere) {
    constexpr std::uint32_t w = 1200, h = 900;
    const Bytes rgb = grainy_rgb(w, h);
    const Bytes jpeg = test_support::encode_jpeg(rgb, w, h, TJPF_RGB, TJSAMP_420, false, 92);
    Bytes rgba;
    for (std::size_t i = 0; i < rgb.size(); i += 3) rgba.insert(rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
    const Bytes png = test_support::encode_png({w, h, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8, false, rgba, {}, {}, {}});
    for (const auto& [name, bytes] : {std::pair{"assets/p.jpg", jpeg}, std::pair{"assets/p.png", png}}) {
        RenderAssets assets;
        ASSERT_TRUE(assets.insert_encoded(name, bytes).has_value());
        // The full image, decoded whole and drawn the same way.
        const auto whole = decode_image(bytes);
        ASSERT_TRUE(whole.has_value());
        ASSERT_TRUE(assets.insert_rgba("full", w, h, whole->rgba));
        // From a third of the image's side (two reductions plus a fraction)
        // up to nearly all of it; a frame off the pixel grid too.
        const Rect frames[] = {{0, 0, 380, 285}, {0, 0, 520, 390}, {0, 0, 700, 525},
                               {0, 0, 1100, 825}, {3.5, 1.25, 400, 300}};
        for (const Rect& frame : frames) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(frame.w) + "x" + std::to_string(frame.h));
            const auto draw = [&](std::string_view asset) {
                const Scene scene =
                    test_support::painted([&](Painter& p) { p.image(frame, test_support::no_frame, asset, 1); }, assets);
                return test_support::render_pixels(scene, std::uint32_t(frame.w + 4), std::uint32_t(frame.h + 2));
            };
            EXPECT_LE(share_far_apart(draw(name), draw("full")), 0.01);
        }
    }
}

}  // namespace
}  // namespace brivane::render
