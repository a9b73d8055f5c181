#include "brivane-render/src/codec/jpeg_decoder.hpp"

// libjpeg's headers need FILE and size_t declared first.
#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <bit>
#include <optional>
#include <string>
#include <vector>

#include "brivane-core/src/out_of_memory.hpp"
#include "brivane-render/src/codec/box_reduce.hpp"

namespace brivane::render {
namespace {

// A progressive file decodes every scan over the whole image: a crafted file of
// thousands of tiny scans would take minutes.
constexpr int max_scans = 500;
// Even an image of one flat colour needs a bit or so per 8 × 8 block; a frame header
// claiming more pixels than this per byte of the data after the headers is a lie.
constexpr std::uint64_t max_pixels_per_data_byte = std::uint64_t(1) << 20;

// libjpeg reports every warning and its fatal errors through this, each with its
// code; a decode that must stop jumps back to `escape` with libjpeg's text.
struct ErrorManager {
    jpeg_error_mgr library;  // first: libjpeg sees only this part
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
    bool out_of_memory;
};

ErrorManager& manager_of(j_common_ptr cinfo) { return *reinterpret_cast<ErrorManager*>(cinfo->err); }

[[noreturn]] void stop_with_library_message(j_common_ptr cinfo) {
    ErrorManager& manager = manager_of(cinfo);
    (*cinfo->err->format_message)(cinfo, manager.message);
    manager.out_of_memory = cinfo->err->msg_code == JERR_OUT_OF_MEMORY;
    std::longjmp(manager.escape, 1);
}

// Stray bytes between the headers are common and change nothing, and so are the
// warnings about metadata never used here (JFIF revision, ICC profile). Every other
// warning means pixel data that is missing or damaged: a truncated file, a segment
// that ends early, a bad code, or leftover bytes after a scan (what an overwritten
// stretch of data leaves).
bool is_harmless(j_common_ptr cinfo, int code) {
    switch (code) {
        case JWRN_EXTRANEOUS_DATA: return reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number == 0;
        case JWRN_JFIF_MAJOR:
        case JWRN_BOGUS_ICC: return true;
        default: return false;
    }
}

void on_message(j_common_ptr cinfo, int level) {
    // Levels 0 and up are trace messages.
    if (level < 0 && !is_harmless(cinfo, cinfo->err->msg_code)) stop_with_library_message(cinfo);
}

void on_progress(j_common_ptr cinfo) {
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number <= max_scans) return;
    ErrorManager& manager = manager_of(cinfo);
    constexpr std::string_view text = "progressive JPEG with more than 500 scans";
    text.copy(manager.message, text.size());
    manager.message[text.size()] = '\0';
    manager.out_of_memory = false;
    std::longjmp(manager.escape, 1);
}

// libjpeg's state, owned outside the frame it jumps back to.
struct Session {
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    jpeg_progress_mgr progress{};
    bool created = false;

    Session() {
        cinfo.err = jpeg_std_error(&errors.library);
        errors.library.error_exit = stop_with_library_message;
        errors.library.emit_message = on_message;
        progress.progress_monitor = on_progress;
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session() {
        if (created) jpeg_destroy_decompress(&cinfo);
    }
};

enum class Stop : std::uint8_t { Decoded, Library, TooLarge, TooLittleData };

// What a decode is asked for.
struct Request {
    Shrink shrink;
    PixelLayout layout = PixelLayout::rgba;
    ImageLimits limits;
};

// libjpeg's own scaling goes down to 1/8.
constexpr std::uint32_t max_library_scale = 8;

// In place, 4 bytes a pixel: CMYK ink (or its inverse) to RGBA, alpha 255.
void cmyk_to_rgba(std::span<std::uint8_t> pixels, bool inverted) {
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

// The colour space libjpeg writes straight into the image: opaque pixels are
// their own premultiplied form, so Cairo's layout is only a byte order.
J_COLOR_SPACE direct_space(PixelLayout layout) {
    if (layout == PixelLayout::rgba) return JCS_EXT_RGBA;
    return std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;
}

// Everything libjpeg may jump out of runs here, in a frame that holds nothing to
// destroy: a jump leaves only the caller's `session`, `image`, `row` and
// `reducer` to look at. Throws std::bad_alloc when the image's room cannot be
// had.
Stop run(Session& session, std::span<const std::uint8_t> bytes, const Request& request, DecodedImage& image,
         std::vector<std::uint8_t>& row, std::optional<AreaReducer>& reducer) {
    jpeg_decompress_struct& cinfo = session.cinfo;
    if (setjmp(session.errors.escape) != 0) return Stop::Library;
    jpeg_create_decompress(&cinfo);
    session.created = true;
    cinfo.progress = &session.progress;
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);

    image.width = cinfo.image_width;
    image.height = cinfo.image_height;
    const std::uint64_t pixels = std::uint64_t(image.width) * image.height;
    if (check_image_size(image.width, image.height, request.limits)) return Stop::TooLarge;
    if (pixels > max_pixels_per_data_byte * cinfo.src->bytes_in_buffer) return Stop::TooLittleData;

    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    const std::uint32_t library_scale = decoder_prescale(request.shrink, {image.width, image.height}, max_library_scale);
    cinfo.scale_num = 1;
    cinfo.scale_denom = library_scale;
    jpeg_calc_output_dimensions(&cinfo);
    const ImageSize scaled{cinfo.output_width, cinfo.output_height};
    const AreaGrid grid = grid_after_prescale(request.shrink, scaled, library_scale);
    // Rows go through a scratch row when they need converting or averaging.
    const bool direct = !cmyk && grid.out == scaled;
    cinfo.out_color_space = cmyk ? JCS_CMYK : direct ? direct_space(request.layout) : JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);

    image.width = grid.out.width;
    image.height = grid.out.height;
    const std::size_t stride = std::size_t(scaled.width) * 4;
    if (direct) {
        // Grown a row at a time: a file whose data ends early has touched little.
        image.rgba.reserve(stride * image.height);
        while (cinfo.output_scanline < cinfo.output_height) {
            image.rgba.resize(image.rgba.size() + stride);
            JSAMPROW out = image.rgba.data() + image.rgba.size() - stride;
            jpeg_read_scanlines(&cinfo, &out, 1);
        }
    } else {
        image.rgba.resize(std::size_t(image.width) * image.height * 4);
        row.resize(stride);
        reducer.emplace(scaled, grid, request.layout, image.rgba);
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW out = row.data();
            jpeg_read_scanlines(&cinfo, &out, 1);
            if (cmyk) cmyk_to_rgba(row, cinfo.saw_Adobe_marker);
            reducer->add_row(row);
        }
    }
    // Reads on to the end of the file, where a damaged last scan shows.
    jpeg_finish_decompress(&cinfo);
    return Stop::Decoded;
}

CodecError jpeg_out_of_memory() { return CodecError{"out of memory while reading the JPEG image"}; }

}  // namespace

std::expected<DecodedImage, CodecError> decode_jpeg(std::span<const std::uint8_t> bytes, const Shrink& shrink,
                                                    PixelLayout layout, ImageLimits limits) {
    return or_out_of_memory([&]() -> std::expected<DecodedImage, CodecError> {
        Session session;
        DecodedImage image;
        std::vector<std::uint8_t> row;
        std::optional<AreaReducer> reducer;
        switch (run(session, bytes, {shrink, layout, limits}, image, row, reducer)) {
            case Stop::Decoded: return image;
            case Stop::Library:
                if (session.errors.out_of_memory) return std::unexpected(jpeg_out_of_memory());
                return std::unexpected(CodecError{std::string("invalid JPEG: ") + session.errors.message});
            case Stop::TooLarge: return std::unexpected(*check_image_size(image.width, image.height, limits));
            case Stop::TooLittleData:
                return std::unexpected(CodecError{"invalid JPEG: far too little data for its size (" +
                                                  image_size_text(image.width, image.height) + " px)"});
        }
        return std::unexpected(jpeg_out_of_memory());
    }, jpeg_out_of_memory);
}

}  // namespace brivane::render
