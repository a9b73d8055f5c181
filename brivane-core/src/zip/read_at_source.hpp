#pragma once
// A libzip source over positioned reads: several handles on one archive, each
// reading it on its own thread, with no file position shared between them.

#include <cstdint>

#include "brivane-core/src/zip/entry_extents.hpp"
#include "brivane-core/src/zip/zip_handle.hpp"

namespace brivane::zip {

// The archive of `size` bytes that `read_at` reads, opened read-only as a handle
// of its own; none when libzip does not take it. `read_at` must be safe to call
// from any thread and outlive the handle.
ZipArchive open_read_at(const ReadAt& read_at, std::uint64_t size);

}  // namespace brivane::zip
