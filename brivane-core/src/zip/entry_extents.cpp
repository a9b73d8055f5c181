/*
 * Finds the byte range of a ZIP archive's entries by parsing its end record, directory and local
 * headers through a caller's read function. entry_extents scans the archive's tail backwards for
 * end records; directory_of turns a candidate into a directory place, and read_directory walks
 * that directory into extents. A candidate that fails at any step is dropped and the scan goes on.
 * overlapping_entry then works on the extents alone, without reading the archive.
 */
#include "brivane-core/src/zip/entry_extents.hpp"

#include <algorithm>
#include <array>
#include <numeric>

namespace brivane::zip {
namespace {

constexpr std::uint32_t end_signature = 0x06054b50;
constexpr std::uint32_t end64_locator_signature = 0x07064b50;
constexpr std::uint32_t end64_signature = 0x06064b50;
constexpr std::uint32_t central_signature = 0x02014b50;
constexpr std::uint32_t local_signature = 0x04034b50;

// The sizes are those of the records' fixed parts; names, extra fields and comments follow them
// and are measured from length fields.
constexpr std::size_t end_size = 22;
constexpr std::size_t end64_locator_size = 20;
constexpr std::size_t end64_size = 56;
constexpr std::size_t central_size = 46;
constexpr std::size_t local_size = 30;
constexpr std::size_t max_comment = 0xFFFF;

constexpr std::uint16_t zip64_extra = 0x0001;
constexpr std::uint32_t in_zip64 = 0xFFFFFFFF;

// Little-endian fields of a byte range, read within its bounds only.
class RecordBytes {
public:
    explicit RecordBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Subtracting after the first test keeps a huge offset from wrapping the sum. With 10 bytes,
    // at 8 and width 4, 4 <= 2 fails.
    bool has(std::size_t at, std::size_t width) const { return at <= bytes_.size() && width <= bytes_.size() - at; }
    // Does not check bounds itself, so callers first establish the range with has() or a fixed
    // record size. Width is at most 8.
    std::uint64_t get(std::size_t at, std::size_t width) const {
        std::uint64_t value = 0;
        // Starts from the highest byte, so the bytes 50 4B 05 06 give 0x06054b50.
        for (std::size_t i = width; i-- > 0;) value = value << 8 | bytes_[at + i];
        return value;
    }

private:
    std::span<const std::uint8_t> bytes_;
};

// Where the directory is, as an end record says.
struct DirectoryPlace {
    std::uint64_t entries = 0;
    std::uint64_t size = 0;
    std::uint64_t offset = 0;
};

// The directory of the end record at `at` in `tail` (the archive's last bytes):
// its ZIP64 record's when a locator stands just before it.
std::optional<DirectoryPlace> directory_of(const RecordBytes& tail, std::size_t at, const ReadAt& read_at) {
    // The first test keeps the subtraction from wrapping when the end record stands near the start
    // of the tail.
    if (at >= end64_locator_size && tail.get(at - end64_locator_size, 4) == end64_locator_signature) {
        std::array<std::uint8_t, end64_size> record;
        if (!read_at(tail.get(at - end64_locator_size + 8, 8), record)) return std::nullopt;
        const RecordBytes end64(record);
        if (end64.get(0, 4) != end64_signature) return std::nullopt;
        return DirectoryPlace{end64.get(32, 8), end64.get(40, 8), end64.get(48, 8)};
    }
    return DirectoryPlace{tail.get(at + 10, 2), tail.get(at + 12, 4), tail.get(at + 16, 4)};
}

// The ZIP64 values a record's extra field carries for those of its 32-bit fields
// that say 0xFFFFFFFF, in the order the format gives them.
bool read_zip64(const RecordBytes& extra, std::array<std::uint64_t*, 3> fields) {
    for (std::size_t at = 0; extra.has(at, 4);) {
        const auto id = extra.get(at, 2);
        const std::size_t size = extra.get(at + 2, 2);
        if (id == zip64_extra) {
            std::size_t next = at + 4;
            for (std::uint64_t* field : fields) {
                // A field that is not saturated takes no room in the extra field, so `next` stays
                // put. With size and local saturated but compressed 100, size comes from the first
                // 8 bytes and local from the next 8.
                if (*field != in_zip64) continue;
                if (next + 8 > at + 4 + size || !extra.has(next, 8)) return false;
                *field = extra.get(next, 8);
                next += 8;
            }
            return true;
        }
        at += 4 + size;
    }
    // Without a ZIP64 block, a saturated field has no real value to take, and the record is
    // refused.
    return std::ranges::none_of(fields, [](const std::uint64_t* field) { return *field == in_zip64; });
}

std::optional<std::vector<EntryExtent>> read_directory(const DirectoryPlace& directory, const ReadAt& read_at,
                                                       std::uint64_t archive_size) {
    // Runs before the allocations below, which it bounds by the archive's size. The offset is
    // tested first so that the subtraction cannot wrap. A directory of 100 bytes can claim at most
    // 2 records, as 100 / 46 is 2.
    if (directory.offset > archive_size || directory.size > archive_size - directory.offset ||
        directory.entries > directory.size / central_size) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(directory.size);
    if (!read_at(directory.offset, bytes)) return std::nullopt;
    const RecordBytes records(bytes);
    std::vector<EntryExtent> extents;
    extents.reserve(directory.entries);
    std::size_t at = 0;
    for (std::uint64_t i = 0; i < directory.entries; ++i) {
        if (!records.has(at, central_size) || records.get(at, 4) != central_signature) return std::nullopt;
        std::uint64_t compressed = records.get(at + 20, 4);
        std::uint64_t size = records.get(at + 24, 4);
        const std::size_t name_length = records.get(at + 28, 2);
        const std::size_t extra_length = records.get(at + 30, 2);
        const std::size_t comment_length = records.get(at + 32, 2);
        std::uint64_t local = records.get(at + 42, 4);
        const std::size_t extra_at = at + central_size + name_length;
        if (!records.has(extra_at, extra_length + comment_length)) return std::nullopt;
        // The order matters: uncompressed size, compressed size, then local header offset, as the
        // ZIP64 block stores them.
        if (!read_zip64(RecordBytes(std::span(bytes).subspan(extra_at, extra_length)), {&size, &compressed, &local})) {
            return std::nullopt;
        }
        at = extra_at + extra_length + comment_length;

        // A local header that cannot be read leaves its entry unreadable, and
        // the entry the least it covers.
        std::array<std::uint8_t, local_size> header;
        const RecordBytes fields(header);
        std::uint64_t end = local_size;
        // The lengths come from the local header because its extra field may differ from the
        // directory's. A header at 1000 with a 5-byte name, 20 extra bytes and 300 compressed
        // bytes ends at 1355.
        if (read_at(local, header) && fields.get(0, 4) == local_signature) end += fields.get(26, 2) + fields.get(28, 2);
        // ZIP64 values can be near 2^64; a wrapped end would look small and hide an overlap.
        if (__builtin_add_overflow(end, local, &end) || __builtin_add_overflow(end, compressed, &end)) {
            return std::nullopt;
        }
        extents.push_back({local, end, compressed, size});
    }
    return extents;
}

}  // namespace

std::optional<std::vector<EntryExtent>> entry_extents(const ReadAt& read_at, std::uint64_t archive_size,
                                                      const Agrees& agrees) {
    if (archive_size < end_size) return std::nullopt;
    // The end record with its longest comment, and a ZIP64 locator before it.
    const std::uint64_t tail_size = std::min<std::uint64_t>(archive_size, end_size + max_comment + end64_locator_size);
    std::vector<std::uint8_t> bytes(tail_size);
    if (!read_at(archive_size - tail_size, bytes)) return std::nullopt;
    const RecordBytes tail(bytes);
    // Starts at the last place a whole end record fits: 78 for a tail of 100 bytes. The decrement
    // inside the test lets offset 0 be tried without the unsigned counter wrapping.
    for (std::size_t at = tail_size - end_size + 1; at-- > 0;) {
        if (tail.get(at, 4) != end_signature) continue;
        const std::optional<DirectoryPlace> directory = directory_of(tail, at, read_at);
        if (!directory) continue;
        auto extents = read_directory(*directory, read_at, archive_size);
        if (extents && agrees(*extents)) return extents;
    }
    return std::nullopt;
}

std::optional<std::size_t> overlapping_entry(std::span<const EntryExtent> extents) {
    std::vector<std::size_t> order(extents.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so of entries with the same start the later in the list comes second and is the one
    // reported.
    std::ranges::stable_sort(order, {}, [&](std::size_t i) { return extents[i].start; });
    std::uint64_t reached = 0;  // the furthest end of the entries before
    for (std::size_t k = 0; k < order.size(); ++k) {
        const EntryExtent& extent = extents[order[k]];
        // An entry starting exactly where the previous one ends does not overlap. With ranges 0 to
        // 100 and 50 to 60, 50 < 100 reports the second by its index in the caller's list.
        if (k > 0 && extent.start < reached) return order[k];
        reached = std::max(reached, extent.end);
    }
    return std::nullopt;
}

}  // namespace brivane::zip
