#pragma once
// Text formatting as DrawingML inherits it. A run's look is what its own rPr says,
// else what its paragraph's level says in the shape's list style, in the layout's
// and the master's placeholder it inherits from, in the master's text styles
// (titleStyle, bodyStyle, otherStyle) and last in the presentation's
// defaultTextStyle; the text frame (bodyPr: wrapping, anchoring, insets) inherits
// through the placeholders the same way.
//
// These records hold what one place says, every part unset when it says nothing,
// already resolved against the theme (colours with their transforms, theme font
// references), so that a layout's or master's styles outlive its tree.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "brivane-core/src/color.hpp"
#include "brivane-core/src/model/element.hpp"

namespace brivane::interop::read {

// What begins a paragraph: nothing (buNone), a character (buChar), an automatic
// number (buAutoNum) or a picture (buBlip).
struct Bullet {
    enum class Kind : std::uint8_t { None, Character, Number, Picture };

    Kind kind = Kind::None;
    std::string character;  // as written, in the bullet's font
    std::string scheme;     // the number's form ("arabicPeriod", "alphaLcParenR")
    std::int64_t start = 1;

    bool operator==(const Bullet&) const = default;
};

// A run's letter case as it shows (rPr's cap): as written, in small capitals or
// in capitals.
enum class TextCaps : std::uint8_t { None, Small, All };

// What a paragraph level (lvlNpPr, a paragraph's pPr) or a run (rPr, defRPr) says.
struct LevelStyle {
    std::optional<model::TextAlign> align;
    std::optional<std::int64_t> size;  // hundredths of a point
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<bool> strike;
    std::optional<Color> color;
    std::optional<std::string> typeface;
    std::optional<TextCaps> caps;
    // The colour behind the text (highlight).
    std::optional<Color> highlight;
    // Filled otherwise than with one colour: a gradient or a pattern, whose first
    // colour `color` holds, or a picture.
    std::optional<bool> fill_approximated;
    // Letters outlined (ln with a fill), or with effects (shadow, glow…).
    std::optional<bool> outlined;
    std::optional<bool> letter_effects;
    // Raised or lowered (baseline), as superscripts and subscripts are.
    std::optional<bool> shifted;
    // Lines stretched to the frame's width (algn just, dist…), which the deck's
    // text aligns left.
    std::optional<bool> justified;
    std::optional<Bullet> bullet;
    // The typeface of a character bullet (buFont), symbol fonts included.
    std::optional<std::string> bullet_font;

    // Every part still unset takes `fallback`'s.
    void inherit(const LevelStyle& fallback);

    bool operator==(const LevelStyle&) const = default;
};

// A list style's nine levels, the first at index 0.
using ListStyle = std::array<LevelStyle, 9>;

enum class TextAnchor : std::uint8_t { Top, Center, Bottom };

// What a text frame's bodyPr says.
struct BodyStyle {
    std::optional<bool> wrap;  // false for wrap="none"
    std::optional<TextAnchor> anchor;
    // Insets in EMU.
    std::optional<std::int64_t> left;
    std::optional<std::int64_t> top;
    std::optional<std::int64_t> right;
    std::optional<std::int64_t> bottom;
    // normAutofit's fontScale, as a ratio: the text shrunk to fit its frame.
    std::optional<double> font_scale;
    // normAutofit's lnSpcReduction is not 0: its lines drawn closer to fit.
    std::optional<bool> lines_tightened;
    // Text set vertically (vert other than "horz"), or in several columns.
    std::optional<bool> vertical;
    std::optional<bool> columns;
    // The shape grows to fit its text (spAutoFit); false for the other autofits.
    std::optional<bool> grows;

    void inherit(const BodyStyle& fallback);

    bool operator==(const BodyStyle&) const = default;
};

// What a placeholder passes on to the text of the shapes inheriting from it.
struct TextSheet {
    BodyStyle body;
    ListStyle levels;

    bool operator==(const TextSheet&) const = default;
};

}  // namespace brivane::interop::read
