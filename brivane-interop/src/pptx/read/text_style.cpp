/*
 * Merges style records part by part, the receiver's own values winning. Sources must therefore be
 * inherited from the nearest to the farthest, as a part once filled ignores later fallbacks.
 */
#include "brivane-interop/src/pptx/read/text_style.hpp"

namespace brivane::interop::read {
namespace {

// Set means holding a value, even false or a Bullet of kind None: bold=false stays false over a
// bold fallback, and a size of 1800 stays over 2400.
template <class Value>
void unless_set(std::optional<Value>& part, const std::optional<Value>& fallback) {
    if (!part) part = fallback;
}

}  // namespace

// Parts are listed by hand: a field added to LevelStyle needs its line here, or it stops at the
// place that sets it.
void LevelStyle::inherit(const LevelStyle& fallback) {
    unless_set(align, fallback.align);
    unless_set(size, fallback.size);
    unless_set(bold, fallback.bold);
    unless_set(italic, fallback.italic);
    unless_set(underline, fallback.underline);
    unless_set(strike, fallback.strike);
    unless_set(color, fallback.color);
    unless_set(typeface, fallback.typeface);
    unless_set(caps, fallback.caps);
    unless_set(highlight, fallback.highlight);
    unless_set(fill_approximated, fallback.fill_approximated);
    unless_set(outlined, fallback.outlined);
    unless_set(letter_effects, fallback.letter_effects);
    unless_set(shifted, fallback.shifted);
    unless_set(justified, fallback.justified);
    unless_set(bullet, fallback.bullet);
    unless_set(bullet_font, fallback.bullet_font);
}

void BodyStyle::inherit(const BodyStyle& fallback) {
    unless_set(wrap, fallback.wrap);
    unless_set(anchor, fallback.anchor);
    unless_set(left, fallback.left);
    unless_set(top, fallback.top);
    unless_set(right, fallback.right);
    unless_set(bottom, fallback.bottom);
    unless_set(font_scale, fallback.font_scale);
    unless_set(lines_tightened, fallback.lines_tightened);
    unless_set(vertical, fallback.vertical);
    unless_set(columns, fallback.columns);
    unless_set(grows, fallback.grows);
}

}  // namespace brivane::interop::read
