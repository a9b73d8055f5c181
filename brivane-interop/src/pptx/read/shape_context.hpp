#pragma once
// How warnings name the element of a shape tree they concern.

#include <string>

#include "brivane-interop/src/pptx/xml/node.hpp"

namespace brivane::interop::read {

// The name of the first cNvPr below `element` (its own non-visual properties) when
// that name is not empty, else the element's local name ("sp", "pic", "grpSp").
std::string shape_context(xml::Node element);

}  // namespace brivane::interop::read
