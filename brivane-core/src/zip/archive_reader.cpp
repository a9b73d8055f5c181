#include "brivane-core/src/zip/archive_reader.hpp"

#include <algorithm>

#include "brivane-core/src/io/capped_read.hpp"
#include "brivane-core/src/io/regular_file.hpp"
#include "brivane-core/src/zip/zip_handle.hpp"

namespace brivane::zip {
namespace {

ReadError failure(ReadError::Kind kind, std::string entry = {}, io::IoError cause = {}) {
    return ReadError{kind, std::move(entry), std::move(cause)};
}

ReadError not_an_archive(int code) {
    ZipErrorHolder error(code);
    return failure(ReadError::Kind::NotAnArchive, {}, io::IoError::other(zip_message(error.get())));
}

}  // namespace

struct ArchiveReader::Archive {
    ZipArchive zip;
};

ArchiveReader::ArchiveReader(std::unique_ptr<Archive> archive, std::uint64_t budget)
    : archive_(std::move(archive)), bytes_left_(budget) {}
ArchiveReader::ArchiveReader(ArchiveReader&&) noexcept = default;
ArchiveReader& ArchiveReader::operator=(ArchiveReader&&) noexcept = default;
ArchiveReader::~ArchiveReader() = default;

std::expected<ArchiveReader, ReadError> ArchiveReader::open(const std::filesystem::path& path,
                                                            const ReadLimits& limits) {
    auto file = io::open_regular_file(path);
    if (!file) return std::unexpected(failure(ReadError::Kind::Io, {}, std::move(file.error())));
    // libzip takes an empty file for an empty archive.
    if (file->size == 0) return std::unexpected(not_an_archive(ZIP_ER_NOZIP));
    int code = 0;
    ZipArchive zip(zip_fdopen(file->fd.get(), 0, &code));
    if (!zip) return std::unexpected(not_an_archive(code));  // the descriptor is still ours to close
    file->fd.release();  // closed by libzip, which has its own copy
    if (std::uint64_t(zip_get_num_entries(zip.get(), 0)) > limits.max_entries) {
        return std::unexpected(failure(ReadError::Kind::TooManyEntries));
    }
    return ArchiveReader(std::make_unique<Archive>(std::move(zip)), limits.max_total_bytes);
}

std::uint64_t ArchiveReader::entry_count() const { return std::uint64_t(zip_get_num_entries(archive_->zip.get(), 0)); }

std::optional<std::string_view> ArchiveReader::entry_name(std::uint64_t index) const {
    const char* name = zip_get_name(archive_->zip.get(), index, 0);
    if (!name) return std::nullopt;
    return name;
}

std::expected<std::vector<std::uint8_t>, ReadError> ArchiveReader::read(const std::string& name,
                                                                        std::uint64_t max_bytes) {
    zip_int64_t index = zip_name_locate(archive_->zip.get(), name.c_str(), 0);
    if (index < 0) return std::unexpected(failure(ReadError::Kind::EntryNotFound, name));
    return read_entry(zip_uint64_t(index), name, max_bytes);
}

std::expected<std::vector<std::uint8_t>, ReadError> ArchiveReader::read_at(std::uint64_t index,
                                                                           std::uint64_t max_bytes) {
    return read_entry(index, std::string(entry_name(index).value_or("")), max_bytes);
}

std::expected<std::vector<std::uint8_t>, ReadError> ArchiveReader::read_entry(std::uint64_t index,
                                                                              const std::string& name,
                                                                              std::uint64_t max_bytes) {
    zip_t* zip = archive_->zip.get();
    ZipFile file(zip_fopen_index(zip, index, 0));
    if (!file) {
        zip_error_t* error = zip_get_error(zip);
        if (is_system_error(error)) return std::unexpected(failure(ReadError::Kind::Io, name, zip_io_error(error)));
        return std::unexpected(
            failure(ReadError::Kind::UnreadableEntry, name, io::IoError::other(zip_message(error))));
    }

    // Only a hint: the real size shows as the data is inflated.
    zip_stat_t stat;
    zip_stat_init(&stat);
    std::uint64_t declared = 0;
    if (zip_stat_index(zip, index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) declared = stat.size;

    auto read_chunk = [&](std::span<std::uint8_t> buffer) -> std::int64_t {
        return zip_fread(file.get(), buffer.data(), buffer.size());
    };
    auto read = io::read_capped(read_chunk, std::min(max_bytes, bytes_left_), declared);
    switch (read.outcome) {
        case io::CappedRead::Outcome::Complete: break;
        case io::CappedRead::Outcome::TooLarge:
            return std::unexpected(failure(
                max_bytes <= bytes_left_ ? ReadError::Kind::EntryTooLarge : ReadError::Kind::ArchiveTooLarge, name));
        case io::CappedRead::Outcome::Failed:
            return std::unexpected(failure(ReadError::Kind::Io, name, zip_io_error(zip_file_get_error(file.get()))));
    }
    bytes_left_ -= read.bytes.size();
    return std::move(read.bytes);
}

}  // namespace brivane::zip
