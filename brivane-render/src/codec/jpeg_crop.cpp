/*
 * Cuts a rectangle from a JPEG through TurboJPEG's transform API. Both entry points open their own
 * handle, read the header and test the corner against the block grid; cut_jpeg also checks the
 * rectangle's bounds before it runs the transform. Failures come back as false or none, without a
 * reason.
 */
#include "brivane-render/src/codec/jpeg_crop.hpp"

#include <turbojpeg.h>

#include <memory>

namespace brivane::render {
namespace {

struct HandleCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

struct Header {
    int width = 0;
    int height = 0;
    int sampling = 0;
};

std::optional<Header> header_of(tjhandle handle, std::span<const std::uint8_t> bytes) {
    Header header;
    int colours = 0;
    // The range check matters because `sampling` indexes TurboJPEG's MCU tables in on_block_edges.
    if (tjDecompressHeader3(handle, bytes.data(), static_cast<unsigned long>(bytes.size()), &header.width,
                            &header.height, &header.sampling, &colours) != 0 ||
        header.sampling < 0 || header.sampling >= TJ_NUMSAMP) {
        return std::nullopt;
    }
    return header;
}

// With 4:2:0 sampling the blocks are 16 × 16, so left = 24 fails (24 % 16 = 8); with 4:4:4 they
// are 8 × 8 and it passes.
bool on_block_edges(const Header& header, std::uint32_t left, std::uint32_t top) {
    return left % std::uint32_t(tjMCUWidth[header.sampling]) == 0 &&
           top % std::uint32_t(tjMCUHeight[header.sampling]) == 0;
}

}  // namespace

bool jpeg_cuts_losslessly(std::span<const std::uint8_t> bytes, std::uint32_t left, std::uint32_t top) {
    const Handle handle(tjInitTransform());
    if (!handle) return false;
    const std::optional<Header> header = header_of(handle.get(), bytes);
    return header && on_block_edges(*header, left, top);
}

std::optional<std::vector<std::uint8_t>> cut_jpeg(std::span<const std::uint8_t> bytes, std::uint32_t left,
                                                  std::uint32_t top, std::uint32_t width, std::uint32_t height) {
    const Handle handle(tjInitTransform());
    if (!handle) return std::nullopt;
    const std::optional<Header> header = header_of(handle.get(), bytes);
    // Zero sides are refused because TurboJPEG takes 0 to mean "up to the image's edge". The sums
    // are 64-bit so that they cannot wrap, and a rectangle within the header's int sizes fits the
    // casts below.
    if (!header || !on_block_edges(*header, left, top) || width == 0 || height == 0 ||
        std::uint64_t(left) + width > std::uint64_t(header->width) ||
        std::uint64_t(top) + height > std::uint64_t(header->height)) {
        return std::nullopt;
    }
    tjtransform transform{};
    transform.r = {int(left), int(top), int(width), int(height)};
    transform.op = TJXOP_NONE;
    transform.options = TJXOPT_CROP;
    unsigned char* out = nullptr;
    unsigned long out_size = 0;
    // Corrupt data is an error here: the picture is then decoded, which says why.
    const int failed = tjTransform(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()), 1, &out,
                                   &out_size, &transform, TJFLAG_STOPONWARNING);
    // `out` is TurboJPEG's own allocation, so the bytes are copied before tjFree.
    std::optional<std::vector<std::uint8_t>> cut;
    if (failed == 0 && out != nullptr) cut.emplace(out, out + out_size);
    tjFree(out);
    return cut;
}

}  // namespace brivane::render
