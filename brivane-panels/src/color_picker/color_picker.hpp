#pragma once
// The colour picker: the popup under an inspector colour row with a
// saturation/value field, a hue strip, a preview, a hexadecimal field and rows
// of swatches. It edits its own colour only; the inspector turns a pick, the
// end of a drag or an applied hex text into the target's setter event.

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "brivane-core/src/color.hpp"
#include "brivane-core/src/plane.hpp"
#include "brivane-panels/src/color_picker/color_target.hpp"
#include "brivane-render/src/painter/painter.hpp"
#include "brivane-render/src/painter/render_assets.hpp"
#include "brivane-render/src/scene/text_context.hpp"
#include "brivane-ui/src/text_edit/text_edit_session.hpp"
#include "brivane-ui/src/widgets/hits.hpp"

namespace brivane::panels::color_picker {

// The generated images: the hue strip (256 × 1, made once) and the
// saturation/value field for the picker's hue (128 × 128).
inline constexpr std::string_view hue_asset = "chrome:picker-hue";
inline constexpr std::string_view field_asset = "chrome:picker-sv";
inline constexpr std::uint32_t hue_image_width = 256;
inline constexpr std::uint32_t field_image_side = 128;

// What the pointer drags after a press in the field or the strip.
enum class Drag : std::uint8_t { None, Field, Strip };

// The answer of a press on the popup.
struct PickerPress {
    struct Swatch {
        Color color;
        bool operator==(const Swatch&) const = default;
    };
    struct Handled {
        bool operator==(const Handled&) const = default;
    };
    struct Miss {
        bool operator==(const Miss&) const = default;
    };

    std::variant<Swatch, Handled, Miss> value;

    bool operator==(const PickerPress&) const = default;
};

// Rectangles are physical pixels of the last paint (zero before it).
struct ColorPicker {
    ui::text_edit::TextEditSession hex_field;
    ColorTarget target;
    Rect panel;
    Rect field_rect;
    Rect strip_rect;
    Rect hex_rect;
    // Every swatch of the last paint, in painting order.
    std::vector<ui::Hit<Color>> swatch_zones;
    double hue = 0;  // degrees, in [0, 360)
    double saturation = 0;
    double value = 0;
    // The key the field image in the render assets was last made for.
    std::optional<std::uint16_t> field_image_key;
    // The hex text is rewritten from the colour at the next paint.
    bool hex_stale = false;
    Drag drag = Drag::None;
    std::uint8_t alpha = 255;

    // Opens on `color`, the hex field on its text (the interface family at 12
    // points, ink, lines wrapped at max(width − 40 points, 1)).
    static ColorPicker make(render::TextContext& cx, ColorTarget target, Color color, double width, double scale);

    // hsv_to_rgb of hue, saturation and value, with the alpha.
    Color color() const;
    // Takes hue, saturation, value and alpha from the colour.
    void set_color(Color color);

    // Makes the hue strip when the assets lack it, and the field image when
    // the hue's key (round(hue × 10) within 0..65535) differs from the one it
    // was made for or the assets lack it.
    void sync_assets(render::RenderAssets& assets);

    // Paints the popup under `anchor` (the colour row), kept between 10 and
    // window_height − 24 − its height, and records its rectangles and swatch
    // zones. A stale hex text is replaced (all of it) first. The swatches are
    // the theme's, then the recent colours when there are any.
    Rect paint(render::Painter& painter, render::TextContext& cx, const std::vector<Color>& theme,
               const std::vector<Color>& recent, const Rect& anchor, double window_height, double scale,
               bool caret_visible);

    // A press (edges included): a swatch takes its colour and is picked; the
    // field or the strip starts a drag at the point; anything else misses.
    PickerPress on_down(Point point);
    // A move of the drag in progress: the field's or the strip's formula at
    // the point, clamped to its edges. Nothing without a drag.
    void drag_to(Point point);

    // The hex field's text, when it reads as a colour, becomes the picker's
    // colour (the text stays as typed) and is returned; else nothing changes.
    std::optional<Color> apply_hex();
};

// Puts the colour at the front of the recent colours, without its earlier
// equals (all four channels), keeping the first 8.
void put_recent(std::vector<Color>& recent, Color color);

}  // namespace brivane::panels::color_picker
