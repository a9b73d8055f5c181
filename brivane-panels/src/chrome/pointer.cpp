// The chrome's answers to the pointer, from what the last paint recorded.

#include <algorithm>
#include <utility>

#include "brivane-panels/src/chrome/chrome.hpp"
#include "brivane-ui/src/widgets/scroll.hpp"

namespace brivane::panels::chrome {
namespace {

// The three answers differ in what is left to do: an event is still to be performed, handled means
// the chrome took the input, and a miss means it did not.
Response event(ChromeEvent e) { return {Response::Event{std::move(e)}}; }
Response handled() { return {Response::Handled{}}; }
Response miss() { return {Response::Miss{}}; }

// Null means the point was on the layer but on none of its hits, such as the space between two
// buttons. The layer still takes the press.
Response event_or_handled(const ChromeEvent* e) { return e ? event(*e) : handled(); }

// The inspector's and its pickers' answer: their event, else the press was theirs.
Response inspector_answer(std::optional<inspector::InspectorEvent> e) {
    return e ? event({ChromeEvent::Inspector{std::move(*e)}}) : handled();
}

}  // namespace

// Looks at every rectangle recorded for the layer, whichever layer comes first at the point. This
// differs from first_hit, which yields a single layer.
bool Chrome::over(Layer kind, Point point) const {
    return std::ranges::any_of(layers,
                               [&](const ui::Hit<Layer>& l) { return l.item == kind && ui::contains(l.rect, point); });
}

// Closes at most one popup for a press outside it and returns true when that press is used up. The
// tests run in a fixed order, so with the font picker open over the notice of a menu, the picker
// goes first and the menu waits for another press. A press inside a popup passes its test and goes
// on to the next.
bool Chrome::dismiss_popup(Point point) {
    if (inspector.font_picker_open() && !over(Layer::FontPicker, point)) {
        inspector.close_font_picker();
        return true;
    }
    if (inspector.color_picker_open() && !over(Layer::ColorPicker, point)) {
        inspector.close_color_picker();
        return true;
    }
    if (shape_menu && !over(Layer::ShapeMenu, point)) return close_shape_menu();
    if (chart_menu && !over(Layer::ChartMenu, point)) return close_chart_menu();
    if (context_menu && !over(Layer::ContextMenu, point)) return close_context_menu();
    // Whether it closed or kept a refused cell open, the press was for it.
    if (chart_data && !over(Layer::ChartData, point)) {
        close_chart_data();
        return true;
    }
    return false;
}

// A press that dismisses a popup ends here, before anything is captured, so it does not also work
// the button beneath it.
Response Chrome::on_pointer_down(Point point) {
    if (dismiss_popup(point)) return handled();
    const Layer* layer = ui::first_hit(layers, point);
    // Outside is captured as well. A drag begun on the canvas therefore keeps missing when it
    // crosses the toolbar, and the chrome does not take it over halfway.
    captured = layer ? *layer : Layer::Outside;
    return press(*captured, point);
}

// Routes the press to the layer that on_pointer_down captured. A layer with nothing at the point
// answers handled, which keeps the press from what lies behind it.
Response Chrome::press(Layer layer, Point point) {
    switch (layer) {
    case Layer::ShapeMenu:
        if (const model::ShapeKind* kind = shape_menu ? ui::first_hit(shape_menu->hits, point) : nullptr) {
            // `kind` points into the menu's own hits, so its value is copied into the event before
            // the menu is closed.
            ChromeEvent chosen{ChromeEvent::InsertShape{*kind}};
            close_shape_menu();
            return event(std::move(chosen));
        }
        return handled();
    case Layer::ChartMenu:
        if (const editor::insert::ChartPreset* preset = chart_menu ? ui::first_hit(chart_menu->hits, point) : nullptr) {
            const ChromeEvent chosen{ChromeEvent::InsertChart{*preset}};
            close_chart_menu();
            return event(chosen);
        }
        return handled();
    case Layer::ContextMenu:
        // Which hit was found does not matter here: any of them deletes the slide the menu holds.
        // The event is built before closing, while that slide can still be read.
        if (context_menu && ui::first_hit(context_menu->hits, point)) {
            const ChromeEvent chosen{ChromeEvent::DeleteSlide{context_menu->slide}};
            close_context_menu();
            return event(chosen);
        }
        return handled();
    case Layer::Toolbar:
        return event_or_handled(ui::first_hit(toolbar_hits, point));
    case Layer::UndoRedo:
        return event_or_handled(ui::first_hit(undo_redo_hits, point));
    case Layer::Placard:
        return event_or_handled(ui::first_hit(placard_hits, point));
    case Layer::Navigator: {
        // No value means the navigator kept the press for itself. Otherwise it is a selection, and
        // whatever is not one asks for a new slide.
        const std::optional<navigator::Press> pressed = navigator.on_down(point);
        if (!pressed) return handled();
        if (const auto* select = std::get_if<navigator::Select>(&*pressed)) {
            return event({ChromeEvent::SelectSlide{select->index}});
        }
        return event({ChromeEvent::NewSlide{}});
    }
    case Layer::ChartData:
        if (!chart_data) return handled();
        // A value means the panel is finished. The edit is put in pending_chart rather than
        // returned as an event, and it must be built before the reset, which destroys the element
        // it reads.
        if (std::optional<chart::ChartElement> done = chart_data->on_down(point)) {
            pending_chart = chart_data::ChartEdit{chart_data->element, std::move(*done)};
            chart_data.reset();
        }
        return handled();
    case Layer::Inspector:
        return inspector_answer(inspector.on_down(point));
    case Layer::FontPicker:
        return inspector_answer(inspector.picker_down(point));
    case Layer::ColorPicker:
        return inspector_answer(inspector.color_picker_down(point));
    case Layer::Outside:
        return miss();
    }
    return miss();
}

// The captured layer wins over the one under the pointer, so a drag that leaves its panel still
// belongs to it. Without a capture the layer below the point decides, and a point on no layer is a
// miss.
Response Chrome::on_pointer_move(Point point) {
    const Layer* under = ui::first_hit(layers, point);
    const std::optional<Layer> layer = captured ? captured : under ? std::optional(*under) : std::nullopt;
    if (!layer || *layer == Layer::Outside) return miss();
    if (captured == Layer::Navigator) navigator.drag_move(point.y);
    // The picker follows a drag that left it; the document waits for the release.
    if (captured == Layer::ColorPicker && inspector.color_picker) inspector.color_picker->drag_to(point);
    return handled();
}

// The capture is taken and cleared in one step, so every return below leaves none behind. A
// release without a capture, as after a press that dismissed a popup, is answered by the layer
// under the point.
Response Chrome::on_pointer_up(Point point) {
    std::optional<Layer> layer = std::exchange(captured, std::nullopt);
    if (!layer) {
        const Layer* under = ui::first_hit(layers, point);
        if (!under) return miss();
        layer = *under;
    }
    if (*layer == Layer::Outside) return miss();
    if (*layer == Layer::Navigator) {
        // Without a move to report, the release falls through to handled.
        if (const std::optional<navigator::Move> move = navigator.release()) {
            return event({ChromeEvent::MoveSlide{move->from, move->to}});
        }
    }
    if (*layer == Layer::ColorPicker) return inspector_answer(inspector.color_picker_up());
    return handled();
}

// Returns whether the chrome took the wheel. Only a point on no recorded layer returns false.
bool Chrome::on_scroll(std::size_t slide_count, Point point, double delta_y) {
    const Layer* layer = ui::first_hit(layers, point);
    if (!layer) return false;
    // Every other layer only keeps the wheel from the canvas.
    if (*layer == Layer::Navigator) navigator.scroll_by(delta_y, slide_count);
    if (*layer == Layer::Inspector) inspector.scroll_by(delta_y);
    if (*layer == Layer::FontPicker && inspector.font_picker) inspector.font_picker->scroll_by(delta_y);
    if (*layer == Layer::ChartData && chart_data) {
        data_grid::DataGrid& grid = chart_data->grid;
        // A positive delta lowers the offset: from 30, a delta of 10 asks for 20. The clamp is
        // given the content and view heights to bound the result.
        grid.scroll = ui::clamped_offset(grid.scroll - delta_y, grid.content_height, grid.view_height);
    }
    return true;
}

// While the panels are hidden the navigator is not asked, so no thumbnail is found at a point
// where none is shown.
std::optional<std::size_t> Chrome::thumb_at(Point point) const {
    if (panels_hidden) return std::nullopt;
    return navigator.thumb_at(point);
}

bool Chrome::dragging() const {
    // The capture alone is not enough: a press on a swatch also captures the picker but starts no
    // drag.
    const bool colour_drag = captured == Layer::ColorPicker && inspector.color_picker &&
                             inspector.color_picker->drag != color_picker::Drag::None;
    return colour_drag || navigator.drag.state == navigator::DragState::Dragging;
}

}  // namespace brivane::panels::chrome
