/*
 * Runs the import's own entry checks over a finished package held in memory. The archive is opened
 * under the zip limits derived from the import limits, then its entries are judged one after
 * another, and the first refusal ends the check. Each zip error passes through the same two steps:
 * package_error words it as the import would, and would_not_import turns it into an export error.
 */
#include "brivane-interop/src/pptx/package/reimport.hpp"

#include <string>
#include <variant>

#include "brivane-core/src/try.hpp"
#include "brivane-core/src/zip/archive_reader.hpp"

namespace brivane::interop {
namespace {

PptxError would_not_read(const zip::ReadError& error, const ImportLimits& limits) {
    return would_not_import(package_error(error, error.entry, limits));
}

}  // namespace

PptxError would_not_import(const PptxError& refused) {
    const auto* reason = std::get_if<PptxError::NotAPackage>(&refused.reason);
    // Only NotAPackage carries a bare reason to quote; another kind of refusal is quoted by its
    // display text.
    return PptxError{PptxError::CannotWrite{"would not import again: " + (reason ? reason->reason : refused.display())}};
}

std::expected<void, PptxError> imports_again(std::span<const std::uint8_t> package, const ImportLimits& limits) {
    const auto refused = [&](const zip::ReadError& error) { return would_not_read(error, limits); };
    zip::ArchiveReader archive = BRIVANE_TRY_MAP(zip::ArchiveReader::open_bytes(package, zip_limits(limits)), refused);
    for (std::uint64_t index = 0; index < archive.entry_count(); ++index) {
        BRIVANE_TRY_MAP(archive.judge_at(index, limits.max_entry_bytes), refused);
    }
    return {};
}

}  // namespace brivane::interop
