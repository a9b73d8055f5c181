#include "brivane-render/src/codec/jpeg_decoder.hpp"

// libjpeg's headers need FILE and size_t declared first.
#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

#include <string>

#include "brivane-core/src/out_of_memory.hpp"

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

// Everything libjpeg may jump out of runs here, in a frame that holds nothing to
// destroy: a jump leaves only the caller's `session` and `image` to look at.
// `image.rgba` grows a row at a time inside room reserved once, so that a file
// refused early has touched little memory. Throws std::bad_alloc when that room
// cannot be had.
Stop run(Session& session, std::span<const std::uint8_t> bytes, std::uint64_t max_pixels, DecodedImage& image) {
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
    if (check_image_size(image.width, image.height, max_pixels)) return Stop::TooLarge;
    if (pixels > max_pixels_per_data_byte * cinfo.src->bytes_in_buffer) return Stop::TooLittleData;

    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);

    const std::size_t stride = std::size_t(image.width) * 4;
    image.rgba.reserve(stride * image.height);
    while (cinfo.output_scanline < cinfo.output_height) {
        image.rgba.resize(image.rgba.size() + stride);
        JSAMPROW row = image.rgba.data() + image.rgba.size() - stride;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    // Reads on to the end of the file, where a damaged last scan shows.
    jpeg_finish_decompress(&cinfo);
    return Stop::Decoded;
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

CodecError jpeg_out_of_memory() { return CodecError{"out of memory while reading the JPEG image"}; }

}  // namespace

std::expected<DecodedImage, CodecError> decode_jpeg(std::span<const std::uint8_t> bytes, std::uint64_t max_pixels) {
    return or_out_of_memory([&]() -> std::expected<DecodedImage, CodecError> {
        Session session;
        DecodedImage image;
        switch (run(session, bytes, max_pixels, image)) {
            case Stop::Decoded: break;
            case Stop::Library:
                if (session.errors.out_of_memory) return std::unexpected(jpeg_out_of_memory());
                return std::unexpected(CodecError{std::string("invalid JPEG: ") + session.errors.message});
            case Stop::TooLarge: return std::unexpected(*check_image_size(image.width, image.height, max_pixels));
            case Stop::TooLittleData:
                return std::unexpected(CodecError{"invalid JPEG: far too little data for its size (" +
                                                  image_size_text(image.width, image.height) + " px)"});
        }
        // Adobe's CMYK files, the common kind, store the channels inverted and say
        // so with their APP14 marker.
        if (session.cinfo.out_color_space == JCS_CMYK) cmyk_to_rgba(image.rgba, session.cinfo.saw_Adobe_marker);
        return image;
    }, jpeg_out_of_memory);
}

}  // namespace brivane::render
