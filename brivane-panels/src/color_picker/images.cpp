// The picker's two generated images, stored in the render assets: the hue
// strip, made once, and the saturation/value field of the current hue, made
// again only when the hue moves by a twentieth of a degree or more.

#include <algorithm>
#include <cmath>
#include <vector>

#include "brivane-core/src/stop.hpp"
#include "brivane-panels/src/color_picker/color_picker.hpp"
#include "brivane-panels/src/color_picker/hsv.hpp"

namespace brivane::panels::color_picker {
namespace {

void put_pixel(std::vector<std::uint8_t>& pixels, std::size_t at, render::ColorWord rgb) {
    pixels[at] = std::uint8_t(rgb);
    pixels[at + 1] = std::uint8_t(rgb >> 8);
    pixels[at + 2] = std::uint8_t(rgb >> 16);
    pixels[at + 3] = 255;
}

// The sizes are constants, so the assets refusing the pixels is a bug.
void store(render::RenderAssets& assets, std::string_view name, std::uint32_t w, std::uint32_t h,
           std::vector<std::uint8_t> pixels) {
    if (!assets.insert_rgba(name, w, h, std::move(pixels))) stop("the colour picker's image has the wrong size");
}

std::uint16_t field_key(double hue) {
    const double key = std::round(hue * 10);
    if (!(key > 0)) return 0;
    return std::uint16_t(std::min(key, 65535.0));
}

}  // namespace

void ColorPicker::sync_assets(render::RenderAssets& assets) {
    if (!assets.get(hue_asset)) {
        std::vector<std::uint8_t> pixels(hue_image_width * 4);
        for (std::uint32_t j = 0; j < hue_image_width; ++j) {
            put_pixel(pixels, j * 4, hsv_to_rgb(j / double(hue_image_width - 1) * 360, 1, 1));
        }
        store(assets, hue_asset, hue_image_width, 1, std::move(pixels));
    }
    const std::uint16_t key = field_key(hue);
    if (field_image_key == key && assets.get(field_asset)) return;
    const std::uint32_t n = field_image_side;
    std::vector<std::uint8_t> pixels(std::size_t(n) * n * 4);
    for (std::uint32_t j = 0; j < n; ++j) {
        const double v = std::clamp(1 - j / double(n - 1), 0.0, 1.0);
        for (std::uint32_t k = 0; k < n; ++k) {
            put_pixel(pixels, (std::size_t(j) * n + k) * 4, hsv_to_rgb(hue, std::min(k / double(n - 1), 1.0), v));
        }
    }
    store(assets, field_asset, n, n, std::move(pixels));
    field_image_key = key;
}

}  // namespace brivane::panels::color_picker
