#pragma once
// The presenter view: what the main window shows while the slides run in the
// audience window. The elapsed time and a slide counter on top, the current
// slide, the next one (or the end of the presentation) and the current slide's
// notes, on a dark background.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/src/plane.hpp"
#include "brivane-render/src/painter/painter.hpp"
#include "brivane-render/src/scene/text_context.hpp"

namespace brivane::panels::presenter {

// The whole view, w × h physical pixels, its own lengths points × `scale`:
// the background; the clock text (30 points) and the counter "Slide {n} sur
// {count}" (13 points, ending at the right margin) in the header band; the
// current slide in a frame of its aspect in the left column, the next slide
// in a frame of the same aspect in the right column, or the "Fin de la
// présentation" panel on the last slide; the notes under the next slide,
// wrapped to its width and cut at the bottom margin. Every frame is at least
// 1 pixel wide and high however small the window. A current slide without a
// positive finite width and height is laid out as 16:9.
// `index` is the slide shown; when the deck has no slide of that index, only
// the background is painted.
void paint(render::Painter& painter, render::TextContext& cx, const model::Deck& deck, std::size_t index,
           std::string_view clock, std::uint32_t w, std::uint32_t h, double scale);

// The slide fitted into `frame`: clipped to it, scaled by frame width ÷ slide
// width from its top-left corner (a slide of another aspect is cut by the
// clip), then the frame outlined `outline` wide in white at alpha 31/255. A
// slide without a positive finite width and height gets the outline alone.
void paint_slide_in(render::Painter& painter, render::TextContext& cx, const model::Slide& slide, const Rect& frame,
                    double outline);

}  // namespace brivane::panels::presenter
