#pragma once
// The frame module: what the windows show, and what the window-less modes
// draw: the editor frame (the page with its shadow, the slide, the edited
// text, the selection and the snap guides, then the interface drawn over
// them), a slide alone and the presenter view, each built afresh as a scene.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "brivane-core/src/color.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-editor/src/editor_state.hpp"
#include "brivane-editor/src/gallery/gallery_state.hpp"
#include "brivane-editor/src/viewport/viewport.hpp"
#include "brivane-panels/src/chrome/chrome.hpp"
#include "brivane-platform/src/events.hpp"
#include "brivane-render/src/painter/painter.hpp"
#include "brivane-render/src/painter/render_assets.hpp"
#include "brivane-render/src/scene/text_context.hpp"
#include "brivane-render/src/vector/scene.hpp"
#include "brivane-ui/src/widgets/palette.hpp"

namespace brivane::app::frame {

// What each frame starts from, opaque.
inline constexpr Color editor_base{0xF2, 0xF1, 0xED, 0xFF};
inline constexpr Color presenter_base{0x17, 0x18, 0x1C, 0xFF};
inline constexpr Color slide_alone_base{0x00, 0x00, 0x00, 0xFF};

// The editor's selection colour (#0F62FE): selection, caret, snap guides; the
// outline of the element whose text is edited takes it at half opacity.
inline constexpr render::ColorWord selection_color = ui::palette::accent;
inline constexpr render::ColorWord edit_outline_color = ui::palette::rgba(0x0F62FE80);

// The whole editor window, w × h device pixels at scale factor `scale`:
// 1. the page's shadow, three blurred rectangles under the page;
// 2. the current slide through the viewport, clipped to the page, the element
//    whose slide text is being edited painted last by its session, live, with
//    its selection and, when `caret_visible`, its caret (the session's layout
//    is brought up to date, hence the editor state is not const);
// 3. the edited element's outline when it is on the current slide, else the
//    selection;
// 4. the snap guides of the gesture;
// 5. the chrome and the template gallery over everything, when given. The
//    chrome records what it painted for the next press, and its navigator
//    keeps its thumbnails up to date as of `now`.
render::Scene build_frame(editor::EditorState& editor, const render::RenderAssets& assets, render::TextContext& cx,
                          const editor::viewport::Viewport& view, bool caret_visible, platform::Instant now,
                          panels::chrome::Chrome* chrome, const editor::gallery::GalleryState* gallery, double scale,
                          std::uint32_t w, std::uint32_t h);

// The slide alone, as large as fits in w × h and centred; nothing is painted
// outside it (the base colour shows there).
render::Scene build_present_frame(const model::Slide& slide, const render::RenderAssets& assets,
                                  render::TextContext& cx, std::uint32_t w, std::uint32_t h);

// The presenter view into a new scene, w × h device pixels at scale factor
// `scale`: the deck's slide `index` and the next one, its notes, the clock text
// and the counter (panels::presenter::paint).
render::Scene build_presenter_frame(const model::Deck& deck, std::size_t index, std::string_view clock,
                                    const render::RenderAssets& assets, render::TextContext& cx, std::uint32_t w,
                                    std::uint32_t h, double scale);

}  // namespace brivane::app::frame
