#pragma once
// The pictures of an imported deck that painting cannot draw.

#include <vector>

#include "brivane-core/src/model/deck.hpp"
#include "brivane-interop/src/report.hpp"
#include "brivane-render/src/painter/render_assets.hpp"

namespace brivane::app::pptx_flows {

// One warning for each image element of the deck whose picture `images` does
// not hold (decode_assets leaves out what it cannot decode: damaged, truncated
// or too large), in slide order, with its slide and its picture's file name:
// "image illisible, non affichée". The import reads pictures without decoding
// them, so this is the first the user hears of it; painting draws nothing there.
std::vector<interop::InteropWarning> unshown_pictures(const model::Deck& deck, const render::RenderAssets& images);

}  // namespace brivane::app::pptx_flows
