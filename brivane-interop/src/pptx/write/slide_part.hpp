#pragma once
// The part of each slide and the notes slide of each slide with notes.

#include <cstddef>
#include <string>
#include <string_view>

#include "brivane-core/src/model/deck.hpp"
#include "brivane-interop/src/pptx/write/exporter.hpp"

namespace brivane::interop::write {

// "ppt/slides/slide{n}.xml" of `slide`, the `slide_number`th (1-based): its
// background as an opaque-or-not solid fill, then its tree, where each element in
// paint order goes through Exporter::write_element with the numbers 2, 3, …; the
// pictures among them add their relationships to `rels`.
std::string slide_part(Exporter& exporter, const model::Slide& slide, std::size_t slide_number, SlideRels& rels);

// "ppt/notesSlides/notesSlide{k}.xml": one body placeholder holding `notes`, one
// paragraph per line (split at every line feed), an empty line an empty paragraph.
// No background, no text properties.
std::string notes_slide_part(std::string_view notes);

}  // namespace brivane::interop::write
