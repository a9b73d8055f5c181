#pragma once
// The document's images decoded for painting.

#include "brivane-core/src/bundle/asset_store.hpp"
#include "brivane-render/src/painter/render_assets.hpp"

namespace brivane::app::document {

// Every image of the store decoded, in the store's order. Fonts (names
// beginning exactly "assets/fonts/") are left to the text contexts. An image
// that cannot be decoded (damaged, truncated, too large) writes its error as
// one diagnostic line and is left out; painting then draws nothing for it.
render::RenderAssets decode_assets(const bundle::AssetStore& store);

}  // namespace brivane::app::document
