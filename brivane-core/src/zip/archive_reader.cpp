#include "brivane-core/src/zip/archive_reader.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

#include "brivane-core/src/io/capped_read.hpp"
#include "brivane-core/src/io/regular_file.hpp"
#include "brivane-core/src/io/unique_fd.hpp"
#include "brivane-core/src/out_of_memory.hpp"
#include "brivane-core/src/try.hpp"
#include "brivane-core/src/zip/read_ahead.hpp"
#include "brivane-core/src/zip/read_at_source.hpp"
#include "brivane-core/src/zip/zip_handle.hpp"

namespace brivane::zip {
namespace {

ReadError failure(ReadError::Kind kind, std::string entry = {}, io::IoError cause = {}) {
    return ReadError{kind, std::move(entry), std::move(cause)};
}

// When even the entry's name cannot be copied any more, the failure goes without it.
ReadError out_of_memory(std::string_view name = {}) {
    try {
        return failure(ReadError::Kind::OutOfMemory, std::string(name));
    } catch (const std::bad_alloc&) {
        return failure(ReadError::Kind::OutOfMemory);
    }
}

ReadError not_an_archive(int code) {
    if (code == ZIP_ER_MEMORY) return out_of_memory();
    ZipErrorHolder error(code);
    return failure(ReadError::Kind::NotAnArchive, {}, io::IoError::other(zip_message(error.get())));
}

// libzip's failure to open an entry.
ReadError entry_failure(zip_error_t* error, const std::string& name) {
    if (zip_error_code_zip(error) == ZIP_ER_MEMORY) return out_of_memory(name);
    if (is_system_error(error)) return failure(ReadError::Kind::Io, name, zip_io_error(error));
    return failure(ReadError::Kind::UnreadableEntry, name, io::IoError::other(zip_message(error)));
}

// ratio × compressed + allowance, without wrapping around.
std::uint64_t ratio_cap(std::uint64_t compressed, std::uint64_t ratio, std::uint64_t allowance) {
    std::uint64_t cap = 0;
    if (__builtin_mul_overflow(compressed, ratio, &cap) || __builtin_add_overflow(cap, allowance, &cap)) {
        return UINT64_MAX;
    }
    return cap;
}

// A directory that does not read as libzip read it: libzip's own word for it.
ReadError inconsistent() {
    ZipErrorHolder error(ZIP_ER_INCONS);
    return failure(ReadError::Kind::NotAnArchive, {}, io::IoError::other(zip_message(error.get())));
}

ReadAt read_from_bytes(std::span<const std::uint8_t> bytes) {
    return [bytes](std::uint64_t offset, std::span<std::uint8_t> out) {
        if (offset > bytes.size() || out.size() > bytes.size() - offset) return false;
        std::copy_n(bytes.begin() + std::ptrdiff_t(offset), out.size(), out.begin());
        return true;
    };
}

ReadAt read_from_file(int fd) {
    return [fd](std::uint64_t offset, std::span<std::uint8_t> out) {
        while (!out.empty()) {
            const ssize_t n = ::pread(fd, out.data(), out.size(), off_t(offset));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            out = out.subspan(std::size_t(n));
            offset += std::uint64_t(n);
        }
        return true;
    };
}

// The sizes of the entry at `index` as its directory record gives them.
struct EntryStat {
    std::uint64_t declared = 0;    // what it inflates to; 0 when the record does not say
    std::uint64_t compressed = 0;  // 0 when the record does not say
};

// The record of the entry at `index`, whose method must be one the reader inflates.
std::expected<EntryStat, ReadError> entry_stat(zip_t* zip, std::uint64_t index, const std::string& name) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip, index, 0, &stat) != 0) return std::unexpected(entry_failure(zip_get_error(zip), name));
    if ((stat.valid & ZIP_STAT_COMP_METHOD) && stat.comp_method != ZIP_CM_STORE &&
        stat.comp_method != ZIP_CM_DEFLATE) {
        return std::unexpected(failure(ReadError::Kind::UnsupportedMethod, name));
    }
    return EntryStat{(stat.valid & ZIP_STAT_SIZE) ? stat.size : 0,
                     (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : 0};
}

// Every entry's bytes are its own. The extents come from the directory libzip
// read: the same number of records, each with the sizes libzip has for it.
std::expected<void, ReadError> entries_apart(zip_t* zip, const ReadAt& read_at, std::uint64_t size) {
    const auto count = std::uint64_t(zip_get_num_entries(zip, 0));
    const auto libzips = [&](std::span<const EntryExtent> extents) {
        if (extents.size() != count) return false;
        for (std::uint64_t i = 0; i < count; ++i) {
            zip_stat_t stat;
            zip_stat_init(&stat);
            if (zip_stat_index(zip, i, 0, &stat) != 0 ||
                ((stat.valid & ZIP_STAT_COMP_SIZE) && stat.comp_size != extents[i].compressed_size) ||
                ((stat.valid & ZIP_STAT_SIZE) && stat.size != extents[i].size)) {
                return false;
            }
        }
        return true;
    };
    const std::optional<std::vector<EntryExtent>> extents = entry_extents(read_at, size, libzips);
    if (!extents) return std::unexpected(inconsistent());
    if (const std::optional<std::size_t> shared = overlapping_entry(*extents)) {
        const char* name = zip_get_name(zip, *shared, 0);
        return std::unexpected(failure(ReadError::Kind::OverlappingEntries, name ? name : ""));
    }
    return {};
}

// What `read` returns, or OutOfMemory for an allocation that failed on the way.
template <class Read>
auto without_bad_alloc(std::string_view name, Read read) -> decltype(read()) {
    return or_out_of_memory(read, [name] { return out_of_memory(name); });
}

// The failure of a read stopped at min(max_bytes, the budget left, `by_ratio`)
// before the entry's end, or none when the entry is merely over `max_bytes`.
std::optional<ReadError> stopped_early(const std::string& name, const EntryCaps& caps, std::uint64_t by_ratio) {
    if (by_ratio < std::min(caps.max_bytes, caps.bytes_left)) return failure(ReadError::Kind::RatioTooHigh, name);
    if (caps.max_bytes <= caps.bytes_left) return std::nullopt;
    return failure(ReadError::Kind::ArchiveTooLarge, name);
}

// Inflates the entry up to its cap (oversized past it); the budget may stop it
// first, with ArchiveTooLarge, and so may the ratio limit, with RatioTooHigh.
std::expected<CappedEntry, ReadError> inflate(zip_t* zip, std::uint64_t index, const std::string& name,
                                              const EntryCaps& caps) {
    // The directory's record: libzip reads the data by its method and compressed
    // size; the uncompressed size is only a hint, the real one shows as the data is
    // inflated.
    const EntryStat stat = BRIVANE_TRY(entry_stat(zip, index, name));

    ZipFile file(zip_fopen_index(zip, index, 0));
    if (!file) return std::unexpected(entry_failure(zip_get_error(zip), name));

    const std::uint64_t by_ratio = ratio_cap(stat.compressed, caps.ratio, caps.ratio_allowance);
    auto read_chunk = [&](std::span<std::uint8_t> buffer) -> std::int64_t {
        return zip_fread(file.get(), buffer.data(), buffer.size());
    };
    // The entry's room is taken at once when the file holds at least half of it
    // compressed (a picture, stored or barely deflated): grown by doubling, a
    // large one would be held twice while it is copied.
    const std::uint64_t backed = std::max(io::default_first_reserve, std::min(stat.compressed, UINT64_MAX / 2) * 2);
    auto read = io::read_capped(read_chunk, std::min({caps.max_bytes, caps.bytes_left, by_ratio}), stat.declared,
                                backed);
    switch (read.outcome) {
        case io::CappedRead::Outcome::Complete: break;
        case io::CappedRead::Outcome::TooLarge:
            if (std::optional<ReadError> error = stopped_early(name, caps, by_ratio)) {
                return std::unexpected(std::move(*error));
            }
            return CappedEntry{{}, true};
        case io::CappedRead::Outcome::OutOfMemory: return std::unexpected(out_of_memory(name));
        case io::CappedRead::Outcome::Failed: {
            zip_error_t* error = zip_file_get_error(file.get());
            if (zip_error_code_zip(error) == ZIP_ER_MEMORY) return std::unexpected(out_of_memory(name));
            return std::unexpected(failure(ReadError::Kind::Io, name, zip_io_error(error)));
        }
    }
    return CappedEntry{std::move(read.bytes), false};
}

// Whether the record says the entry is stored, its data the entry itself: read
// ahead, it can take no more than its compressed size.
bool stored_as_is(zip_t* zip, std::uint64_t index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    constexpr zip_uint64_t sizes = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD;
    return zip_stat_index(zip, index, 0, &stat) == 0 && (stat.valid & sizes) == sizes &&
           stat.comp_method == ZIP_CM_STORE && stat.size == stat.comp_size;
}

}  // namespace

struct ArchiveReader::Archive {
    ZipArchive zip;
    io::UniqueFd fd;  // the file's, read by position, when the archive is a file
    ReadAt read_at;   // the archive's bytes, for the directory and for more handles
    std::uint64_t size = 0;
};

ArchiveReader::ArchiveReader(std::unique_ptr<Archive> archive, const ReadLimits& limits)
    : archive_(std::move(archive)),
      bytes_left_(limits.max_total_bytes),
      max_compression_ratio_(limits.max_compression_ratio),
      ratio_allowance_bytes_(limits.ratio_allowance_bytes) {}
ArchiveReader::ArchiveReader(ArchiveReader&&) noexcept = default;
ArchiveReader& ArchiveReader::operator=(ArchiveReader&&) noexcept = default;
ArchiveReader::~ArchiveReader() = default;

std::expected<ArchiveReader, ReadError> ArchiveReader::open(const std::filesystem::path& path,
                                                            const ReadLimits& limits) {
    return without_bad_alloc({}, [&]() -> std::expected<ArchiveReader, ReadError> {
        auto file = BRIVANE_TRY_MAP(io::open_regular_file(path), [](io::IoError cause) {
            return failure(ReadError::Kind::Io, {}, std::move(cause));
        });
        // libzip takes an empty file for an empty archive.
        if (file.size == 0) return std::unexpected(not_an_archive(ZIP_ER_NOZIP));
        // libzip reads through a stream of its own; the directory is read again
        // through this descriptor, by position.
        io::UniqueFd own(::fcntl(file.fd.get(), F_DUPFD_CLOEXEC, 0));
        if (!own) return std::unexpected(failure(ReadError::Kind::Io, {}, io::IoError::from_errno(errno)));
        int code = 0;
        ZipArchive zip(zip_fdopen(file.fd.get(), 0, &code));
        if (!zip) return std::unexpected(not_an_archive(code));  // the descriptor is still ours to close
        file.fd.release();  // closed by libzip, which has its own copy
        const int fd = own.get();
        return take(std::make_unique<Archive>(Archive{std::move(zip), std::move(own), read_from_file(fd), file.size}),
                    limits);
    });
}

std::expected<ArchiveReader, ReadError> ArchiveReader::open_bytes(std::span<const std::uint8_t> bytes,
                                                                  const ReadLimits& limits) {
    return without_bad_alloc({}, [&]() -> std::expected<ArchiveReader, ReadError> {
        // libzip takes empty bytes for an empty archive.
        if (bytes.empty()) return std::unexpected(not_an_archive(ZIP_ER_NOZIP));
        ZipErrorHolder error;
        ZipSource source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, error.get()));
        if (!source) return std::unexpected(failure(ReadError::Kind::Io, {}, zip_io_error(error.get())));
        ZipArchive zip(zip_open_from_source(source.get(), ZIP_RDONLY, error.get()));
        if (!zip) {
            if (zip_error_code_zip(error.get()) == ZIP_ER_MEMORY) return std::unexpected(out_of_memory());
            return std::unexpected(
                failure(ReadError::Kind::NotAnArchive, {}, io::IoError::other(zip_message(error.get()))));
        }
        source.release();  // the archive owns it now
        return take(std::make_unique<Archive>(Archive{std::move(zip), {}, read_from_bytes(bytes), bytes.size()}),
                    limits);
    });
}

std::expected<ArchiveReader, ReadError> ArchiveReader::take(std::unique_ptr<Archive> archive,
                                                            const ReadLimits& limits) {
    const auto count = std::uint64_t(zip_get_num_entries(archive->zip.get(), 0));
    if (count > limits.max_entries) {
        ReadError error = failure(ReadError::Kind::TooManyEntries);
        error.entry_count = count;
        return std::unexpected(std::move(error));
    }
    BRIVANE_TRY(entries_apart(archive->zip.get(), archive->read_at, archive->size));
    return ArchiveReader(std::move(archive), limits);
}

std::uint64_t ArchiveReader::entry_count() const { return std::uint64_t(zip_get_num_entries(archive_->zip.get(), 0)); }

std::optional<std::string_view> ArchiveReader::entry_name(std::uint64_t index) const {
    const char* name = zip_get_name(archive_->zip.get(), index, 0);
    if (!name) return std::nullopt;
    return name;
}

std::uint64_t ArchiveReader::declared_size(std::uint64_t index) const {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_->zip.get(), index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) return stat.size;
    return 0;
}

std::expected<std::vector<std::uint8_t>, ReadError> ArchiveReader::read(const std::string& name,
                                                                        std::uint64_t max_bytes) {
    return without_bad_alloc(name, [&]() -> std::expected<std::vector<std::uint8_t>, ReadError> {
        zip_int64_t index = zip_name_locate(archive_->zip.get(), name.c_str(), 0);
        if (index < 0) return std::unexpected(failure(ReadError::Kind::EntryNotFound, name));
        return read_entry(zip_uint64_t(index), name, max_bytes);
    });
}

std::expected<std::vector<std::uint8_t>, ReadError> ArchiveReader::read_at(std::uint64_t index,
                                                                           std::uint64_t max_bytes) {
    const std::string_view name = entry_name(index).value_or("");
    return without_bad_alloc(name, [&] { return read_entry(index, std::string(name), max_bytes); });
}

std::expected<CappedEntry, ReadError> ArchiveReader::read_at_most(std::uint64_t index, std::uint64_t max_bytes) {
    if (declared_size(index) > max_bytes) return CappedEntry{{}, true};
    const std::string_view name = entry_name(index).value_or("");
    return without_bad_alloc(name, [&]() -> std::expected<CappedEntry, ReadError> {
        auto entry = BRIVANE_TRY(inflate(index, std::string(name), max_bytes));
        // What was inflated up to the cap was read all the same.
        if (entry.oversized) bytes_left_ -= max_bytes;
        return entry;
    });
}

std::expected<std::optional<std::uint64_t>, ReadError> ArchiveReader::judge_at(std::uint64_t index,
                                                                             std::uint64_t max_bytes) {
    const std::string_view name = entry_name(index).value_or("");
    return without_bad_alloc(name, [&]() -> std::expected<std::optional<std::uint64_t>, ReadError> {
        const std::string entry(name);
        const EntryStat stat = BRIVANE_TRY(entry_stat(archive_->zip.get(), index, entry));
        if (stat.declared > max_bytes) return std::nullopt;
        const std::uint64_t by_ratio = ratio_cap(stat.compressed, max_compression_ratio_, ratio_allowance_bytes_);
        if (stat.declared > std::min({max_bytes, bytes_left_, by_ratio})) {
            // Within max_bytes, so the read stops at the ratio limit or the budget.
            return std::unexpected(stopped_early(entry, caps(max_bytes), by_ratio).value());
        }
        bytes_left_ -= stat.declared;
        return stat.declared;
    });
}

EntryCaps ArchiveReader::caps(std::uint64_t max_bytes) const {
    return {max_bytes, bytes_left_, max_compression_ratio_, ratio_allowance_bytes_};
}

std::expected<std::vector<std::uint8_t>, ReadError> ArchiveReader::read_entry(std::uint64_t index,
                                                                              const std::string& name,
                                                                              std::uint64_t max_bytes) {
    auto entry = BRIVANE_TRY(inflate(index, name, max_bytes));
    if (entry.oversized) return std::unexpected(failure(ReadError::Kind::EntryTooLarge, name));
    return std::move(entry.bytes);
}

std::expected<CappedEntry, ReadError> ArchiveReader::inflate(std::uint64_t index, const std::string& name,
                                                             std::uint64_t max_bytes) {
    auto entry = BRIVANE_TRY(zip::inflate(archive_->zip.get(), index, name, caps(max_bytes)));
    if (!entry.oversized) bytes_left_ -= entry.bytes.size();
    return entry;
}

std::expected<std::vector<std::vector<std::uint8_t>>, ReadError> ArchiveReader::read_all_at(
    std::span<const std::uint64_t> indices, std::uint64_t max_bytes) {
    return without_bad_alloc({}, [&]() -> std::expected<std::vector<std::vector<std::uint8_t>>, ReadError> {
        const std::vector<AheadEntry> ahead = plan_ahead(indices, max_bytes);
        const auto open_handle = [this] { return open_read_at(archive_->read_at, archive_->size); };
        const EntryCaps base = caps(max_bytes);
        const auto read_one = [&base](zip_t* zip, const AheadEntry& entry) -> std::optional<EntryBytes> {
            EntryCaps bounds = base;
            bounds.bytes_left = entry.bytes_left;
            auto read = zip::inflate(zip, entry.index, {}, bounds);
            if (!read || read->oversized) return std::nullopt;
            return std::move(read->bytes);
        };
        std::vector<std::optional<EntryBytes>> slots = read_ahead(ahead, open_handle, read_one);

        std::vector<std::vector<std::uint8_t>> entries;
        entries.reserve(indices.size());
        std::size_t next = 0;  // of `ahead`
        for (std::size_t position = 0; position < indices.size(); ++position) {
            const bool was_ahead = next < ahead.size() && ahead[next].position == position;
            // Read ahead with the budget this turn finds: the same bytes as its own read.
            if (was_ahead && slots[next] && ahead[next].bytes_left == bytes_left_) {
                bytes_left_ -= slots[next]->size();
                entries.push_back(std::move(*slots[next]));
            } else {
                entries.push_back(BRIVANE_TRY(read_at(indices[position], max_bytes)));
            }
            if (was_ahead) slots[next++].reset();
        }
        return entries;
    });
}

std::vector<AheadEntry> ArchiveReader::plan_ahead(std::span<const std::uint64_t> indices,
                                                  std::uint64_t max_bytes) const {
    std::vector<AheadEntry> ahead;
    zip_t* zip = archive_->zip.get();
    std::uint64_t bytes_left = bytes_left_;
    for (std::size_t position = 0; position < indices.size(); ++position) {
        const std::uint64_t index = indices[position];
        const auto stat = entry_stat(zip, index, {});
        if (!stat) break;
        const std::uint64_t by_ratio = ratio_cap(stat->compressed, max_compression_ratio_, ratio_allowance_bytes_);
        // Past here the reads stop, or their sizes cannot be foretold.
        if (stat->declared > std::min({max_bytes, bytes_left, by_ratio})) break;
        if (stored_as_is(zip, index)) ahead.push_back({position, index, bytes_left});
        bytes_left -= stat->declared;
    }
    return ahead;
}

}  // namespace brivane::zip
