#pragma once
// The document module: a document read from its file the one way the editor
// and every window-less mode read it, and its images decoded for painting.

#include <expected>
#include <filesystem>

#include "brivane-core/src/bundle/asset_store.hpp"
#include "brivane-core/src/bundle/bundle.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-render/src/painter/picture_level.hpp"
#include "brivane-render/src/painter/render_assets.hpp"

namespace brivane::app::document {

struct LoadedDocument {
    model::Deck deck;
    bundle::AssetStore assets;
    // The images of `assets` decoded (decode_assets), or their headers read
    // and their previews on their way (read_assets).
    render::RenderAssets images;
};

// The bundle at `path`, read as hostile (bundle::open_deck: anything but a
// regular file is refused, and reading stays under the bundle caps), with the
// templates its slides name that it lacks taken from the library (the user's
// folder, then the built-in pack; one found nowhere leaves its slides as they
// are) and its images decoded: with `previews` now, before it returns
// (decode_assets); in_background, after (read_assets), for a window whose
// first frame must not wait for them. A slide with more text than painting
// lays out says so on standard error, and so does one with more pictures than
// painting draws (report_paint_limits). Its fonts are left to the caller's
// text contexts.
std::expected<LoadedDocument, bundle::BundleError> load(const std::filesystem::path& path,
                                                        render::PictureDecode previews);
// The same for a bundle already read from its file (the reading's outcome).
std::expected<LoadedDocument, bundle::BundleError> load_opened(
    std::expected<bundle::DeckBundle, bundle::BundleError> opened, render::PictureDecode previews);

}  // namespace brivane::app::document
