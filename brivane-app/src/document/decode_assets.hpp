#pragma once
// The document's images made ready for painting.

#include "brivane-core/src/bundle/asset_store.hpp"
#include "brivane-render/src/painter/render_assets.hpp"

namespace brivane::app::document {

// Every image of the store kept encoded, sharing the store's bytes, with its
// preview decoded (render::prepare_picture), in the store's order. Fonts (names
// beginning exactly "assets/fonts/") are left to the text contexts. An image
// that cannot be decoded (damaged, truncated, too large) writes its error as
// one diagnostic line and is left out; painting then draws nothing for it.
//
// The previews are decoded on worker threads and stored in the store's order,
// so that the result and the diagnostics are those of one after the other.
render::RenderAssets decode_assets(const bundle::AssetStore& store);

}  // namespace brivane::app::document
