/*
 * Builds two scenes that show no editor: a slide alone, fitted to the window, and the presenter
 * view. The slide is first recorded in its own units into a separate layer, which then joins the
 * frame under one scale and offset. The presenter view is left entirely to the panels' paint call.
 */
#include <utility>

#include "brivane-app/src/frame/frame.hpp"
#include "brivane-panels/src/presenter/presenter.hpp"
#include "brivane-render/src/painter/gpu_painter.hpp"
#include "brivane-render/src/scene/paint_slide.hpp"

namespace brivane::app::frame {

render::Scene build_present_frame(const model::Slide& slide, const render::RenderAssets& assets,
                                  render::TextContext& cx, std::uint32_t w, std::uint32_t h) {
    // The side that limits the fit spans the window exactly, with no rounding
    // left between the slide and the window's edges.
    const double fw = double(w) / slide.size.w;
    const double fh = double(h) / slide.size.h;
    // A 1600 × 900 slide in a 1000 × 1000 window gives fw 0.625 and fh about 1.11, so the width
    // limits: the page is 1000 × 562.5, with oy 218.75.
    const bool width_limits = fw <= fh;
    const double f = width_limits ? fw : fh;
    const double page_w = width_limits ? double(w) : slide.size.w * f;
    const double page_h = width_limits ? slide.size.h * f : double(h);
    const double ox = (double(w) - page_w) / 2;
    const double oy = (double(h) - page_h) / 2;

    render::Scene layer;
    {
        render::GpuPainter painter(layer, assets);
        render::paint_slide(slide, cx, painter);
    }
    render::Scene frame;
    render::GpuPainter painter(frame, assets);
    // The clip is in window pixels and must enclose the append, or elements reaching past the
    // slide's edge would show in the margins.
    painter.push_clip(Rect{ox, oy, page_w, page_h}, 0);
    frame.append(std::move(layer), render::Affine{f, 0, 0, f, ox, oy});
    painter.pop_clip();
    return frame;
}

render::Scene build_presenter_frame(const model::Deck& deck, std::size_t index, std::string_view clock,
                                    const render::RenderAssets& assets, render::TextContext& cx, std::uint32_t w,
                                    std::uint32_t h, double scale) {
    render::Scene frame;
    render::GpuPainter painter(frame, assets);
    panels::presenter::paint(painter, cx, deck, index, clock, w, h, scale);
    return frame;
}

}  // namespace brivane::app::frame
