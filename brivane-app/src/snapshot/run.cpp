/*
 * Turns snapshot arguments into one PNG, stopping at the first step that fails. run loads an
 * editor, lets prepare_document change it, then builds a scene by one of two routes:
 * presenter_frame straight from the loaded state, or open_window followed by draw. Both scenes end
 * in render_png, which makes a headless renderer for the call and turns its errors into
 * SnapshotError.
 */
#include "brivane-app/src/snapshot/run.hpp"

#include <utility>

#include "brivane-app/src/error_text.hpp"
#include "brivane-app/src/frame/frame.hpp"
#include "brivane-app/src/snapshot/editors.hpp"
#include "brivane-app/src/snapshot/window.hpp"
#include "brivane-core/src/try.hpp"
#include "brivane-render/src/headless/headless_renderer.hpp"

namespace brivane::app::snapshot {
namespace {

std::expected<void, SnapshotError> render_png(const render::Scene& scene, Color base, const std::string& path) {
    auto renderer = BRIVANE_TRY_MAP(render::HeadlessRenderer::create(), as_error<SnapshotError>);
    const Canvas& c = snapshot_canvas;
    BRIVANE_TRY_MAP(renderer.render_scene_png(scene, base, c.width, c.height, path), as_error<SnapshotError>);
    return {};
}

// The presenter view of the current slide, with the deck's fonts on a text
// context of its own.
render::Scene presenter_frame(const LoadedEditor& loaded) {
    render::TextContext cx = render::TextContext::make();
    cx.register_bundle_fonts(loaded.state.assets);
    const Canvas& c = snapshot_canvas;
    return frame::build_presenter_frame(loaded.state.deck, loaded.state.current_slide, "05:32", loaded.assets, cx,
                                        c.width, c.height, c.scale);
}

}  // namespace

std::expected<void, SnapshotError> run(const SnapshotArgs& args) {
    LoadedEditor loaded = BRIVANE_TRY(args.open ? open_editor(*args.open) : demo_editor());
    BRIVANE_TRY(prepare_document(args, loaded));
    // Taken after prepare_document, so an inserted picture or chart is in the deck the presenter
    // view draws. open_window is skipped, so options for popups have no effect here and cannot
    // fail.
    if (args.presenter) return render_png(presenter_frame(loaded), frame::presenter_base, args.output);
    Window window = BRIVANE_TRY(open_window(args, loaded, snapshot_canvas));
    return render_png(draw(window, loaded, args.edit_notes), frame::editor_base, args.output);
}

}  // namespace brivane::app::snapshot
