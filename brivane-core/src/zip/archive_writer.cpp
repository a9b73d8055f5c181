#include "brivane-core/src/zip/archive_writer.hpp"

#include <libdeflate.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>

#include "brivane-core/src/try.hpp"
#include "brivane-core/src/zip/zip_handle.hpp"

namespace brivane::zip {
namespace {

constexpr zip_uint32_t unix_regular_file_0644 = 0100644u << 16;
constexpr std::size_t copy_chunk = std::size_t(1) << 20;

zip_uint16_t dos_time(const EntryTime& time) {
    return zip_uint16_t(time.hour << 11 | time.minute << 5 | time.second / 2);
}

zip_uint16_t dos_date(const EntryTime& time) {
    return zip_uint16_t((time.year - 1980) << 9 | time.month << 5 | time.day);
}

struct CompressorFree {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};
using Compressor = std::unique_ptr<libdeflate_compressor, CompressorFree>;

// One entry's data as libzip takes it: deflated when libzip opens it, dropped when
// it closes it, and declared deflated with its CRC and size, so that libzip writes
// it as it is. libdeflate compresses about twice as fast as the zlib that libzip
// would call, at the same default level, which is most of the time of an archive
// of pictures.
class DeflatedEntry {
public:
    DeflatedEntry(std::span<const std::uint8_t> bytes, libdeflate_compressor* compressor)
        : bytes_(bytes),
          compressor_(compressor),
          crc_(std::uint32_t(libdeflate_crc32(0, bytes.data(), bytes.size()))) {
        zip_error_init(&error_);
    }
    DeflatedEntry(const DeflatedEntry&) = delete;
    DeflatedEntry& operator=(const DeflatedEntry&) = delete;
    ~DeflatedEntry() { zip_error_fini(&error_); }

    static zip_int64_t callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
        return static_cast<DeflatedEntry*>(state)->serve(data, length, command);
    }

private:
    zip_int64_t serve(void* data, zip_uint64_t length, zip_source_cmd_t command) {
        switch (command) {
            case ZIP_SOURCE_OPEN: {
                // Not zeroed: the compressor writes what is read. No exception may
                // cross libzip, so a failed allocation is libzip's memory error.
                const std::size_t bound = libdeflate_deflate_compress_bound(compressor_, bytes_.size());
                deflated_.reset(new (std::nothrow) std::uint8_t[bound]);
                if (!deflated_) return fail(ZIP_ER_MEMORY);
                deflated_size_ =
                    libdeflate_deflate_compress(compressor_, bytes_.data(), bytes_.size(), deflated_.get(), bound);
                if (deflated_size_ == 0) return fail(ZIP_ER_INTERNAL);
                read_ = 0;
                return 0;
            }
            case ZIP_SOURCE_READ: {
                const std::size_t n = std::min<std::size_t>(std::size_t(length), deflated_size_ - read_);
                std::memcpy(data, deflated_.get() + read_, n);
                read_ += n;
                return zip_int64_t(n);
            }
            case ZIP_SOURCE_CLOSE:
                deflated_.reset();
                deflated_size_ = 0;
                return 0;
            case ZIP_SOURCE_STAT: {
                auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &error_);
                if (!stat) return -1;
                zip_stat_init(stat);
                stat->valid = ZIP_STAT_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD;
                stat->size = bytes_.size();
                stat->crc = crc_;
                stat->comp_method = ZIP_CM_DEFLATE;
                return sizeof(zip_stat_t);
            }
            case ZIP_SOURCE_ERROR: return zip_error_to_data(&error_, data, length);
            case ZIP_SOURCE_FREE: return 0;  // the writer owns the entry
            case ZIP_SOURCE_SUPPORTS:
                return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                      ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
            default: return fail(ZIP_ER_OPNOTSUPP);
        }
    }

    zip_int64_t fail(int code) {
        zip_error_set(&error_, code, 0);
        return -1;
    }

    std::span<const std::uint8_t> bytes_;
    libdeflate_compressor* compressor_;
    std::uint32_t crc_;
    std::unique_ptr<std::uint8_t[]> deflated_;
    std::size_t deflated_size_ = 0;
    std::size_t read_ = 0;
    zip_error_t error_;
};

std::expected<void, io::IoError> add_entry(zip_t* archive, const std::string& name, DeflatedEntry& entry,
                                           const EntryTime& time) {
    ZipErrorHolder error;
    ZipSource data(zip_source_function_create(&DeflatedEntry::callback, &entry, error.get()));
    if (!data) return std::unexpected(zip_io_error(error.get()));
    zip_int64_t index = zip_file_add(archive, name.c_str(), data.get(), ZIP_FL_ENC_UTF_8);
    if (index < 0) return std::unexpected(zip_io_error(zip_get_error(archive)));
    data.release();  // the archive owns it now

    const auto i = zip_uint64_t(index);
    // The DOS fields directly: zip_file_set_mtime would go through the local time zone.
    if (zip_file_set_dostime(archive, i, dos_time(time), dos_date(time), 0) != 0 ||
        zip_file_set_external_attributes(archive, i, 0, ZIP_OPSYS_UNIX, unix_regular_file_0644) != 0) {
        return std::unexpected(zip_io_error(zip_get_error(archive)));
    }
    return {};
}

std::expected<std::vector<std::uint8_t>, io::IoError> copy_out(zip_source_t* source) {
    if (zip_source_open(source) != 0) return std::unexpected(zip_io_error(zip_source_error(source)));
    std::vector<std::uint8_t> bytes;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(source, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) bytes.reserve(std::size_t(stat.size));
    std::vector<std::uint8_t> chunk(copy_chunk);
    std::expected<std::vector<std::uint8_t>, io::IoError> result;
    for (;;) {
        zip_int64_t n = zip_source_read(source, chunk.data(), chunk.size());
        if (n < 0) {
            result = std::unexpected(zip_io_error(zip_source_error(source)));
            break;
        }
        if (n == 0) {
            result = std::move(bytes);
            break;
        }
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + std::ptrdiff_t(n));
    }
    zip_source_close(source);
    return result;
}

}  // namespace

std::expected<std::vector<std::uint8_t>, io::IoError> write_archive(std::span<const ArchiveEntry> entries,
                                                                    const EntryTime& time) {
    // libdeflate's default level, zlib's too.
    constexpr int default_level = 6;
    const Compressor compressor(libdeflate_alloc_compressor(default_level));
    if (!compressor) return std::unexpected(io::IoError::from_errno(ENOMEM));
    // Read by libzip until the archive is closed or discarded, so declared before it
    // and never moved.
    std::vector<std::unique_ptr<DeflatedEntry>> sources;
    sources.reserve(entries.size());

    // libzip's own file output would write to a temporary file of a random name;
    // the archive is built in a memory source instead and copied out.
    ZipErrorHolder error;
    ZipSource buffer(zip_source_buffer_create(nullptr, 0, 0, error.get()));
    if (!buffer) return std::unexpected(zip_io_error(error.get()));
    ZipArchive archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, error.get()));
    if (!archive) return std::unexpected(zip_io_error(error.get()));
    zip_source_keep(buffer.get());  // one reference for the archive, one for reading the result

    for (const ArchiveEntry& entry : entries) {
        sources.push_back(std::make_unique<DeflatedEntry>(entry.bytes, compressor.get()));
        BRIVANE_TRY(add_entry(archive.get(), entry.name, *sources.back(), time));
    }
    // Compression runs here.
    if (zip_close(archive.get()) != 0) return std::unexpected(zip_io_error(zip_get_error(archive.get())));
    archive.release();  // closed and freed by zip_close
    return copy_out(buffer.get());
}

}  // namespace brivane::zip
