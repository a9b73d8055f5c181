#pragma once
// Reading whole entries of an opened bundle under caps: libzip does not hold an
// entry to the size it declares, so every byte is counted as it is inflated.

#include <zip.h>

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "brivane-core/src/bundle/bundle_error.hpp"

namespace brivane::bundle {

// The bytes one opening may still inflate, shared by all the entries it reads.
struct ReadBudget {
    std::uint64_t bytes_left = 0;
};

// read_entry's failure when there is no entry of the name.
BundleError entry_not_found();

// The whole decompressed content of the first entry named exactly `name`, at most
// `max_bytes` of it. Fails with Malformed: "entry not found", "{name}: entry too
// large", "bundle too large" (past the budget), "{name}: {libzip's message}" when the
// entry cannot be opened (encrypted, unknown method); with Io when the entry cannot
// be opened for a system error, or its content cannot be read (damaged data, CRC).
std::expected<std::vector<std::uint8_t>, BundleError> read_entry(zip_t* archive, const std::string& name,
                                                                 std::uint64_t max_bytes, ReadBudget& budget);

// The same for the entry at `index` of the directory, whose name is `name`; a name
// may stand more than once in a directory.
std::expected<std::vector<std::uint8_t>, BundleError> read_entry_at(zip_t* archive, zip_uint64_t index,
                                                                    const std::string& name, std::uint64_t max_bytes,
                                                                    ReadBudget& budget);

}  // namespace brivane::bundle
