#include "brivane-core/src/bundle/write_bundle.hpp"

#include <vector>

#include "brivane-core/src/bundle/zip_handle.hpp"

namespace brivane::bundle {
namespace {

constexpr zip_uint16_t dos_time_midnight = 0;
constexpr zip_uint16_t dos_date_1980_01_01 = (0 << 9) | (1 << 5) | 1;
constexpr zip_uint32_t unix_regular_file_0644 = 0100644u << 16;
constexpr std::size_t copy_chunk = std::size_t(1) << 20;

std::expected<void, IoError> add_entry(zip_t* archive, const BundleEntry& entry) {
    ZipErrorHolder error;
    // Not copied: libzip reads the bytes when the archive is closed.
    ZipSource data(zip_source_buffer_create(entry.bytes.data(), entry.bytes.size(), 0, error.get()));
    if (!data) return std::unexpected(zip_io_error(error.get()));
    zip_int64_t index = zip_file_add(archive, entry.name.c_str(), data.get(), ZIP_FL_ENC_UTF_8);
    if (index < 0) return std::unexpected(zip_io_error(zip_get_error(archive)));
    data.release();  // the archive owns it now

    const auto i = zip_uint64_t(index);
    // The DOS fields directly: zip_file_set_mtime would go through the local time zone.
    if (zip_file_set_dostime(archive, i, dos_time_midnight, dos_date_1980_01_01, 0) != 0 ||
        zip_set_file_compression(archive, i, ZIP_CM_DEFLATE, 6) != 0 ||
        zip_file_set_external_attributes(archive, i, 0, ZIP_OPSYS_UNIX, unix_regular_file_0644) != 0) {
        return std::unexpected(zip_io_error(zip_get_error(archive)));
    }
    return {};
}

std::expected<void, IoError> copy_out(zip_source_t* source, FileSink& out) {
    if (zip_source_open(source) != 0) return std::unexpected(zip_io_error(zip_source_error(source)));
    std::vector<std::uint8_t> chunk(copy_chunk);
    std::expected<void, IoError> result;
    for (;;) {
        zip_int64_t n = zip_source_read(source, chunk.data(), chunk.size());
        if (n < 0) {
            result = std::unexpected(zip_io_error(zip_source_error(source)));
            break;
        }
        if (n == 0) break;
        result = out.write(std::span(chunk).first(std::size_t(n)));
        if (!result) break;
    }
    zip_source_close(source);
    return result;
}

}  // namespace

std::expected<void, IoError> write_bundle(std::span<const BundleEntry> entries, FileSink& out) {
    // libzip's own file output would write to a temporary file of a random name;
    // the archive is built in a memory source instead and copied out.
    ZipErrorHolder error;
    ZipSource buffer(zip_source_buffer_create(nullptr, 0, 0, error.get()));
    if (!buffer) return std::unexpected(zip_io_error(error.get()));
    ZipArchive archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, error.get()));
    if (!archive) return std::unexpected(zip_io_error(error.get()));
    zip_source_keep(buffer.get());  // one reference for the archive, one for reading the result

    for (const BundleEntry& entry : entries) {
        if (auto added = add_entry(archive.get(), entry); !added) return added;
    }
    // Compression runs here.
    if (zip_close(archive.get()) != 0) return std::unexpected(zip_io_error(zip_get_error(archive.get())));
    archive.release();  // closed and freed by zip_close
    return copy_out(buffer.get(), out);
}

}  // namespace brivane::bundle
