#pragma once
// Blurred rounded rectangles as coverage masks.

#include <optional>

#include "brivane-core/src/plane.hpp"
#include "brivane-render/src/vector/alpha_mask.hpp"

namespace brivane::render {

// Beyond 3 standard deviations a Gaussian holds 0.27 % of its weight: a
// shadow's alpha rounds to 0 there.
inline constexpr double blur_reach = 3;

// A rounded rect blurred, with a margin around it wide enough for the blur, at
// one mask pixel per `step` device pixels (coarser for wider blurs, which are
// smooth at that step).
struct BlurMask {
    AlphaMask mask;
    double step = 1;      // device pixels a mask pixel spans
    double x_margin = 0;  // device pixels from the mask's left (and right) edge to the rect's
    double y_margin = 0;  // from its top (and bottom) edge

    double device_width() const { return mask.width * step; }
    double device_height() const { return mask.height * step; }
};

// The rect w × h device px with corner radius r, blurred by a Gaussian of
// standard deviation sigma px (three box blurs a way); none when Cairo fails.
// At full resolution the rect's corner lies `phase` (in [0, 1)) into a pixel,
// so that the mask can be drawn as it is, at a whole-pixel offset.
std::optional<BlurMask> make_blur_mask(double w, double h, double r, double sigma, Point phase);

// The mask resampled (bilinear) onto a grid of width × height device pixels,
// its top-left corner at (x, y) in the grid's pixels.
AlphaMask resample(const BlurMask& blur, double x, double y, int width, int height);

}  // namespace brivane::render
