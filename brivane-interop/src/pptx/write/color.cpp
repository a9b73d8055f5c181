#include "brivane-interop/src/pptx/write/color.hpp"

#include <algorithm>
#include <cmath>

#include "brivane-interop/src/pptx/write/units.hpp"

namespace brivane::interop::write {

std::string hex_rgb(Color color) {
    constexpr char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (std::uint8_t channel : {color.r, color.g, color.b}) {
        hex += digits[channel >> 4];
        hex += digits[channel & 0xF];
    }
    return hex;
}

void srgb_clr(xml::Writer& w, Color color, float opacity) {
    const float o = std::isnan(opacity) ? 0.0f : std::clamp(opacity, 0.0f, 1.0f);
    const float alpha = float(color.a) / 255.0f * o;
    const std::string val = hex_rgb(color);
    if (alpha >= 1.0f) {
        w.empty("a:srgbClr", {{"val", val}});
        return;
    }
    w.start("a:srgbClr", {{"val", val}});
    w.empty("a:alpha", {{"val", decimal(round_half_away(double(alpha) * 100000.0))}});
    w.end();
}

void solid_fill(xml::Writer& w, Color color, float opacity) {
    w.start("a:solidFill");
    srgb_clr(w, color, opacity);
    w.end();
}

}  // namespace brivane::interop::write
