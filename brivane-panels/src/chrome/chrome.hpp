#pragma once
// The chrome module: the interface the program draws around the canvas (the
// toolbar, the undo and redo pill, the slide navigator, the inspector, the
// slide placard and the popups). It is painted afresh every frame, recording
// what it painted where, and the pointer handlers answer from what the last
// paint recorded. It never changes the document: its answers are events for
// the application to apply.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "brivane-core/src/plane.hpp"
#include "brivane-editor/src/editor_state.hpp"
#include "brivane-panels/src/chart_data/chart_data.hpp"
#include "brivane-panels/src/chrome/chrome_event.hpp"
#include "brivane-panels/src/inspector/inspector.hpp"
#include "brivane-panels/src/menus/chart_menu.hpp"
#include "brivane-panels/src/menus/context_menu.hpp"
#include "brivane-panels/src/menus/shape_menu.hpp"
#include "brivane-panels/src/navigator/navigator.hpp"
#include "brivane-render/src/painter/painter.hpp"
#include "brivane-render/src/scene/text_context.hpp"
#include "brivane-ui/src/widgets/hits.hpp"

namespace brivane::panels::chrome {

// What a press can land on, numbered in this order. `Outside` is never
// painted: it is what a press that hit nothing captures.
enum class Layer : std::uint8_t {
    ContextMenu,
    ChartData,
    FontPicker,
    ColorPicker,
    ShapeMenu,
    ChartMenu,
    Toolbar,
    UndoRedo,
    Navigator,  // the navigator's area grown by 5 points on every side
    Inspector,
    Placard,
    Outside,
};

// The answer of a pointer handler.
struct Response {
    // Over the chrome, with a request for the application.
    struct Event {
        ChromeEvent event;
        bool operator==(const Event&) const = default;
    };
    // Over the chrome, nothing to do.
    struct Handled {
        bool operator==(const Handled&) const = default;
    };
    // Not over the chrome: the canvas takes the pointer.
    struct Miss {
        bool operator==(const Miss&) const = default;
    };

    std::variant<Event, Handled, Miss> value;

    bool operator==(const Response&) const = default;
};

// What one paint is given besides the editor state.
struct PaintRequest {
    // The canvas zoom shown: zoom ÷ scale × 100, rounded.
    std::uint32_t zoom_percent = 100;
    // For the navigator's throttle.
    std::chrono::steady_clock::time_point now;
    // The caret's blink phase, for the panels' text fields.
    bool caret_visible = false;
    // The window, physical pixels.
    std::uint32_t width = 1;
    std::uint32_t height = 1;
    double scale = 1;
};

// Starts with everything closed, nothing captured and the panels shown.
struct Chrome {
    navigator::Navigator navigator;
    inspector::Inspector inspector;
    // What the last paint recorded, topmost first.
    std::vector<ui::Hit<Layer>> layers;
    std::vector<ui::Hit<ChromeEvent>> toolbar_hits;
    std::vector<ui::Hit<ChromeEvent>> undo_redo_hits;
    std::vector<ui::Hit<ChromeEvent>> placard_hits;
    // Popups: opened empty, placed and given their hits by the next paint.
    std::optional<menus::ShapeMenu> shape_menu;
    std::optional<menus::ChartMenu> chart_menu;
    std::optional<menus::ContextMenu> context_menu;
    std::optional<chart_data::ChartDataPanel> chart_data;
    // What the data panel's "Terminé" or its closing applied, for the
    // application to take after the press or the key.
    std::optional<chart_data::ChartEdit> pending_chart;
    // The "Forme" and "Graphique" buttons as last painted: the menus open
    // under them, and not before the toolbar was painted once.
    std::optional<Rect> shape_anchor;
    std::optional<Rect> chart_anchor;
    // What the press in progress landed on; none between a release and the
    // next press.
    std::optional<Layer> captured;
    // The navigator and the inspector are put away (the canvas takes the
    // whole window): neither painted nor hit. The placard stays.
    bool panels_hidden = false;

    bool chart_data_open() const { return chart_data.has_value(); }
    // Closes the pickers and popup menus and shows `panel` in place of any
    // open one.
    void open_chart_data(chart_data::ChartDataPanel panel);
    // Enter while the data panel is open: the cell being edited is committed
    // and checked, and the panel stays; with none, the panel closes and its
    // chart is returned for its element. None without a panel.
    std::optional<chart_data::ChartEdit> chart_data_enter();
    // Closes the data panel keeping what was typed, as a press outside it
    // does: the open cell is committed and, when the grid changed, its chart
    // is left in pending_chart for the application to apply. False, the panel
    // staying open, while the open cell is refused (ChartDataPanel::commit).
    bool close_chart_data();

    // Paints everything over the canvas, w × h pixels at the request's scale,
    // and records the layers and hits anew, in this order: the toolbar, the
    // undo and redo pill, the navigator and the inspector (unless the panels
    // are hidden), the placard, then the open popups, each put in front of
    // all before it: the font picker, the colour picker (both closed while the
    // panels are hidden), the menus; the data panel first carries out the press
    // it deferred.
    void paint(render::Painter& painter, render::TextContext& cx, const editor::EditorState& editor,
               const PaintRequest& request);

    // A press at a point in physical pixels. An open popup that the point is
    // not over closes, and that is all the press does (Handled); the popups
    // are checked in this order: font picker, colour picker, shape menu, chart
    // menu, context menu, chart data panel (close_chart_data). Otherwise the topmost layer under
    // the point is captured and answers; none captures Outside and misses.
    Response on_pointer_down(Point point);
    // A move goes to the captured layer, else to the topmost one under the
    // point; a held thumbnail press and a colour drag follow it. Only Handled or Miss (Outside
    // and no layer miss).
    Response on_pointer_move(Point point);
    // The release goes where a move goes, and ends the capture. A thumbnail
    // dragged to another row answers MoveSlide; else Handled or Miss.
    Response on_pointer_up(Point point);
    // The wheel, `delta_y` pixels (up is positive), over the topmost layer
    // under the point, whatever the capture: the navigator (kept within its
    // content for `slide_count` slides), the inspector, the font list or the
    // data grid scrolls. True when over any layer, so the canvas must not scroll.
    bool on_scroll(std::size_t slide_count, Point point, double delta_y);
    // The slide whose thumbnail is under the point; none when the panels are
    // hidden, before the navigator was painted, or over no thumbnail.
    std::optional<std::size_t> thumb_at(Point point) const;
    // A navigator thumbnail or the colour picker's field or strip is being
    // dragged: moves change what is painted.
    bool dragging() const;

    // Toggles the shape menu and closes the chart menu. Opens nothing until
    // the toolbar has been painted.
    void toggle_shape_menu();
    // The mirror image for the chart menu.
    void toggle_chart_menu();
    // Replaces any context menu by one for the slide, its item enabled as given
    // (the application enables it when the deck has at least two slides), at
    // the press `at`.
    void open_context_menu(std::size_t slide, bool enabled, Point at);
    // Each closes its popup and tells whether it was open.
    bool close_context_menu();
    bool close_shape_menu();
    bool close_chart_menu();

private:
    // Whether a layer of that kind holds the point.
    bool over(Layer kind, Point point) const;
    // Closes the first open popup (in the press order) the point is not over.
    bool dismiss_popup(Point point);
    // The answer of the layer the press captured.
    Response press(Layer layer, Point point);
};

}  // namespace brivane::panels::chrome
