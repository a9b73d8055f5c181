#pragma once
// The master, the one blank layout and the notes master: empty shells that only link
// the slides to the theme.

#include <string>

#include "brivane-interop/src/pptx/xml/writer.hpp"

namespace brivane::interop::write {

// `p:clrMap` mapping bg1 to lt1, tx1 to dk1, bg2 to lt2, tx2 to dk2 and every accent
// and hyperlink slot to itself.
void clr_map(xml::Writer& w);

// "ppt/slideMasters/slideMaster1.xml": an empty tree, the colour map and the layout
// (id 2147483649, rId1). No text styles.
std::string slide_master_part();

// "ppt/slideLayouts/slideLayout1.xml": a blank layout with an empty tree.
std::string slide_layout_part();

// "ppt/notesMasters/notesMaster1.xml": an empty tree and the colour map.
std::string notes_master_part();

}  // namespace brivane::interop::write
