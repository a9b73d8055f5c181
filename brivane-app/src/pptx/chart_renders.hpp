#pragma once
// The pictures of a deck's charts for its PowerPoint export: each chart
// element rendered alone at 2 pixels per slide unit, as PNG bytes.

#include <expected>

#include "brivane-app/src/export/progress.hpp"
#include "brivane-app/src/pptx/pptx_flow_error.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-interop/src/pptx.hpp"
#include "brivane-render/src/codec/codec_error.hpp"
#include "brivane-render/src/headless/headless_renderer.hpp"
#include "brivane-render/src/painter/render_assets.hpp"

namespace brivane::app::pptx_flows {

// The element's pixels as a chart picture: an 8-bit RGBA PNG with straight
// alpha, its fully transparent pixels given the colour around them
// (bleed_into_transparent), so that readers resampling it keep its edges clean.
// Pixels holding fewer than width × height × 4 bytes (that product in 64 bits,
// an overflow counting as too few) fail with "pixel buffer did not match
// dimensions"; an encoder failure with its message.
std::expected<interop::ChartRender, render::CodecError> chart_render(render::ElementPixels pixels);

// Every chart element of every slide, slides in deck order and elements in
// paint order, rendered with one headless renderer (render_element_rgba at
// export_::export_scale) and keyed by its id, a later element with the same id
// replacing the earlier entry; `progress` is told each chart's number and
// the number of charts before it is rendered. A chart that cannot be rendered or encoded
// writes "export pptx: graphique ignoré : {why}" as a diagnostic line and gets
// no entry; the others go on. Without charts the map is empty and no renderer
// is made. Only a renderer that cannot start fails, with its message.
// Paints with this thread's text context (render::register_thread_bundle_fonts).
std::expected<interop::ChartRenders, PptxFlowError> rasterize_charts(const model::Deck& deck,
                                                                    const render::RenderAssets& assets,
                                                                    const export_::Progress& progress);

}  // namespace brivane::app::pptx_flows
