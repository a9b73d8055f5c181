#include "brivane-interop/src/pptx/write/exporter.hpp"

namespace brivane::interop::write {

// Element content (text boxes, shapes, pictures, chart pictures) is not exported yet:
// every element is left out, and each slide keeps only its background. The writers
// of text boxes, shapes, pictures and chart pictures plug in here.
void Exporter::write_element(xml::Writer&, const model::Element&, std::size_t, std::size_t, std::vector<Rel>&) {}

}  // namespace brivane::interop::write
