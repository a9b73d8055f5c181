#include "brivane-app/src/pptx/chart_renders.hpp"

#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-app/src/pptx/alpha_bleed.hpp"
#include "brivane-app/src/export/slide_pixels.hpp"
#include "brivane-render/src/codec/png_encoder.hpp"

namespace brivane::app::pptx_flows {
namespace {

bool is_chart(const model::Element& element) {
    const auto* known = std::get_if<model::KnownElementKind>(&element.kind);
    return known && std::holds_alternative<Box<chart::ChartElement>>(*known);
}

}  // namespace

std::expected<interop::ChartRender, std::string> chart_render(render::ElementPixels pixels) {
    std::uint64_t needed = 0;
    if (__builtin_mul_overflow(std::uint64_t(pixels.width) * pixels.height, 4, &needed) ||
        pixels.rgba.size() < needed) {
        return std::unexpected("pixel buffer did not match dimensions");
    }
    // Bytes past the picture are not part of it.
    const std::span<std::uint8_t> rgba = std::span(pixels.rgba).first(std::size_t(needed));
    bleed_into_transparent(rgba, pixels.width, pixels.height);
    auto png = render::encode_png(rgba, pixels.width, pixels.height, render::PngPixels::Rgba8);
    if (!png) return std::unexpected(std::move(png.error()));
    return interop::ChartRender{std::move(*png), pixels.width, pixels.height};
}

std::expected<interop::ChartRenders, std::string> rasterize_charts(const model::Deck& deck,
                                                                  const render::RenderAssets& assets,
                                                                  const export_::Progress& progress) {
    std::vector<const model::Element*> charts;
    for (const model::Slide& slide : deck.slides) {
        for (const model::Element& element : slide.elements) {
            if (is_chart(element)) charts.push_back(&element);
        }
    }
    interop::ChartRenders renders;
    if (charts.empty()) return renders;

    auto renderer = render::HeadlessRenderer::create();
    if (!renderer) return std::unexpected(std::move(renderer.error().message));
    for (std::size_t k = 0; k < charts.size(); ++k) {
        if (progress) progress(k + 1, charts.size());
        const model::Element& element = *charts[k];
        auto pixels = renderer->render_element_rgba(element, assets, export_::export_scale);
        std::expected<interop::ChartRender, std::string> render =
            pixels ? chart_render(std::move(*pixels)) : std::unexpected(std::move(pixels.error().message));
        if (!render) {
            // The export goes on without it; the package's report names the chart.
            write_diagnostic("export pptx: graphique ignoré : " + render.error());
            continue;
        }
        renders.insert_or_assign(element.id, *std::move(render));
    }
    return renders;
}

}  // namespace brivane::app::pptx_flows
