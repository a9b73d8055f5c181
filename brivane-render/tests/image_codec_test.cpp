/*
 * Feeds decode_image and its header-only companions with PNG and JPEG bytes made in memory, and
 * checks pixels, sizes and refusals. Fixtures are encoded first and then cut, altered or extended
 * at known byte offsets, so many tests depend on the layout of PNG chunks and JPEG markers. Valid
 * PNGs must come back exactly, while JPEGs are lossy and get a tolerance of 3 per colour channel.
 * The size tests pair files that hold just a header with check_image_size, to show that large
 * images are turned down before their pixels are needed. declared_image_size and declared_opaque
 * answer from the declarations in a file without returning any pixels.
 */
#include "brivane-render/src/codec/image_codec.hpp"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "brivane-render/tests/support/damaged_jpeg.hpp"
#include "brivane-render/tests/support/image_fixtures.hpp"

namespace brivane::render {
namespace {

using test_support::Bytes;
using test_support::encode_jpeg;
using test_support::encode_png;
using test_support::PngLayout;
using test_support::with_junk_before;

// The samples are copied in the machine's own byte order. The values used below have two equal
// bytes each, such as 0xABAB, so the expected result is the same in either order.
Bytes u16_samples(std::initializer_list<std::uint16_t> values) {
    Bytes bytes(values.size() * 2);
    std::memcpy(bytes.data(), std::data(values), bytes.size());
    return bytes;
}

TEST(ImageCodec, DecodesEachPngKindToStraightRgba8) {
    struct Case {
        const char* name;
        PngLayout layout;
        Bytes rgba;
    };
    // Each grey sample has to be repeated in red, green and blue, with alpha 255 where the file
    // declares none.
    PngLayout grey{3, 1, SPNG_COLOR_TYPE_GRAYSCALE, 8, false, {0, 128, 255}, {}, {}, {}};
    PngLayout grey_alpha{2, 1, SPNG_COLOR_TYPE_GRAYSCALE_ALPHA, 8, false, {10, 0, 200, 77}, {}, {}, {}};
    // The key matches one exact sample: 128 becomes transparent but keeps its colour, and its
    // neighbour 129 stays opaque.
    PngLayout grey_key{2, 1, SPNG_COLOR_TYPE_GRAYSCALE, 8, false, {128, 129}, {}, {}, 128};
    PngLayout rgb16{1, 1, SPNG_COLOR_TYPE_TRUECOLOR, 16, false, u16_samples({0x1212, 0xABAB, 0xFFFF}), {}, {}, {}};
    // 2-bit indices 0, 1, 2, 0 packed in one byte; entry 2 has no tRNS value: opaque.
    PngLayout palette{4, 1, SPNG_COLOR_TYPE_INDEXED, 2, false, {0x18}, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
                    {0, 128}, {}};
    // A decoder that went through premultiplied alpha would lose 10, 20, 30 under alpha 0, so this
    // case holds it to straight alpha.
    PngLayout hidden{2, 1, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8, false, {10, 20, 30, 0, 1, 2, 3, 255}, {}, {}, {}};
    PngLayout interlaced{9, 7, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8, true, {}, {}, {}, {}};
    // With i at most 62, the largest products are 186 and 248, so no channel wraps and every pixel
    // is different. A pixel put in the wrong place by an interlacing pass therefore shows. Sides
    // of 9 and 7 also leave the 8 × 8 interlacing pattern incomplete at the edges.
    for (std::uint8_t i = 0; i < 9 * 7; ++i) {
        interlaced.samples.insert(interlaced.samples.end(), {i, std::uint8_t(i * 3), std::uint8_t(255 - i),
                                                             std::uint8_t(i * 4)});
    }
    // The last two layouts are already straight 8-bit RGBA, so their own samples serve as the
    // expected output.
    const Case cases[] = {
        {"grey", grey, {0, 0, 0, 255, 128, 128, 128, 255, 255, 255, 255, 255}},
        {"grey with alpha", grey_alpha, {10, 10, 10, 0, 200, 200, 200, 77}},
        {"grey with a tRNS key", grey_key, {128, 128, 128, 0, 129, 129, 129, 255}},
        {"16-bit", rgb16, {0x12, 0xAB, 0xFF, 255}},
        {"palette with tRNS", palette, {255, 0, 0, 0, 0, 255, 0, 128, 0, 0, 255, 255, 255, 0, 0, 0}},
        {"alpha 0 keeps its colour", hidden, hidden.samples},
        {"interlaced", interlaced, interlaced.samples},
    };
    for (const Case& c : cases) {
        const Bytes png = encode_png(c.layout);
        // An empty fixture would be refused by the decoder too, so a failure to encode is reported
        // here under its own name.
        ASSERT_FALSE(png.empty()) << c.name;
        const auto image = decode_image(png);
        ASSERT_TRUE(image.has_value()) << c.name << ": " << image.error().message;
        EXPECT_EQ(image->width, c.layout.width) << c.name;
        EXPECT_EQ(image->height, c.layout.height) << c.name;
        EXPECT_EQ(image->rgba, c.rgba) << c.name;
    }
}

TEST(ImageCodec, DecodesJpegsOpaque) {
    struct Case {
        const char* name;
        Bytes jpeg;
        std::array<std::uint8_t, 4> rgba;
    };
    // A flat colour survives JPEG compression almost unchanged, which is what allows the small
    // tolerance below.
    const Bytes orange = test_support::solid_rgba(24, 16, {200, 100, 50, 255});
    // One byte per pixel, as TJPF_GRAY expects, unlike the four-byte buffers around it.
    const Bytes grey(24 * 16, 90);
    // TurboJPEG writes CMYK with Adobe's marker, so the channels read as
    // inverted ink: 255 is none. No cyan and no black, full magenta and yellow: red.
    const Bytes cmyk_red = test_support::solid_rgba(24, 16, {255, 0, 0, 255});
    // In the 4:2:0 case JPEG works in blocks of 16 × 16 pixels, so a width of 24 ends in a partly
    // used block that has to be cropped.
    const Case cases[] = {
        {"colour", encode_jpeg(orange, 24, 16, TJPF_RGBA, TJSAMP_444), {200, 100, 50, 255}},
        {"grey", encode_jpeg(grey, 24, 16, TJPF_GRAY, TJSAMP_GRAY), {90, 90, 90, 255}},
        {"progressive", encode_jpeg(orange, 24, 16, TJPF_RGBA, TJSAMP_420, true), {200, 100, 50, 255}},
        {"CMYK", encode_jpeg(cmyk_red, 24, 16, TJPF_CMYK, TJSAMP_444), {255, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.jpeg.empty()) << c.name;
        const auto image = decode_image(c.jpeg);
        ASSERT_TRUE(image.has_value()) << c.name << ": " << image.error().message;
        ASSERT_EQ(image->width, 24u) << c.name;
        ASSERT_EQ(image->height, 16u) << c.name;
        for (std::size_t i = 0; i < image->rgba.size(); i += 4) {
            for (std::size_t k = 0; k < 3; ++k) ASSERT_NEAR(image->rgba[i + k], c.rgba[k], 3) << c.name << " " << i;
            // JPEG carries no alpha, so this channel is filled in by the decoder and gets no
            // tolerance.
            ASSERT_EQ(image->rgba[i + 3], 255) << c.name << " " << i;
        }
    }
}

TEST(ImageCodec, ToleratesStrayBytesBeforeAJpegMarker) {
    const Bytes orange = test_support::solid_rgba(24, 16, {200, 100, 50, 255});
    const Bytes jpeg = encode_jpeg(orange, 24, 16, TJPF_RGBA, TJSAMP_444);
    for (std::uint8_t marker : {0xDB, 0xD9}) {  // a quantisation table, the end of the image
        const Bytes damaged = with_junk_before(jpeg, marker);
        ASSERT_FALSE(damaged.empty()) << int(marker);
        const auto image = decode_image(damaged);
        ASSERT_TRUE(image.has_value()) << int(marker) << ": " << image.error().message;
        // The picture is a single colour, so one channel of one pixel is enough to tell decoded
        // data from a blank buffer.
        EXPECT_NEAR(image->rgba[0], 200, 3) << int(marker);
    }
}

// A small JPEG's header (its markers up to the first scan's) given another
// size in its frame header, and the file cut right after it.
Bytes jpeg_header_only(std::uint16_t width, std::uint16_t height) {
    const Bytes jpeg = encode_jpeg(Bytes(8 * 8, 128), 8, 8, TJPF_GRAY, TJSAMP_GRAY);
    // The cut offset is measured on the unaltered file. It still fits the altered one because a
    // JPEG frame header stores width and height in fixed two-byte fields, so rewriting them moves
    // nothing.
    return test_support::cut(test_support::with_frame_size(jpeg, width, height), test_support::scan_data_start(jpeg));
}

TEST(ImageCodec, RefusesJpegsWhosePixelDataIsMissingOrDamaged) {
    for (const test_support::DamagedJpeg& c : test_support::damaged_jpegs()) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        const auto image = decode_image(c.bytes);
        ASSERT_FALSE(image.has_value());
        // Compares just the beginning of the message, so the decoder may add details after it.
        EXPECT_TRUE(image.error().message.starts_with(c.message)) << image.error().message;
    }
}

TEST(ImageCodec, RefusesAJpegFrameFarLargerThanItsData) {
    // This is also the largest size that check_image_size accepts, so the refusal below cannot
    // come from the size limit.
    const Bytes header = jpeg_header_only(16384, 8192);  // 2^27 pixels
    auto with_data = [&](std::size_t count) {
        Bytes jpeg = header;
        // The filler is not 0xFF, so it cannot be taken for the start of a marker.
        jpeg.insert(jpeg.end(), count, 0x55);
        return jpeg;
    };
    // 2^20 pixels a byte at most: 128 bytes after the headers are the least.
    const auto refused = decode_image(with_data(127));
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().message, "invalid JPEG: far too little data for its size (16384x8192 px)");
    // With 128 bytes the file gets past the ratio check but is still no valid picture. The test
    // therefore asks for a failure with a different message, not for success.
    const auto decoded = decode_image(with_data(128));
    ASSERT_FALSE(decoded.has_value());
    EXPECT_EQ(decoded.error().message.find("far too little"), std::string::npos) << decoded.error().message;
}

TEST(ImageCodec, RefusesTruncatedAndForeignData) {
    const Bytes orange = test_support::solid_rgba(64, 48, {200, 100, 50, 255});
    Bytes noisy(64 * 48 * 4);
    // Scrambled values compress badly, so the encoded files are long and the cuts below fall
    // within pixel data.
    for (std::size_t i = 0; i < noisy.size(); ++i) noisy[i] = std::uint8_t(i * 2654435761u >> 13);
    const Bytes png = encode_png({64, 48, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8, false, noisy, {}, {}, {}});
    const Bytes jpeg = encode_jpeg(noisy, 64, 48, TJPF_RGBA, TJSAMP_420);
    const Bytes progressive = encode_jpeg(noisy, 64, 48, TJPF_RGBA, TJSAMP_420, true);
    const auto cut = [](const Bytes& b, std::size_t n) { return Bytes(b.begin(), b.begin() + std::ptrdiff_t(n)); };
    Bytes bad_checksum = png;
    // IEND has no data and takes 12 bytes: length, type and checksum. The byte at size − 13 is
    // therefore the last one of the checksum before it.
    bad_checksum[png.size() - 13] ^= 0xFF;  // of the last pixel chunk, just before IEND
    Bytes random(300);
    // The first byte comes out as 0, which matches neither the PNG signature (0x89) nor the JPEG
    // one (0xFF).
    for (std::size_t i = 0; i < random.size(); ++i) random[i] = std::uint8_t(i * 7919u >> 3 ^ i);
    const std::string gif = "GIF89a\x01\x00\x01\x00\x80\x00\x00";
    const std::string webp = "RIFF\x1a\x00\x00\x00WEBPVP8L\x0d\x00\x00\x00\x2f\x00\x00\x00";
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // Some cuts are exact. Removing 40 bytes from the PNG takes IEND (12), the checksum before it
    // (4) and 24 bytes more, and removing 2 from the JPEG takes just its end marker. A progressive
    // file spreads the picture over several scans, so a cut can leave early scans whole, and the
    // result must still be refused.
    const Case cases[] = {
        {"GIF", Bytes(gif.begin(), gif.end())},
        {"WebP", Bytes(webp.begin(), webp.end())},
        {"random bytes", random},
        {"nothing", {}},
        {"PNG signature alone", cut(png, 8)},
        {"truncated PNG", cut(png, png.size() / 2)},
        {"PNG cut near the end of its pixels", cut(png, png.size() - 40)},
        {"PNG with a bad checksum", bad_checksum},
        {"truncated JPEG", cut(jpeg, jpeg.size() / 2)},
        {"JPEG without its end marker", cut(jpeg, jpeg.size() - 2)},
        {"truncated progressive JPEG", cut(progressive, progressive.size() * 2 / 3)},
        {"JPEG start alone", {0xFF, 0xD8, 0xFF}},
    };
    // The undamaged files have to decode, otherwise the refusals below would prove nothing about
    // the damage.
    ASSERT_TRUE(decode_image(png).has_value());
    ASSERT_TRUE(decode_image(jpeg).has_value());
    for (const Case& c : cases) {
        const auto image = decode_image(c.bytes);
        ASSERT_FALSE(image.has_value()) << c.name;
        EXPECT_FALSE(image.error().message.empty()) << c.name;
    }
}

// Other readers show a PNG whose pixel data is whole but whose end marker is
// missing, damaged or followed by junk; a damage in the pixel data itself is
// still refused above.
TEST(ImageCodec, ReadsAPngToTheEndOfItsPixelData) {
    Bytes noisy(40 * 30 * 4);
    for (std::size_t i = 0; i < noisy.size(); ++i) noisy[i] = std::uint8_t(i * 2654435761u >> 11);
    const Bytes png = encode_png({40, 30, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8, false, noisy, {}, {}, {}});
    // Drops the 12 bytes of IEND, so the file ends with the checksum of its last pixel chunk.
    const Bytes pixels_only(png.begin(), png.end() - 12);
    Bytes damaged_end = png;
    // The last byte of the file belongs to IEND's checksum, so the pixel data stays intact.
    damaged_end.back() ^= 0xFF;
    Bytes junk_after = pixels_only;
    // These six bytes read as a chunk length of 5 and the first half of a chunk type, so the
    // reader meets a chunk header that breaks off.
    junk_after.insert(junk_after.end(), {0, 0, 0, 5, 'j', 'u'});
    for (const Bytes& bytes : {pixels_only, damaged_end, junk_after, Bytes(png.begin(), png.end() - 3)}) {
        const auto image = decode_image(bytes);
        ASSERT_TRUE(image.has_value()) << image.error().message;
        // Comparing every byte shows that the picture is complete, not filled up where reading
        // stopped.
        EXPECT_EQ(image->rgba, noisy);
    }
}

TEST(ImageCodec, RefusesHugeImagesFromTheirHeader) {
    struct Case {
        Bytes bytes;
        const char* message;
    };
    // Two limits are at work. A side may have at most 16384 px, which 16385 × 1 breaks. The whole
    // may have at most 2^27 = 134217728 px, which 12000 × 12000 = 144000000 breaks although both
    // sides are allowed.
    const Case cases[] = {
        {test_support::png_header_only(100000, 100000), "image too large (100000x100000 px)"},
        {test_support::png_header_only(16385, 1), "image too large (16385x1 px)"},
        {test_support::png_header_only(1, 16385), "image too large (1x16385 px)"},
        {test_support::png_header_only(12000, 12000), "image too large (12000x12000 px)"},
        {jpeg_header_only(16385, 1), "image too large (16385x1 px)"},
        {jpeg_header_only(12000, 12000), "image too large (12000x12000 px)"},
    };
    for (const Case& c : cases) {
        const auto image = decode_image(c.bytes);
        ASSERT_FALSE(image.has_value()) << c.message;
        EXPECT_EQ(image.error().message, c.message);
    }
    // At the limits exactly, a header passes the size check (and then lacks its data).
    EXPECT_EQ(check_image_size(16384, 8192), std::nullopt);
    // One row more than the largest area, with both sides still within their own limit.
    EXPECT_NE(check_image_size(16384, 8193), std::nullopt);
    // The file holds no pixels and has to fail, but the reason must be something other than its
    // size.
    const auto at_limit = decode_image(test_support::png_header_only(16384, 16));
    ASSERT_FALSE(at_limit.has_value());
    EXPECT_EQ(at_limit.error().message.find("too large"), std::string::npos);
}

TEST(ImageCodec, DeclaredSizesComeFromTheHeadersAlone) {
    const Bytes rgb = test_support::solid_rgba(7, 5, {10, 20, 30, 255});
    const Bytes jpeg = encode_jpeg(rgb, 7, 5, TJPF_RGBA, TJSAMP_420);
    const Bytes progressive = encode_jpeg(rgb, 7, 5, TJPF_RGBA, TJSAMP_444, true);
    ASSERT_FALSE(jpeg.empty());
    // The declared size is reported even where decode_image would refuse it: 100000 is far over
    // the side limit.
    EXPECT_EQ(declared_image_size(test_support::png_header_only(100000, 3)), (ImageSize{100000, 3}));
    EXPECT_EQ(declared_image_size(jpeg), (ImageSize{7, 5}));
    EXPECT_EQ(declared_image_size(progressive), (ImageSize{7, 5}));
    EXPECT_EQ(declared_image_size(Bytes(jpeg.begin(), jpeg.begin() + 20)), std::nullopt) << "cut before its frame";
    EXPECT_EQ(declared_image_size(Bytes{'G', 'I', 'F', '8', '9', 'a'}), std::nullopt);
    EXPECT_EQ(declared_image_size(Bytes{}), std::nullopt);
}

TEST(ImageCodec, OpacityIsDeclaredByJpegsAndByPngsWithoutAlpha) {
    const Bytes rgb = test_support::solid_rgba(2, 2, {10, 20, 30, 255});
    const PngLayout grey{2, 2, SPNG_COLOR_TYPE_GRAYSCALE, 8, false, Bytes(4, 7), {}, {}, {}};
    // The samples equal those of the plain grey case, so the transparent key alone turns the
    // answer to false.
    const PngLayout keyed{2, 2, SPNG_COLOR_TYPE_GRAYSCALE, 8, false, Bytes(4, 7), {}, {}, 7};
    const PngLayout truecolour{2, 2, SPNG_COLOR_TYPE_TRUECOLOR, 8, false, Bytes(12, 7), {}, {}, {}};
    const PngLayout palette{2, 2, SPNG_COLOR_TYPE_INDEXED, 8, false, Bytes(4, 0), {{1, 2, 3}}, {}, {}};
    const PngLayout see_through_palette{2, 2, SPNG_COLOR_TYPE_INDEXED, 8, false, Bytes(4, 0), {{1, 2, 3}}, {128}, {}};
    // The alpha samples are all 255, yet false is expected: the answer rests on what the format
    // declares, not on the pixels.
    const PngLayout grey_alpha{2, 2, SPNG_COLOR_TYPE_GRAYSCALE_ALPHA, 8, false, Bytes(8, 255), {}, {}, {}};
    const struct {
        Bytes bytes;
        bool opaque;
        const char* what;
    } cases[] = {
        {encode_jpeg(rgb, 2, 2, TJPF_RGBA, TJSAMP_420), true, "JPEG"},
        {test_support::encode_png(grey), true, "grey"},
        {test_support::encode_png(keyed), false, "grey with a transparent key"},
        {test_support::encode_png(truecolour), true, "truecolour"},
        {test_support::encode_png(palette), true, "palette"},
        {test_support::encode_png(see_through_palette), false, "palette with tRNS"},
        {test_support::encode_png(grey_alpha), false, "grey and alpha, even all opaque"},
        {test_support::png_header_only(2, 2), false, "RGBA header"},
        {Bytes{'G', 'I', 'F', '8', '9', 'a'}, false, "GIF"},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(c.bytes.empty()) << c.what;
        EXPECT_EQ(declared_opaque(c.bytes), c.opaque) << c.what;
    }
    // A truecolour PNG cut before its pixel data cannot say.
    const Bytes cut = test_support::encode_png(truecolour);
    // 33 bytes are the signature (8) and the IHDR chunk (25). A tRNS chunk could still follow
    // before the pixel data, so false here means "not known to be opaque".
    EXPECT_FALSE(declared_opaque(std::span(cut).first(33)));
}

}  // namespace
}  // namespace brivane::render
