// The main window's redraw: one frame built for what the window shows now (the
// editor; while presenting, the slide alone, or the presenter view when an
// audience window shows the slide), rendered and presented.

#include <optional>
#include <utility>

#include "brivane-app/src/frame/frame.hpp"
#include "brivane-app/src/main/windows/windows.hpp"
#include "brivane-app/src/main/caret_blink.hpp"
#include "brivane-app/src/main/present/presenter.hpp"
#include "brivane-app/src/main/windows/render_to.hpp"

namespace brivane::app {
namespace {

struct Painted {
    render::Scene scene;
    Color base;
};

}  // namespace

void Windows::redraw_main(const Presenter& presenter) {
    // The colour picker's images follow its hue before it is painted.
    if (chrome.inspector.color_picker) chrome.inspector.color_picker->sync_assets(assets);
    if (!viewport) return;
    const double s = scale();
    const platform::PixelSize size = surface_size();

    std::optional<Painted> painted;
    const std::optional<panels::present::Session>& presentation = presenter.session();
    if (!presentation) {
        const platform::Instant now = backend.now();
        const bool caret = caret_visible(blink_epoch, now);
        painted = Painted{frame::build_frame(editor, assets, text_cx, *viewport, caret, now, &chrome,
                                      gallery ? &*gallery : nullptr, s, size.width, size.height),
                          frame::editor_base};
    } else if (!presenter.audience()) {
        painted = Painted{
            frame::build_present_frame(presenter.presented_slide(), assets, text_cx, size.width, size.height),
            frame::slide_alone_base};
    } else {
        // The audience window shows the slide; this one the presenter view.
        painted = Painted{frame::build_presenter_frame(editor.deck, presentation->current,
                                                presentation->chrono(backend.now()), assets, text_cx, size.width,
                                                size.height, s),
                          frame::presenter_base};
    }

    update_ime_area(*viewport);
    if (main_ && painted) render_to(backend, *main_, painted->scene, painted->base);
    // The paint settles some of what it shows (the navigator follows the
    // current slide, a deferred press opens its cell): that is shown now.
    shown_ = showing(presenter);
}

}  // namespace brivane::app
