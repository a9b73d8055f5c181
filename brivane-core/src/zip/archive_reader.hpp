#pragma once
// Reading the entries of a ZIP archive under caps: a small crafted file must not
// exhaust memory, and libzip does not hold an entry to the size it declares, so
// every byte is counted as it is inflated. Only stored and deflated entries are
// read (the methods every producer of our files and of OOXML packages uses; others,
// bzip2 first, make the smallest bombs), and no entry may inflate past a fixed
// ratio of its compressed size.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "brivane-core/src/io/io_error.hpp"
#include "brivane-core/src/zip/entry_extents.hpp"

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
        UnreadableEntry,  // the entry cannot be opened (encrypted, damaged header); `cause` holds libzip's words
        Io,               // the file cannot be opened or read, or an entry's data is damaged; `cause` says why
        UnsupportedMethod,  // the entry is compressed otherwise than stored or deflated
        RatioTooHigh,       // the entry inflates past the ratio limit of its compressed size
        OutOfMemory,        // an allocation failed; `entry` names the entry being read, if any
        OverlappingEntries,  // the entry's bytes are also another entry's: many entries, one bomb
    };
    Kind kind = Kind::Io;
    std::string entry;  // the entry's name, for a failure of one entry
    io::IoError cause;
    std::uint64_t entry_count = 0;  // for TooManyEntries: how many the directory lists

    bool operator==(const ReadError&) const = default;
};

// What a read that may stop at its cap found.
struct CappedEntry {
    std::vector<std::uint8_t> bytes;  // the whole content; empty when oversized
    bool oversized = false;           // larger than the cap: nothing of it is kept

    bool operator==(const CappedEntry&) const = default;
};

struct ReadLimits {
    std::uint64_t max_entries = 0;
    // What all the entries read from one opening may inflate to, together.
    std::uint64_t max_total_bytes = 0;
    // An entry may inflate to at most max_compression_ratio × its compressed size
    // + ratio_allowance_bytes. Real images and texts stay far below; the allowance
    // keeps small, highly repetitive texts readable.
    std::uint64_t max_compression_ratio = 1000;
    std::uint64_t ratio_allowance_bytes = std::uint64_t(1) << 20;
};

// What bounds the read of one entry.
struct EntryCaps {
    std::uint64_t max_bytes = 0;   // its own cap: past it, the entry is oversized
    std::uint64_t bytes_left = 0;  // what the budget has left for it
    std::uint64_t ratio = 0;
    std::uint64_t ratio_allowance = 0;
};

struct AheadEntry;

// An archive opened for reading. Move-only; closes the file when destroyed. No
// member throws: a failed allocation is the error OutOfMemory.
class ArchiveReader {
public:
    // The regular file at `path` (anything else fails at once, io/regular_file.hpp) as
    // an archive: NotAnArchive for an empty file, one libzip does not take or whose
    // directory does not read as libzip read it ("Zip archive inconsistent"),
    // TooManyEntries past the limit, OverlappingEntries when two entries share bytes
    // (entry_extents.hpp), Io when the file cannot be opened, OutOfMemory when its
    // directory cannot be held.
    static std::expected<ArchiveReader, ReadError> open(const std::filesystem::path& path, const ReadLimits& limits);
    // The archive held in `bytes`, which must stay alive and unchanged while the
    // reader lives; fails as open does.
    static std::expected<ArchiveReader, ReadError> open_bytes(std::span<const std::uint8_t> bytes,
                                                              const ReadLimits& limits);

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
    // Fails with EntryNotFound, UnsupportedMethod, EntryTooLarge, ArchiveTooLarge
    // (past the budget), RatioTooHigh (past the ratio limit, when that is the lowest
    // of the three), UnreadableEntry, Io (a system error, damaged data, a wrong CRC)
    // or OutOfMemory.
    std::expected<std::vector<std::uint8_t>, ReadError> read(const std::string& name, std::uint64_t max_bytes);
    // The same for the entry at `index` of the directory.
    std::expected<std::vector<std::uint8_t>, ReadError> read_at(std::uint64_t index, std::uint64_t max_bytes);
    // The entry at `index`, or word that it is larger than `max_bytes`, for a reader
    // that can go on without it: an entry declaring more is not inflated at all (a
    // forged size only hides its own entry); one inflating past the cap is read up to
    // it, and those bytes use up the budget as well. Fails like read_at otherwise.
    std::expected<CappedEntry, ReadError> read_at_most(std::uint64_t index, std::uint64_t max_bytes);
    // The entries at `indices`, as read_at would read them one after another in
    // that order: the same bytes, the same budget used up, the same first failure.
    // The stored ones that the budget foretold from the directory affords are
    // read ahead on several threads, each with a handle of its own.
    std::expected<std::vector<std::vector<std::uint8_t>>, ReadError> read_all_at(
        std::span<const std::uint64_t> indices, std::uint64_t max_bytes);

    // What reading the entry at `index` with read_at_most would come to, judged from
    // the directory alone, the budget used up as that read would use it: for an
    // archive this program has just written, whose directory tells the truth, to
    // learn whether it reads again. The size the read would give; none for an entry
    // over `max_bytes` (which read_at refuses as EntryTooLarge); fails with
    // UnsupportedMethod, RatioTooHigh or ArchiveTooLarge as the read would.
    std::expected<std::optional<std::uint64_t>, ReadError> judge_at(std::uint64_t index, std::uint64_t max_bytes);

private:
    struct Archive;  // libzip's handle

    // The reader of an opened archive, once its directory is within the limit and
    // its entries lie apart.
    static std::expected<ArchiveReader, ReadError> take(std::unique_ptr<Archive> archive, const ReadLimits& limits);
    ArchiveReader(std::unique_ptr<Archive> archive, const ReadLimits& limits);
    std::expected<std::vector<std::uint8_t>, ReadError> read_entry(std::uint64_t index, const std::string& name,
                                                                   std::uint64_t max_bytes);
    // Inflates the entry up to `max_bytes`, its own cap (oversized past it); the
    // budget may stop it first, with ArchiveTooLarge, and so may the ratio limit,
    // with RatioTooHigh. Uses up the budget only for a complete entry.
    std::expected<CappedEntry, ReadError> inflate(std::uint64_t index, const std::string& name,
                                                  std::uint64_t max_bytes);
    // What bounds the next entry read, whose own cap is `max_bytes`.
    EntryCaps caps(std::uint64_t max_bytes) const;
    // Of the entries at `indices`, the stored ones to read ahead, each with the
    // budget its turn finds left if the entries before it inflate to the sizes
    // their records declare; none past the first that the reading would refuse.
    std::vector<AheadEntry> plan_ahead(std::span<const std::uint64_t> indices, std::uint64_t max_bytes) const;
    // What the directory says the entry inflates to; 0 when it does not say.
    std::uint64_t declared_size(std::uint64_t index) const;

    std::unique_ptr<Archive> archive_;
    std::uint64_t bytes_left_ = 0;
    std::uint64_t max_compression_ratio_ = 0;
    std::uint64_t ratio_allowance_bytes_ = 0;
};

}  // namespace brivane::zip
