// Real PNG files, read in place from the shared corpus when it is there.

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "brivane-render/src/codec/image_codec.hpp"
#include "brivane-render/tests/support/image_fixtures.hpp"

namespace brivane::render {
namespace {

using test_support::Bytes;

// The build has to define BRIVANE_CORPUS_DIR as a string. Nothing is read at this point, and each
// test skips itself when its folder is absent.
const std::filesystem::path png_corpus = std::filesystem::path(BRIVANE_CORPUS_DIR) / "png";

// PngSuite images are 32 × 32. The colour-type variants ("gray-4-sRGB.png")
// of grey or palette up to 8 bits are 2^depth × 1; the others are 256 × 256.
std::pair<std::uint32_t, std::uint32_t> stated_size(const std::filesystem::path& file) {
    if (file.parent_path().filename() != "testpngs") return {32, 32};
    const std::string name = file.filename().string();
    for (std::string_view kind : {"gray-", "palette-"}) {
        if (!name.starts_with(kind)) continue;
        unsigned depth = 0;
        const char* digits = name.data() + kind.size();
        // from_chars stops at the first character that is no digit, so "gray-4-sRGB.png" gives 4
        // and a width of 16. A name with no digit after the prefix sets an error, and a depth of
        // 16 is over 8. Both fall through to 256 × 256.
        if (std::from_chars(digits, name.data() + name.size(), depth).ec == std::errc{} && depth <= 8) {
            return {1u << depth, 1};
        }
    }
    return {256, 256};
}

// From the file's own chunks: an alpha channel or a tRNS chunk.
bool declares_transparency(const Bytes& png) {
    // The colour type follows the signature (8), the chunk length and type (8), width and height
    // (8) and the bit depth (1), hence offset 25. Types 4 and 6 are grey and truecolour with
    // alpha.
    const std::uint8_t color_type = png.at(25);
    if (color_type == 4 || color_type == 6) return true;
    // `i` stands at the start of a chunk, and the condition keeps its length and type within the
    // file.
    for (std::size_t i = 8; i + 8 <= png.size();) {
        const std::size_t length = std::size_t(png[i]) << 24 | std::size_t(png[i + 1]) << 16 |
                                   std::size_t(png[i + 2]) << 8 | png[i + 3];
        if (std::equal(png.begin() + std::ptrdiff_t(i + 4), png.begin() + std::ptrdiff_t(i + 8), "tRNS")) return true;
        // The 12 covers length, type and checksum, which the stored length leaves out. IHDR, with
        // 13 bytes of data, moves `i` from 8 to 33.
        i += length + 12;
    }
    return false;
}

TEST(PngCorpus, DecodesEveryValidFileAtItsSizeWithItsAlpha) {
    if (!std::filesystem::is_directory(png_corpus)) GTEST_SKIP() << "no corpus at " << png_corpus;
    int decoded = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(png_corpus)) {
        const std::filesystem::path& path = entry.path();
        // The files directly inside "crashers" are damaged on purpose and belong to the next test.
        if (path.extension() != ".png" || path.parent_path().filename() == "crashers") continue;
        const Bytes png = test_support::read_file(path);
        const auto image = decode_image(png);
        ASSERT_TRUE(image.has_value()) << path << ": " << image.error().message;
        const auto [width, height] = stated_size(path);
        EXPECT_EQ(image->width, width) << path;
        EXPECT_EQ(image->height, height) << path;
        ASSERT_EQ(image->rgba.size(), std::size_t(width) * height * 4) << path;
        bool all_opaque = true;
        for (std::size_t i = 3; i < image->rgba.size(); i += 4) all_opaque = all_opaque && image->rgba[i] == 255;
        // Works in both directions: a file without declared transparency must be opaque
        // throughout, and one that declares it must have at least one pixel below 255.
        EXPECT_EQ(all_opaque, !declares_transparency(png)) << path;
        ++decoded;
    }
    // Without a minimum count, an empty or partly copied corpus would pass unnoticed.
    EXPECT_GT(decoded, 150);
}

TEST(PngCorpus, RefusesEveryDamagedFile) {
    const std::filesystem::path crashers = png_corpus / "testpngs" / "crashers";
    if (!std::filesystem::is_directory(crashers)) GTEST_SKIP() << "no corpus at " << crashers;
    int refused = 0;
    for (const auto& entry : std::filesystem::directory_iterator(crashers)) {
        if (entry.path().extension() != ".png") continue;
        const auto image = decode_image(test_support::read_file(entry.path()));
        EXPECT_FALSE(image.has_value()) << entry.path();
        ++refused;
    }
    // An existing folder without PNG files must not count as a pass.
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace brivane::render
