#pragma once
// The document's images made ready for painting.

#include "brivane-core/src/bundle/asset_store.hpp"
#include "brivane-core/src/model/deck.hpp"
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

// The same from the images' headers alone (render::read_picture), for a window
// whose first frame must not wait for the pictures: a header that fails
// leaves its image out with its line here; the previews are decoded on the
// cache's threads, behind what paints ask for, those the deck's slides show
// first in slide order, and one that fails then writes its line and draws
// nothing.
render::RenderAssets read_assets(const bundle::AssetStore& store, const model::Deck& deck);

}  // namespace brivane::app::document
