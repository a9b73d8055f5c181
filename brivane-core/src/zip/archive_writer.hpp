#pragma once
// Writing a ZIP archive in memory: the same entries always give the same bytes,
// so a document saved twice is the same file.

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

#include "brivane-core/src/io/io_error.hpp"

namespace brivane::zip {

// One entry; its bytes must stay alive until write_archive returns.
struct ArchiveEntry {
    std::string name;
    std::span<const std::uint8_t> bytes;
};

// The modification time every entry records, as ZIP holds it: a civil date and
// time without a time zone, from 1980 to 2107, seconds rounded down to even.
struct EntryTime {
    std::uint16_t year = 1980;
    std::uint8_t month = 1;
    std::uint8_t day = 1;
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    std::uint8_t second = 0;
};

// The archive of `entries`, in their order. Every entry is deflated at level 6 by
// libdeflate (even when empty or incompressible), dated `time`, marked as a Unix file with mode 0644
// and named in UTF-8. A failure of libzip, such as a name given twice ("File already
// exists"), is an I/O error.
std::expected<std::vector<std::uint8_t>, io::IoError> write_archive(std::span<const ArchiveEntry> entries,
                                                                    const EntryTime& time);

}  // namespace brivane::zip
