/*
 * Writes slides and notes slides on one pattern: root, p:cSld with its shape tree, then the colour
 * mapping. A slide's elements are delegated to the exporter, while the notes body is written here.
 * Each end() closes the innermost open element, so the order of the calls alone decides the
 * nesting.
 */
#include "brivane-interop/src/pptx/write/slide_part.hpp"

#include "brivane-interop/src/pptx/write/color.hpp"
#include "brivane-interop/src/pptx/write/lines.hpp"
#include "brivane-interop/src/pptx/write/presentationml.hpp"
#include "brivane-interop/src/pptx/write/xml_safe.hpp"

namespace brivane::interop::write {
namespace {

void background(xml::Writer& w, Color color) {
    w.start("p:bg");
    w.start("p:bgPr");
    // The opacity of 1 adds no fading to the colour.
    solid_fill(w, color, 1.0f);
    w.empty("a:effectLst");
    w.end();
    w.end();
}

void notes_paragraph(xml::Writer& w, std::string_view line) {
    if (line.empty()) {
        w.empty("a:p");
        return;
    }
    w.start("a:p");
    w.start("a:r");
    w.start("a:t");
    // The cleaned text is a temporary that lives until this statement ends, long enough for its
    // view.
    w.text(xml_safe(line).view());
    w.end();
    w.end();
    w.end();
}

}  // namespace

std::string slide_part(Exporter& exporter, const model::Slide& slide, std::size_t slide_number, SlideRels& rels) {
    xml::Writer w;
    w.decl();
    start_presentationml_root(w, "p:sld");
    w.start("p:cSld");
    background(w, slide.background.color);
    start_group_tree(w);
    // The number advances once per element: the first gets 2, the third 4.
    std::size_t number = 2;
    for (const model::Element& element : slide.elements) exporter.write_element(w, element, number++, slide_number, rels);
    w.end();
    w.end();
    master_colour_mapping(w);
    w.end();
    return std::move(w).take();
}

std::string notes_slide_part(std::string_view notes) {
    xml::Writer w;
    w.decl();
    start_presentationml_root(w, "p:notes");
    w.start("p:cSld");
    start_group_tree(w);
    w.start("p:sp");
    w.start("p:nvSpPr");
    w.empty("p:cNvPr", {{"id", "2"}, {"name", "Notes"}});
    w.empty("p:cNvSpPr");
    w.start("p:nvPr");
    w.empty("p:ph", {{"type", "body"}, {"idx", "1"}});
    w.end();
    w.end();
    w.empty("p:spPr");
    w.start("p:txBody");
    w.empty("a:bodyPr");
    // Notes of "a", an empty line and "b" give three paragraphs, the middle one a bare a:p.
    for_each_line(notes, [&](std::string_view line) { notes_paragraph(w, line); });
    w.end();
    w.end();
    w.end();
    w.end();
    master_colour_mapping(w);
    w.end();
    return std::move(w).take();
}

}  // namespace brivane::interop::write
