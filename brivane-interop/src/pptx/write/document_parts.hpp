#pragma once
// The parts that describe the document as a whole: its properties and the
// presentation part that lists its slides.

#include <cstdint>
#include <string>
#include <string_view>

#include "brivane-interop/src/pptx/write/exporter.hpp"

namespace brivane::interop::write {

// "docProps/core.xml": only `dc:title`, the deck title made safe for XML; an empty
// title still has a start and an end tag.
std::string core_part(std::string_view title);

// "docProps/app.xml": only `Application`, "Brivane".
std::string app_part();

// The slide size of the presentation, in EMU.
struct SlideSizeEmu {
    std::int64_t cx = 0;
    std::int64_t cy = 0;
};

// "ppt/presentation.xml": the master (rId1), the notes master when there is one
// (rId(slides + 3)), the slides (id 256 + i, rId(3 + i) for the ith from 0), the slide
// size and the fixed notes size of 6858000 × 9144000.
std::string presentation_part(const PackageShape& shape, SlideSizeEmu size);

}  // namespace brivane::interop::write
