#include "brivane-render/src/vector/blur.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "brivane-render/src/vector/device_fit.hpp"

namespace brivane::render {
namespace {

// A Gaussian puts all but 0.27 % of its weight within 3 standard deviations:
// beyond that a shadow's alpha rounds to 0.
constexpr double reach = 3;
// Masks of rounded shadows are kept to this many pixels, at a coarser step if
// need be (only for shapes far larger than any target).
constexpr double max_mask_pixels = double(1 << 22);

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Whole device pixels [x0, x1) × [y0, y1).
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};

// The pixels the local rect covers under the matrix, cut to the target.
std::optional<PixelBox> pixel_box(const Rect& r, const Affine& m, double width, double height) {
    const std::array corners{m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x, r.y + r.h}),
                             m.apply({r.x + r.w, r.y + r.h})};
    double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Point& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    if (!(x1 > 0 && y1 > 0 && x0 < width && y0 < height)) return std::nullopt;  // NaN fails too
    return PixelBox{int(std::floor(std::max(x0, 0.0))), int(std::floor(std::max(y0, 0.0))),
                    int(std::ceil(std::min(x1, width))), int(std::ceil(std::min(y1, height)))};
}

Rect grown(const Rect& r, double by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

// The standard normal distribution function.
double phi(double t) { return 0.5 * std::erfc(-t / std::numbers::sqrt2); }

// The share of a Gaussian of standard deviation sigma centred at t that falls
// within [lo, hi]: the blurred box's profile along one axis.
double box_profile(double t, double lo, double hi, double sigma) {
    return phi((t - lo) / sigma) - phi((t - hi) / sigma);
}

Surface a8_surface(int width, int height) {
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_surface_flush(s.get());
    return s;
}

// The colour through the mask, whose pixel (0, 0) lands on device pixel (x, y).
void paint_mask(cairo_t* cr, cairo_surface_t* mask, int x, int y, Color c) {
    cairo_surface_mark_dirty(mask);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
    cairo_mask_surface(cr, mask, x, y);
    cairo_restore(cr);
}

// Radius 0 under a matrix that keeps the axes: α = A·X(x)·Y(y), one profile
// value per column and one per row, sampled at pixel centres.
void draw_axis_aligned_box(cairo_t* cr, const BlurOp& op, double width, double height) {
    const Affine& m = op.matrix;
    const double ax = m.a * op.rect.x + m.e, bx = m.a * (op.rect.x + op.rect.w) + m.e;
    const double ay = m.d * op.rect.y + m.f, by = m.d * (op.rect.y + op.rect.h) + m.f;
    const double x0 = std::min(ax, bx), x1 = std::max(ax, bx), y0 = std::min(ay, by), y1 = std::max(ay, by);
    const double sx = op.std_dev * std::abs(m.a), sy = op.std_dev * std::abs(m.d);
    if (!(sx > 0 && sy > 0)) return;
    const auto box = pixel_box({x0 - reach * sx, y0 - reach * sy, x1 - x0 + 2 * reach * sx, y1 - y0 + 2 * reach * sy},
                               {}, width, height);
    if (!box) return;
    Surface mask = a8_surface(box->width(), box->height());
    if (!mask) return;

    std::vector<float> columns(std::size_t(box->width()));
    for (int i = 0; i < box->width(); ++i) columns[i] = float(255 * box_profile(box->x0 + i + 0.5, x0, x1, sx));
    unsigned char* data = cairo_image_surface_get_data(mask.get());
    const int stride = cairo_image_surface_get_stride(mask.get());
    for (int j = 0; j < box->height(); ++j) {
        const float row = float(box_profile(box->y0 + j + 0.5, y0, y1, sy));
        unsigned char* out = data + std::size_t(j) * stride;
        for (int i = 0; i < box->width(); ++i) out[i] = std::uint8_t(columns[i] * row + 0.5f);
    }
    paint_mask(cr, mask.get(), box->x0, box->y0, op.color);
}

// Radius 0 under any other matrix: each pixel centre mapped back into the
// rect's space, where the blur is the same product of two profiles.
void draw_transformed_box(cairo_t* cr, const BlurOp& op, double width, double height) {
    const auto box = pixel_box(grown(op.rect, reach * op.std_dev), op.matrix, width, height);
    if (!box) return;
    Surface mask = a8_surface(box->width(), box->height());
    if (!mask) return;
    const Affine inverse = op.matrix.inverse();
    const Rect& r = op.rect;
    unsigned char* data = cairo_image_surface_get_data(mask.get());
    const int stride = cairo_image_surface_get_stride(mask.get());
    for (int j = 0; j < box->height(); ++j) {
        for (int i = 0; i < box->width(); ++i) {
            const Point p = inverse.apply({box->x0 + i + 0.5, box->y0 + j + 0.5});
            const double a = box_profile(p.x, r.x, r.x + r.w, op.std_dev) *
                             box_profile(p.y, r.y, r.y + r.h, op.std_dev);
            data[std::size_t(j) * stride + i] = std::uint8_t(255 * a + 0.5);
        }
    }
    paint_mask(cr, mask.get(), box->x0, box->y0, op.color);
}

// Radii of three box blurs whose sum approximates a Gaussian of sigma (in
// samples): equal variance, widths odd and at most 2 apart.
std::array<int, 3> box_radii(double sigma) {
    const double n = 3;
    int small = int(std::floor(std::sqrt(12 * sigma * sigma / n + 1)));
    if (small % 2 == 0) --small;
    const double large_count = (12 * sigma * sigma - n * small * small - 4 * n * small - 3 * n) / (-4.0 * small - 4);
    const long smalls = std::lround(large_count);
    std::array<int, 3> radii;
    for (int i = 0; i < 3; ++i) radii[i] = ((i < smalls ? small : small + 2) - 1) / 2;
    return radii;
}

// One box blur of the given radius along a line of n samples `step` apart,
// zero outside the line.
void box_pass(float* line, int n, std::size_t step, int radius, std::vector<float>& scratch) {
    if (radius == 0) return;
    scratch.resize(std::size_t(n));
    for (int i = 0; i < n; ++i) scratch[i] = line[i * step];
    const float scale = 1.0f / float(2 * radius + 1);
    double sum = 0;
    for (int i = 0; i <= std::min(radius, n - 1); ++i) sum += scratch[i];
    for (int i = 0; i < n; ++i) {
        line[i * step] = float(sum) * scale;
        if (i + radius + 1 < n) sum += scratch[i + radius + 1];
        if (i - radius >= 0) sum -= scratch[i - radius];
    }
}

// The rounded rect (w × h device px, corner radius r) rasterised with a margin
// for the blur, at one mask pixel per `step` device pixels, then blurred.
std::shared_ptr<const BlurMask> make_mask(double w, double h, double r, double sigma) {
    r = std::min(r, std::min(w, h) / 2);  // rounding to quarter pixels may have broken the clamp
    double step = std::max(1.0, std::floor(sigma / 3));
    double margin = 0, cw = 0, ch = 0;
    for (;;) {
        // Whole steps, so that whole device pixels fall on mask pixels.
        margin = step * std::ceil(reach * sigma / step + 1);
        cw = std::ceil((w + 2 * margin) / step);
        ch = std::ceil((h + 2 * margin) / step);
        if (cw * ch <= max_mask_pixels) break;
        step *= std::ceil(std::sqrt(cw * ch / max_mask_pixels));
    }
    auto mask = std::make_shared<BlurMask>();
    mask->width = int(cw);
    mask->height = int(ch);
    mask->stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, mask->width);
    mask->step = step;
    // The shape centred, so that the mask is as symmetric as the shape: the
    // margins grow by what rounding the sides up to whole steps added.
    const double x0 = (cw * step - w) / 2, y0 = (ch * step - h) / 2;
    const double x1 = x0 + w, y1 = y0 + h;
    mask->x_margin = x0;
    mask->y_margin = y0;
    mask->alpha.assign(std::size_t(mask->stride) * mask->height, 0);
    const int mw = mask->width, mh = mask->height;

    Surface surface(cairo_image_surface_create_for_data(mask->alpha.data(), CAIRO_FORMAT_A8, mw, mh, mask->stride));
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
    cairo_scale(cr.get(), 1 / step, 1 / step);
    cairo_new_sub_path(cr.get());
    cairo_arc(cr.get(), x1 - r, y0 + r, r, -std::numbers::pi / 2, 0);
    cairo_arc(cr.get(), x1 - r, y1 - r, r, 0, std::numbers::pi / 2);
    cairo_arc(cr.get(), x0 + r, y1 - r, r, std::numbers::pi / 2, std::numbers::pi);
    cairo_arc(cr.get(), x0 + r, y0 + r, r, std::numbers::pi, 3 * std::numbers::pi / 2);
    cairo_close_path(cr.get());
    cairo_fill(cr.get());
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cr.reset();
    surface.reset();

    // Separable: three box passes along the rows, then three along the columns.
    std::vector<float> values(mask->alpha.size());
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = mask->alpha[i];
    std::vector<float> scratch;
    for (int radius : box_radii(sigma / step)) {
        for (int y = 0; y < mh; ++y) box_pass(&values[std::size_t(y) * mask->stride], mw, 1, radius, scratch);
    }
    for (int radius : box_radii(sigma / step)) {
        for (int x = 0; x < mw; ++x) box_pass(&values[x], mh, std::size_t(mask->stride), radius, scratch);
    }
    for (std::size_t i = 0; i < values.size(); ++i) mask->alpha[i] = std::uint8_t(std::min(values[i] + 0.5f, 255.0f));
    return mask;
}

// Rounded corners: a blurred mask of the shape in device pixels, cached by its
// size, drawn through a pattern matrix that also places it.
void draw_rounded(cairo_t* cr, const BlurOp& op, double width, double height, BlurMaskCache& cache) {
    const Affine& m = op.matrix;
    const double scale = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
    const auto quarters = [&](double v) { return std::llround(v * scale * 4); };
    if (!(op.rect.w * scale < max_device_coordinate && op.rect.h * scale < max_device_coordinate &&
          op.std_dev * scale < max_device_coordinate)) {
        return;
    }
    const BlurMaskKey key{quarters(op.rect.w), quarters(op.rect.h), quarters(op.radius), quarters(op.std_dev)};
    if (key.width == 0 || key.height == 0) return;
    // Off the target: no mask made. The mask's margin is 3σ plus at most two of its steps.
    if (!pixel_box(grown(op.rect, (4 * key.std_dev / 4.0 + 2) / scale), m, width, height)) return;

    std::shared_ptr<const BlurMask> mask = cache.find(key);
    if (!mask) {
        mask = make_mask(key.width / 4.0, key.height / 4.0, key.radius / 4.0, key.std_dev / 4.0);
        if (!mask) return;
        cache.insert(key, mask);
    }

    // Device → the rect's space → device-sized units from the mask's corner → mask pixels.
    const Affine to_mask = Affine::scale(1 / mask->step) * Affine::translate(mask->x_margin, mask->y_margin) *
                           Affine::scale(scale) * Affine::translate(-op.rect.x, -op.rect.y) * m.inverse();
    if (!to_mask.is_invertible()) return;
    const Affine from_mask = to_mask.inverse();
    const Point far = from_mask.apply({double(mask->width), double(mask->height)});
    const Point near = from_mask.apply({0, 0});
    if (!(std::max({std::abs(far.x), std::abs(far.y), std::abs(near.x), std::abs(near.y)}) <=
          max_device_coordinate)) {
        return;
    }
    // Cairo only reads a source surface: the cached mask stays as it is.
    Surface surface(cairo_image_surface_create_for_data(const_cast<std::uint8_t*>(mask->alpha.data()),
                                                        CAIRO_FORMAT_A8, mask->width, mask->height, mask->stride));
    std::unique_ptr<cairo_pattern_t, decltype(&cairo_pattern_destroy)> pattern(
        cairo_pattern_create_for_surface(surface.get()), cairo_pattern_destroy);
    if (cairo_pattern_status(pattern.get()) != CAIRO_STATUS_SUCCESS) return;
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, to_mask.a, to_mask.b, to_mask.c, to_mask.d, to_mask.e, to_mask.f);
    cairo_pattern_set_matrix(pattern.get(), &matrix);
    cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_BILINEAR);

    const Color c = op.color;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
    cairo_mask(cr, pattern.get());
    cairo_restore(cr);
}

}  // namespace

void draw_blurred_rect(cairo_t* cr, const BlurOp& op, double width, double height, BlurMaskCache& cache) {
    if (!op.matrix.is_invertible() || !(op.rect.w > 0) || !(op.rect.h > 0)) return;
    if (op.radius > 0) {
        draw_rounded(cr, op, width, height, cache);
    } else if (op.matrix.b == 0 && op.matrix.c == 0) {
        draw_axis_aligned_box(cr, op, width, height);
    } else {
        draw_transformed_box(cr, op, width, height);
    }
}

}  // namespace brivane::render
