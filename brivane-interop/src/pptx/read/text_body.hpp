#pragma once
// The plain text of a DrawingML text body, as speaker notes and text boxes take it.

#include <string>

#include "brivane-interop/src/pptx/xml/node.hpp"

namespace brivane::interop::read {

// Whether `part`, a child of a paragraph, is a run of text: a run (`r`) or a field
// (`fld`, a slide number or a date, which carries its text and style like a run).
bool is_run(xml::Node part);

// The text of a run: its `t` children's texts joined.
std::string run_text(xml::Node run);

// The paragraphs (`p` children) of `text_body` joined by "\n". A paragraph's text is
// that of its runs (run_text), with "\n" for each line break (`br`); anything else
// adds nothing. Nothing is trimmed, so an empty paragraph between two others leaves
// two "\n".
std::string paragraphs_text(xml::Node text_body);

}  // namespace brivane::interop::read
