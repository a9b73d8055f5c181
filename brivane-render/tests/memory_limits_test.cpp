// The readers of files a user picks, each run in a child process: under a capped
// address space every crafted file gives an error and the child ends normally;
// damaged JPEGs are refused before their claimed pixels fill memory; a large deck
// of real slides opens within its bound. Painting too: a slide of any content,
// and the pictures of a document painted, stay within their bounds. This program
// is built without sanitizers (see CMakeLists.txt): they reserve terabytes of
// address space up front and never turn a failed allocation into std::bad_alloc.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/src/bundle/bundle.hpp"
#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/tests/bundle_test_support.hpp"
#include "brivane-core/tests/child_process.hpp"
#include "brivane-core/tests/golden_deck.hpp"
#include "brivane-core/tests/peak_memory.hpp"
#include "brivane-render/src/codec/image_codec.hpp"
#include "brivane-render/src/headless/headless_renderer.hpp"
#include "brivane-render/src/painter/render_assets.hpp"
#include "brivane-render/tests/support/damaged_jpeg.hpp"
#include "brivane-render/tests/support/extreme_slides.hpp"
#include "brivane-render/tests/support/image_fixtures.hpp"

namespace brivane {
namespace {

using render::test_support::Bytes;

constexpr std::uint64_t MiB = std::uint64_t(1) << 20;

std::string decode_outcome(const Bytes& bytes) {
    auto image = render::decode_image(bytes);
    return image ? "decoded" : image.error().message;
}

std::string open_outcome(const std::filesystem::path& path) {
    auto opened = bundle::open_deck(path);
    return opened ? "opened" : opened.error().display();
}

std::string deck_json() { return json::to_indented(model::Deck::make("Essai")); }

// 16384 × 8192 grey samples of one value: about 130 KB of PNG, 512 MiB decoded.
Bytes grey_png_bomb() {
    return render::test_support::encode_png(
        {16384, 8192, SPNG_COLOR_TYPE_GRAYSCALE, 8, false, Bytes(std::size_t(16384) * 8192, 0), {}, {}, {}});
}

// `count` assets of `size` zeros under bzip2, compressed once and copied as they are.
std::string bzip2_bundle(int count, std::uint64_t size) {
    const std::string one = test::make_zip({{.name = "x", .data = std::string(size, '\0'), .method = ZIP_CM_BZIP2}});
    zip_t* source = zip_open_from_source(zip_source_buffer_create(one.data(), one.size(), 0, nullptr), ZIP_RDONLY, nullptr);
    const test::ZipEntrySpec deck{.name = "deck.json", .data = deck_json()};
    test::ZipBuilder bundle;
    bundle.add(deck);
    for (int i = 0; i < count; ++i) {
        const std::string name = "assets/" + std::to_string(i) + ".bin";
        zip_file_add(bundle.archive(), name.c_str(), zip_source_zip(bundle.archive(), source, 0, ZIP_FL_COMPRESSED, 0, -1), 0);
    }
    std::string bytes = bundle.bytes();
    zip_close(source);
    return bytes;
}

// "[{},{},…]" of about `size` bytes.
std::string empty_objects(std::uint64_t size) {
    std::string text = "[{}";
    text.reserve(size);
    while (text.size() + 4 <= size) text += ",{}";
    return text + "]";
}

// "{"k0000000":{},…}" of about `size` bytes, keys all different: about eleven times
// its size once parsed, under the limit of sixteen.
std::string members(std::uint64_t size) {
    std::string text = "{";
    text.reserve(size);
    for (std::size_t i = 0; text.size() + 15 <= size; ++i) {
        const std::string key = std::to_string(i);
        text.append(i == 0 ? "\"k" : ",\"k").append(8 - key.size(), '0').append(key).append("\":{}");
    }
    return text + "}";
}

// `size` bytes that deflate about a hundred times: a 16 KiB block of noise, repeated.
std::string repeated_noise(std::uint64_t size) {
    std::string block(16 << 10, '\0');
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = char(i * 2654435761u >> 13);
    std::string text;
    text.reserve(size);
    while (text.size() < size) text.append(block, 0, std::min<std::uint64_t>(block.size(), size - text.size()));
    return text;
}

TEST(CappedAddressSpace, EveryReaderReturnsAnErrorInsteadOfStopping) {
    test::TempFolder folder;
    auto bundle_file = [&](const std::string& name, const std::string& zip) {
        test::write_file(folder / name, zip);
        return folder / name;
    };
    const Bytes png = grey_png_bomb();
    const Bytes jpeg = render::test_support::with_frame_size(
        render::test_support::encode_jpeg(render::test_support::noisy_rgba(64, 48), 64, 48, TJPF_RGBA, TJSAMP_420),
        16384, 8192);
    const auto bzip2 = bundle_file("bzip2.deck", bzip2_bundle(64, 8 * MiB));
    const auto tiny_values = bundle_file(
        "tiny-values.deck", test::make_zip({{.name = "deck.json", .data = empty_objects(64 * MiB), .method = ZIP_CM_STORE}}));
    // Past what a smaller space holds, while within every cap: the allocations fail.
    const auto json = bundle_file(
        "members.deck", test::make_zip({{.name = "deck.json", .data = members(16 * MiB), .method = ZIP_CM_STORE}}));
    const auto assets = bundle_file("assets.deck", test::make_zip({{.name = "deck.json", .data = deck_json()},
                                                                   {.name = "assets/a.bin", .data = repeated_noise(100 * MiB)}}));
    struct Case {
        const char* label;
        std::function<std::string()> read;
        std::uint64_t address_space;
        std::string outcome;
    };
    const Case cases[] = {
        {"PNG of 16384 x 8192 grey", [&] { return decode_outcome(png); }, 512 * MiB,
         "out of memory while reading the PNG image"},
        {"JPEG frame claiming 16384 x 8192", [&] { return decode_outcome(jpeg); }, 512 * MiB,
         "out of memory while reading the JPEG image"},
        {"64 x 8 MiB of bzip2 assets", [&] { return open_outcome(bzip2); }, 512 * MiB,
         "malformed bundle: assets/0.bin: compression method not supported"},
        {"64 MiB of {} in deck.json", [&] { return open_outcome(tiny_values); }, 512 * MiB,
         "malformed bundle: deck.json: too many JSON values"},
        {"deck.json whose value outgrows the space", [&] { return open_outcome(json); }, 128 * MiB,
         "i/o error: out of memory while reading deck.json"},
        {"an asset outgrowing the space", [&] { return open_outcome(assets); }, 128 * MiB,
         "i/o error: out of memory while reading assets/a.bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const test::ChildRun run = test::run_in_child(c.read, c.address_space);
        ASSERT_TRUE(run.exited) << "killed by signal " << run.status;
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.text, c.outcome);
    }
}

using test::growth_of;
using test::measured_in_child;

TEST(PeakMemory, DamagedJpegsAreRefusedBeforeTheirPixelsFillMemory) {
    for (const render::test_support::DamagedJpeg& c : render::test_support::damaged_jpegs()) {
        SCOPED_TRACE(c.name);
        const test::ChildRun run = measured_in_child([&] { return decode_outcome(c.bytes); });
        ASSERT_TRUE(run.succeeded());
        EXPECT_TRUE(run.text.starts_with(c.message)) << run.text;
        EXPECT_LT(growth_of(run), 16 * MiB);
    }
}

// deck.json is bounded by what its values take, not by its text: seventy
// megabytes of real slides open as well as fifty.
TEST(PeakMemory, LargeDecksOfRealSlidesOpenWithinTheirBound) {
    const model::Deck golden = test::golden_deck();
    const std::size_t golden_size = json::to_indented(golden).size();
    for (const std::size_t size : {50'000'000, 70'000'000}) {
        SCOPED_TRACE(size);
        model::Deck deck = golden;
        for (std::size_t copy = 1; copy < size / golden_size + 1; ++copy) {
            deck.slides.insert(deck.slides.end(), golden.slides.begin(), golden.slides.end());
        }
        test::TempFolder folder;
        ASSERT_TRUE(bundle::save_deck(folder / "large.deck", deck, {}).has_value());

        const test::ChildRun run = measured_in_child([&] {
            auto opened = bundle::open_deck(folder / "large.deck");
            if (!opened) return opened.error().display();
            return "opened " + std::to_string(opened->deck.slides.size()) + " slides";
        });
        ASSERT_TRUE(run.succeeded());
        EXPECT_TRUE(run.text.starts_with("opened " + std::to_string(deck.slides.size()) + " slides")) << run.text;
        EXPECT_LT(growth_of(run), 1024 * MiB);
    }
}

std::string render_outcome(const model::Slide& slide, const render::RenderAssets& assets) {
    auto renderer = render::HeadlessRenderer::create();
    if (!renderer) return renderer.error().message;
    // As the PDF export renders a slide.
    auto rgba = renderer->render_rgba(slide, assets, 3840, 2160, 2);
    return rgba ? "rendered" : rgba.error().message;
}

// Whatever a slide holds, painting it takes a few hundred MB at most: text is laid
// out as far as it shows, marks finer than a pixel are merged.
TEST(PeakMemory, PaintingASlideOfAnyContentStaysBounded) {
    struct Case {
        const char* label;
        model::Slide slide;
    };
    const Case cases[] = {
        {"a 30 MiB text box", render::test_support::slide_of_text(render::test_support::long_prose(std::size_t(30) << 20), 32)},
        {"the same text at size 1", render::test_support::slide_of_text(render::test_support::long_prose(std::size_t(30) << 20), 1)},
        {"24 charts of 100 000 categories", render::test_support::slide_of_charts()},
    };
    const render::RenderAssets no_assets;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const test::ChildRun run = measured_in_child([&] { return render_outcome(c.slide, no_assets); });
        ASSERT_TRUE(run.succeeded());
        EXPECT_TRUE(run.text.starts_with("rendered\n")) << run.text;
        // The target and its read-back take 64 MiB.
        EXPECT_LT(growth_of(run), 320 * MiB);
    }
}

// Pictures are held as their files and drawn from levels of the size painted:
// five PNG bombs of 16384 × 8192 (512 MiB each decoded whole), each over the
// whole slide, then each small, paint within a few levels' worth.
TEST(PeakMemory, PaintedPicturesTakeTheSizeTheyArePainted) {
    const Bytes png = grey_png_bomb();
    for (const double side : {1920.0, 380.0}) {
        SCOPED_TRACE(side);
        model::Slide slide = model::Slide::empty(1920, 1080);
        for (int i = 0; i < 5; ++i) {
            slide.elements.push_back(model::Element::make(
                {double(i) * (1920 - side) / 4, 0, side, side / 2, 0},
                model::ImageElement{"assets/" + std::to_string(i) + ".png"}));
        }
        const test::ChildRun run = measured_in_child([&] {
            render::RenderAssets assets;
            int decoded = 0;
            for (int i = 0; i < 5; ++i) {
                decoded += assets.insert_encoded("assets/" + std::to_string(i) + ".png", png).has_value();
            }
            return std::to_string(decoded) + " decoded, " + render_outcome(slide, assets);
        });
        ASSERT_TRUE(run.succeeded());
        EXPECT_TRUE(run.text.starts_with("5 decoded, rendered\n")) << run.text;
        // The target and its read-back take 64 MiB, the cache at most 256 MiB.
        EXPECT_LT(growth_of(run), 400 * MiB);
    }
}

}  // namespace
}  // namespace brivane
