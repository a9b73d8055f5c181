#pragma once
// A DrawingML line's dashes (a:prstDash or a:custDash) as the lengths drawn and
// left in turn, in widths of the line.

#include <vector>

#include "brivane-interop/src/pptx/xml/node.hpp"

namespace brivane::interop::draw {

// The pattern of the a:ln `line`; empty for a solid line, an unknown preset or a
// custom pattern with nothing to draw.
std::vector<double> dash_pattern(xml::Node line);

}  // namespace brivane::interop::draw
