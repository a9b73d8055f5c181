// A slide's shape tree into elements. Each child of the tree goes to the reader of
// its kind by local name: shapes and connectors (sp, cxnSp), pictures (pic), graphic
// frames (graphicFrame) and groups (grpSp, whose children come back here one level
// deeper, under the group's transform). No reader is in place yet: a tree gives no
// elements.

#include "brivane-interop/src/pptx/read/importer.hpp"

namespace brivane::interop::read {

void Importer::convert_tree(xml::Node /*tree*/, const SlideCtx& /*slide*/, const GroupTransform& /*group*/,
                            int /*depth*/, std::vector<model::Element>& /*elements*/) {}

}  // namespace brivane::interop::read
