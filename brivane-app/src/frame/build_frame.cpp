#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "brivane-app/src/frame/frame.hpp"
#include "brivane-editor/src/gallery/overlay.hpp"
#include "brivane-editor/src/kind_field.hpp"
#include "brivane-editor/src/overlay/overlay.hpp"
#include "brivane-editor/src/text_reach.hpp"
#include "brivane-render/src/painter/gpu_painter.hpp"
#include "brivane-render/src/scene/paint_slide.hpp"

namespace brivane::app::frame {
namespace {

// One layer of the page's shadow: the page shrunk on every side, moved down,
// blurred, in a warm black. Lengths in logical points.
struct ShadowLayer {
    double shrink;
    double drop;
    double std_dev;
    render::ColorWord color;
};

// A soft contact shadow close under the page, then two wider and lighter ones
// that lift it off the desk.
constexpr ShadowLayer page_shadow[] = {
    {0, 2, 2.5, ui::palette::rgba(0x1A18120D)},
    {10, 22, 22, ui::palette::rgba(0x1A18121C)},
    {24, 64, 60, ui::palette::rgba(0x1A181229)},
};

// The rect shrunk by `by` on every side about its centre, never below zero size,
// then moved down.
Rect shrunk_and_dropped(const Rect& r, double by, double drop) {
    const double w = std::max(r.w - 2 * by, 0.0);
    const double h = std::max(r.h - 2 * by, 0.0);
    return {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2 + drop, w, h};
}

void paint_page_shadow(render::Painter& painter, const Rect& page, double s) {
    for (const ShadowLayer& layer : page_shadow) {
        painter.blurred_rect(shrunk_and_dropped(page, layer.shrink * s, layer.drop * s), layer.color, 0,
                             layer.std_dev * s);
    }
}

// The element whose slide text is being edited, when it is on the current slide.
const model::Element* edited_element(const editor::EditorState& editor) {
    if (!editor.text_edit) return nullptr;
    const auto& elements = editor.current().elements;
    auto found = std::ranges::find(elements, editor.text_edit->element, &model::Element::id);
    return found == elements.end() ? nullptr : &*found;
}

// The slide is recorded once in slide units and placed with one matrix, so a
// zoom or a pan re-records nothing else. The edited text is left out of the
// slide and painted live by its session, above every element and inside the
// page's clip, with a caret one logical point wide on screen.
render::Scene slide_layer(editor::EditorState& editor, const model::Element* edited,
                          const render::RenderAssets& assets, render::TextContext& cx, double caret_width,
                          bool caret_visible) {
    render::Scene layer;
    render::GpuPainter painter(layer, assets);
    std::optional<model::ElementId> skip;
    if (editor.text_edit) skip = editor.text_edit->element;
    render::paint_slide_skipping(editor.current(), skip, cx, painter);
    const auto* text = edited ? editor::kind_data<model::TextElement>(*edited) : nullptr;
    if (text && editor.text_edit) {
        editor.text_edit->paint(cx, edited->transform, text->color.with_opacity(edited->opacity), caret_visible,
                                painter, caret_width);
    }
    return layer;
}

// The outline of the box being edited, drawn as tall as the text typed into it
// already is: the frame the box will have when the edit ends.
void paint_edit_outline(render::Painter& painter, const model::Element& element, double text_height,
                        const editor::viewport::Viewport& view, double s) {
    const model::Transform frame =
        editor::overlay::screen_frame(editor::taller_to(element.transform, text_height), view);
    painter.stroke_rect({frame.x, frame.y, frame.w, frame.h}, frame,
                        render::Stroke{editor::overlay::outline_width * s, edit_outline_color}, 0);
}

// Template dots mark generated elements only where the template that made
// them is at hand.
bool template_in_store(const model::Deck& deck, const model::Slide& slide) {
    const tmpl::TemplateBinding* binding = slide.binding();
    return binding && deck.templates.get(binding->pack, binding->id);
}

void paint_guides(render::Painter& painter, const std::vector<geometry::Guide>& guides,
                  const editor::viewport::Viewport& view, double s) {
    const render::Stroke stroke{s, selection_color};
    for (const geometry::Guide& guide : guides) {
        const bool across = guide.orientation == geometry::Orientation::Horizontal;
        const Point from = across ? Point{guide.start, guide.position} : Point{guide.position, guide.start};
        const Point to = across ? Point{guide.end, guide.position} : Point{guide.position, guide.end};
        const Point a = view.to_window(from);
        const Point b = view.to_window(to);
        painter.line(stroke, a.x, a.y, b.x, b.y);
    }
}

}  // namespace

render::Scene build_frame(editor::EditorState& editor, const render::RenderAssets& assets, render::TextContext& cx,
                          const editor::viewport::Viewport& view, bool caret_visible, platform::Instant now,
                          panels::chrome::Chrome* chrome, const editor::gallery::GalleryState* gallery, double scale,
                          std::uint32_t w, std::uint32_t h) {
    const model::Slide& slide = editor.current();
    const model::Element* edited = edited_element(editor);

    render::Scene frame;
    render::GpuPainter painter(frame, assets);
    const Rect page{view.x, view.y, slide.size.w * view.zoom, slide.size.h * view.zoom};
    paint_page_shadow(painter, page, scale);

    painter.push_clip(page, 0);
    frame.append(slide_layer(editor, edited, assets, cx, scale / view.zoom, caret_visible), render::Affine{view.zoom, 0, 0, view.zoom, view.x, view.y});
    painter.pop_clip();

    if (edited) {
        // The session laid its text out as it painted it.
        paint_edit_outline(painter, *edited, editor.text_edit->editor.layout().height, view, scale);
    } else {
        editor::overlay::paint_selection(slide, editor.selection, view, template_in_store(editor.deck, slide), painter,
                                         scale);
    }
    paint_guides(painter, editor.guides, view, scale);

    if (chrome) {
        chrome->paint(painter, cx, editor,
                      {editor::viewport::zoom_percent(view.zoom, scale), now, caret_visible, w, h, scale});
    }
    // The open template gallery is a slide laid out in window pixels, painted
    // over everything and dropped with the frame.
    if (gallery) {
        render::paint_slide_skipping(editor::gallery::overlay_slide(*gallery, w, h, scale), std::nullopt, cx, painter);
    }
    return frame;
}

}  // namespace brivane::app::frame
