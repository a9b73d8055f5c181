#include "brivane-render/src/vector/blur_mask.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace brivane::render {
namespace {

// Masks far larger than any target only come from absurd zooms: they get a
// coarser step instead.
constexpr double max_mask_pixels = double(1 << 22);

// Radii of three box blurs whose sum approximates a Gaussian of sigma (in
// samples): the same variance, widths odd and at most 2 apart.
std::array<int, 3> box_radii(double sigma) {
    const double n = 3;
    int small = int(std::floor(std::sqrt(12 * sigma * sigma / n + 1)));
    if (small % 2 == 0) --small;
    const double smalls = (12 * sigma * sigma - n * small * small - 4 * n * small - 3 * n) / (-4.0 * small - 4);
    std::array<int, 3> radii;
    for (int i = 0; i < 3; ++i) radii[std::size_t(i)] = ((i < std::lround(smalls) ? small : small + 2) - 1) / 2;
    return radii;
}

// One box blur along a line of n samples `step` apart, zero outside the line.
void box_pass(float* line, int n, std::size_t step, int radius, std::vector<float>& scratch) {
    if (radius == 0) return;
    scratch.resize(std::size_t(n));
    for (int i = 0; i < n; ++i) scratch[std::size_t(i)] = line[std::size_t(i) * step];
    const float scale = 1.0f / float(2 * radius + 1);
    double sum = 0;
    for (int i = 0; i <= std::min(radius, n - 1); ++i) sum += scratch[std::size_t(i)];
    for (int i = 0; i < n; ++i) {
        line[std::size_t(i) * step] = float(sum) * scale;
        if (i + radius + 1 < n) sum += scratch[std::size_t(i + radius + 1)];
        if (i - radius >= 0) sum -= scratch[std::size_t(i - radius)];
    }
}

void blur(AlphaMask& mask, double sigma) {
    std::vector<float> values(mask.alpha.begin(), mask.alpha.end());
    std::vector<float> scratch;
    const std::array<int, 3> radii = box_radii(sigma);
    for (int radius : radii) {
        for (int y = 0; y < mask.height; ++y) {
            box_pass(&values[std::size_t(y) * std::size_t(mask.stride)], mask.width, 1, radius, scratch);
        }
    }
    for (int radius : radii) {
        for (int x = 0; x < mask.width; ++x) {
            box_pass(&values[std::size_t(x)], mask.height, std::size_t(mask.stride), radius, scratch);
        }
    }
    for (std::size_t i = 0; i < values.size(); ++i) mask.alpha[i] = std::uint8_t(std::min(values[i] + 0.5f, 255.0f));
}

// Where a position (in samples from the first one's left edge) falls between
// two samples: the first of them and the weight of the second.
struct Tap {
    int index = 0;
    float weight = 0;
};

std::vector<Tap> taps(int count, double first_centre, double per_pixel) {
    std::vector<Tap> out(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double s = first_centre + i * per_pixel - 0.5;
        const double base = std::floor(s);
        out[std::size_t(i)] = {int(base), float(s - base)};
    }
    return out;
}

float sample(const std::uint8_t* row, int width, int i) { return i >= 0 && i < width ? row[i] : 0.0f; }

}  // namespace

std::optional<BlurMask> make_blur_mask(double w, double h, double r, double sigma, Point phase) {
    r = std::min(r, std::min(w, h) / 2);
    double step = std::max(1.0, std::floor(sigma / 3));
    double margin = 0, cw = 0, ch = 0;
    for (;;) {
        margin = step * std::ceil(blur_reach * sigma / step + 1);
        // At full resolution the phase needs up to one pixel more.
        const double room = step == 1 ? 1 : 0;
        cw = std::ceil((w + 2 * margin + room) / step);
        ch = std::ceil((h + 2 * margin + room) / step);
        if (cw * ch <= max_mask_pixels) break;
        step *= std::ceil(std::sqrt(cw * ch / max_mask_pixels));
    }
    BlurMask blurred;
    blurred.mask = AlphaMask::make(int(cw), int(ch));
    blurred.step = step;
    if (step == 1) {
        // On the device grid, where it will be drawn: no resampling softens it.
        blurred.x_margin = margin + phase.x;
        blurred.y_margin = margin + phase.y;
    } else {
        // Centred, so that the mask is as symmetric as the shape.
        blurred.x_margin = (cw * step - w) / 2;
        blurred.y_margin = (ch * step - h) / 2;
    }

    SurfacePtr surface = a8_surface(blurred.mask);
    if (!surface) return std::nullopt;
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
    cairo_scale(cr.get(), 1 / step, 1 / step);
    const double x0 = blurred.x_margin, y0 = blurred.y_margin, x1 = x0 + w, y1 = y0 + h;
    constexpr double pi = std::numbers::pi;
    cairo_new_sub_path(cr.get());
    cairo_arc(cr.get(), x1 - r, y0 + r, r, -pi / 2, 0);
    cairo_arc(cr.get(), x1 - r, y1 - r, r, 0, pi / 2);
    cairo_arc(cr.get(), x0 + r, y1 - r, r, pi / 2, pi);
    cairo_arc(cr.get(), x0 + r, y0 + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr.get());
    cairo_fill(cr.get());
    const bool drawn = cairo_status(cr.get()) == CAIRO_STATUS_SUCCESS;
    cr.reset();
    surface.reset();
    if (!drawn) return std::nullopt;
    blur(blurred.mask, sigma / step);
    return blurred;
}

AlphaMask resample(const BlurMask& blur, double x, double y, int width, int height) {
    const AlphaMask& low = blur.mask;
    AlphaMask out = AlphaMask::make(width, height);
    // Grid pixel centres in the low mask's samples.
    const std::vector<Tap> across = taps(width, (0.5 - x) / blur.step, 1 / blur.step);
    const std::vector<Tap> down = taps(height, (0.5 - y) / blur.step, 1 / blur.step);
    // Each low row resampled across once, then rows mixed down.
    std::vector<float> wide(std::size_t(low.height) * std::size_t(width));
    for (int j = 0; j < low.height; ++j) {
        const std::uint8_t* row = low.row(j);
        float* out_row = &wide[std::size_t(j) * std::size_t(width)];
        for (int i = 0; i < width; ++i) {
            const Tap t = across[std::size_t(i)];
            out_row[i] = sample(row, low.width, t.index) * (1 - t.weight) + sample(row, low.width, t.index + 1) * t.weight;
        }
    }
    for (int j = 0; j < height; ++j) {
        const Tap t = down[std::size_t(j)];
        const bool has_top = t.index >= 0 && t.index < low.height;
        const bool has_bottom = t.index + 1 >= 0 && t.index + 1 < low.height;
        if (!has_top && !has_bottom) continue;
        const float* top = has_top ? &wide[std::size_t(t.index) * std::size_t(width)] : nullptr;
        const float* bottom = has_bottom ? &wide[std::size_t(t.index + 1) * std::size_t(width)] : nullptr;
        std::uint8_t* out_row = out.row(j);
        for (int i = 0; i < width; ++i) {
            const float v = (top ? top[i] * (1 - t.weight) : 0.0f) + (bottom ? bottom[i] * t.weight : 0.0f);
            out_row[i] = std::uint8_t(std::min(v + 0.5f, 255.0f));
        }
    }
    return out;
}

}  // namespace brivane::render
