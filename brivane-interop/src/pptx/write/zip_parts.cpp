/*
 * Packs an export's parts into ZIP bytes in memory. zip_parts lists one archive entry per part, in
 * order, and an error from zip::write_archive goes through cannot_write, so callers see only
 * PptxError.
 */
#include "brivane-interop/src/pptx/write/zip_parts.hpp"

#include "brivane-core/src/try.hpp"
#include "brivane-core/src/zip/archive_writer.hpp"

namespace brivane::interop::write {

PptxError cannot_write(const io::IoError& error) { return PptxError{PptxError::CannotWrite{error.message}}; }

std::expected<std::vector<std::uint8_t>, PptxError> zip_parts(std::span<const Part> parts) {
    std::vector<zip::ArchiveEntry> entries;
    entries.reserve(parts.size());
    for (const Part& part : parts) {
        entries.push_back({part.name, part.view()});
    }
    constexpr zip::EntryTime earliest_dos_time{.year = 1980, .month = 1, .day = 1};
    return BRIVANE_TRY_MAP(zip::write_archive(entries, earliest_dos_time), cannot_write);
}

}  // namespace brivane::interop::write
