#include "brivane-app/src/pptx/export_package.hpp"

#include <utility>

#include "brivane-app/src/pptx/chart_renders.hpp"
#include "brivane-app/src/pptx/text_facts.hpp"

namespace brivane::app::pptx_flows {

std::expected<interop::PptxExport, std::string> export_package(const model::Deck& deck,
                                                               const bundle::AssetStore& assets,
                                                               const render::RenderAssets& pictures,
                                                               const export_::Progress& progress) {
    auto charts = rasterize_charts(deck, pictures, progress);
    if (!charts) return std::unexpected(std::move(charts.error()));
    auto exported = interop::deck_to_pptx(deck, assets, *charts, text_facts(deck));
    if (!exported) return std::unexpected(exported.error().display());
    return std::move(*exported);
}

}  // namespace brivane::app::pptx_flows
