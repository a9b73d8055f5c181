/*
 * Turns a deck's charts into PNG pictures in two passes: the first collects them, which gives
 * `progress` its total and shows whether a renderer is needed, the second renders and encodes them
 * one by one. Each rendered buffer is moved into `chart_render`, which checks its size, recolours
 * it in place and encodes it. Errors of a single chart stop at the loop.
 */
#include "brivane-app/src/pptx/chart_renders.hpp"

#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-app/src/error_text.hpp"
#include "brivane-app/src/pptx/alpha_bleed.hpp"
#include "brivane-app/src/export/slide_pixels.hpp"
#include "brivane-core/src/try.hpp"
#include "brivane-render/src/codec/png_encoder.hpp"

namespace brivane::app::pptx_flows {
namespace {

// An element whose kind holds no `KnownElementKind` gives a null `known` and counts as no chart.
bool is_chart(const model::Element& element) {
    const auto* known = std::get_if<model::KnownElementKind>(&element.kind);
    return known && std::holds_alternative<Box<chart::ChartElement>>(*known);
}

}  // namespace

std::expected<interop::ChartRender, render::CodecError> chart_render(render::ElementPixels pixels) {
    std::uint64_t needed = 0;
    // A 100 × 50 picture needs 20000 bytes. The checked multiplication keeps a product that
    // wrapped round to a small number from passing the size test.
    if (__builtin_mul_overflow(std::uint64_t(pixels.width) * pixels.height, 4, &needed) ||
        pixels.rgba.size() < needed) {
        return std::unexpected(render::CodecError{"pixel buffer did not match dimensions"});
    }
    // Bytes past the picture are not part of it.
    const std::span<std::uint8_t> rgba = std::span(pixels.rgba).first(std::size_t(needed));
    // Writes into the buffer this function owns, so it has to come before the encoder reads the
    // same bytes.
    bleed_into_transparent(rgba, pixels.width, pixels.height);
    std::vector<std::uint8_t> png =
        BRIVANE_TRY(render::encode_png(rgba, pixels.width, pixels.height, render::PngPixels::Rgba8));
    return interop::ChartRender{std::move(png), pixels.width, pixels.height};
}

std::expected<interop::ChartRenders, PptxFlowError> rasterize_charts(const model::Deck& deck,
                                                                    const render::RenderAssets& assets,
                                                                    const export_::Progress& progress) {
    // The pointers lead into `deck`, which must stay unchanged until the last chart is rendered.
    std::vector<const model::Element*> charts;
    for (const model::Slide& slide : deck.slides) {
        for (const model::Element& element : slide.elements) {
            if (is_chart(element)) charts.push_back(&element);
        }
    }
    interop::ChartRenders renders;
    if (charts.empty()) return renders;

    render::HeadlessRenderer renderer = BRIVANE_TRY_MAP(render::HeadlessRenderer::create(), as_error<PptxFlowError>);
    for (std::size_t k = 0; k < charts.size(); ++k) {
        if (progress) progress(k + 1, charts.size());
        const model::Element& element = *charts[k];
        // A chart that fails is left out and the export goes on; the package's
        // report names the chart.
        auto pixels = renderer.render_element_rgba(element, assets, export_::export_scale);
        if (!pixels) {
            write_diagnostic("export pptx: graphique ignoré : " + pixels.error().message);
            continue;
        }
        auto render = chart_render(std::move(*pixels));
        if (!render) {
            write_diagnostic("export pptx: graphique ignoré : " + render.error().message);
            continue;
        }
        // Reached only with a finished picture, so a chart that fails leaves an earlier entry of
        // the same id standing.
        renders.insert_or_assign(element.id, *std::move(render));
    }
    return renders;
}

}  // namespace brivane::app::pptx_flows
