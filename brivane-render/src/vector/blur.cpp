#include "brivane-render/src/vector/blur.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "brivane-render/src/vector/blur_mask.hpp"
#include "brivane-render/src/vector/device_fit.hpp"
#include "brivane-render/src/vector/shadow_tiles.hpp"

namespace brivane::render {
namespace {

// Shadows cached at device resolution stay below this; larger ones (absurd
// zooms) take the slower path through a coarser mask.
constexpr double max_tile_pixels = double(1 << 24);

// Whole device pixels [x0, x1) × [y0, y1).
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};

// The box around the local rect's corners under the matrix.
Rect device_bounds(const Rect& r, const Affine& m) {
    const std::array corners{m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x, r.y + r.h}),
                             m.apply({r.x + r.w, r.y + r.h})};
    double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Point& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The pixels a device rect covers, cut to the target; none when it misses.
std::optional<PixelBox> pixel_box(const Rect& r, double width, double height) {
    if (!(r.x + r.w > 0 && r.y + r.h > 0 && r.x < width && r.y < height)) return std::nullopt;  // NaN fails too
    return PixelBox{int(std::floor(std::max(r.x, 0.0))), int(std::floor(std::max(r.y, 0.0))),
                    int(std::ceil(std::min(r.x + r.w, width))), int(std::ceil(std::min(r.y + r.h, height)))};
}

Rect grown(const Rect& r, double by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

// The standard normal distribution function.
double phi(double t) { return 0.5 * std::erfc(-t / std::numbers::sqrt2); }

// The share of a Gaussian of standard deviation sigma centred at t that falls
// within [lo, hi]: the blurred box's profile along one axis.
double box_profile(double t, double lo, double hi, double sigma) {
    return phi((t - lo) / sigma) - phi((t - hi) / sigma);
}

std::uint8_t coverage(double share) { return std::uint8_t(255 * share + 0.5); }

// One mask row: each column's 255·X in 8.8 fixed point times the row's Y in
// 0.16, rounded; the compiler turns it into vector code.
void scale_row(const std::uint16_t* columns, std::uint16_t row, std::uint8_t* out, int count) {
    for (int i = 0; i < count; ++i) {
        out[i] = std::uint8_t((std::uint16_t(std::uint32_t(columns[i]) * row >> 16) + 128) >> 8);
    }
}

// Radius 0 under a matrix that keeps the axes: α = A·X(x)·Y(y), one profile
// value a column and one a row, at pixel centres. Where X rounds to 1 the
// columns are alike and drawn as row fills.
void draw_axis_aligned_box(cairo_t* cr, const BlurOp& op, double width, double height) {
    const Affine& m = op.matrix;
    const double ax = m.a * op.rect.x + m.e, bx = m.a * (op.rect.x + op.rect.w) + m.e;
    const double ay = m.d * op.rect.y + m.f, by = m.d * (op.rect.y + op.rect.h) + m.f;
    const double x0 = std::min(ax, bx), x1 = std::max(ax, bx), y0 = std::min(ay, by), y1 = std::max(ay, by);
    const double sx = op.std_dev * std::abs(m.a), sy = op.std_dev * std::abs(m.d);
    if (!(sx > 0 && sy > 0)) return;
    const Rect device{x0 - blur_reach * sx, y0 - blur_reach * sy, x1 - x0 + 2 * blur_reach * sx,
                      y1 - y0 + 2 * blur_reach * sy};
    const auto box = pixel_box(device, width, height);
    if (!box) return;

    std::vector<std::uint16_t> across(std::size_t(box->width()));
    int plateau_begin = box->width(), plateau_end = box->width();
    for (int i = 0; i < box->width(); ++i) {
        const double share = box_profile(box->x0 + i + 0.5, x0, x1, sx);
        across[std::size_t(i)] = std::uint16_t(std::lround(share * 255 * 256));
        if (coverage(share) == 255) {
            if (plateau_begin == box->width()) plateau_begin = i;
            plateau_end = i + 1;
        }
    }
    // Kept from frame to frame: fresh memory for a target-wide mask costs
    // more than computing its values.
    thread_local ShadowTiles tiles;
    tiles.width = box->width();
    tiles.height = box->height();
    tiles.plateau_begin = plateau_begin;
    tiles.plateau_end = plateau_end;
    tiles.rows.resize(std::size_t(box->height()));
    std::vector<std::uint16_t> down(std::size_t(box->height()));
    for (int j = 0; j < box->height(); ++j) {
        const double share = box_profile(box->y0 + j + 0.5, y0, y1, sy);
        down[std::size_t(j)] = std::uint16_t(std::lround(share * 65535));
        tiles.rows[std::size_t(j)] = coverage(share);
    }
    const auto fill_strip = [&](AlphaMask& mask, int begin, int end) {
        mask.reshape(end - begin, box->height());
        for (int j = 0; j < mask.height; ++j) {
            scale_row(&across[std::size_t(begin)], down[std::size_t(j)], mask.row(j), mask.width);
        }
    };
    fill_strip(tiles.left, 0, plateau_begin);
    fill_strip(tiles.right, plateau_end, box->width());
    draw_shadow_tiles(cr, tiles, box->x0, box->y0, op.color);
}

// A whole mask, with no plateau, drawn from device pixel (x, y).
void draw_mask(cairo_t* cr, AlphaMask mask, int x, int y, Color color) {
    ShadowTiles tiles;
    tiles.width = tiles.plateau_begin = tiles.plateau_end = mask.width;
    tiles.height = mask.height;
    tiles.left = std::move(mask);
    draw_shadow_tiles(cr, tiles, x, y, color);
}

// Radius 0 under any other matrix: each pixel centre mapped back into the
// rect's space, where the blur is the same product of two profiles.
void draw_transformed_box(cairo_t* cr, const BlurOp& op, double width, double height) {
    const auto box = pixel_box(device_bounds(grown(op.rect, blur_reach * op.std_dev), op.matrix), width, height);
    if (!box) return;
    AlphaMask mask = AlphaMask::make(box->width(), box->height());
    const Affine inverse = op.matrix.inverse();
    const Rect& r = op.rect;
    for (int j = 0; j < mask.height; ++j) {
        std::uint8_t* out = mask.row(j);
        for (int i = 0; i < mask.width; ++i) {
            const Point p = inverse.apply({box->x0 + i + 0.5, box->y0 + j + 0.5});
            out[i] = coverage(box_profile(p.x, r.x, r.x + r.w, op.std_dev) *
                              box_profile(p.y, r.y, r.y + r.h, op.std_dev));
        }
    }
    draw_mask(cr, std::move(mask), box->x0, box->y0, op.color);
}

std::int64_t quarters(double v) { return std::llround(v * 4); }

// The shadow at device resolution, its rect's top-left corner at `phase`
// within pixel (0, 0); none when too large or Cairo fails.
std::shared_ptr<const ShadowTiles> make_tiles(const BlurMaskKey& key) {
    const auto blurred = make_blur_mask(key.width / 4.0, key.height / 4.0, key.radius / 4.0, key.std_dev / 4.0,
                                        {key.phase_x / 4.0, key.phase_y / 4.0});
    if (!blurred) return nullptr;
    // The mask's left edge falls at phase − margin from pixel 0's left edge:
    // the grid starts enough whole pixels earlier to hold it.
    const double left = key.phase_x / 4.0 - blurred->x_margin, top = key.phase_y / 4.0 - blurred->y_margin;
    const double x = -std::floor(left), y = -std::floor(top);
    const double columns = std::ceil(x + left + blurred->device_width());
    const double rows = std::ceil(y + top + blurred->device_height());
    if (columns * rows > max_tile_pixels) return nullptr;
    const AlphaMask mask = resample(*blurred, x + left, y + top, int(columns), int(rows));
    auto tiles = std::make_shared<ShadowTiles>(tiles_from_mask(mask));
    tiles->x = -int(x);
    tiles->y = -int(y);
    return tiles;
}

// Rounded corners under a matrix that keeps the axes and scales both alike:
// the shadow is cached at device resolution, by its size and sub-pixel
// placement in quarter pixels, and drawn at whole-pixel offsets.
bool draw_cached(cairo_t* cr, const BlurOp& op, BlurMaskCache& cache) {
    const Affine& m = op.matrix;
    const double scale = std::abs(m.a);
    const double left = std::min(m.a * op.rect.x, m.a * (op.rect.x + op.rect.w)) + m.e;
    const double top = std::min(m.d * op.rect.y, m.d * (op.rect.y + op.rect.h)) + m.f;
    const double pixel_x = std::floor(left), pixel_y = std::floor(top);
    BlurMaskKey key{quarters(op.rect.w * scale), quarters(op.rect.h * scale),    quarters(op.radius * scale),
                    quarters(op.std_dev * scale), quarters(left - pixel_x), quarters(top - pixel_y)};
    if (key.width == 0 || key.height == 0) return true;  // too thin to show
    // A phase that rounds up to a whole pixel is the next pixel's phase 0.
    const int carry_x = key.phase_x == 4, carry_y = key.phase_y == 4;
    key.phase_x %= 4;
    key.phase_y %= 4;

    std::shared_ptr<const ShadowTiles> tiles = cache.find(key);
    if (!tiles) {
        tiles = make_tiles(key);
        if (!tiles) return false;
        cache.insert(key, tiles);
    }
    draw_shadow_tiles(cr, *tiles, int(pixel_x) + carry_x, int(pixel_y) + carry_y, op.color);
    return true;
}

// Rounded corners under any matrix: a mask at the matrix's scale, drawn
// through a pattern matrix with bilinear sampling. Slower, and not cached.
void draw_through_pattern(cairo_t* cr, const BlurOp& op) {
    const Affine& m = op.matrix;
    const double scale = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
    const auto blurred =
        make_blur_mask(op.rect.w * scale, op.rect.h * scale, op.radius * scale, op.std_dev * scale, {0, 0});
    if (!blurred) return;
    // Device → the rect's space → device-sized units from the mask's corner → mask pixels.
    const Affine to_mask = Affine::scale(1 / blurred->step) * Affine::translate(blurred->x_margin, blurred->y_margin) *
                           Affine::scale(scale) * Affine::translate(-op.rect.x, -op.rect.y) * m.inverse();
    if (!to_mask.is_invertible()) return;
    SurfacePtr surface = a8_surface(blurred->mask);
    if (!surface) return;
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

void draw_rounded(cairo_t* cr, const BlurOp& op, double width, double height, BlurMaskCache& cache) {
    const Affine& m = op.matrix;
    const double scale = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
    // What the mask may cover: its margin is 3σ and at most two of its steps
    // of σ/3 (or 1 px). Off the target, or beyond what Cairo's fixed point
    // holds, nothing is made.
    const Rect reached = device_bounds(grown(op.rect, 4 * op.std_dev + 2 / scale), m);
    if (!pixel_box(reached, width, height)) return;
    if (!(std::max({-reached.x, -reached.y, reached.x + reached.w, reached.y + reached.h}) <= max_device_coordinate)) {
        return;
    }
    if (m.b == 0 && m.c == 0 && std::abs(m.a) == std::abs(m.d) && draw_cached(cr, op, cache)) return;
    draw_through_pattern(cr, op);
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
