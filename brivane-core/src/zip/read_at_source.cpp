/*
 * Lets libzip open an archive through a positioned read function. open_read_at allocates the state
 * of one source, and libzip then drives it by sending commands to the callback. The position lives
 * in that state, so handles opened separately do not disturb each other.
 */
#include "brivane-core/src/zip/read_at_source.hpp"

#include <cerrno>
#include <new>
#include <span>

namespace brivane::zip {
namespace {

struct Source {
    // Held by reference, not copied, so the caller's function must outlast the source.
    const ReadAt& read_at;
    std::uint64_t size;
    std::uint64_t position = 0;
    zip_error_t error;
};

// Records the error before returning -1, since libzip fetches the details afterwards with
// ZIP_SOURCE_ERROR.
zip_int64_t fail(Source& source, int zip_code, int system_code = 0) {
    zip_error_set(&source.error, zip_code, system_code);
    return -1;
}

zip_int64_t command(void* user, void* data, zip_uint64_t length, zip_source_cmd_t cmd) {
    auto& source = *static_cast<Source*>(user);
    switch (cmd) {
        case ZIP_SOURCE_OPEN: source.position = 0; return 0;
        case ZIP_SOURCE_CLOSE: return 0;
        case ZIP_SOURCE_READ: {
            // The subtraction relies on position never passing size, which the seek below keeps.
            // With size 1000 and position 990, a request for 64 bytes gives 10, and the next gives
            // 0, meaning the end.
            const std::uint64_t count = std::min<std::uint64_t>(length, source.size - source.position);
            if (!source.read_at(source.position, std::span(static_cast<std::uint8_t*>(data), count))) {
                return fail(source, ZIP_ER_READ, EIO);
            }
            source.position += count;
            return zip_int64_t(count);
        }
        case ZIP_SOURCE_STAT: {
            auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &source.error);
            if (!stat) return -1;
            zip_stat_init(stat);
            stat->size = source.size;
            stat->valid |= ZIP_STAT_SIZE;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_SEEK: {
            // Gives a negative result for a target outside 0 to size, leaving the position
            // unchanged.
            const zip_int64_t to = zip_source_seek_compute_offset(source.position, source.size, data, length,
                                                                  &source.error);
            if (to < 0) return -1;
            source.position = zip_uint64_t(to);
            return 0;
        }
        case ZIP_SOURCE_TELL: return zip_int64_t(source.position);
        case ZIP_SOURCE_ERROR: return zip_error_to_data(&source.error, data, length);
        // Ends the state's life; nothing may use `source` after this command.
        case ZIP_SOURCE_FREE:
            zip_error_fini(&source.error);
            delete &source;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            // Must match the cases handled above; the -1 ends the variable argument list.
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                                  ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS, -1);
        default: return fail(source, ZIP_ER_OPNOTSUPP);
    }
}

}  // namespace

ZipArchive open_read_at(const ReadAt& read_at, std::uint64_t size) {
    auto* state = new (std::nothrow) Source{read_at, size, 0, {}};
    if (!state) return nullptr;
    zip_error_init(&state->error);
    ZipErrorHolder error;
    ZipSource source(zip_source_function_create(command, state, error.get()));
    // No source exists to send ZIP_SOURCE_FREE, so the state is freed by hand. Once creation
    // succeeds, freeing the source frees the state.
    if (!source) {
        zip_error_fini(&state->error);
        delete state;
        return nullptr;
    }
    ZipArchive archive(zip_open_from_source(source.get(), ZIP_RDONLY, error.get()));
    // Without the release both owners would free the source. After a failed open it stays here and
    // is freed on return.
    if (archive) source.release();  // the archive owns it now
    return archive;
}

}  // namespace brivane::zip
