#include "brivane-core/src/zip/archive_writer.hpp"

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

std::expected<void, io::IoError> add_entry(zip_t* archive, const ArchiveEntry& entry, const EntryTime& time) {
    ZipErrorHolder error;
    // Not copied: libzip reads the bytes when the archive is closed.
    ZipSource data(zip_source_buffer_create(entry.bytes.data(), entry.bytes.size(), 0, error.get()));
    if (!data) return std::unexpected(zip_io_error(error.get()));
    zip_int64_t index = zip_file_add(archive, entry.name.c_str(), data.get(), ZIP_FL_ENC_UTF_8);
    if (index < 0) return std::unexpected(zip_io_error(zip_get_error(archive)));
    data.release();  // the archive owns it now

    const auto i = zip_uint64_t(index);
    // The DOS fields directly: zip_file_set_mtime would go through the local time zone.
    if (zip_file_set_dostime(archive, i, dos_time(time), dos_date(time), 0) != 0 ||
        zip_set_file_compression(archive, i, ZIP_CM_DEFLATE, 6) != 0 ||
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
    // libzip's own file output would write to a temporary file of a random name;
    // the archive is built in a memory source instead and copied out.
    ZipErrorHolder error;
    ZipSource buffer(zip_source_buffer_create(nullptr, 0, 0, error.get()));
    if (!buffer) return std::unexpected(zip_io_error(error.get()));
    ZipArchive archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, error.get()));
    if (!archive) return std::unexpected(zip_io_error(error.get()));
    zip_source_keep(buffer.get());  // one reference for the archive, one for reading the result

    for (const ArchiveEntry& entry : entries) BRIVANE_TRY(add_entry(archive.get(), entry, time));
    // Compression runs here.
    if (zip_close(archive.get()) != 0) return std::unexpected(zip_io_error(zip_get_error(archive.get())));
    archive.release();  // closed and freed by zip_close
    return copy_out(buffer.get());
}

}  // namespace brivane::zip
