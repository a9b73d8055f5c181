#pragma once
// Reading a part of the package as the import does: the presentation part must
// read (its failure ends the import), other parts are read leniently (a failure is a
// warning, or nothing at all, and the import goes on with a default).

#include <cstddef>
#include <expected>
#include <optional>
#include <string_view>
#include <vector>

#include "brivane-interop/src/pptx/package/package.hpp"
#include "brivane-interop/src/pptx/xml/node.hpp"
#include "brivane-interop/src/pptx_error.hpp"
#include "brivane-interop/src/report.hpp"

namespace brivane::interop::read {

// The tree of the part `name`, parsed under the package's XML limit. Fails with
// part_str's error as it is, or Malformed naming the part (normalised) with the
// parse message.
std::expected<xml::Document, PptxError> parse_part(const Package& package, std::string_view name);

// The relationships of the part `name` ("" for the package root). When they cannot
// be read, warns "relations illisibles, partie traitée sans liens" about `slide`
// (none for a part outside any slide), in the context of the part's name ("paquet"
// for the root), and gives an empty list.
std::vector<Relationship> lenient_rels(const Package& package, std::string_view name,
                                       std::optional<std::size_t> slide, InteropReport& report);

// Warns "relations illisibles, partie traitée sans liens" about `slide` in the
// context of the part `name` ("paquet" for the package root): what lenient_rels says,
// and what a slide repeats for a layout summarised before (Importer::summary).
void warn_unreadable_relationships(InteropReport& report, std::string_view name, std::optional<std::size_t> slide);

// The tree of the part `name`, or none with the warning "partie illisible, valeurs
// par défaut utilisées" (no slide, the part's name as context) when it is missing or
// does not parse. For the master and the theme, whose loss leaves defaults.
std::optional<xml::Document> parse_lenient(const Package& package, std::string_view name, InteropReport& report);

}  // namespace brivane::interop::read
