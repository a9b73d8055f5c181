/*
 * Applies a colour element's child modifiers to a base colour. The bytes become fractions, each
 * modifier changes them in turn, and the result is rounded to bytes once at the end, so rounding
 * errors do not build up between steps. Luminance, saturation and hue changes go through HSL, tint
 * and shade through linear light, and alpha is changed directly. Values are brought back into
 * range after each step.
 */
#include "brivane-interop/src/pptx/read/color_modifiers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "brivane-interop/src/pptx/read/lookup.hpp"

namespace brivane::interop::read {
namespace {

// A colour as the transforms work on it: channels and alpha in [0, 1].
struct UnitRgba {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;
};

struct Hsl {
    double h = 0;  // [0, 1)
    double s = 0;
    double l = 0;
};

double unit_clamp(double v) { return std::clamp(v, 0.0, 1.0); }

// Rounds to the nearest byte: 0.5 gives 127.5 and so 128.
std::uint8_t channel_byte(double v) { return std::uint8_t(std::lround(unit_clamp(v) * 255.0)); }

Hsl to_hsl(const UnitRgba& c) {
    const double high = std::max({c.r, c.g, c.b});
    const double low = std::min({c.r, c.g, c.b});
    Hsl out{.h = 0, .s = 0, .l = (high + low) / 2};
    const double span = high - low;
    // A grey has no hue, and going on would divide by a span of zero.
    if (span <= 0) return out;
    out.s = out.l > 0.5 ? span / (2 - high - low) : span / (high + low);
    double h = 0;
    if (high == c.r) {
        // Hue is counted in sixths of the circle from red. Where blue exceeds green the quotient
        // is negative, and adding 6 brings it back onto the circle.
        h = (c.g - c.b) / span + (c.g < c.b ? 6 : 0);
    } else if (high == c.g) {
        h = (c.b - c.r) / span + 2;
    } else {
        h = (c.r - c.g) / span + 4;
    }
    out.h = h / 6;
    return out;
}

// The caller shifts the hue by a third either way for red and blue, so t can leave [0, 1] by less
// than one turn and a single step brings it back.
double hue_channel(double p, double q, double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 1.0 / 2) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

void from_hsl(const Hsl& hsl, UnitRgba& c) {
    if (hsl.s <= 0) {
        c.r = c.g = c.b = hsl.l;
        return;
    }
    // q is the highest and p the lowest channel value, with the lightness halfway between them.
    // Alpha is left as it was.
    const double q = hsl.l < 0.5 ? hsl.l * (1 + hsl.s) : hsl.l + hsl.s - hsl.l * hsl.s;
    const double p = 2 * hsl.l - q;
    c.r = hue_channel(p, q, hsl.h + 1.0 / 3);
    c.g = hue_channel(p, q, hsl.h);
    c.b = hue_channel(p, q, hsl.h - 1.0 / 3);
}

// sRGB transfer curve, both ways.
double to_linear(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }
double to_gamma(double v) { return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055; }

template <class Change>
void in_linear(UnitRgba& c, Change change) {
    // The inner clamp keeps the changed value within the range the gamma curve is meant for,
    // before the outer one bounds the result.
    for (double* channel : {&c.r, &c.g, &c.b}) *channel = unit_clamp(to_gamma(unit_clamp(change(to_linear(*channel)))));
}

template <class Change>
void in_hsl(UnitRgba& c, Change change) {
    Hsl hsl = to_hsl(c);
    change(hsl);
    // Hue is a circle, so it wraps where the other two clamp: 1.25 becomes 0.25 and -0.1 becomes
    // 0.9.
    hsl.h -= std::floor(hsl.h);
    hsl.s = unit_clamp(hsl.s);
    hsl.l = unit_clamp(hsl.l);
    from_hsl(hsl, c);
}

// v is the value as a fraction, 75000 being 0.75. A hueOff of 5400000 arrives as 54 and is scaled
// back to 54 * 100000 / 60000 / 360 = 0.25, a quarter turn. An unknown name leaves the colour
// alone.
void apply_modifier(std::string_view name, double v, UnitRgba& c) {
    if (name == "alpha") c.a = unit_clamp(v);
    else if (name == "alphaMod") c.a = unit_clamp(c.a * v);
    else if (name == "alphaOff") c.a = unit_clamp(c.a + v);
    else if (name == "lumMod") in_hsl(c, [&](Hsl& hsl) { hsl.l *= v; });
    else if (name == "lumOff") in_hsl(c, [&](Hsl& hsl) { hsl.l += v; });
    else if (name == "satMod") in_hsl(c, [&](Hsl& hsl) { hsl.s *= v; });
    else if (name == "satOff") in_hsl(c, [&](Hsl& hsl) { hsl.s += v; });
    // Hues are in 1/60000 degree, not in percent: v is a 1/1000 % figure here.
    else if (name == "hueMod") in_hsl(c, [&](Hsl& hsl) { hsl.h *= v; });
    else if (name == "hueOff") in_hsl(c, [&](Hsl& hsl) { hsl.h += v * 100000 / 60000 / 360; });
    else if (name == "tint") in_linear(c, [&](double x) { return x * v + (1 - v); });
    else if (name == "shade") in_linear(c, [&](double x) { return x * v; });
}

}  // namespace

Color apply_color_modifiers(xml::Node form, Color color) {
    UnitRgba c{color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0};
    bool changed = false;
    // Document order matters: at lightness 0.4, lumMod 75000 then lumOff 25000 gives 0.55, while
    // the reverse gives 0.4875.
    for (xml::Node modifier : form.children()) {
        if (modifier.type() != pugi::node_element) continue;
        const std::optional<std::int64_t> val = attr_i64(modifier, "val");
        // A modifier without a readable number is skipped, and the others still apply.
        if (!val) continue;
        apply_modifier(xml::local_name(modifier.name()), double(*val) / 100000.0, c);
        changed = true;
    }
    if (!changed) return color;
    return {channel_byte(c.r), channel_byte(c.g), channel_byte(c.b), channel_byte(c.a)};
}

}  // namespace brivane::interop::read
