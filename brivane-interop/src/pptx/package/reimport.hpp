#pragma once
// Whatever the export writes, the import opens: the checks the package reader
// makes before it reads a part, run on a package just written.

#include <cstdint>
#include <expected>
#include <span>

#include "brivane-interop/src/pptx/package/package.hpp"
#include "brivane-interop/src/pptx_error.hpp"

namespace brivane::interop {

// Whether Package::from_bytes would take the package under `limits`, judged from
// its directory alone, whose sizes are true for a package this program wrote:
// its number of entries, everything it inflates together, each entry's ratio.
// A part over the size limit is no failure: the import leaves it out with a
// warning. CannotWrite "would not import again: {the import's reason}" otherwise.
std::expected<void, PptxError> imports_again(std::span<const std::uint8_t> package, const ImportLimits& limits);

// The import's refusal of what an export would write, as the export's error:
// CannotWrite "would not import again: {the NotAPackage reason}".
PptxError would_not_import(const PptxError& refused);

}  // namespace brivane::interop
