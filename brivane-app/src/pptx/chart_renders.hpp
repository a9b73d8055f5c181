#pragma once
// The pictures of a deck's charts for its PowerPoint export: each chart
// element rendered alone at 2 pixels per slide unit, as PNG bytes.

#include <cstddef>
#include <expected>
#include <functional>
#include <string>

#include "brivane-core/src/model/deck.hpp"
#include "brivane-interop/src/pptx.hpp"
#include "brivane-render/src/headless/headless_renderer.hpp"
#include "brivane-render/src/painter/render_assets.hpp"

namespace brivane::app::pptx_flows {

// Pixels per slide unit of a chart picture.
inline constexpr double chart_scale = 2.0;

// Called before each chart with its number (from 1) and the number of charts;
// empty when nobody follows.
using ChartProgress = std::function<void(std::size_t chart, std::size_t count)>;

// The element's pixels as a chart picture: an 8-bit RGBA PNG with straight
// alpha, so that its transparent edges stay clean. Pixels holding fewer than
// width × height × 4 bytes (that product in 64 bits, an overflow counting as
// too few) fail with "pixel buffer did not match dimensions"; an encoder
// failure with its message.
std::expected<interop::ChartRender, std::string> chart_render(const render::ElementPixels& pixels);

// Every chart element of every slide, slides in deck order and elements in
// paint order, rendered with one headless renderer (render_element_rgba at
// chart_scale) and keyed by its id, a later element with the same id
// replacing the earlier entry. A chart that cannot be rendered or encoded
// writes "export pptx: graphique ignoré : {why}" as a diagnostic line and gets
// no entry; the others go on. Without charts the map is empty and no renderer
// is made. Only a renderer that cannot start fails, with its message.
// Paints with this thread's text context (render::register_thread_bundle_fonts).
std::expected<interop::ChartRenders, std::string> rasterize_charts(const model::Deck& deck,
                                                                  const render::RenderAssets& assets,
                                                                  const ChartProgress& progress);

}  // namespace brivane::app::pptx_flows
