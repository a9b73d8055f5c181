#pragma once
// Slides whose painting leaves out some of what they hold.

#include "brivane-core/src/model/deck.hpp"
#include "brivane-render/src/painter/render_assets.hpp"

namespace brivane::app::document {

// One diagnostic line for each slide whose text elements hold together more
// bytes than painting lays out on one slide (render::TextBudget), and one for
// each slide with pictures that could show below those its picture budget
// affords (render::PictureBudget; `assets` tell which pictures are opaque), so
// that what is missing on screen and in exports is explained: "slide 3 :
// 31457280 octets de texte, seuls les 131072 premiers sont mis en page", "slide
// 4 : 100000 images, 98713 sous les 1287 du dessus ne sont pas peintes".
void report_paint_limits(const model::Deck& deck, const render::RenderAssets& assets);

}  // namespace brivane::app::document
