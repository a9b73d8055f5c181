#pragma once
// Where each entry of a ZIP archive lies, read from the archive's own directory
// and local headers: libzip does not say, and a crafted archive can point many
// directory records at the same compressed bytes, each entry within the ratio
// limit and all of them together a bomb.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace brivane::zip {

// Fills `out` with the archive's bytes from `offset`; false when the archive
// holds fewer or they cannot be read.
using ReadAt = std::function<bool(std::uint64_t offset, std::span<std::uint8_t> out)>;

// One entry, as its directory record and its local header place it.
struct EntryExtent {
    std::uint64_t start = 0;  // its local header
    std::uint64_t end = 0;    // just past its compressed data
    std::uint64_t compressed_size = 0;
    std::uint64_t size = 0;  // what the directory says it inflates to

    bool operator==(const EntryExtent&) const = default;
};

// Whether a directory read is the one the archive is opened with.
using Agrees = std::function<bool(std::span<const EntryExtent>)>;

// The entries of the archive of `archive_size` bytes, in directory order, ZIP64
// records included: those of the last end-of-directory record (another may hide in
// a comment) that leads to a directory whose records can all be read and which
// `agrees`; none without one. An entry whose local header cannot be read is taken
// to cover its 30 bytes and its data.
std::optional<std::vector<EntryExtent>> entry_extents(const ReadAt& read_at, std::uint64_t archive_size,
                                                      const Agrees& agrees);

// The index of an entry whose bytes are also another's (of two, the one that
// starts later, or the later in the list), or none when they are all apart.
std::optional<std::size_t> overlapping_entry(std::span<const EntryExtent> extents);

}  // namespace brivane::zip
