#pragma once
// The package's ZIP container, built in memory.

#include <cstdint>
#include <expected>
#include <span>
#include <vector>

#include "brivane-core/src/io/io_error.hpp"
#include "brivane-interop/src/pptx/write/exporter.hpp"
#include "brivane-interop/src/pptx_error.hpp"

namespace brivane::interop::write {

// CannotWrite with the error's own text.
PptxError cannot_write(const io::IoError& error);

// The archive of `parts` in their order, every entry deflated at the default level
// and dated 1980-01-01 00:00 (the earliest DOS time, so the same deck always gives
// the same bytes). Fails with CannotWrite and libzip's text, for a name given twice
// for instance.
std::expected<std::vector<std::uint8_t>, PptxError> zip_parts(std::span<const Part> parts);

}  // namespace brivane::interop::write
