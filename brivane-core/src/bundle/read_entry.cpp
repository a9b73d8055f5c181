/*
 * Inflates single entries of a libzip archive into memory under two caps, one for the entry and
 * one for the whole opening. The lookup by name only finds an index and hands over to
 * read_entry_at, which opens the entry, reads it through read_capped and charges the shared
 * budget. Callers pass the same ReadBudget for all entries of one opening.
 */
#include "brivane-core/src/bundle/read_entry.hpp"

#include <algorithm>

#include "brivane-core/src/bundle/capped_read.hpp"
#include "brivane-core/src/bundle/zip_handle.hpp"

namespace brivane::bundle {

BundleError entry_not_found() { return malformed("entry not found"); }

std::expected<std::vector<std::uint8_t>, BundleError> read_entry(zip_t* archive, const std::string& name,
                                                                 std::uint64_t max_bytes, ReadBudget& budget) {
    zip_int64_t index = zip_name_locate(archive, name.c_str(), 0);
    if (index < 0) return std::unexpected(entry_not_found());
    return read_entry_at(archive, zip_uint64_t(index), name, max_bytes, budget);
}

std::expected<std::vector<std::uint8_t>, BundleError> read_entry_at(zip_t* archive, zip_uint64_t index,
                                                                    const std::string& name, std::uint64_t max_bytes,
                                                                    ReadBudget& budget) {
    ZipFile file(zip_fopen_index(archive, index, 0));
    if (!file) {
        zip_error_t* error = zip_get_error(archive);
        // A system error says nothing about the file's content, so it stays Io; the rest is blamed
        // on the entry.
        if (is_system_error(error)) return std::unexpected(io_failure(zip_io_error(error)));
        return std::unexpected(malformed(name + ": " + zip_message(error)));
    }

    // Only a hint: the real size shows as the data is inflated.
    zip_stat_t stat;
    zip_stat_init(&stat);
    std::uint64_t declared = 0;
    // `declared` stays 0 when libzip does not know the size.
    if (zip_stat_index(archive, index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) declared = stat.size;

    auto read_chunk = [&](std::span<std::uint8_t> buffer) -> std::int64_t {
        return zip_fread(file.get(), buffer.data(), buffer.size());
    };
    // The smaller cap rules. With max_bytes 100 and 30 left in the budget the cap is 30, and
    // passing it is reported as "bundle too large"; when the two are equal the entry is blamed.
    auto read = read_capped(read_chunk, std::min(max_bytes, budget.bytes_left), declared);
    switch (read.outcome) {
        case CappedRead::Outcome::Complete: break;
        case CappedRead::Outcome::TooLarge:
            return std::unexpected(malformed(max_bytes <= budget.bytes_left ? name + ": entry too large"
                                                                             : std::string("bundle too large")));
        // Read errors are kept by the open file, not by the archive, hence the different source
        // from the one above.
        case CappedRead::Outcome::Failed: return std::unexpected(io_failure(zip_io_error(zip_file_get_error(file.get()))));
    }
    // Only a complete read is charged. The cap was at most bytes_left, which keeps this
    // subtraction from wrapping.
    budget.bytes_left -= read.bytes.size();
    return std::move(read.bytes);
}

}  // namespace brivane::bundle
