#pragma once
// Reading entries of one archive on several threads, each with a handle of its
// own, for a reader that then takes them in order as if it had read them itself.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "brivane-core/src/zip/zip_handle.hpp"

namespace brivane::zip {

// An entry to read ahead: where it stands in the caller's list, its index in the
// directory and the budget its turn will find left, which bounds its read.
struct AheadEntry {
    std::size_t position = 0;
    std::uint64_t index = 0;
    std::uint64_t bytes_left = 0;
};

using EntryBytes = std::vector<std::uint8_t>;
// A handle of its own for one thread, opened on the calling one; none when it
// cannot be had.
using OpenHandle = std::function<ZipArchive()>;
// One entry read on a thread's handle: its bytes, or none when the read did not
// give the whole entry (the caller then reads it itself, and says why).
using ReadOne = std::function<std::optional<EntryBytes>(zip_t*, const AheadEntry&)>;

// The entries read on up to four threads (no more than the cores), the calling
// one among them, each taking the next entry in order; a slot for each entry,
// empty where its read failed or a thread found no handle.
std::vector<std::optional<EntryBytes>> read_ahead(std::span<const AheadEntry> entries, const OpenHandle& open_handle,
                                                  const ReadOne& read);

}  // namespace brivane::zip
