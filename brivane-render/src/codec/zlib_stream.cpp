#include "brivane-render/src/codec/zlib_stream.hpp"

#include <libdeflate.h>

#include "brivane-render/src/gpu_backend/huge_pages.hpp"

namespace brivane::render {
namespace {

struct CompressorRelease {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

}  // namespace

std::expected<ZlibStream, CodecError> zlib_compress(std::span<const std::uint8_t> data, int level) {
    const std::unique_ptr<libdeflate_compressor, CompressorRelease> compressor(libdeflate_alloc_compressor(level));
    if (!compressor) return std::unexpected(CodecError{"out of memory"});
    const std::size_t bound = libdeflate_zlib_compress_bound(compressor.get(), data.size());
    // Only the bytes written are ever touched: the bound is about the size of
    // the input, the stream usually far smaller.
    ZlibStream stream{huge_page_buffer(bound), 0};
    stream.size = libdeflate_zlib_compress(compressor.get(), data.data(), data.size(), stream.bytes.get(), bound);
    // The bound is libdeflate's own: a stream never exceeds it.
    if (stream.size == 0) return std::unexpected(CodecError{"the compressed data did not fit its bound"});
    return stream;
}

}  // namespace brivane::render
