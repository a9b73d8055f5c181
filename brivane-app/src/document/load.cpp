/*
 * Takes a document through its steps in a fixed order: open the bundle, resolve its templates,
 * ready its pictures, report what painting will leave out. Loading from a path only adds the
 * opening, so a bundle read earlier goes the same way from there on.
 */
#include "brivane-app/src/document/load.hpp"

#include <utility>

#include "brivane-app/src/document/decode_assets.hpp"
#include "brivane-app/src/document/paint_limits.hpp"
#include "brivane-core/src/library.hpp"
#include "brivane-core/src/try.hpp"

namespace brivane::app::document {

std::expected<LoadedDocument, bundle::BundleError> load(const std::filesystem::path& path,
                                                        render::PictureDecode previews) {
    return load_opened(bundle::open_deck(path), previews);
}

std::expected<LoadedDocument, bundle::BundleError> load_opened(
    std::expected<bundle::DeckBundle, bundle::BundleError> read, render::PictureDecode previews) {
    bundle::DeckBundle opened = BRIVANE_TRY(std::move(read));
    library::TemplateLibrary::from_platform().resolve_deck(opened.deck);
    render::RenderAssets images = previews == render::PictureDecode::now ? decode_assets(opened.assets)
                                                                         : read_assets(opened.assets, opened.deck);
    // Needs the deck and the images, so it comes before both are moved out.
    report_paint_limits(opened.deck, images);
    return LoadedDocument{std::move(opened.deck), std::move(opened.assets), std::move(images)};
}

}  // namespace brivane::app::document
