// The chrome's paint: everything over the canvas, recording what answers the
// next press. Lists are emptied first; the fixed parts append their layers,
// each popup goes in front of everything painted before it.

#include <algorithm>

#include "brivane-panels/src/chrome/chrome.hpp"
#include "brivane-panels/src/chrome/offered.hpp"
#include "brivane-panels/src/chrome/parts.hpp"
#include "brivane-panels/src/chrome/undo_target.hpp"
#include "brivane-ui/src/widgets/box.hpp"

namespace brivane::panels::chrome {
namespace {

constexpr double navigator_top = 90;
constexpr double navigator_width = 204;
constexpr double navigator_bottom_margin = 22;  // with its top, 112 points less than the window
// The inspector's stage: from the navigator's top to 64 points above the
// window's bottom, the whole width.
constexpr double stage_bottom_margin = 64;

}  // namespace

void Chrome::paint(render::Painter& painter, render::TextContext& cx, const editor::EditorState& editor,
                   const PaintRequest& request) {
    layers.clear();
    toolbar_hits.clear();
    undo_redo_hits.clear();
    placard_hits.clear();
    const double s = request.scale;
    const double w = request.width;
    const double h = request.height;
    const auto in_front = [&](Layer kind, const Rect& rect) { layers.insert(layers.begin(), {kind, rect}); };

    // The chrome is not painted while a presentation runs.
    const ToolbarRects toolbar =
        paint_toolbar(painter, cx, request.zoom_percent, offered(*this, editor, false), w, s, toolbar_hits);
    shape_anchor = toolbar.shape_button;
    chart_anchor = toolbar.chart_button;
    layers.push_back({Layer::Toolbar, toolbar.pill});

    layers.push_back({Layer::UndoRedo, paint_undo_redo(painter, undo_target(*this, editor) != StepTarget::Nowhere,
                                                       redo_target(*this, editor) != StepTarget::Nowhere, s,
                                                       undo_redo_hits)});

    if (!panels_hidden) {
        const double top = navigator_top * s;
        const Rect area{0, top, navigator_width * s, std::max(h - top - navigator_bottom_margin * s, 1.0)};
        navigator.paint(painter, cx,
                        {editor.deck.slides, editor.current_slide, editor.revision, area, request.now, s,
                         !editor.is_idle()});
        // The strip's reach: the area it clips its thumbnails to.
        layers.push_back({Layer::Navigator, ui::grown(area, navigator::clip_margin * s)});
        const Rect stage{0, top, w, std::max(h - top - stage_bottom_margin * s, 1.0)};
        layers.push_back({Layer::Inspector, inspector.paint(painter, cx, editor, stage, request.caret_visible, s)});
    }

    layers.push_back({Layer::Placard, paint_placard(painter, cx, request.zoom_percent, editor.current_slide,
                                                    editor.deck.slides.size(), w, h, s, placard_hits)});

    if (panels_hidden) {
        inspector.close_font_picker();
        inspector.close_color_picker();
    } else {
        if (const std::optional<Rect> picker =
                inspector.paint_font_picker(painter, cx, editor, request.caret_visible, h, s)) {
            in_front(Layer::FontPicker, *picker);
        }
        if (const std::optional<Rect> picker =
                inspector.paint_color_picker(painter, cx, editor, request.caret_visible, h, s)) {
            in_front(Layer::ColorPicker, *picker);
        }
    }
    if (shape_menu && shape_anchor) {
        shape_menu->paint(painter, cx, *shape_anchor, w, s);
        in_front(Layer::ShapeMenu, shape_menu->rect);
    }
    if (chart_menu && chart_anchor) {
        chart_menu->paint(painter, cx, *chart_anchor, w, s);
        in_front(Layer::ChartMenu, chart_menu->rect);
    }
    if (chart_data) {
        // A press on a cell waited for the text context.
        chart_data->carry_out_deferred(cx, s);
        in_front(Layer::ChartData, paint_chart_data(painter, cx, *chart_data, request.caret_visible, w, h, s));
    }
    if (context_menu) {
        context_menu->paint(painter, cx, w, h, s);
        in_front(Layer::ContextMenu, context_menu->rect);
    }
}

}  // namespace brivane::panels::chrome
