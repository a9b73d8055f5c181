#pragma once
// References in the texts of a template: "$slots.<slot>", "$item.<field>",
// "$fonts.<font>" and "$colors.<colour>". Validation judges what they may name;
// instantiation fills them in.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace brivane::tmpl {

struct Reference {
    enum Prefix : std::uint8_t { Slots, Item, Fonts, Colors };
    Prefix prefix;
    std::string_view name;  // what follows the prefix, possibly empty
};

// The reference a text makes, or none for a literal text. Prefixes are compared
// byte for byte: "$Slots.titre" is literal.
std::optional<Reference> reference_in(std::string_view text);

// The names "$fonts." and "$colors." may give, in the order of the members of
// model::ThemeFonts and model::ThemeColors.
inline constexpr std::array<std::string_view, 3> theme_font_names = {"display", "body", "mono"};
inline constexpr std::array<std::string_view, 4> theme_color_names = {"background", "surface", "text", "accent"};

}  // namespace brivane::tmpl
