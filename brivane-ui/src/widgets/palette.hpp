#pragma once
// The interface's colours, as the words the painter takes.

#include <cstdint>

#include "brivane-render/src/painter/painter.hpp"

namespace brivane::ui::palette {

// #RRGGBBAA written as a number, turned into the painter's word (red in the
// low byte, alpha in the high byte).
constexpr render::ColorWord rgba(std::uint32_t rrggbbaa) {
    return (rrggbbaa >> 24 & 0xFF) | (rrggbbaa >> 16 & 0xFF) << 8 | (rrggbbaa >> 8 & 0xFF) << 16 |
           (rrggbbaa & 0xFF) << 24;
}

inline constexpr render::ColorWord ink = rgba(0x1B1C20FF);          // text and icons
inline constexpr render::ColorWord secondary = rgba(0x82838AFF);    // toolbar labels
inline constexpr render::ColorWord muted = rgba(0xA8A9AEFF);        // disabled or inactive icons, numbers
inline constexpr render::ColorWord field = rgba(0xF5F5F3FF);        // field and segmented backgrounds
inline constexpr render::ColorWord accent = rgba(0x0F62FEFF);       // current item, selection ring
inline constexpr render::ColorWord accent_tint = rgba(0x0F62FE0E);  // highlighted list row
inline constexpr render::ColorWord hairline = rgba(0x1B1C2014);     // 1-point outlines
inline constexpr render::ColorWord white = rgba(0xFFFFFFFF);        // panels, selected segment
inline constexpr render::ColorWord dark = rgba(0x17181CFF);         // primary button
inline constexpr render::ColorWord refused = rgba(0xC23B2EFF);      // outline of a field whose text is not taken

}  // namespace brivane::ui::palette
