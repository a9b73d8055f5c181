/*
 * Forwards the public import call to read::pptx_to_deck, result and error unchanged.
 */
#include "brivane-interop/src/pptx.hpp"

#include "brivane-interop/src/pptx/read/import.hpp"

namespace brivane::interop {

std::expected<PptxImport, PptxError> pptx_to_deck(std::span<const std::uint8_t> bytes) {
    return read::pptx_to_deck(bytes);
}

}  // namespace brivane::interop
