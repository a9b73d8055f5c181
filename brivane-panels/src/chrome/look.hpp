#pragma once
// What the panels show of their own state, as a value. The application
// compares it at the end of every event with the look of the last frame, so
// that any change to the chrome, the inspector, the navigator, an open menu
// or picker redraws the window without a request of its own. What a paint
// records (layers, hits, anchors, thumbnails) follows from the rest and is
// left out; so is what the pointer holds without showing it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "brivane-core/src/color.hpp"
#include "brivane-core/src/model/ulid.hpp"
#include "brivane-core/src/plane.hpp"
#include "brivane-panels/src/chart_data/chart_data.hpp"
#include "brivane-panels/src/color_picker/color_picker.hpp"
#include "brivane-panels/src/inspector/inspector.hpp"
#include "brivane-panels/src/navigator/navigator.hpp"
#include "brivane-ui/src/text_edit/text_edit_session.hpp"

namespace brivane::panels::chrome {

struct Chrome;

struct ColorPickerLook {
    color_picker::ColorTarget target;
    double hue = 0;
    double saturation = 0;
    double value = 0;
    std::uint8_t alpha = 255;
    color_picker::Drag drag = color_picker::Drag::None;
    bool hex_stale = false;
    ui::text_edit::FieldLook hex;

    bool operator==(const ColorPickerLook&) const = default;
};

struct FontPickerLook {
    ui::text_edit::FieldLook filter;
    double scroll = 0;

    bool operator==(const FontPickerLook&) const = default;
};

struct ContextMenuLook {
    std::size_t slide = 0;
    Point at;
    std::vector<bool> enabled;

    bool operator==(const ContextMenuLook&) const = default;
};

struct CellEditLook {
    std::size_t row = 0;
    std::size_t column = 0;
    bool refused = false;
    ui::text_edit::FieldLook field;

    bool operator==(const CellEditLook&) const = default;
};

struct ChartDataLook {
    model::ElementId element;
    std::vector<std::string> headers;
    std::vector<std::vector<std::string>> rows;
    double scroll = 0;
    std::optional<CellEditLook> editing;
    // A press the next paint carries out.
    std::optional<chart_data::DeferredPress> deferred;

    bool operator==(const ChartDataLook&) const = default;
};

struct Look {
    bool panels_hidden = false;
    double navigator_scroll = 0;
    // A thumbnail dragged; a press that has not moved it yet shows nothing.
    std::optional<navigator::Drag> navigator_drag;
    double inspector_scroll = 0;
    inspector::SectionFlags section_choices;
    std::vector<Color> recent_colors;
    std::optional<ui::text_edit::FieldLook> notes;
    std::optional<ColorPickerLook> color_picker;
    std::optional<FontPickerLook> font_picker;
    bool shape_menu = false;
    bool chart_menu = false;
    std::optional<ContextMenuLook> context_menu;
    std::optional<ChartDataLook> chart_data;

    bool operator==(const Look&) const = default;
};

Look look(const Chrome& chrome);

}  // namespace brivane::panels::chrome
