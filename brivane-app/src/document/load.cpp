#include "brivane-app/src/document/load.hpp"

#include <utility>

#include "brivane-app/src/document/decode_assets.hpp"
#include "brivane-app/src/document/paint_limits.hpp"
#include "brivane-core/src/library.hpp"
#include "brivane-core/src/try.hpp"

namespace brivane::app::document {

std::expected<LoadedDocument, bundle::BundleError> load(const std::filesystem::path& path,
                                                        render::PictureDecode previews) {
    bundle::DeckBundle opened = BRIVANE_TRY(bundle::open_deck(path));
    library::TemplateLibrary::from_platform().resolve_deck(opened.deck);
    render::RenderAssets images = previews == render::PictureDecode::now ? decode_assets(opened.assets)
                                                                         : read_assets(opened.assets, opened.deck);
    report_paint_limits(opened.deck, images);
    return LoadedDocument{std::move(opened.deck), std::move(opened.assets), std::move(images)};
}

}  // namespace brivane::app::document
