// Graphic frames (graphicFrame): charts, tables and diagrams, told apart by the uri
// of their graphicData. None is read yet.

#include "brivane-interop/src/pptx/read/importer.hpp"

namespace brivane::interop::read {

void Importer::convert_graphic_frame(xml::Node /*frame*/, const SlideCtx& /*slide*/, const GroupTransform& /*group*/,
                                     std::vector<model::Element>& /*elements*/) {}

}  // namespace brivane::interop::read
