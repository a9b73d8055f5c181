#pragma once
// Writing the ZIP archive of a bundle.

#include <cstdint>
#include <expected>
#include <span>
#include <string>

#include "brivane-core/src/bundle/atomic_write.hpp"
#include "brivane-core/src/bundle/io_error.hpp"

namespace brivane::bundle {

// One entry; its bytes must stay alive until write_bundle returns.
struct BundleEntry {
    std::string name;
    std::span<const std::uint8_t> bytes;
};

// Builds the archive of `entries`, in their order, in memory and writes it to `out`.
// Every entry is deflated at level 6 (even when empty or incompressible), dated
// 1980-01-01 00:00, marked as a Unix file with mode 0644 and named in UTF-8, so that
// the same entries always give the same bytes. A failure of libzip, such as a name
// given twice ("File already exists"), is an I/O error.
std::expected<void, IoError> write_bundle(std::span<const BundleEntry> entries, FileSink& out);

}  // namespace brivane::bundle
