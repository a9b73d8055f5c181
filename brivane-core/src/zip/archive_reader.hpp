#pragma once
// Reading the entries of a ZIP archive under caps: a small crafted file must not
// exhaust memory, and libzip does not hold an entry to the size it declares, so
// every byte is counted as it is inflated.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brivane-core/src/io/io_error.hpp"

namespace brivane::zip {

// Why an archive or one of its entries could not be read. Callers word it for what
// the archive is to them (a document, a presentation).
struct ReadError {
    enum class Kind : std::uint8_t {
        NotAnArchive,     // not a ZIP archive (an empty file neither); `cause` holds libzip's words
        TooManyEntries,   // the directory lists more entries than the limit
        EntryNotFound,    // no entry of that name
        EntryTooLarge,    // the entry inflates past its own cap
        ArchiveTooLarge,  // the entries read so far inflate past the total budget
        UnreadableEntry,  // the entry cannot be opened (encrypted, unknown method); `cause` holds libzip's words
        Io,               // the file cannot be opened or read, or an entry's data is damaged; `cause` says why
    };
    Kind kind = Kind::Io;
    std::string entry;  // the entry's name, for a failure of one entry
    io::IoError cause;

    bool operator==(const ReadError&) const = default;
};

struct ReadLimits {
    std::uint64_t max_entries = 0;
    // What all the entries read from one opening may inflate to, together.
    std::uint64_t max_total_bytes = 0;
};

// An archive opened for reading. Move-only; closes the file when destroyed.
class ArchiveReader {
public:
    // The regular file at `path` (anything else fails at once, io/regular_file.hpp) as
    // an archive: NotAnArchive for an empty file or one libzip does not take,
    // TooManyEntries past the limit, Io when the file cannot be opened.
    static std::expected<ArchiveReader, ReadError> open(const std::filesystem::path& path, const ReadLimits& limits);

    ArchiveReader(ArchiveReader&&) noexcept;
    ArchiveReader& operator=(ArchiveReader&&) noexcept;
    ~ArchiveReader();

    // How many entries the directory lists; a name may stand more than once.
    std::uint64_t entry_count() const;
    // The name of the entry at `index`, valid while the reader lives; none when the
    // directory gives none.
    std::optional<std::string_view> entry_name(std::uint64_t index) const;

    // The whole decompressed content of the entry named exactly `name`, at most
    // `max_bytes` of it and no more than the budget has left, which it then uses up.
    // Fails with EntryNotFound, EntryTooLarge, ArchiveTooLarge (past the budget),
    // UnreadableEntry, or Io (a system error, damaged data, a wrong CRC).
    std::expected<std::vector<std::uint8_t>, ReadError> read(const std::string& name, std::uint64_t max_bytes);
    // The same for the entry at `index` of the directory.
    std::expected<std::vector<std::uint8_t>, ReadError> read_at(std::uint64_t index, std::uint64_t max_bytes);

private:
    struct Archive;  // libzip's handle

    ArchiveReader(std::unique_ptr<Archive> archive, std::uint64_t budget);
    std::expected<std::vector<std::uint8_t>, ReadError> read_entry(std::uint64_t index, const std::string& name,
                                                                   std::uint64_t max_bytes);

    std::unique_ptr<Archive> archive_;
    std::uint64_t bytes_left_ = 0;
};

}  // namespace brivane::zip
