#pragma once
// The relationships parts of the export. Targets are relative to the folder of the
// part that owns them ("../theme/theme1.xml"), but from the package root and from
// ppt/presentation.xml, whose targets need no "..".

#include <cstddef>
#include <span>
#include <string>

#include "brivane-interop/src/pptx/write/exporter.hpp"

namespace brivane::interop::write {

// `Relationships` holding one `Relationship` (`Id`, `Type`, `Target`) per entry, in
// order. No target is external.
std::string rels_part(std::span<const Rel> rels);

// "_rels/.rels": the presentation, then the core and the extended properties.
std::string root_rels_part();
// "ppt/_rels/presentation.xml.rels": rId1 the master, rId2 the theme, rId(n + 2) the
// nth slide, then, only with a notes master, rId(slides + 3) the notes master.
std::string presentation_rels_part(const PackageShape& shape);
// The master's: rId1 its layout, rId2 the theme.
std::string master_rels_part();
// The layout's: rId1 its master.
std::string layout_rels_part();
// The notes master's: rId1 the theme.
std::string notes_master_rels_part();
// A notes slide's: rId1 the slide `slide_number` it belongs to, rId2 the notes master.
std::string notes_slide_rels_part(std::size_t slide_number);

}  // namespace brivane::interop::write
