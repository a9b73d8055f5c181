// The editor window of a snapshot: view, panels and popups, opened in the
// order a user would have opened them.

#include "brivane-app/src/snapshot/window.hpp"

#include <utility>

#include "brivane-app/src/frame/frame.hpp"
#include "brivane-core/src/try.hpp"
#include "brivane-editor/src/kind_field.hpp"
#include "brivane-panels/src/inspector/section.hpp"

namespace brivane::app::snapshot {
namespace {

namespace chrome = panels::chrome;
namespace navigator = panels::navigator;

// Frames are drawn for a still instant: nothing here depends on time passing.
constexpr platform::Instant still{};

Rect stage_of(const Canvas& canvas) {
    return editor::viewport::stage(canvas.width, canvas.height, canvas.scale, false);
}

// Works in device pixels: lengths given in logical pixels are multiplied by canvas.scale first.
// The zoom comes before the pan, so the pan moves the view already zoomed, and the clamp is
// repeated because either step can push the slide past the margin.
editor::viewport::Viewport view_of(const SnapshotArgs& args, const model::Size& slide, const Canvas& canvas) {
    const Rect stage = stage_of(canvas);
    const double margin = editor::viewport::keep_visible * canvas.scale;
    editor::viewport::Viewport view = editor::viewport::fit(stage, canvas.scale, slide.w, slide.h);
    if (args.zoom) {
        // The argument is a percentage of the logical size: 150 on a canvas of scale 2 gives 150 /
        // 100 * 2 = 3.
        view.zoom_to(*args.zoom / 100 * canvas.scale, {stage.x + stage.w / 2, stage.y + stage.h / 2});
        view.clamp_to_stage(stage, slide.w, slide.h, margin);
    }
    if (args.pan) {
        view.x += args.pan->first * canvas.scale;
        view.y += args.pan->second * canvas.scale;
        view.clamp_to_stage(stage, slide.w, slide.h, margin);
    }
    return view;
}

// A frame whose only purpose is to have the chrome record its anchors and
// zones, as the window's last paint would have before a user's click.
void layout_pass(Window& window, LoadedEditor& loaded) { (void)draw(window, loaded, false); }

// The thumbnail menu of the second slide (the first when there is only one),
// opened at the centre of its thumbnail.
void open_context_menu(Window& window, const model::Deck& deck) {
    const auto& laid_out = window.chrome.navigator.laid_out;
    // laid_out has a value only once the navigator has recorded a layout, hence the pass
    // open_window makes first. Without one no menu opens, and no error is reported.
    if (!laid_out) return;
    const bool several = deck.slides.size() >= 2;
    const std::size_t index = several ? 1 : 0;
    const double s = laid_out->scale;
    // The navigator's constants are unscaled and take the factor s, while laid_out->top is added
    // as it stands. For index 1 the vertical centre is top + s * row_pitch + s * thumb_height / 2.
    const Point centre{s * (navigator::column_left + navigator::column_width / 2),
                       laid_out->top + double(index) * s * navigator::row_pitch + s * navigator::thumb_height / 2};
    window.chrome.open_context_menu(index, several, centre);
}

// Relies on a freshly made inspector, where toggling opens the picker. kind_data gives null for
// another kind of element, so a selected chart or image ends in the same error as no selection.
std::expected<void, SnapshotError> open_color_picker(Window& window, LoadedEditor& loaded) {
    const model::Element* selected = panels::inspector::selected_on_slide(loaded.state);
    const auto* shape = selected ? editor::kind_data<model::ShapeElement>(*selected) : nullptr;
    const auto* text = selected ? editor::kind_data<model::TextElement>(*selected) : nullptr;
    panels::inspector::Inspector& inspector = window.chrome.inspector;
    const double s = window.canvas.scale;
    if (shape) {
        // A shape without a fill has no colour to start from, so the picker starts from the
        // theme's accent.
        inspector.toggle_color_picker(window.cx, {panels::color_picker::ColorTarget::Fill{}},
                                      shape->fill.value_or(loaded.state.deck.theme.colors.accent), s);
    } else if (text) {
        inspector.toggle_color_picker(window.cx, {panels::color_picker::ColorTarget::Text{}}, text->color, s);
    } else {
        return std::unexpected(SnapshotError{"--color-picker exige une forme ou un texte sélectionné"});
    }
    if (inspector.color_picker) inspector.color_picker->sync_assets(loaded.assets);
    return {};
}

// The panel is opened before the layout pass, so that the pass lays it out and the scroll that
// follows finds it under the window's centre. A scroll given without rows is ignored; rows given
// without a scroll use -400.
std::expected<void, SnapshotError> open_chart_data(const SnapshotArgs& args, Window& window, LoadedEditor& loaded) {
    const model::Element* selected = panels::inspector::selected_on_slide(loaded.state);
    const auto* chart = selected ? editor::kind_data<chart::ChartElement>(*selected) : nullptr;
    if (!chart) return std::unexpected(SnapshotError{"--chart-data exige un graphique sélectionné"});
    window.chrome.open_chart_data(panels::chart_data::ChartDataPanel::make(selected->id, *chart));
    // Scrolled only with rows given: the default four rows never need it.
    if (args.chart_data_rows) {
        layout_pass(window, loaded);
        const Canvas& c = window.canvas;
        window.chrome.on_scroll(loaded.state.deck.slides.size(), {c.width / 2.0, c.height / 2.0},
                                args.chart_data_scroll.value_or(-400));
    }
    return {};
}

}  // namespace

// The order of the steps matters: a pass records only what is open when it runs, so each later
// popup gets a new one. The first failure returns at once and the partly prepared window is
// dropped.
std::expected<Window, SnapshotError> open_window(const SnapshotArgs& args, LoadedEditor& loaded, Canvas canvas) {
    Window window{canvas, chrome::Chrome{}, view_of(args, loaded.state.current().size, canvas),
                  render::TextContext::make()};
    if (args.expand_inspector) window.chrome.inspector.expand_all();
    // Must come before the notes field and the first layout pass, since both use this context and
    // would otherwise work without the deck's fonts.
    window.cx.register_bundle_fonts(loaded.state.assets);
    panels::inspector::Inspector& inspector = window.chrome.inspector;
    const double s = canvas.scale;
    // A slide without notes opens an empty field.
    if (args.edit_notes) inspector.begin_notes_edit(window.cx, loaded.state.current().notes.value_or(""), s);
    if (args.font_picker) {
        layout_pass(window, loaded);
        inspector.toggle_font_picker(window.cx, s);
        // The filter goes into the picker just opened; a font_filter without font_picker has no
        // effect.
        if (args.font_filter && inspector.font_picker) {
            inspector.font_picker->filter_field.editor.reset_text(*args.font_filter);
        }
    }
    if (args.shape_menu) {
        layout_pass(window, loaded);
        window.chrome.toggle_shape_menu();
    }
    if (args.chart_menu) {
        layout_pass(window, loaded);
        window.chrome.toggle_chart_menu();
    }
    if (args.context_menu) {
        layout_pass(window, loaded);
        open_context_menu(window, loaded.state.deck);
    }
    if (args.color_picker) {
        layout_pass(window, loaded);
        BRIVANE_TRY(open_color_picker(window, loaded));
    }
    if (args.chart_data) BRIVANE_TRY(open_chart_data(args, window, loaded));
    // Left until last so that the pass before it covers all that was opened above, and no later
    // step lays the inspector out before the scroll is set.
    if (args.inspector_scroll) {
        layout_pass(window, loaded);
        // A wheel-style delta: negative values scroll the content down.
        inspector.scroll_by(*args.inspector_scroll);
    }
    return window;
}

// Not a pure read: the chrome is passed by a mutable pointer and records its layout while the
// frame is built. layout_pass depends on this and throws the scene away.
render::Scene draw(Window& window, LoadedEditor& loaded, bool caret_visible) {
    const Canvas& c = window.canvas;
    return frame::build_frame(loaded.state, loaded.assets, window.cx, window.view, caret_visible, still,
                              &window.chrome, nullptr, c.scale, c.width, c.height);
}

}  // namespace brivane::app::snapshot
