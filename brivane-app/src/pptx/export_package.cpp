/*
 * Renders the charts before anything else because the package is built with their pictures; a
 * renderer that cannot start ends the export before the texts are measured. Package errors are
 * converted to `PptxFlowError`, so both steps fail with the same type.
 */
#include "brivane-app/src/pptx/export_package.hpp"

#include <utility>

#include "brivane-app/src/error_text.hpp"
#include "brivane-app/src/pptx/chart_renders.hpp"
#include "brivane-app/src/pptx/text_facts.hpp"
#include "brivane-core/src/try.hpp"

namespace brivane::app::pptx_flows {

std::expected<interop::PptxExport, PptxFlowError> export_package(const model::Deck& deck,
                                                                 const bundle::AssetStore& assets,
                                                                 const render::RenderAssets& pictures,
                                                                 const export_::Progress& progress) {
    const interop::ChartRenders charts = BRIVANE_TRY(rasterize_charts(deck, pictures, progress));
    return BRIVANE_TRY_MAP(interop::deck_to_pptx(deck, assets, charts, text_facts(deck)), as_error<PptxFlowError>);
}

}  // namespace brivane::app::pptx_flows
