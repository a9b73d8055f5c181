#pragma once
// A text element as a PowerPoint text box, laid out by readers as the editor lays
// it out.

#include <cstddef>
#include <optional>
#include <string_view>

#include "brivane-core/src/model/element.hpp"
#include "brivane-interop/src/pptx/write/run_face.hpp"
#include "brivane-interop/src/pptx/xml/writer.hpp"

namespace brivane::interop::write {

// What a text box is written with besides its element.
struct TextLook {
    RunFace face;
    // For a text the editor lays out without wrapping (width not above 0), the
    // width of its widest line when it was measured.
    std::optional<double> unwrapped_width;
};

// `p:sp` named `name`, numbered `number`: a "rect" without fill or outline, and a
// body laid out as the editor does: no insets, text from the top, never shrunk,
// wrapped at the frame's width when it is above 0 and not wrapped otherwise; the
// frame of an unwrapped text is as wide as its widest line (0 when not measured),
// placed so that the text lands where the editor draws it (top_left_frame). One
// paragraph per line of the content (split at every line feed; a carriage return
// stays in its line), each stating its alignment; a line that is not empty holds
// one run: its size in hundredths of a point, the face's bold flag, the colour
// faded by `opacity`, the face's typeface as its Latin typeface. Texts are made
// safe for XML first.
void write_text_box(xml::Writer& w, const model::TextElement& text, const model::Transform& transform, float opacity,
                    std::size_t number, std::string_view name, double px_per_pt, const TextLook& look);

}  // namespace brivane::interop::write
