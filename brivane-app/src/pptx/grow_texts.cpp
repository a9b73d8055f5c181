#include "brivane-app/src/pptx/grow_texts.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "brivane-core/src/frame_turn.hpp"
#include "brivane-editor/src/text_reach.hpp"
#include "brivane-render/src/scene/paint_text.hpp"

namespace brivane::app::pptx_flows {
namespace {

// The box of the text's laid-out lines in its frame, turned with it: from the
// left of its leftmost line to the right of its widest, from the frame's top to
// the bottom of its last line. None for a text that lays out no line.
std::optional<model::Transform> box_of_lines(render::TextContext& cx, const model::TextElement& text,
                                             const model::Transform& frame) {
    const render::TextLayout layout = render::layout_text_element(cx, text, frame);
    double left = std::numeric_limits<double>::infinity();
    double right = -left;
    for (const render::LayoutLine& line : layout.lines) {
        left = std::min(left, line.x);
        right = std::max(right, line.x + line.width);
    }
    if (!(right > left)) return std::nullopt;
    const Point centre = FrameTurn::of(frame).place({(left + right - frame.w) / 2, (layout.height - frame.h) / 2});
    const double w = right - left;
    return model::Transform{centre.x - w / 2, centre.y - layout.height / 2, w, layout.height, frame.rotation};
}

}  // namespace

void grow_texts(model::Deck& deck, std::span<const interop::GrowingText> growing, render::TextContext& cx) {
    for (const interop::GrowingText& text : growing) {
        if (text.slide >= deck.slides.size()) continue;
        std::vector<model::Element>& elements = deck.slides[text.slide].elements;
        if (text.text >= elements.size()) continue;
        model::Element& element = elements[text.text];
        const auto* content = std::get_if<model::TextElement>(std::get_if<model::KnownElementKind>(&element.kind));
        const std::optional<model::Transform> fitted =
            text.grows ? editor::frame_fitting_text(cx, element) : std::nullopt;
        if (fitted) {
            const double grown = fitted->h - element.transform.h;
            element.transform = *fitted;
            if (text.shape && *text.shape < elements.size()) {
                model::Transform& shape = elements[*text.shape].transform;
                shape = editor::taller_to(shape, shape.h + grown);
            }
        } else if (!text.grows && text.anchor > 0 && content) {
            // Placed by the import from an estimate of its height.
            const render::TextLayout layout = render::layout_text_element(cx, *content, element.transform);
            if (layout.pango) element.transform = editor::resized_to(element.transform, layout.height, text.anchor);
        }
        if (!content || !text.highlight || *text.highlight >= elements.size()) continue;
        if (const std::optional<model::Transform> box = box_of_lines(cx, *content, element.transform)) {
            elements[*text.highlight].transform = *box;
        }
    }
}

}  // namespace brivane::app::pptx_flows
