/*
 * Builds the display list that is played back later. The drawing adders check their input first
 * and append an op to ops_ in painting order; input that cannot be drawn is dropped without a
 * word. Clips are the exception: a dropped push would leave its pop to end some outer clip, so a
 * bad one is still recorded. The append overloads join lists by multiplying a further matrix on
 * the left of each op's own, without repeating the checks.
 */
#include "brivane-render/src/vector/scene.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "brivane-render/src/painter/render_assets.hpp"

namespace brivane::render {
namespace {

bool drawable(const Path& path, const Affine& matrix) {
    return !path.empty() && path.is_finite() && matrix.is_invertible();
}

// Lengths that draw something, none negative or infinite.
bool usable_dash(const std::vector<double>& dash) {
    const bool valid = std::ranges::all_of(dash, [](double length) { return std::isfinite(length) && length >= 0; });
    double drawn = 0;
    // Even entries are drawn and odd ones left, so {0, 5} sums to 0 and is refused, while {3, 0}
    // passes.
    for (std::size_t i = 0; i < dash.size(); i += 2) drawn += dash[i];
    return valid && drawn > 0;
}

// The op under `matrix` × its own matrix; clip pops have none.
SceneOp placed(SceneOp op, const Affine& matrix) {
    std::visit(
        [&](auto& o) {
            // Decided per op type at compile time. The op's own matrix applies first, then the
            // outer one.
            if constexpr (requires { o.matrix; }) o.matrix = matrix * o.matrix;
        },
        op);
    return op;
}

}  // namespace

void Scene::fill(Path path, const Affine& matrix, Color color, FillRule rule) {
    if (!drawable(path, matrix)) return;
    ops_.emplace_back(FillOp{std::move(path), matrix, color, rule});
}

void Scene::stroke(Path path, const Affine& matrix, double width, Color color, std::vector<double> dash) {
    // Written as a negation so that a NaN width is refused too.
    if (!(width > 0) || !std::isfinite(width) || !drawable(path, matrix)) return;
    if (!usable_dash(dash)) dash.clear();
    ops_.emplace_back(StrokeOp{std::move(path), matrix, width, color, std::move(dash)});
}

void Scene::glyph_run(GlyphRunOp run) {
    const bool positions_finite = std::all_of(run.glyphs.begin(), run.glyphs.end(), [](const Glyph& g) {
        return std::isfinite(g.x) && std::isfinite(g.y);
    });
    if (!positions_finite || !std::isfinite(run.font_size) || !run.matrix.is_invertible()) return;
    ops_.emplace_back(std::move(run));
}

void Scene::push_clip(Path path, const Affine& matrix, FillRule rule) {
    if (!drawable(path, matrix)) {
        // The identity replaces a matrix that may have no inverse; the default rule will do, as an
        // empty path fills nothing under either.
        ops_.emplace_back(PushClipOp{Path{}, Affine{}});
        return;
    }
    ops_.emplace_back(PushClipOp{std::move(path), matrix, rule});
}

void Scene::pop_clip() { ops_.emplace_back(PopClipOp{}); }

void Scene::image(std::shared_ptr<const RenderImage> image, const Affine& matrix, float alpha) {
    // std::clamp lets NaN through, so the alpha has to be checked before it.
    if (!image || image->width() == 0 || image->height() == 0 || !std::isfinite(alpha) || !matrix.is_invertible()) {
        return;
    }
    ops_.emplace_back(ImageOp{std::move(image), std::clamp(alpha, 0.0f, 1.0f), matrix});
}

void Scene::blurred_rect(const Rect& rect, double radius, double std_dev, const Affine& matrix, Color color) {
    // Comes before the sharp case, which NaN and minus infinity would otherwise enter.
    if (!std::isfinite(std_dev)) return;
    if (!(std_dev > 0)) {
        fill(Path::rounded_rect(rect, radius), matrix, color);
        return;
    }
    const RoundedRect n = normalize_rounded_rect(rect, radius);
    // Checked after normalising, because x + w can overflow from finite input.
    const bool finite = std::isfinite(n.rect.x) && std::isfinite(n.rect.y) && std::isfinite(n.rect.w) &&
                        std::isfinite(n.rect.h) && std::isfinite(n.radius);
    if (!finite || !matrix.is_invertible()) return;
    ops_.emplace_back(BlurOp{n.rect, n.radius, std_dev, color, matrix});
}

void Scene::append(const Scene& child, const Affine& matrix) {
    // Indexing up to the child's first size lets a scene append itself.
    const std::size_t n = child.ops_.size();
    ops_.reserve(ops_.size() + n);
    for (std::size_t i = 0; i < n; ++i) ops_.push_back(placed(child.ops_[i], matrix));
}

void Scene::append(Scene&& child, const Affine& matrix) {
    // Moving a scene into itself would hollow out its ops, and the final clear would then empty
    // it, so this case copies.
    if (&child == this) {
        append(static_cast<const Scene&>(child), matrix);
        return;
    }
    ops_.reserve(ops_.size() + child.ops_.size());
    for (SceneOp& op : child.ops_) ops_.push_back(placed(std::move(op), matrix));
    child.ops_.clear();
}

}  // namespace brivane::render
