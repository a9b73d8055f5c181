#pragma once
// A deck as the PowerPoint package the File menu writes.

#include <expected>

#include "brivane-app/src/export/progress.hpp"
#include "brivane-app/src/pptx/pptx_flow_error.hpp"
#include "brivane-core/src/bundle/asset_store.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-interop/src/pptx.hpp"
#include "brivane-render/src/painter/render_assets.hpp"

namespace brivane::app::pptx_flows {

// The deck's charts rendered from `pictures` (rasterize_charts, telling
// `progress`), what the editor knows of its texts (text_facts), then the package
// (interop::deck_to_pptx with the document's `assets`). Fails with the renderer's
// message or the package error's display text. Paints and measures with this
// thread's text context.
std::expected<interop::PptxExport, PptxFlowError> export_package(const model::Deck& deck,
                                                                 const bundle::AssetStore& assets,
                                                                 const render::RenderAssets& pictures,
                                                                 const export_::Progress& progress);

}  // namespace brivane::app::pptx_flows
