/*
 * Gathers the state the panels show into one value that can be compared with another. look()
 * copies the plain fields first, then fills the optional ones whose part is open, through a helper
 * where a popup has much to copy. The sources are read through const references, so taking a look
 * changes nothing. State that is not copied here cannot make two looks differ.
 */
#include "brivane-panels/src/chrome/look.hpp"

#include <algorithm>
#include <iterator>

#include "brivane-panels/src/chrome/chrome.hpp"

namespace brivane::panels::chrome {
namespace {

ColorPickerLook color_picker_look(const color_picker::ColorPicker& picker) {
    return {.target = picker.target,
            .hue = picker.hue,
            .saturation = picker.saturation,
            .value = picker.value,
            .alpha = picker.alpha,
            .drag = picker.drag,
            .hex_stale = picker.hex_stale,
            .hex = picker.hex_field.look()};
}

ContextMenuLook context_menu_look(const menus::ContextMenu& menu) {
    ContextMenuLook look{.slide = menu.slide, .at = menu.at, .enabled = {}};
    // One flag per item, in menu order, so menus of different lengths also compare unequal.
    std::ranges::transform(menu.items, std::back_inserter(look.enabled), &menus::ContextItem::enabled);
    return look;
}

ChartDataLook chart_data_look(const chart_data::ChartDataPanel& panel) {
    const data_grid::DataGrid& grid = panel.grid;
    // A press on a cell may change nothing but deferred. Without it the looks would compare equal,
    // and the paint that carries the press out would not be asked for.
    ChartDataLook look{.element = panel.element,
                       .headers = grid.headers,
                       .rows = grid.rows,
                       .scroll = grid.scroll,
                       .editing = std::nullopt,
                       .deferred = panel.deferred};
    if (grid.editing) {
        const data_grid::Editing& editing = *grid.editing;
        look.editing = CellEditLook{.row = editing.row,
                                    .column = editing.column,
                                    .refused = editing.refused,
                                    .field = editing.session.look()};
    }
    return look;
}

}  // namespace

Look look(const Chrome& chrome) {
    const inspector::Inspector& inspector = chrome.inspector;
    // The initializers must follow the order in which Look declares its fields. The optional ones
    // start empty, which stands for closed.
    Look look{.panels_hidden = chrome.panels_hidden,
              .navigator_scroll = chrome.navigator.scroll,
              .navigator_drag = std::nullopt,
              .inspector_scroll = inspector.scroll,
              .section_choices = inspector.section_choices,
              .recent_colors = inspector.recent_colors,
              .notes = std::nullopt,
              .color_picker = std::nullopt,
              .font_picker = std::nullopt,
              .shape_menu = chrome.shape_menu.has_value(),
              .chart_menu = chrome.chart_menu.has_value(),
              .context_menu = std::nullopt,
              .chart_data = std::nullopt};
    // Once the state leaves Dragging the field is empty again, so ending a drag alone changes the
    // look.
    if (chrome.navigator.drag.state == navigator::DragState::Dragging) look.navigator_drag = chrome.navigator.drag;
    if (inspector.notes_editor) look.notes = inspector.notes_editor->look();
    if (inspector.color_picker) look.color_picker = color_picker_look(*inspector.color_picker);
    if (inspector.font_picker) {
        look.font_picker = FontPickerLook{.filter = inspector.font_picker->filter_field.look(),
                                          .scroll = inspector.font_picker->scroll};
    }
    if (chrome.context_menu) look.context_menu = context_menu_look(*chrome.context_menu);
    if (chrome.chart_data) look.chart_data = chart_data_look(*chrome.chart_data);
    return look;
}

}  // namespace brivane::panels::chrome
