#pragma once
// The document's images decoded for painting.

#include <cstdint>

#include "brivane-core/src/bundle/asset_store.hpp"
#include "brivane-render/src/painter/render_assets.hpp"

namespace brivane::app::document {

// Every image of the store decoded, in the store's order. Fonts (names
// beginning exactly "assets/fonts/") are left to the text contexts. An image
// that cannot be decoded (damaged, truncated, too large, past the budget of
// decoded pixels) writes its error as one diagnostic line and is left out;
// painting then draws nothing for it.
//
// The pictures are decoded on worker threads: the budget admits them from the
// sizes their headers declare, in the store's order, before any is decoded, and
// they are stored in that order, so that the result and the diagnostics are
// those of one decode after the other.
render::RenderAssets decode_assets(
    const bundle::AssetStore& store,
    std::uint64_t decoded_pixel_budget = render::RenderAssets::default_decoded_pixel_budget);

}  // namespace brivane::app::document
