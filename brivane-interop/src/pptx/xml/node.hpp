#pragma once
// The read-only XML tree of a package part and the name matching every reader
// uses: elements and attributes are found by their local name, whatever prefix
// the writer chose, and no namespace URI is ever checked.
//
// Only this folder's headers include pugixml; readers see its tree through these
// names and the lookups of pptx/read.

#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace brivane::interop::xml {

// A parsed part; it owns its text and every node of it.
using Document = pugi::xml_document;
// A handle to one node, valid while its Document lives; a null handle stands for
// "none" and tests false.
using Node = pugi::xml_node;
using Attribute = pugi::xml_attribute;

// The name without its prefix: "p:sldSz" gives "sldSz", "Relationship" itself.
std::string_view local_name(std::string_view qualified);

// Whether `node` is an element (not text, not a declaration) whose local name is `name`.
bool is_element(Node node, std::string_view name);

// The first attribute of `node` whose local name is `name`, with a prefix or without.
Attribute attribute_by_local_name(Node node, std::string_view name);

// The text an element holds directly: all its character data and CDATA sections
// joined, white space included ("ab<!--c-->cd" gives "abcd"), nothing of its child
// elements. Empty for a null handle.
std::string text(Node node);

}  // namespace brivane::interop::xml
