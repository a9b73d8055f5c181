#pragma once
// A text element as a PowerPoint text box.

#include <cstddef>
#include <string_view>

#include "brivane-core/src/model/element.hpp"
#include "brivane-interop/src/pptx/xml/writer.hpp"

namespace brivane::interop::write {

// `p:sp` named `name`, numbered `number`: the frame, a "rect" without fill or
// outline, and a body of one paragraph per line of the content (split at every line
// feed; a carriage return stays in its line). Every paragraph states its alignment;
// a line that is not empty holds one run: its size in hundredths of a point, bold
// for semibold and bold only, the colour faded by `opacity`, the family as its Latin
// typeface. Texts are made safe for XML first.
void write_text_box(xml::Writer& w, const model::TextElement& text, const model::Transform& transform, float opacity,
                    std::size_t number, std::string_view name, double px_per_pt);

}  // namespace brivane::interop::write
