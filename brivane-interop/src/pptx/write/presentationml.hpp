#pragma once
// The pieces every PresentationML part of the export begins or ends with.

#include <string_view>

#include "brivane-interop/src/pptx/xml/writer.hpp"

namespace brivane::interop::write {

// The root element `name` with the DrawingML, relationships and PresentationML
// namespaces, in that order.
void start_presentationml_root(xml::Writer& w, std::string_view name);

// `p:spTree` with its group header: `p:nvGrpSpPr` (the group's `p:cNvPr` id="1"
// name="", then empty `p:cNvGrpSpPr` and `p:nvPr`) and an empty `p:grpSpPr`. The tree
// is left open for the shapes; the caller ends it.
void start_group_tree(xml::Writer& w);

// `p:clrMapOvr` holding an empty `a:masterClrMapping`: the part uses its master's
// colour map as it is.
void master_colour_mapping(xml::Writer& w);

}  // namespace brivane::interop::write
