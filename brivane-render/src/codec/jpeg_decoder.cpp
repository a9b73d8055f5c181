#include "brivane-render/src/codec/jpeg_decoder.hpp"

#include <turbojpeg.h>

#include <cstring>
#include <memory>
#include <string>

namespace brivane::render {
namespace {

struct HandleDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleDeleter>;

CodecError jpeg_error(const std::string& reason) { return {"invalid JPEG: " + reason}; }

bool is_truncation(const std::string& message) {
    return message.find("Premature end of JPEG file") != std::string::npos;
}

// Whether an Adobe APP14 segment comes before the first scan: Adobe's CMYK
// JPEGs, the common kind, store the channels inverted and say so with it.
bool has_adobe_marker(std::span<const std::uint8_t> b) {
    std::size_t i = 2;  // past SOI
    while (i + 4 <= b.size() && b[i] == 0xFF) {
        const std::uint8_t marker = b[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return false;  // first scan, or the end
        const std::size_t length = std::size_t(b[i + 2]) << 8 | b[i + 3];
        if (marker == 0xEE && length >= 7 && i + 9 <= b.size() && std::memcmp(&b[i + 4], "Adobe", 5) == 0) {
            return true;
        }
        i += 2 + length;
    }
    return false;
}

// In place, 4 bytes a pixel: CMYK ink (or its inverse) to RGBA, alpha 255.
void cmyk_to_rgba(std::vector<std::uint8_t>& pixels, bool inverted) {
    for (std::size_t i = 0; i + 4 <= pixels.size(); i += 4) {
        std::uint8_t* p = &pixels[i];
        // Inverted channels are 255 − ink: the light each lets through.
        const unsigned c = inverted ? p[0] : 255 - p[0];
        const unsigned m = inverted ? p[1] : 255 - p[1];
        const unsigned y = inverted ? p[2] : 255 - p[2];
        const unsigned k = inverted ? p[3] : 255 - p[3];
        p[0] = std::uint8_t((c * k + 127) / 255);
        p[1] = std::uint8_t((m * k + 127) / 255);
        p[2] = std::uint8_t((y * k + 127) / 255);
        p[3] = 255;
    }
}

// Libjpeg reports a truncated file only as a warning, and TurboJPEG keeps the
// first warning's text but not whether a fatal error followed it. So decode
// stopping at the first warning: none, or a fatal error, settles it; a
// tolerable warning (stray bytes before a marker) leads to a full decode,
// which must end with that same warning and nothing worse.
std::optional<CodecError> decompress(void* tj, std::span<const std::uint8_t> bytes, DecodedImage& image,
                                     int pixel_format) {
    const auto run = [&](int flags) {
        return tjDecompress2(tj, bytes.data(), bytes.size(), image.rgba.data(), int(image.width), 0,
                             int(image.height), pixel_format, TJFLAG_LIMITSCANS | flags);
    };
    if (run(TJFLAG_STOPONWARNING) == 0) return std::nullopt;
    const std::string first = tjGetErrorStr2(tj);
    if (tjGetErrorCode(tj) == TJERR_FATAL || is_truncation(first)) return jpeg_error(first);
    if (run(0) == 0) return std::nullopt;
    const std::string last = tjGetErrorStr2(tj);
    if (last == first) return std::nullopt;
    return jpeg_error(last);
}

}  // namespace

std::expected<DecodedImage, CodecError> decode_jpeg(std::span<const std::uint8_t> bytes) {
    Handle tj(tjInitDecompress());
    if (!tj) return std::unexpected(CodecError{"out of memory for the JPEG decoder"});

    int width = 0, height = 0, subsampling = 0, colorspace = -1;
    const int header = tjDecompressHeader3(tj.get(), bytes.data(), bytes.size(), &width, &height, &subsampling,
                                           &colorspace);
    // The size is known once the frame header is read, even when what follows
    // is damaged or missing: a huge image is refused by its size first.
    if (width <= 0 || height <= 0) {
        return std::unexpected(jpeg_error(header != 0 ? tjGetErrorStr2(tj.get()) : "no image size"));
    }
    if (auto too_large = check_image_size(std::uint32_t(width), std::uint32_t(height))) {
        return std::unexpected(*too_large);
    }
    // Whatever else went wrong in the header, the decode meets again and judges.
    const bool cmyk = colorspace == TJCS_CMYK || colorspace == TJCS_YCCK;
    DecodedImage image{std::uint32_t(width), std::uint32_t(height),
                       std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4)};
    if (auto error = decompress(tj.get(), bytes, image, cmyk ? TJPF_CMYK : TJPF_RGBA)) {
        return std::unexpected(*error);
    }
    if (cmyk) cmyk_to_rgba(image.rgba, has_adobe_marker(bytes));
    return image;
}

}  // namespace brivane::render
