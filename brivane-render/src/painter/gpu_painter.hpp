#pragma once
// The painter that encodes each operation at once into a scene. It rasterises
// on the CPU with Cairo, through the scene's renderer.

#include <vector>

#include "brivane-render/src/painter/painter.hpp"
#include "brivane-render/src/painter/render_assets.hpp"
#include "brivane-render/src/vector/affine.hpp"
#include "brivane-render/src/vector/scene.hpp"

namespace brivane::render {

// Lives for one painting pass: built with an empty transform stack over a scene
// and the images `image` draws, then dropped; the scene keeps what was encoded
// (images included, even if the table changes). An op's matrix is the top of
// the stack × its frame's rotation × its own placement.
class GpuPainter final : public Painter {
public:
    GpuPainter(Scene& scene, const RenderAssets& assets) : scene_(scene), assets_(assets) {}

    void fill_rect(const Rect& rect, const model::Transform& frame, ColorWord color, double radius) override;
    void stroke_rect(const Rect& rect, const model::Transform& frame, const Stroke& stroke, double radius) override;
    void fill_ellipse(const Rect& rect, const model::Transform& frame, ColorWord color) override;
    void stroke_ellipse(const Rect& rect, const model::Transform& frame, const Stroke& stroke) override;
    void fill_polygon(std::span<const Point> points, const model::Transform& frame, ColorWord color) override;
    void stroke_polygon(std::span<const Point> points, const model::Transform& frame, const Stroke& stroke) override;
    void line(const Stroke& stroke, double x0, double y0, double x1, double y1) override;
    void polyline(std::span<const Point> points, const model::Transform& frame, const Stroke& stroke) override;
    void fill_sector(const Sector& sector) override;
    void image(const Rect& rect, const model::Transform& frame, std::string_view asset, float opacity) override;
    bool image_is_opaque(std::string_view asset) const override;
    void glyph_run(const GlyphRun& run) override;
    void blurred_rect(const Rect& rect, ColorWord color, double radius, double std_dev) override;
    using Painter::push_clip;
    void push_clip(const Rect& rect, const model::Transform& frame, double radius) override;
    void pop_clip() override;
    void push_transform(double tx, double ty, double scale) override;
    void pop_transform() override;

private:
    Affine top() const { return transforms_.empty() ? Affine{} : transforms_.back(); }
    // Top × the frame's rotation about its centre.
    Affine framed(const model::Transform& frame) const;
    void stroke(Path path, const Affine& matrix, const Stroke& stroke);

    std::vector<Affine> transforms_;
    Scene& scene_;
    const RenderAssets& assets_;
};

}  // namespace brivane::render
