/*
 * Writes colours as DrawingML: solid_fill wraps srgb_clr, which takes its digits from hex_rgb and
 * folds the colour's alpha and the given opacity into one value.
 */
#include "brivane-interop/src/pptx/write/color.hpp"

#include <algorithm>
#include <cmath>

#include "brivane-interop/src/pptx/write/units.hpp"

namespace brivane::interop::write {

std::string hex_rgb(Color color) {
    constexpr char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (std::uint8_t channel : {color.r, color.g, color.b}) {
        // High four bits first: 98 is 0x62, so it gives "6", then "2".
        hex += digits[channel >> 4];
        hex += digits[channel & 0xF];
    }
    return hex;
}

// NaN is tested first because it compares false with both bounds, and clamp would let it through.
float unit_opacity(float opacity) { return std::isnan(opacity) ? 0.0f : std::clamp(opacity, 0.0f, 1.0f); }

void srgb_clr(xml::Writer& w, Color color, float opacity) {
    const float alpha = float(color.a) / 255.0f * unit_opacity(opacity);
    const std::string val = hex_rgb(color);
    if (alpha >= 1.0f) {
        w.empty("a:srgbClr", {{"val", val}});
        return;
    }
    w.start("a:srgbClr", {{"val", val}});
    w.empty("a:alpha", {{"val", decimal(share_100000ths(alpha))}});
    w.end();
}

void solid_fill(xml::Writer& w, Color color, float opacity) {
    w.start("a:solidFill");
    srgb_clr(w, color, opacity);
    w.end();
}

}  // namespace brivane::interop::write
