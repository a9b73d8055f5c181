#pragma once
// The plain text of a DrawingML text body, as speaker notes and text boxes take it.

#include <string>

#include "brivane-interop/src/pptx/xml/node.hpp"

namespace brivane::interop::read {

// The paragraphs (`p` children) of `text_body` joined by "\n". A paragraph's text is
// that of its runs and fields (the `t` children of each `r` and `fld`), with "\n"
// for each line break (`br`); anything else adds nothing. Nothing is trimmed, so an
// empty paragraph between two others leaves two "\n".
std::string paragraphs_text(xml::Node text_body);

}  // namespace brivane::interop::read
