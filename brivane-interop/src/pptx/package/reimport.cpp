#include "brivane-interop/src/pptx/package/reimport.hpp"

#include <string>
#include <variant>

#include "brivane-core/src/zip/archive_reader.hpp"

namespace brivane::interop {
namespace {

PptxError would_not_read(const zip::ReadError& error, const ImportLimits& limits) {
    return would_not_import(package_error(error, error.entry, limits));
}

}  // namespace

PptxError would_not_import(const PptxError& refused) {
    const auto* reason = std::get_if<PptxError::NotAPackage>(&refused.reason);
    return PptxError{PptxError::CannotWrite{"would not import again: " + (reason ? reason->reason : refused.display())}};
}

std::expected<void, PptxError> imports_again(std::span<const std::uint8_t> package, const ImportLimits& limits) {
    auto archive = zip::ArchiveReader::open_bytes(package, zip_limits(limits));
    if (!archive) return std::unexpected(would_not_read(archive.error(), limits));
    for (std::uint64_t index = 0; index < archive->entry_count(); ++index) {
        if (auto judged = archive->judge_at(index, limits.max_entry_bytes); !judged) {
            return std::unexpected(would_not_read(judged.error(), limits));
        }
    }
    return {};
}

}  // namespace brivane::interop
