/*
 * Turns a text element into a p:sp in two halves: a frame from the transform and measured width,
 * then paragraphs from the content. The look is converted once into a RunStyle and repeated on
 * each run. Whether the transform's width is above 0 decides both the frame's width and the body's
 * wrap mode, so the two must stay in step.
 */
#include "brivane-interop/src/pptx/write/text_box.hpp"

#include <cmath>
#include <string>

#include "brivane-interop/src/pptx/write/color.hpp"
#include "brivane-interop/src/pptx/write/drawing.hpp"
#include "brivane-interop/src/pptx/write/frames.hpp"
#include "brivane-interop/src/pptx/write/lines.hpp"
#include "brivane-interop/src/pptx/write/units.hpp"
#include "brivane-interop/src/pptx/write/xml_safe.hpp"

namespace brivane::interop::write {
namespace {

std::string_view algn(model::TextAlign align) {
    switch (align) {
        case model::TextAlign::Left: return "l";
        case model::TextAlign::Center: return "ctr";
        case model::TextAlign::Right: return "r";
    }
    return "l";
}

// The body as the editor lays text out: from the frame's top-left corner with no
// inset, wrapped at the frame's width or not at all, never shrunk to fit.
void body_properties(xml::Writer& w, bool wraps) {
    w.start("a:bodyPr", {{"wrap", wraps ? "square" : "none"},
                         {"lIns", "0"},
                         {"tIns", "0"},
                         {"rIns", "0"},
                         {"bIns", "0"},
                         {"anchor", "t"}});
    w.empty("a:noAutofit");
    w.end();
}

// What every run of the box shares, converted once.
struct RunStyle {
    std::string sz;
    bool bold;
    Color color;
    float opacity;
    // Kept as the SafeText itself because run() takes a view from it for every line.
    SafeText typeface;
};

void run(xml::Writer& w, const RunStyle& style, std::string_view line) {
    w.start("a:r");
    // A run that is not bold has no b attribute at all, rather than b="0".
    if (style.bold) {
        w.start("a:rPr", {{"sz", style.sz}, {"b", "1"}});
    } else {
        w.start("a:rPr", {{"sz", style.sz}});
    }
    // DrawingML orders the children of a:rPr, with the fill before a:latin.
    solid_fill(w, style.color, style.opacity);
    w.empty("a:latin", {{"typeface", style.typeface.view()}});
    w.end();
    w.start("a:t");
    w.text(xml_safe(line).view());
    w.end();
    w.end();
}

}  // namespace

void write_text_box(xml::Writer& w, const model::TextElement& text, const model::Transform& transform, float opacity,
                    std::size_t number, std::string_view name, double px_per_pt, const TextLook& look) {
    // The editor breaks lines at the frame's width only when it is above 0.
    const bool wraps = transform.w > 0;
    // A width of 300 is used as it is and wraps. A width of 0 or -40, or NaN, does not wrap and
    // takes the measured width, say 120.5; a measure that is missing, infinite, NaN or not above 0
    // gives 0.
    const double unwrapped = look.unwrapped_width.value_or(0);
    const double width = wraps ? transform.w : std::isfinite(unwrapped) && unwrapped > 0 ? unwrapped : 0;
    w.start("p:sp");
    write_non_visual(w, Drawn::Shape, number, name);
    w.start("p:spPr");
    write_xfrm(w, top_left_frame(transform, width), px_per_pt);
    write_preset_geometry(w, "rect");
    w.empty("a:noFill");
    write_no_outline(w);
    w.end();

    const RunStyle style{.sz = decimal(font_size_hundredths(text.font_size, px_per_pt)),
                         .bold = look.face.bold,
                         .color = text.color,
                         .opacity = opacity,
                         .typeface = xml_safe(look.face.typeface)};
    const std::string_view alignment = algn(text.align);
    w.start("p:txBody");
    body_properties(w, wraps);
    for_each_line(text.content, [&](std::string_view line) {
        w.start("a:p");
        w.empty("a:pPr", {{"algn", alignment}});
        // An empty line keeps its paragraph and alignment, so the lines below it are not moved up.
        if (!line.empty()) run(w, style, line);
        w.end();
    });
    w.end();
    w.end();
}

}  // namespace brivane::interop::write
