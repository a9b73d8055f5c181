#pragma once
// Parsing a part's text into a tree, guarded against what a crafted package could
// do with it: a text too large, elements nested without end, a document type with
// entity declarations.

#include <cstddef>
#include <expected>
#include <string_view>

#include "brivane-interop/src/pptx_error.hpp"
#include "brivane-interop/src/pptx/xml/node.hpp"

namespace brivane::interop::xml {

// Elements may nest this deep; the root element is level 1.
inline constexpr int max_depth = 64;

// The tree of `text`, the part `part`, UTF-8 with or without a byte-order mark;
// white-space-only character data is kept (a space between two runs is text).
// Fails as a malformed `part` with a message: "document larger than {} bytes" past `max_bytes` (checked first: a tree takes up
// to about 17 times its text), "elements nested deeper than 64 levels" (found by a
// scan before any node is built), "document type declaration not allowed", or the
// parser's own words for text that is not well-formed. Nothing is expanded from a
// declaration: a reference to any entity but the five predefined ones stays as written.
std::expected<Document, PptxError> parse(std::string_view part, std::string_view text, std::size_t max_bytes);

}  // namespace brivane::interop::xml
