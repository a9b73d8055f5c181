#include "brivane-interop/src/pptx/write/exporter.hpp"

#include "brivane-interop/src/pptx/write/units.hpp"

namespace brivane::interop::write {

std::string rel_id(std::size_t n) { return "rId" + decimal(std::int64_t(n)); }

std::string slide_file(std::size_t n) { return "slide" + decimal(std::int64_t(n)) + ".xml"; }

std::string notes_slide_file(std::size_t k) { return "notesSlide" + decimal(std::int64_t(k)) + ".xml"; }

}  // namespace brivane::interop::write
