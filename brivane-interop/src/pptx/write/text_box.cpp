#include "brivane-interop/src/pptx/write/text_box.hpp"

#include <string>

#include "brivane-interop/src/pptx/write/color.hpp"
#include "brivane-interop/src/pptx/write/drawing.hpp"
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

// The format has bold or not: medium counts as regular, semibold as bold.
bool is_bold(model::FontWeight weight) {
    return weight == model::FontWeight::Semibold || weight == model::FontWeight::Bold;
}

// What every run of the box shares, converted once.
struct RunStyle {
    std::string sz;
    bool bold;
    Color color;
    float opacity;
    SafeText typeface;
};

void run(xml::Writer& w, const RunStyle& style, std::string_view line) {
    w.start("a:r");
    if (style.bold) {
        w.start("a:rPr", {{"sz", style.sz}, {"b", "1"}});
    } else {
        w.start("a:rPr", {{"sz", style.sz}});
    }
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
                    std::size_t number, std::string_view name, double px_per_pt) {
    w.start("p:sp");
    write_non_visual(w, Drawn::Shape, number, name);
    w.start("p:spPr");
    write_xfrm(w, transform, px_per_pt);
    write_preset_geometry(w, "rect");
    w.empty("a:noFill");
    write_no_outline(w);
    w.end();

    const RunStyle style{.sz = decimal(font_size_hundredths(text.font_size, px_per_pt)),
                         .bold = is_bold(text.weight),
                         .color = text.color,
                         .opacity = opacity,
                         .typeface = xml_safe(text.font_family)};
    const std::string_view alignment = algn(text.align);
    w.start("p:txBody");
    w.empty("a:bodyPr");
    for_each_line(text.content, [&](std::string_view line) {
        w.start("a:p");
        w.empty("a:pPr", {{"algn", alignment}});
        if (!line.empty()) run(w, style, line);
        w.end();
    });
    w.end();
    w.end();
}

}  // namespace brivane::interop::write
